#pragma once

#include <QString>
#include <QStringList>

// The files an installation puts into the program folder, and the wait for the main program.
namespace InstallFiles {

// The files of a CD's "InstallFiles" folder go into the program folder: the dictionary database
// (short name + ".mdb") always, replacing an older copy; the icons ("*.ico") into the icons folder
// "PathDictIcons" and the texts, help files and programs ("*.txt", "*.chm", "*.exe") beside the
// database, each only when no file of that name is there yet. Every file is written under a
// temporary name and renamed, so none is ever left half copied. Gives the files written.
QStringList copyFromInstallFolder(const QString& installFolder, const QString& shortName, const QString& programFolder);

// The main program may still hold a database for a moment after it handed over to an installer:
// waits until no other program holds the file, for up to timeoutMs. False when it is still held.
bool waitUntilFree(const QString& path, int timeoutMs = 5000);

// An installer's last step, whichever way it ends: LastUsedInstallater names it, and when the main
// program handed over to it (BackToMorvala "Y") the key becomes "N" and Morvala starts again.
void returnToMorvala(const QString& installerName);

} // namespace InstallFiles
