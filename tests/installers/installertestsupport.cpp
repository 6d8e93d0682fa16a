/*
 * Writes and reads tar archives with libarchive, builds and spoils dictionaries, runs the builder
 * program and records the state of folders for the installer tests. World ties these together: its
 * constructor puts the configuration in place and makes the work folder, and its other methods
 * work from there. Dictionaries come from DatabaseFixture and, on request, go through
 * spoilDictionary() afterwards. Failures in archives or an unknown kind of damage are thrown,
 * while builder and SQL errors are returned so that tests can compare them.
 */
#include "installertestsupport.h"

#include "atomicfile.h"
#include "database.h"
#include "databasecredentials.h"
#include "databasefixture.h"
#include "paths.h"
#include "sqliteconnection.h"
#include "workspace.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <archive.h>
#include <archive_entry.h>
#include <sqlite3.h>

#include <stdexcept>

namespace InstallerTest {

namespace {
void check(int result, archive* a)
{
    // libarchive's warnings are negative as well, so they count as failures here, not just fatal
    // errors.
    if (result < ARCHIVE_OK)
        throw std::runtime_error(archive_error_string(a));
}
} // namespace

void writeArchive(const QString& path, const QVector<ArchiveEntry>& entries, bool gzip)
{
    archive* a = archive_write_new();
    if (gzip) {
        archive_write_add_filter_gzip(a);
        // Level 1 is gzip's fastest, which counts when an entry consists of a great many zero
        // bytes.
        archive_write_set_filter_option(a, "gzip", "compression-level", "1");
    }
    archive_write_set_format_pax_restricted(a);
    check(archive_write_open_filename(a, QFile::encodeName(path).constData()), a);
    const QByteArray zeroes(1024 * 1024, '\0');
    for (const ArchiveEntry& e : entries) {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, e.name.constData());
        archive_entry_set_perm(entry, 0644);
        switch (e.kind) {
        case ArchiveEntry::File:
            archive_entry_set_filetype(entry, AE_IFREG);
            // Tar stores the size in the header, ahead of the content, so it must be known before
            // the header is written.
            archive_entry_set_size(entry, e.zeroes > 0 ? e.zeroes : e.data.size());
            break;
        case ArchiveEntry::SymbolicLink:
            archive_entry_set_filetype(entry, AE_IFLNK);
            archive_entry_set_symlink(entry, e.target.constData());
            break;
        case ArchiveEntry::HardLink:
            archive_entry_set_filetype(entry, AE_IFREG);
            // A hard link is a regular entry that names another one; it has no content of its own,
            // hence size 0.
            archive_entry_set_hardlink(entry, e.target.constData());
            archive_entry_set_size(entry, 0);
            break;
        case ArchiveEntry::Folder:
            archive_entry_set_filetype(entry, AE_IFDIR);
            archive_entry_set_perm(entry, 0755);
            break;
        case ArchiveEntry::Fifo:
            archive_entry_set_filetype(entry, AE_IFIFO);
            break;
        }
        check(archive_write_header(a, entry), a);
        if (e.kind == ArchiveEntry::File) {
            // One block of 1 MiB is written again and again. For 2.5 MiB the writes are 1, 1 and
            // 0.5 MiB, after which left is negative and the loop ends.
            for (qint64 left = e.zeroes; left > 0; left -= zeroes.size())
                archive_write_data(a, zeroes.constData(), size_t(qMin<qint64>(left, zeroes.size())));
            if (!e.data.isEmpty())
                archive_write_data(a, e.data.constData(), size_t(e.data.size()));
        }
        archive_entry_free(entry);
    }
    // Closing writes what is still buffered and the end of the archive, so its result is checked
    // like that of the other steps.
    check(archive_write_close(a), a);
    archive_write_free(a);
}

QVector<ArchiveEntry> readArchive(const QString& path)
{
    archive* a = archive_read_new();
    archive_read_support_filter_gzip(a);
    archive_read_support_format_tar(a);
    check(archive_read_open_filename(a, QFile::encodeName(path).constData(), 65536), a);
    QVector<ArchiveEntry> entries;
    archive_entry* entry = nullptr;
    while (archive_read_next_header(a, &entry) == ARCHIVE_OK) {
        ArchiveEntry e;
        // Name and data are filled in; kind and target keep their defaults.
        e.name = archive_entry_pathname(entry);
        char buffer[65536];
        la_ssize_t got = 0;
        while ((got = archive_read_data(a, buffer, sizeof buffer)) > 0)
            e.data.append(buffer, int(got));
        entries << e;
    }
    archive_read_free(a);
    return entries;
}

World::World()
{
    DatabaseFixture::writeCompanionAndConfiguration(programFolder());
    QDir().mkpath(work(QString()));
}

QString World::work(const QString& name) const
{
    return joinPath(joinPath(root(), QStringLiteral("work")), name);
}

QString World::writeWork(const QString& name, const QByteArray& content) const
{
    // The name may contain folders, as in "other/README.TXT", and these must exist before the file
    // is written.
    QDir().mkpath(QFileInfo(work(name)).absolutePath());
    AtomicFile::write(work(name), content);
    return work(name);
}

QString World::dictionary(const QString& spoilt) const
{
    DatabaseFixture::buildDictionary(work(QString()), DatabaseFixture::samplePairs());
    const QString path = work(QStringLiteral("Dict_BosDeu.mdb"));
    if (!spoilt.isEmpty())
        spoilDictionary(path, spoilt, DatabaseFixture::kDictionaryPassword);
    return path;
}

Run World::builder(const QStringList& arguments) const
{
    QProcess builder;
    builder.setEnvironment(processEnvironment());
    builder.start(DatabaseFixture::binary(QStringLiteral("MorvalaDictBuilder")),
                  arguments + QStringList{QStringLiteral("--config"),
                                          joinPath(programFolder(), kDatabaseConfigurationFile)});
    // A builder that has not finished after two minutes gives -1 and "hang". A crash gives -1 too,
    // so a test that expects exit code 1 cannot mistake either for a proper refusal.
    if (!builder.waitForFinished(120000))
        return {-1, QStringLiteral("hang")};
    return {builder.exitStatus() == QProcess::NormalExit ? builder.exitCode() : -1,
            QString::fromUtf8(builder.readAllStandardError())};
}

void spoilDictionary(const QString& path, const QString& how, const QString& password)
{
    // Done on the bare file, before anything opens it as a database. The other kinds of damage
    // need a readable database and the password.
    if (how == QLatin1String("truncated")) {
        QFile file(path);
        file.resize(file.size() / 2);
        return;
    }
    Workspace workspace(QStringLiteral("spoil"), QString());
    auto database = workspace.openDatabase(path, true, false, QStringLiteral(";pwd=") + password);
    // The word table has the name of the file: Dict_BosDeu.mdb holds the table Dict_BosDeu.
    const QString table = QFileInfo(path).completeBaseName();
    if (how == QLatin1String("no word table"))
        database->connection().exec("DROP TABLE [" + table.toStdString() + "]");
    else if (how == QLatin1String("no description row"))
        database->execute(QStringLiteral("DELETE * FROM DictionaryLanguages"));
    else if (how == QLatin1String("icon outside"))
        database->execute(QStringLiteral("UPDATE DictionaryLanguages SET DictionaryIcon = ?"), 0,
                          {QStringLiteral("../../autostart.ico")});
    else
        throw std::invalid_argument(how.toStdString());
    workspace.close();
}

QString runPlainSql(const QString& file, const QByteArray& statements)
{
    sqlite3* db = nullptr;
    // SQLite usually gives a handle even when opening fails; it holds the message and still has to
    // be closed.
    if (sqlite3_open(QFile::encodeName(file).constData(), &db) != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close(db);
        return message;
    }
    SqliteConnection::installJetFunctions(db);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, statements.constData(), nullptr, nullptr, &error);
    // The text is copied into a QString before the buffer is freed. If SQLite left no message of
    // its own, the general text for the result code is used.
    const QString message = rc == SQLITE_OK ? QString() : QString::fromUtf8(error ? error : sqlite3_errstr(rc));
    sqlite3_free(error);
    sqlite3_close(db);
    return message;
}

QStringList folderState(const QString& folder)
{
    QStringList state;
    QDir dir(folder);
    // Sorted by name, so two lists taken at different times can be compared directly.
    for (const QFileInfo& info :
         dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
        if (info.isDir()) {
            // A folder counts by its name alone; what lies inside it is not looked at.
            state << info.fileName() + QLatin1Char('/');
            continue;
        }
        QFile file(info.filePath());
        file.open(QIODevice::ReadOnly);
        state << info.fileName() + QLatin1Char(' ') +
                     QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex());
    }
    return state;
}

} // namespace InstallerTest
