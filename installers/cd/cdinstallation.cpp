/*
 * Finds the dictionary on a CD root, judges whether it can be installed, and installs it. The
 * calls build on each other: examine() supplies the CdDictionary, checkCdDictionary() checks its
 * database, and install() needs both results. Up to that point nothing is written. install()
 * copies files first and registers the dictionary second, and it removes the files it added if
 * either step fails. File names are compared without regard to letter case throughout.
 */
#include "cdinstallation.h"

#include "appglobals.h"
#include "database.h"
#include "databaseconnection.h"
#include "databasecredentials.h"
#include "failure.h"
#include "installdatabases.h"
#include "installfiles.h"
#include "paths.h"
#include "scramble.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

bool Volume::isCdRom() const
{
    return fileSystemType.compare(QLatin1String("iso9660"), Qt::CaseInsensitive) == 0 ||
           fileSystemType.compare(QLatin1String("udf"), Qt::CaseInsensitive) == 0;
}

Volume VolumeList::systemVolume() const
{
    // This goes through the virtual volumeOf(), so a substitute list also decides what the system
    // volume is.
    return volumeOf(QDir::rootPath());
}

namespace {
Volume volumeFrom(const QStorageInfo& storage)
{
    // A volume that is invalid or not ready counts as having no free space.
    return {storage.rootPath(), QString::fromLatin1(storage.fileSystemType()), storage.isReady(),
            storage.isValid() && storage.isReady() ? storage.bytesAvailable() : 0};
}
} // namespace

QList<Volume> MountedVolumes::volumes() const
{
    QList<Volume> list;
    for (const QStorageInfo& storage : QStorageInfo::mountedVolumes())
        list << volumeFrom(storage);
    return list;
}

Volume MountedVolumes::volumeOf(const QString& path) const
{
    return volumeFrom(QStorageInfo(path));
}

namespace CdInstallation {

namespace {

// findDictionary() cuts five characters from the front and four from the end of a match, so the
// lengths of "Dict_" and ".mdb" are built in there.
const QString kDatabasePattern = QStringLiteral("Dict_*.mdb");

// What the copy may add, each file where the copy puts it: removed again when the installation
// fails, unless it was there before.
QStringList filesTheCopyMayAdd(const QString& installFolder, const QString& shortName,
                               const QString& programFolder)
{
    // This has to run before the copy, because a file's absence is the only sign that the copy
    // added it. A kind of file that is copied but not listed here would stay behind after a
    // failure.
    QStringList added;
    auto addIfAbsent = [&](const QString& folder, const QString& name) {
        // An existing "readme.txt" also covers "README.TXT" from the CD, so the user's file is
        // never put on the removal list.
        if (findFileCaseBlind(folder, name).isEmpty())
            added << joinPath(folder, name);
    };
    addIfAbsent(programFolder, shortName + QStringLiteral(".mdb"));
    const QString icons = joinPath(programFolder, QStringLiteral("PathDictIcons"));
    for (const QString& name : filesMatchingCaseBlind(installFolder, QStringLiteral("*.ico")))
        addIfAbsent(icons, name);
    for (const char* pattern : {"*.txt", "*.chm", "*.exe"}) {
        for (const QString& name : filesMatchingCaseBlind(installFolder, QLatin1String(pattern)))
            addIfAbsent(programFolder, name);
    }
    return added;
}


} // namespace

std::optional<CdDictionary> findDictionary(const QString& driveRoot)
{
    // A CD written without long names shows "INSTALLFILES" and "DICT_X.MDB".
    const QString folder = findFileCaseBlind(driveRoot, QStringLiteral("InstallFiles"));
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return std::nullopt;
    const QStringList databases = filesMatchingCaseBlind(folder, kDatabasePattern);
    if (databases.isEmpty())
        return std::nullopt;
    // "Dict_Morvala.mdb" gives the short name "Dict_Morvala" and the dictionary name "Morvala".
    const QString shortName = databases.first().chopped(4);
    return CdDictionary{folder, joinPath(folder, databases.first()), shortName, shortName.mid(5)};
}

QStringList installedDictionaries(const QString& programFolder)
{
    QStringList names;
    for (const QString& file : filesMatchingCaseBlind(programFolder, kDatabasePattern))
        names << file.chopped(4);
    return names;
}

bool isInstalled(const QString& programFolder, const QString& shortName)
{
    return installedDictionaries(programFolder).contains(shortName, Qt::CaseInsensitive);
}

Space spaceFor(qint64 bytesAvailable, qint64 installFolderBytes)
{
    // Both divisions round down. A folder of 10,000,000 bytes counts as 9765 units and needs 13857
    // with the margin.
    return {bytesAvailable / 1024, installFolderBytes / 1024 + kSpaceMarginUnits};
}

qint64 folderSize(const QString& folder)
{
    qint64 size = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        size += it.fileInfo().size();
    }
    return size;
}

// bytesAvailable must describe the drive that holds programFolder. An installed dictionary is
// reported before the folder is measured, so space stays at zero for that outcome and for a
// missing dictionary.
ExaminationResult examine(const QString& driveRoot, const QString& programFolder, qint64 bytesAvailable)
{
    ExaminationResult result;
    const auto found = findDictionary(driveRoot);
    if (!found)
        return result;
    result.dictionary = *found;
    if (isInstalled(programFolder, found->shortName)) {
        result.outcome = Examination::AlreadyInstalled;
        return result;
    }
    result.space = spaceFor(bytesAvailable, folderSize(found->installFolder));
    result.outcome = result.space.enough() ? Examination::Ready : Examination::NotEnoughSpace;
    return result;
}

CheckedDictionary checkCdDictionary(const CdDictionary& cd)
{
    return checkDictionaryDatabase(cd.databasePath, DatabaseConfiguration::current().dictionaryPassword,
                                   cd.shortName);
}

DictionaryDescription install(const CdDictionary& cd, const CheckedDictionary& checked,
                              const QString& programFolder, const std::function<void(int)>& progress)
{
    auto report = [&](int position) {
        // Calling an empty std::function throws, so progress is tested first.
        if (progress)
            progress(position);
    };
    report(0);
    // The description row decides the registration; the check has vouched for it.
    if (checked.description.shortName.compare(cd.shortName, Qt::CaseInsensitive) != 0)
        throw Failure(
            FailureCode::InvalidProcedureCall,
            QStringLiteral("%1 was not checked as the dictionary %2").arg(cd.databasePath, cd.shortName));
    report(30);

    const QStringList mayAdd = filesTheCopyMayAdd(cd.installFolder, cd.shortName, programFolder);
    DictionaryDescription description;
    try {
        InstallFiles::copyFromInstallFolder(cd.installFolder, cd.shortName, programFolder);
        report(50);
        {
            // The inner block ends the life of the database object before progress moves on. On a
            // throw it is likewise destroyed before the handler removes files.
            InstallDatabases databases(cd.databasePath);
            description = DictionaryBuilder::readDescription(databases.dictionary());
            // The check above ignores letter case, so the description may spell the name
            // differently; the file's spelling is the one registered.
            description.shortName = cd.shortName;
            DictionaryBuilder::registerDictionary(databases.application(), description);
        }
        report(80);
    } catch (...) {
        // The list may name files the copy never reached; removing those just fails and is
        // ignored. The original failure is then passed on.
        for (const QString& file : mayAdd)
            QFile::remove(file);
        throw;
    }
    // This stands outside the try block, so a failure here leaves the copied files and the
    // registration in place.
    DictionaryBuilder::saveCurrentDictionarySettings(description);
    report(100);
    return description;
}

} // namespace CdInstallation
