#include "dictionaryregistration.h"

#include "appglobals.h"
#include "atomicfile.h"
#include "database.h"
#include "databasefailure.h"
#include "dictionarycheck.h"
#include "exclusivefilelock.h"
#include "failure.h"
#include "paths.h"
#include "scramble.h"
#include "workspace.h"

#include <QDir>
#include <QFileInfo>

namespace DictionaryRegistration {

namespace {

// Runs a step on a file; that another program holds the file is said as such.
template <typename Step>
auto withFileOfOthers(const QString& path, Step step)
{
    try {
        return step();
    } catch (const Failure& f) {
        if (f.number() != JetCode::OpenedExclusively && f.number() != JetCode::FileInUse)
            throw;
        throw Failure(f.number(), path + QStringLiteral(" is open in Morvala (or another program); close it there and "
                                                        "register again. Nothing was changed"));
    }
}

// A file Morvala has open is never replaced: the lock an open takes is taken first, and refused
// while another program holds it.
void lockForReplacing(ExclusiveFileLock& lock, const QString& path)
{
    withFileOfOthers(path, [&] { lock.acquireForReplacing(path); });
}

} // namespace

DatabaseCredentials credentialsFrom(const QString& companion)
{
    const auto derived = DatabaseCredentials::deriveFromFile(companion);
    if (!derived || !derived->isComplete())
        throw Failure(FailureCode::InvalidProcedureCall,
                      companion + QStringLiteral(": holds no credential block to derive the database credentials from"));
    return *derived;
}

DictionaryDescription registerDictionaryFile(const QString& source)
{
    const DatabaseConfiguration configuration = DatabaseConfiguration::current();
    const QString companion = findProgram(programFolder(), kCompanionFile);
    if (companion.isEmpty())
        throw Failure(FailureCode::FileNotFound, inProgramFolder(kCompanionFile) + QStringLiteral(": file not found"));
    const DatabaseCredentials credentials = credentialsFrom(companion);

    // Everything is read and checked before anything is written. The description inside the
    // dictionary names the files it becomes, so its names must stay inside the program folder.
    const DictionaryDescription d = withFileOfOthers(
        source, [&] { return checkDictionaryDatabase(source, configuration.dictionaryPassword).description; });
    const QString target = DictionaryBuilder::dictionaryFile(d.shortName);
    const QString application = programFile(kApplicationDatabaseFile);
    if (!QFileInfo::exists(application))
        throw jetFailure(JetCode::FileNotFound, application);
    ExclusiveFileLock dictionaryLock;
    lockForReplacing(dictionaryLock, target);
    {
        // Only a probe: the application database's own steps take its lock again each time.
        ExclusiveFileLock applicationLock;
        lockForReplacing(applicationLock, application);
    }

    if (QFileInfo(source).absoluteFilePath() != QFileInfo(target).absoluteFilePath())
        AtomicFile::copy(source, target);
    // The application database follows the program's own at-rest rule, and recovers from a
    // register or a program that ended between scrambling the file and saving BK.
    UnscrambleDatabaseFile();
    {
        Workspace workspace(credentials.applicationWorkspace, credentials.accountName);
        auto database = openApplicationDatabaseFile(workspace, application, credentials,
                                                    configuration.applicationPassword);
        DictionaryBuilder::registerDictionary(*database, d);
        workspace.close();
    }
    ScrambleDatabaseFile();
    dictionaryLock.release();
    // The language pair's icon, when it lies beside the dictionary, goes where the windows look
    // for it, as an installation puts it there.
    const QString icon = findFileCaseBlind(QFileInfo(source).absolutePath(), d.iconName());
    if (!icon.isEmpty()) {
        const QString icons = inProgramFolder(QStringLiteral("PathDictIcons"));
        QDir().mkpath(icons);
        const QString defaultIcon = findFileCaseBlind(programFolder(), kDefaultIconFile);
        if (!defaultIcon.isEmpty() && !QFileInfo::exists(joinPath(icons, kDefaultIconFile)))
            AtomicFile::copy(defaultIcon, joinPath(icons, kDefaultIconFile));
        const QString placed = joinPath(icons, d.iconName());
        if (QFileInfo(icon).absoluteFilePath() != QFileInfo(placed).absoluteFilePath())
            AtomicFile::copy(icon, placed);
    }
    DictionaryBuilder::saveCurrentDictionarySettings(d);
    return d;
}

FolderRegistration registerFolderDictionaries()
{
    const QStringList files = filesMatchingCaseBlind(programFolder(), QStringLiteral("Dict_*.mdb"));
    FolderRegistration result;
    // Each registration makes its dictionary the one in use: the first by name goes last.
    for (auto file = files.crbegin(); file != files.crend(); ++file) {
        const QString path = joinPath(programFolder(), *file);
        try {
            result.registered.prepend(registerDictionaryFile(path));
        } catch (const Failure& f) {
            result.refused.prepend(Failure(f.number(), path + QStringLiteral(": ") + f.description(), f.osError()));
        }
    }
    return result;
}

} // namespace DictionaryRegistration
