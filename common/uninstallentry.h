#pragma once

#include <QString>

// The main program's uninstall entry among the machine-wide uninstall entries: the keys
// "ST6UNST #n" (n = 1 to 4999) below the uninstall key, the first whose "ApplicationName" names the
// program Morvala ("Morvala" or "Morvala.exe") holding "UninstallString".
namespace UninstallEntry {

constexpr int kLast = 4999;

// The list of what an installation placed, in its program folder: it marks the folder as one that
// Morvala was installed in, and the uninstall command reads it.
inline const QString kInstalledFilesList = QStringLiteral(".morvala-installed-files");

QString key(int n);
// n of the main program's entry; 0 when there is none.
int find();
// The first n that has no entry at all, for a new one; 0 when every n is taken.
int firstFree();

} // namespace UninstallEntry
