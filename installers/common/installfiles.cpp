/*
 * Puts a dictionary's files into the program folder, waits for another program to let go of a
 * file, and hands control back to the main program through two settings. The copying replaces just
 * the database; the other files fill gaps and leave what is already there. The three functions
 * share no state, so the caller decides their order.
 */
#include "installfiles.h"

#include "appglobals.h"
#include "atomicfile.h"
#include "exclusivefilelock.h"
#include "failure.h"
#include "paths.h"
#include "programstart.h"
#include "settings.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

namespace InstallFiles {

namespace {

// A name found without regard to letter case in the target folder counts as there.
bool present(const QString& folder, const QString& name)
{
    return !findFileCaseBlind(folder, name).isEmpty();
}

void copyInto(const QString& source, const QString& target, QStringList& written)
{
    AtomicFile::copy(source, target);
    // A program stays a program.
    if (QFileInfo(source).isExecutable())
        QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    written << target;
}

} // namespace

QStringList copyFromInstallFolder(const QString& installFolder, const QString& shortName, const QString& programFolder)
{
    QStringList written;
    const QString database = findFileCaseBlind(installFolder, shortName + QStringLiteral(".mdb"));
    // Thrown before the first copy and before the icons folder is made, so a missing database
    // leaves the program folder untouched.
    if (database.isEmpty())
        throw Failure(FailureCode::FileNotFound, joinPath(installFolder, shortName + QStringLiteral(".mdb")) +
                                                     QStringLiteral(": file not found"));
    // The database always replaces an older copy, under the name the installed dictionary has.
    const QString existing = findFileCaseBlind(programFolder, shortName + QStringLiteral(".mdb"));
    // Reusing the found name matters where file names are case-sensitive: with "dict_a.mdb" in
    // place, copying to "Dict_A.mdb" would leave two databases side by side.
    copyInto(database, existing.isEmpty() ? joinPath(programFolder, shortName + QStringLiteral(".mdb")) : existing,
             written);

    const QString icons = joinPath(programFolder, QStringLiteral("PathDictIcons"));
    QDir().mkpath(icons);
    for (const QString& name : filesMatchingCaseBlind(installFolder, QStringLiteral("*.ico"))) {
        if (!present(icons, name))
            copyInto(joinPath(installFolder, name), joinPath(icons, name), written);
    }
    for (const char* pattern : {"*.txt", "*.chm", "*.exe"}) {
        for (const QString& name : filesMatchingCaseBlind(installFolder, QLatin1String(pattern))) {
            if (!present(programFolder, name))
                copyInto(joinPath(installFolder, name), joinPath(programFolder, name), written);
        }
    }
    return written;
}

// Tries the lock, then sleeps 100 ms, so the default 5000 ms allows roughly 50 tries. The time is
// checked after a try, so even a timeout of 0 tests the file once. The probe is local: true
// reserves nothing, and the caller must still cope with a failing open.
bool waitUntilFree(const QString& path, int timeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        ExclusiveFileLock probe;
        const ExclusiveFileLock::Outcome outcome = probe.acquire(path, true);
        // A file that cannot be opened at all is not held by anyone: its open says what is wrong.
        if (outcome == ExclusiveFileLock::Outcome::Locked || outcome == ExclusiveFileLock::Outcome::Failed)
            return true;
        if (waited.elapsed() >= timeoutMs)
            return false;
        QThread::msleep(100);
    }
}

void returnToMorvala(const QString& installerName)
{
    SaveSetting(kSectionMain, QStringLiteral("LastUsedInstallater"), installerName);
    if (GetSetting(kSectionMain, QStringLiteral("BackToMorvala"), kAbsent) == QLatin1String("Y")) {
        // Reset before the start, so a second call finds "N" and does not start the program twice.
        SaveSetting(kSectionMain, QStringLiteral("BackToMorvala"), QStringLiteral("N"));
        startProgramInFolder(programFolder(), QStringLiteral("Morvala"));
    }
}

} // namespace InstallFiles
