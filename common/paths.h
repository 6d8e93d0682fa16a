#pragma once

#include <QString>
#include <QStringList>

// Joins a file or folder name to a folder with exactly one separator, whether or not the folder
// ends with one. An empty folder is the file-system root.
QString joinPath(const QString& folder, const QString& name);

// The program folder as start-up saves it: trimmed, with one trailing separator dropped. The root
// folder becomes the empty text, as a drive root became the drive name without a separator.
QString normalizeProgramFolder(const QString& directory);

// Resolves a name inside a folder to the file or folder that exists, matching without regard to
// letter case; an exact match wins. Gives the full path, or an empty text when nothing matches.
QString findFileCaseBlind(const QString& folder, const QString& name);

// Names of the files in a folder that match a wildcard pattern ("*.CHM", "Dict_*.mdb") without
// regard to letter case, sorted by name so that "the first one" is the same on every run.
QStringList filesMatchingCaseBlind(const QString& folder, const QString& pattern);

// The running program's own file, and the folder it lies in, with links resolved: the kernel's
// /proc/self/exe, so that the folder a program was started from does not matter.
QString ownProgramFile();
QString ownProgramFolder();

// A program as the platform names it: "SPCHAPI.EXE" is "SPCHAPI" here and "SPCHAPI.exe" on Windows.
QString programFileName(const QString& name);

// The program's file in a folder, found without regard to letter case; empty when it is missing.
QString findProgram(const QString& folder, const QString& name);
