#pragma once

#include "dictionarycheck.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// A dictionary pack: what the user downloads to add a dictionary. It is never run; it is a
// gzip-compressed tar archive ("MorvalaPack*.tar.gz") that the pack installer checks and unpacks
// into the program folder. It holds exactly three regular files, each a plain name with no folder:
//   Dict_<name>.mdb      the dictionary database (at most kMaxDatabaseSize bytes)
//   SetupMorvala.txt     its first line: the database's base name, "Dict_<name>" (at most kMaxTextSize)
//   NoticeMorvala.txt    up to four lines for the installer's window (at most kMaxTextSize)
// All three are required. docs/installers.md describes the format and every check.
namespace DictionaryPack {

inline const QString kFilePattern = QStringLiteral("MorvalaPack*.tar.gz");
inline const QString kSetupFile = QStringLiteral("SetupMorvala.txt");
inline const QString kNoticeFile = QStringLiteral("NoticeMorvala.txt");
constexpr qint64 kMaxDatabaseSize = qint64(512) * 1024 * 1024;
constexpr qint64 kMaxTextSize = 64 * 1024;

// What a pack holds, as checkPack found it.
struct Contents
{
    QString databaseName; // "Dict_<name>.mdb"
    QString shortName;    // "Dict_<name>"
    qint64 databaseSize = 0;
    QByteArray setup;
    QByteArray notice;
};

// Reads the whole archive without writing anything and refuses (failure 5 for what the pack holds,
// 3343 for a damaged or truncated archive, 53 for a missing file) an archive that is not a
// gzip-compressed tar, or whose entries are anything but the three files above: another name, a
// name given twice, a path with a folder (absolute, "..", "./" or any other), a folder, a symbolic
// or hard link, a device or fifo, an entry larger than its limit, or a SetupMorvala.txt whose first
// line does not name the database. Gives the contents.
Contents checkPack(const QString& packPath);

// What unpackPack placed in the program folder.
struct Unpacked
{
    CheckedDictionary dictionary;
    QString databaseFile;
};

// Installs a pack's files into the program folder: checks the pack, writes each entry to a
// temporary file in the folder (checking the entries again as they are read), checks the written
// database with checkDictionaryDatabase (the password opens it; its short name must be the one the
// pack names), and only then renames them into place. A database of that name (in any letter case)
// that exists already is never replaced: the pack is refused before anything is written. The two
// texts replace those an earlier pack left. On any failure every temporary is removed and the
// folder is as it was (a replaced text is put back).
Unpacked unpackPack(const QString& packPath, const QString& programFolder, const QString& password);

// Removes what an unpacking that was killed midway left in the program folder: its temporaries
// (".MorvalaPack-" and six letters or digits, a ".old" copy of a replaced text) and the "-wal",
// "-shm" and "-journal" files SQLite made beside a temporary database while it was checked. No
// other file is touched; the pack installer calls this at start, while it alone runs. Gives the
// names removed.
QStringList removeLeftovers(const QString& programFolder);

// Writes a pack (through a temporary file, then renamed over packPath) from a checked database:
// its entry is named after its short name, SetupMorvala.txt names it, and the notice is given
// as it goes into the pack. Refuses a database or notice over the limits.
void writePack(const QString& packPath, const QString& databaseFile, const QString& shortName,
               const QByteArray& notice);

} // namespace DictionaryPack
