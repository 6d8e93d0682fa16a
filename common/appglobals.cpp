/*
 * Keeps one process-wide set of globals, created on first use, and resolves file names against the
 * program folder held there.
 */
#include "appglobals.h"

#include "paths.h"

#include <QCoreApplication>
#include <QDir>

QString buildApplicationTitle(const QString& programName)
{
    return QCoreApplication::translate("AppGlobals", "%1 - version: %2.%3.%4.")
        .arg(programName)
        .arg(kVersionMajor)
        .arg(kVersionMinor)
        .arg(kVersionRevision);
}

ApplicationGlobals& globals()
{
    static ApplicationGlobals instance;
    return instance;
}

void setProgramFolder(const QString& folder)
{
    globals().programFolder = folder;
    globals().programFolderKnown = true;
}

QString programFolder()
{
    // An empty folder is a valid setting, the file-system root, so the flag decides whether it is
    // known, not emptiness.
    if (globals().programFolderKnown)
        return globals().programFolder;
    return normalizeProgramFolder(QDir::currentPath());
}

QString inProgramFolder(const QString& name)
{
    return joinPath(programFolder(), name);
}

QString programFile(const QString& name)
{
    const QString found = findFileCaseBlind(programFolder(), name);
    return (found.isEmpty() ? inProgramFolder(name) : found).trimmed();
}
