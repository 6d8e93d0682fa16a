/*
 * Reads, installs and writes dictionary packs: gzip-compressed tar archives with one database and
 * two text files. Checking and unpacking share one reader, which hands the database bytes to a
 * callback and collects the texts in memory. Unpacking reads the pack twice, first discarding the
 * database and then writing it to a temporary file, and moves files to their final names only
 * after the database itself has passed its check. Until the commit at the end, leaving by an
 * exception rolls the program folder back. Problems are thrown as Failure, so callers test no
 * return codes.
 */
#include "dictionarypack.h"

#include "databasefailure.h"
#include "failure.h"
#include "paths.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QDir>
#include <QTemporaryFile>
#include <QVector>

#include <archive.h>
#include <archive_entry.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

#include <unistd.h>

namespace DictionaryPack {

namespace {

const QString kAllowed = QStringLiteral("a pack holds exactly one Dict_<name>.mdb, SetupMorvala.txt and NoticeMorvala.txt");

// For a readable archive whose content breaks the rules of a pack; an archive that cannot be read
// goes to damaged(), which throws a different failure code.
[[noreturn]] void refuse(const QString& packPath, const QString& reason)
{
    throw Failure(FailureCode::InvalidProcedureCall, QStringLiteral("%1 is refused as a pack: %2").arg(packPath, reason));
}

[[noreturn]] void damaged(const QString& packPath, archive* a)
{
    // libarchive has no message when it met no error itself, as when readPack finds fewer bytes
    // than an entry declared, so a null string needs the fallback text.
    const char* error = archive_error_string(a);
    throw Failure(JetCode::UnrecognizedFormat,
                  QStringLiteral("%1 is refused as a pack: the archive is damaged or incomplete (%2)")
                      .arg(packPath, error ? QString::fromUtf8(error) : QStringLiteral("no more data")));
}

// A temporary file is the owner's alone; what it becomes is readable by all, as any file installed.
constexpr QFileDevice::Permissions kPlainFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ReadGroup | QFileDevice::ReadOther;

using ArchivePtr = std::unique_ptr<archive, int (*)(archive*)>;

// The database's name in a pack: "Dict_<name>.mdb" with a valid short name; empty for any other.
QString databaseShortName(const QString& name)
{
    if (!name.startsWith(QLatin1String("Dict_")) || !name.endsWith(QLatin1String(".mdb")))
        return QString();
    // Cuts off ".mdb" and keeps the prefix: "Dict_EngDeu.mdb" gives "Dict_EngDeu", the form that
    // the setup text must name as well.
    const QString shortName = name.chopped(4);
    // A validation failure is turned into an empty result here, so that readPack can treat the
    // name like that of a foreign file and refuse it with its own message.
    return attempt([&] { DictionaryBuilder::validateShortName(shortName); }) ? QString() : shortName;
}

// Why a name is not one a pack may hold at its top level; empty when it may.
QString pathProblem(const QString& name)
{
    if (name.isEmpty())
        return QStringLiteral("an entry has no name");
    if (name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\')))
        return QStringLiteral("'%1' is an absolute path").arg(name);
    // Looked for before the plain separator test below, so that "a/../b" is reported as leading
    // out of the folder and not merely as lying in one. Backslashes count as separators too,
    // though a tar archive normally uses "/".
    for (const QString& part : name.split(QRegularExpression(QStringLiteral("[/\\\\]"))))
        if (part == QLatin1String(".."))
            return QStringLiteral("'%1' leads out of the folder it is unpacked in").arg(name);
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return QStringLiteral("'%1' lies in a folder; the files of a pack have no folder").arg(name);
    return QString();
}

// Gives the reason an entry is not a plain file, or an empty string when it is one. Only plain
// files carry their own content; a link or a device would make the result depend on something
// outside the pack.
QString typeProblem(archive_entry* entry, const QString& name)
{
    // Tested before the file type, because a tar hard link can be reported with the type of a
    // regular file and would then pass the switch.
    if (archive_entry_hardlink(entry))
        return QStringLiteral("'%1' is a hard link").arg(name);
    switch (archive_entry_filetype(entry)) {
    case AE_IFREG:
        return QString();
    case AE_IFLNK:
        return QStringLiteral("'%1' is a symbolic link").arg(name);
    case AE_IFDIR:
        return QStringLiteral("'%1' is a folder").arg(name);
    case AE_IFCHR:
    case AE_IFBLK:
        return QStringLiteral("'%1' is a device").arg(name);
    case AE_IFIFO:
        return QStringLiteral("'%1' is a fifo").arg(name);
    default:
        return QStringLiteral("'%1' is not a regular file").arg(name);
    }
}

// Receives the database's bytes as the archive gives them.
using DatabaseSink = std::function<void(const char* data, qint64 size)>;

// The one reading of a pack that both the check and the unpacking use, so that the bytes unpacked
// are the bytes checked. Every entry is checked before its data is read.
Contents readPack(const QString& packPath, const DatabaseSink& databaseSink)
{
    if (!QFileInfo(packPath).isFile())
        throw Failure(FailureCode::FileNotFound, packPath + QStringLiteral(": file not found"));
    // The unique_ptr frees the reader on every way out, including exceptions thrown by the
    // refusals below and by the sink.
    ArchivePtr a(archive_read_new(), archive_read_free);
    archive_read_support_filter_gzip(a.get());
    archive_read_support_format_tar(a.get());
    if (archive_read_open_filename(a.get(), QFile::encodeName(packPath).constData(), 64 * 1024) != ARCHIVE_OK)
        damaged(packPath, a.get());

    Contents contents;
    bool hasSetup = false;
    bool hasNotice = false;
    archive_entry* entry = nullptr;
    for (;;) {
        // Anything but a clean header or the end counts as damage, libarchive's warnings included.
        const int next = archive_read_next_header(a.get(), &entry);
        if (next == ARCHIVE_EOF)
            break;
        if (next != ARCHIVE_OK)
            damaged(packPath, a.get());
        // libarchive also reads an uncompressed tar, whatever filters were enabled, so the
        // compression has to be asked for explicitly. Filter 0 is the outermost one.
        if (archive_filter_code(a.get(), 0) != ARCHIVE_FILTER_GZIP)
            refuse(packPath, QStringLiteral("it is not gzip-compressed"));
        // The name can be null, for instance when it cannot be converted; it then becomes empty
        // and pathProblem refuses it.
        const char* rawName = archive_entry_pathname(entry);
        const QString name = rawName ? QString::fromUtf8(rawName) : QString();
        QString problem = typeProblem(entry, name);
        if (problem.isEmpty())
            problem = pathProblem(name);
        if (!problem.isEmpty())
            refuse(packPath, problem);

        const QString shortName = databaseShortName(name);
        const bool isDatabase = !shortName.isEmpty();
        // Points at the flag of the text file this entry is, or is null for any other name. One
        // pointer thus serves the membership test, the duplicate test and the marking once the
        // text is read.
        bool* seen = name == kSetupFile ? &hasSetup : name == kNoticeFile ? &hasNotice : nullptr;
        if (!isDatabase && !seen)
            refuse(packPath, QStringLiteral("'%1' does not belong in it; %2").arg(name, kAllowed));
        // A second database is refused even under a different name, while a text is refused only
        // when the same one came before. Entries may otherwise come in any order.
        if ((seen && *seen) || (isDatabase && !contents.databaseName.isEmpty()))
            refuse(packPath, QStringLiteral("'%1' comes after %2; %3")
                                 .arg(name, seen ? QStringLiteral("a file of the same name") : contents.databaseName, kAllowed));
        // The limit is applied twice: to the size in the header, so that an oversized entry is
        // refused before any of its data is read, and to the bytes really delivered, so that the
        // header need not be believed.
        const qint64 limit = isDatabase ? kMaxDatabaseSize : kMaxTextSize;
        const qint64 declared = archive_entry_size(entry);
        if (declared > limit)
            refuse(packPath, QStringLiteral("'%1' has %2 bytes, more than the %3 allowed").arg(name).arg(declared).arg(limit));

        QByteArray text;
        qint64 total = 0;
        char buffer[64 * 1024];
        for (;;) {
            const la_ssize_t got = archive_read_data(a.get(), buffer, sizeof buffer);
            if (got < 0)
                damaged(packPath, a.get());
            if (got == 0)
                break;
            total += got;
            // Tested before the block is passed on, so neither the sink nor the text in memory
            // ever receives more than the limit.
            if (total > limit)
                refuse(packPath, QStringLiteral("'%1' is larger than the %2 bytes allowed").arg(name).arg(limit));
            // The sink gets bytes before the rest of the pack has been checked. A later entry can
            // still cause a refusal, so a sink must write only to something that can be thrown
            // away.
            if (isDatabase)
                databaseSink(buffer, got);
            else
                text.append(buffer, int(got));
        }
        if (total != declared)
            damaged(packPath, a.get());
        if (isDatabase) {
            contents.databaseName = name;
            contents.shortName = shortName;
            contents.databaseSize = total;
        } else {
            *seen = true;
            (name == kSetupFile ? contents.setup : contents.notice) = text;
        }
    }
    // Only the first missing file is named, in the order database, setup text, notice.
    if (contents.databaseName.isEmpty() || !hasSetup || !hasNotice)
        refuse(packPath, QStringLiteral("%1 is missing; %2")
                             .arg(contents.databaseName.isEmpty() ? QStringLiteral("the dictionary database")
                                                                  : !hasSetup ? kSetupFile : kNoticeFile,
                                  kAllowed));
    // Only the first line counts, and trimming drops a carriage return: "Dict_EngDeu\r\n" followed
    // by more lines still gives "Dict_EngDeu". Comparing it with the database's name catches texts
    // packed with the wrong dictionary.
    const QString setupName = QString::fromUtf8(contents.setup).section(QLatin1Char('\n'), 0, 0).trimmed();
    if (setupName != contents.shortName)
        refuse(packPath, QStringLiteral("%1 names '%2', not the database %3").arg(kSetupFile, setupName, contents.shortName));
    return contents;
}

// Takes the system error from errno, so a caller that does other work after the failed call has to
// restore errno first, as place() does.
[[noreturn]] void fileFailure(const QString& what, const QString& path, const QString& reason)
{
    throw Failure(FailureCode::PathFileAccessError,
                  QStringLiteral("Path/File access error: cannot %1 '%2' (%3)").arg(what, path, reason), errno);
}

// The system's rename replaces an existing target in one step, which QFile::rename refuses to do.
// Both names must be on the same file system, which holds here because temporaries are made in the
// folder of their target. On false, errno tells why.
bool renameOver(const QString& from, const QString& to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// The files being placed in the program folder: temporaries beside their targets until every check
// has passed, then renamed into place. Unless committed, everything it made goes and every text it
// replaced comes back.
class Placement
{
public:
    explicit Placement(const QString& folder) : m_folder(folder) {}
    ~Placement()
    {
        if (m_committed)
            return;
        // Undone in reverse order of placing. A target that replaced nothing has no backup and is
        // simply removed; for the others the old file is renamed back.
        for (auto it = m_placed.crbegin(); it != m_placed.crend(); ++it) {
            QFile::remove(it->target);
            if (!it->backup.isEmpty())
                renameOver(it->backup, it->target);
        }
        // Some paths listed here may be gone already, such as a backup just renamed back; removing
        // them then does nothing.
        for (const QString& t : m_temporaries)
            QFile::remove(t);
    }
    // A copy would run the rollback a second time on the same files.
    Placement(const Placement&) = delete;
    Placement& operator=(const Placement&) = delete;

    // A new empty file of a name nothing else uses (the leading dot keeps it out of name patterns).
    QString temporary()
    {
        // The six X become random characters, giving names such as ".MorvalaPack-a1B2c3", which is
        // the form removeLeftovers looks for.
        QTemporaryFile file(joinPath(m_folder, QStringLiteral(".MorvalaPack-XXXXXX")));
        // The QTemporaryFile object ends with this method but its file has to stay; from here
        // m_temporaries is what gets it deleted.
        file.setAutoRemove(false);
        if (!file.open())
            fileFailure(QStringLiteral("write in"), m_folder, file.errorString());
        file.setPermissions(kPlainFile);
        m_temporaries << file.fileName();
        return file.fileName();
    }

    // Puts the content in a new temporary and returns its path. A short write or a failed flush
    // throws, and the partly written file goes with the other temporaries.
    QString write(const QByteArray& content)
    {
        const QString path = temporary();
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.flush())
            fileFailure(QStringLiteral("write"), path, file.errorString());
        return path;
    }

    // Moves a temporary into place; only a replaceable target is replaced (kept aside until commit).
    void place(const QString& temporary, const QString& name, bool replaceable)
    {
        const QString target = joinPath(m_folder, name);
        Placed placed{target, QString()};
        if (!replaceable) {
            // Qt's rename never replaces an existing file, whatever appeared since it was looked for.
            QFile file(temporary);
            // On failure the temporary is still listed in m_temporaries, so the destructor removes
            // it.
            if (!file.rename(target))
                throw Failure(FailureCode::FileAlreadyExists,
                              QStringLiteral("%1 cannot be placed: %2").arg(target, file.errorString()));
        } else {
            // A folder could be renamed aside like a file, but QFile::remove could not delete it
            // at commit, so it is refused before anything moves.
            if (QFileInfo(target).isDir())
                fileFailure(QStringLiteral("replace"), target, QStringLiteral("it is a folder"));
            // exists() follows links and is false for a link whose target is gone; the second test
            // sees to it that such a link is set aside and restored as well.
            if (QFileInfo(target).exists() || QFileInfo(target).isSymLink()) {
                placed.backup = temporary + QStringLiteral(".old");
                if (!renameOver(target, placed.backup))
                    fileFailure(QStringLiteral("set aside"), target, QString::fromLocal8Bit(strerror(errno)));
                // Listed so that commit deletes the old file. If a rollback renames it back first,
                // the entry no longer matters.
                m_temporaries << placed.backup;
            }
            if (!renameOver(temporary, target)) {
                // Renaming the backup back may change errno, so the error of the failed rename is
                // kept for the report. The old file must be restored here because this placement
                // is not yet in m_placed and the destructor would not know of it.
                const int error = errno;
                if (!placed.backup.isEmpty())
                    renameOver(placed.backup, target);
                errno = error;
                fileFailure(QStringLiteral("replace"), target, QString::fromLocal8Bit(strerror(error)));
            }
        }
        // The file now lives under its final name. From here m_placed is responsible for it, and
        // the destructor undoes it by target and backup.
        m_temporaries.removeAll(temporary);
        m_placed << placed;
    }

    void commit()
    {
        // Set before the clean-up, so that the placed files stay from this point on. What remains
        // in m_temporaries is the backups of replaced texts, which are no longer needed.
        m_committed = true;
        for (const QString& t : m_temporaries)
            QFile::remove(t);
    }

private:
    struct Placed
    {
        QString target;
        // Where the replaced file waits until commit; empty when the target did not exist before.
        QString backup;
    };
    QString m_folder;
    QStringList m_temporaries;
    QVector<Placed> m_placed;
    bool m_committed = false;
};

// Called before the unpacking, to spare the work, and again after it, because the folder or the
// pack may have changed in between.
void refuseInstalled(const QString& programFolder, const QString& databaseName)
{
    const QString existing = findFileCaseBlind(programFolder, databaseName);
    if (!existing.isEmpty())
        throw Failure(FailureCode::FileAlreadyExists,
                      QStringLiteral("%1 exists already: the dictionary is installed; nothing was changed").arg(existing));
}

// A tar header comes before its data and states the size, so the caller must follow this with
// exactly that many bytes through addData.
void addEntry(archive* a, const QString& packPath, const QString& name, qint64 size)
{
    std::unique_ptr<archive_entry, void (*)(archive_entry*)> entry(archive_entry_new(), archive_entry_free);
    archive_entry_set_pathname(entry.get(), name.toUtf8().constData());
    archive_entry_set_filetype(entry.get(), AE_IFREG);
    archive_entry_set_perm(entry.get(), 0644);
    archive_entry_set_size(entry.get(), size);
    archive_entry_set_mtime(entry.get(), QDateTime::currentSecsSinceEpoch(), 0);
    if (archive_write_header(a, entry.get()) != ARCHIVE_OK)
        fileFailure(QStringLiteral("write"), packPath, QString::fromUtf8(archive_error_string(a)));
}

void addData(archive* a, const QString& packPath, const char* data, qint64 size)
{
    // An empty text, such as an empty notice, needs only its header. Writing fewer bytes than
    // asked for counts as a failure.
    if (size > 0 && archive_write_data(a, data, size_t(size)) != la_ssize_t(size))
        fileFailure(QStringLiteral("write"), packPath, QString::fromUtf8(archive_error_string(a)));
}

} // namespace

Contents checkPack(const QString& packPath)
{
    // The database bytes are dropped, yet the whole archive is decompressed, so damage near its
    // end is found too. The database itself is not opened; only unpackPack does that.
    return readPack(packPath, [](const char*, qint64) {});
}

Unpacked unpackPack(const QString& packPath, const QString& programFolder, const QString& password)
{
    if (!QFileInfo(programFolder).isDir())
        throw Failure(FailureCode::PathNotFound, programFolder + QStringLiteral(": path not found"));
    refuseInstalled(programFolder, checkPack(packPath).databaseName);

    // Declared before the output file, so that on an exception the file is closed first and then
    // removed by the rollback.
    Placement placement(programFolder);
    const QString database = placement.temporary();
    QFile out(database);
    if (!out.open(QIODevice::WriteOnly))
        fileFailure(QStringLiteral("write"), database, out.errorString());
    // Read again, with every check again, in case the pack changed since it was checked.
    const Contents contents = readPack(packPath, [&](const char* data, qint64 size) {
        if (out.write(data, size) != size)
            fileFailure(QStringLiteral("write"), database, out.errorString());
    });
    // Buffered bytes must reach the file before the database check opens it by name; a full disk
    // may only show here.
    if (!out.flush())
        fileFailure(QStringLiteral("write"), database, out.errorString());
    out.close();
    refuseInstalled(programFolder, contents.databaseName);

    Unpacked unpacked;
    try {
        // Run on the temporary file, so a database that fails the check or does not open with the
        // password never appears under its real name.
        unpacked.dictionary = checkDictionaryDatabase(database, password, contents.shortName);
    } catch (const Failure& f) {
        // The user knows the database by its name in the pack, not by its temporary file.
        throw Failure(f.number(), QString(f.description()).replace(database, contents.databaseName), f.osError());
    }
    const QString setup = placement.write(contents.setup);
    const QString notice = placement.write(contents.notice);
    // The database goes first because it is the one that may not replace anything: if its name has
    // been taken meanwhile, the texts of the program folder are still untouched.
    placement.place(database, contents.databaseName, false);
    placement.place(setup, kSetupFile, true);
    placement.place(notice, kNoticeFile, true);
    placement.commit();
    unpacked.databaseFile = joinPath(programFolder, contents.databaseName);
    return unpacked;
}

void writePack(const QString& packPath, const QString& databaseFile, const QString& shortName, const QByteArray& notice)
{
    // Checked before any file is made. The name becomes the entry "<shortName>.mdb", which
    // readPack accepts only when it passes this same validation.
    DictionaryBuilder::validateShortName(shortName);
    QFile database(databaseFile);
    if (!database.open(QIODevice::ReadOnly))
        throw Failure(FailureCode::FileNotFound, databaseFile + QStringLiteral(": ") + database.errorString());
    // The size is fixed here because it goes into the entry's header before the data is copied.
    const qint64 size = database.size();
    if (size > kMaxDatabaseSize)
        throw Failure(FailureCode::InvalidProcedureCall,
                      QStringLiteral("%1 has %2 bytes, more than the %3 a pack may hold").arg(databaseFile).arg(size).arg(kMaxDatabaseSize));
    if (notice.size() > kMaxTextSize)
        throw Failure(FailureCode::InvalidProcedureCall,
                      QStringLiteral("the notice has %1 bytes, more than the %2 a pack may hold").arg(notice.size()).arg(kMaxTextSize));
    // The reader compares the first line of this text with the database's name, so both come from
    // the same shortName.
    const QByteArray setup = shortName.toUtf8() + '\n';

    // Written beside the target and renamed over it last, so that a failure leaves no half pack.
    QTemporaryFile file(joinPath(QFileInfo(packPath).absolutePath(), QStringLiteral(".MorvalaPack-XXXXXX")));
    if (!file.open())
        fileFailure(QStringLiteral("write"), packPath, file.errorString());
    file.setPermissions(kPlainFile);
    {
        ArchivePtr a(archive_write_new(), archive_write_free);
        archive_write_add_filter_gzip(a.get());
        // Restricted pax writes plain tar headers and adds extended ones only where an entry needs
        // them.
        archive_write_set_format_pax_restricted(a.get());
        if (archive_write_open_fd(a.get(), file.handle()) != ARCHIVE_OK)
            fileFailure(QStringLiteral("write"), packPath, QString::fromUtf8(archive_error_string(a.get())));
        addEntry(a.get(), packPath, shortName + QStringLiteral(".mdb"), size);
        qint64 copied = 0;
        while (copied < size) {
            const QByteArray chunk = database.read(1024 * 1024);
            // A database that ends before the announced size, because it shrank or cannot be read,
            // gives an empty chunk. Failing here also keeps the loop from running forever.
            if (chunk.isEmpty())
                fileFailure(QStringLiteral("read"), databaseFile, database.errorString());
            addData(a.get(), packPath, chunk.constData(), chunk.size());
            copied += chunk.size();
        }
        addEntry(a.get(), packPath, kSetupFile, setup.size());
        addData(a.get(), packPath, setup.constData(), setup.size());
        addEntry(a.get(), packPath, kNoticeFile, notice.size());
        addData(a.get(), packPath, notice.constData(), notice.size());
        // Closing writes the end of the tar and of the gzip stream, so it can fail like any write.
        // It is called explicitly because the unique_ptr discards the result of
        // archive_write_free.
        if (archive_write_close(a.get()) != ARCHIVE_OK)
            fileFailure(QStringLiteral("write"), packPath, QString::fromUtf8(archive_error_string(a.get())));
    }
    // The data is forced to disk before the rename, so that after a crash the pack's name does not
    // lead to a file whose content was never stored. An earlier pack of that name stays until this
    // last step.
    if (!file.flush() || ::fsync(file.handle()) != 0 || !renameOver(file.fileName(), packPath))
        fileFailure(QStringLiteral("write"), packPath, QString::fromLocal8Bit(strerror(errno)));
    // The temporary name no longer exists after the rename, so there is nothing left for the
    // destructor to remove.
    file.setAutoRemove(false);
}

// Deletes temporaries that an interrupted run could not clean up and returns the names really
// deleted; a file that cannot be removed is left out of the list without an error.
QStringList removeLeftovers(const QString& programFolder)
{
    // Stricter than the wildcard below: exactly six letters or digits, then optionally ".old" for
    // a backup and a suffix of SQLite's side files. ".MorvalaPack-a1B2c3-wal" matches,
    // ".MorvalaPack-notes.txt" does not and stays.
    static const QRegularExpression leftover(
        QStringLiteral("^\\.MorvalaPack-[A-Za-z0-9]{6}(\\.old)?(-wal|-shm|-journal)?$"));
    QStringList removed;
    // The leading dot makes these files hidden, so without QDir::Hidden the list would be empty.
    const QStringList names =
        QDir(programFolder).entryList({QStringLiteral(".MorvalaPack-*")}, QDir::Files | QDir::Hidden);
    for (const QString& name : names) {
        if (leftover.match(name).hasMatch() && QFile::remove(joinPath(programFolder, name)))
            removed << name;
    }
    return removed;
}

} // namespace DictionaryPack
