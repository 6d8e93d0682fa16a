#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class Database;
class Workspace;
struct DatabaseCredentials;

// The at-rest scramble of the application database: two blocks of equal length at fixed places
// inside the file are exchanged. The first block covers the end of the file's first page, where
// the schema lies, so a scrambled file reads as "unrecognised database format" (3343). Exchanging
// again restores the file. Every program that touches the file uses these same places.
namespace Scramble {

constexpr int kBlockLength = 1536;
constexpr int kFirstBlock = 2560;
constexpr int kSecondBlock = 6656;
constexpr int kMinimumLength = kSecondBlock + kBlockLength;

// Exchanges the two blocks in memory; false (and nothing changed) when the content is too short.
bool exchangeBlocks(QByteArray& content);

// Exchanges the blocks of a file, replacing it atomically. A file too short for the two blocks is
// left untouched and reported as failure 3343.
void exchangeFileBlocks(const QString& path);

} // namespace Scramble

inline const QString kApplicationDatabaseFile = QStringLiteral("Morvala.mdb");
inline const QString kApplicationDatabaseCopy = QStringLiteral("CMorvala.mdb");
inline const QString kScrambleStateKey = QStringLiteral("BK");

// The file of the program folder is made plain when BK says it is scrambled ("DA", or absent on a
// fresh profile), and BK becomes "NE". Raises the failure of the file operation.
void UnscrambleDatabaseFile();

// When BK is "NE": the plain file is copied over "CMorvala.mdb", its blocks are exchanged and BK
// becomes "DA". Any failure is logged and leaves the routine; the file stays as it was.
void ScrambleDatabaseFile();

// Both replace the file only while they hold the lock an exclusive open takes, so a file another
// program has open is never replaced under it (3356 or 3045 then, nothing changed), and both find
// the file without regard to letter case.

// Opens the application database exclusively with the first password, then the fallback. A file
// that reads as no database although BK says plain (a program ended between the file and the
// setting) is unscrambled and tried once more; if that does not help, the exchange is undone, so a
// damaged file is never made worse.
// The application database as it is now, read into memory and unscrambled there: for a reader that
// must change nothing on disk (no unscramble, no BK). Either block order is tried, so a file whose
// BK is out of step still reads.
std::shared_ptr<Database> openApplicationDatabaseImage(Workspace& workspace, const DatabaseCredentials& credentials,
                                                       const QString& firstPassword);

// Opens a dictionary with the first password behind the connect-string prefix, then with the
// code texts' candidates 4001 to 4200 and 10011 onward (codeText gives the empty text for a code
// it does not have; the walk ends at the first such code of the second run). 3031 when none opens
// it; any other failure of the open as it comes.
std::shared_ptr<Database> openDictionaryFile(Workspace& workspace, const QString& path, bool exclusive, bool readOnly,
                                             const QString& prefix, const QString& firstPassword,
                                             const std::function<QString(long)>& codeText);

std::shared_ptr<Database> openApplicationDatabaseFile(Workspace& workspace, const QString& path,
                                                      const DatabaseCredentials& credentials,
                                                      const QString& firstPassword);
