#pragma once

#include "dictionarybuilder.h"
#include "dictionarycheck.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// A mounted volume as the drive list offers it.
struct Volume
{
    QString rootPath;
    QString fileSystemType;
    bool ready = false;
    qint64 bytesAvailable = 0; // to this user

    // An iso9660 or udf file system is a CD-ROM drive, whatever device holds it.
    bool isCdRom() const;
};

// The mounted volumes, and the volume a path lies on. Tests present folders as drives through it.
class VolumeList
{
public:
    virtual ~VolumeList() = default;
    virtual QList<Volume> volumes() const = 0;
    virtual Volume volumeOf(const QString& path) const = 0;
    // The system drive: the volume of the root file system.
    Volume systemVolume() const;
};

// The machine's volumes (QStorageInfo).
class MountedVolumes : public VolumeList
{
public:
    QList<Volume> volumes() const override;
    Volume volumeOf(const QString& path) const override;
};

// Adding one dictionary from the "InstallFiles" folder of an installation CD: its files into the
// program folder, its description into the application database, the dictionary in use and its
// speech languages. No widgets.
namespace CdInstallation {

// The CD's dictionary: the first "InstallFiles/Dict_*.mdb" below the drive root.
struct CdDictionary
{
    QString installFolder;
    QString databasePath;
    QString shortName;      // the file name less ".mdb"
    QString dictionaryName; // the short name after "Dict_"
};
std::optional<CdDictionary> findDictionary(const QString& driveRoot);

// The short names of the dictionary files in the program folder.
QStringList installedDictionaries(const QString& programFolder);
bool isInstalled(const QString& programFolder, const QString& shortName);

// Both in units of 1024 bytes: what the program folder's drive offers this user, and the install
// folder's size with a margin of 4092 units for the database's growth and the copies' temporaries.
struct Space
{
    qint64 available = 0;
    qint64 needed = 0;
    bool enough() const { return available >= needed; }
};
constexpr qint64 kSpaceMarginUnits = 4092;
Space spaceFor(qint64 bytesAvailable, qint64 installFolderBytes);
// The size of a folder with everything below it, in bytes.
qint64 folderSize(const QString& folder);

enum class Examination { NoDictionary, AlreadyInstalled, NotEnoughSpace, Ready };
struct ExaminationResult
{
    Examination outcome = Examination::NoDictionary;
    CdDictionary dictionary;
    Space space;
};
ExaminationResult examine(const QString& driveRoot, const QString& programFolder, qint64 bytesAvailable);

// The CD's database, checked before anything is written (checkDictionaryDatabase with the
// dictionaries' password and the short name of its file name); its failures are raised.
CheckedDictionary checkCdDictionary(const CdDictionary& dictionary);

// The installation of a checked dictionary. The files are copied before the database names the
// dictionary, and a failure after the first file removes the files it added, so the program folder
// never holds a dictionary the database does not list, nor does the database list one whose file
// is missing. progress gets the bar's position, 0 to 100. Gives the installed description.
DictionaryDescription install(const CdDictionary& dictionary, const CheckedDictionary& checked,
                              const QString& programFolder, const std::function<void(int)>& progress = {});

} // namespace CdInstallation
