/*
 * Opens SQLite databases from a file, from bytes in memory or as a new file, gives each handle the
 * Jet text functions, and runs statements on it. The three ways in share one path: the handle is
 * opened, failOpenUnless() turns a bad result into a failure, and configure() sets the handle up
 * and reads the schema. After that exec() takes its statement from m_cache, binds, steps, and
 * leaves the reset to StatementUse. The cache owns its statements, so close() finalizes them
 * before the handle goes. Handles are opened without SQLite's mutex, so one connection must not be
 * used by two threads at once.
 */
#include "sqliteconnection.h"

#include "jetpattern.h"
#include "jettext.h"
#include "languagecollation.h"

#include <QFile>
#include <QFileInfo>

#include <cstring>

#include <sqlite3.h>

namespace {

// SQLite passes lengths in bytes and does not promise a terminating zero, so both lengths go
// along. Indexes on columns with this collation are stored in the order given here: if
// compareUtf8() ever orders texts differently, existing indexes no longer match and need a
// REINDEX.
int collate(void*, int aLength, const void* a, int bLength, const void* b)
{
    return JetText::compareUtf8(static_cast<const char*>(a), std::size_t(aLength), static_cast<const char*>(b),
                                std::size_t(bLength));
}

// SQLite calls this when it drops the stored pattern, which can be at the end of the statement or
// earlier.
void destroyPattern(void* p)
{
    delete static_cast<JetPattern*>(p);
}

// like(pattern, text): SQLite's operator hands the pattern first.
void jetLike(sqlite3_context* context, int, sqlite3_value** argv)
{
    // NULL on either side gives NULL, as in SQL, so such a row passes neither LIKE nor NOT LIKE.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    // The compiled pattern lives as long as the statement uses the same pattern value.
    auto pattern = static_cast<JetPattern*>(sqlite3_get_auxdata(context, 0));
    if (!pattern) {
        const char* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
        // The text is fetched before the byte count because fetching it may convert the value: the
        // number 12 becomes a text of 2 bytes, and the count must be that of the text.
        pattern = new JetPattern(text, std::size_t(sqlite3_value_bytes(argv[0])));
        sqlite3_set_auxdata(context, 0, pattern, destroyPattern);
        // SQLite owns the pattern from the call above and may destroy it at once when memory is
        // short. Reading it back shows whether it survived; the old pointer could be dangling.
        pattern = static_cast<JetPattern*>(sqlite3_get_auxdata(context, 0));
        if (!pattern) {
            sqlite3_result_error_nomem(context);
            return;
        }
    }
    const char* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
    sqlite3_result_int(context, pattern->matches(text, std::size_t(sqlite3_value_bytes(argv[1]))) ? 1 : 0);
}

// Len(text): characters as the program counts them (UTF-16 units, like QString::size()).
void jetLen(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    auto p = reinterpret_cast<const unsigned char*>(sqlite3_value_text(argv[0]));
    const auto end = p + sqlite3_value_bytes(argv[0]);
    // decodeUtf8() moves p past the bytes it read, which is what ends the loop. A code point from
    // U+10000 up is a surrogate pair in UTF-16 and counts as 2, so "a" followed by one emoji gives
    // 1 + 2 = 3, although it takes 5 bytes. An empty text gives 0.
    sqlite3_int64 units = 0;
    while (p < end)
        units += JetText::decodeUtf8(p, end) >= 0x10000 ? 2 : 1;
    sqlite3_result_int64(context, units);
}

// JetFold(text): the text with every letter folded as Jet's equality folds it; the word tables'
// search index holds these texts, so its triggers need the function on every connection.
void jetFold(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    auto p = reinterpret_cast<const unsigned char*>(sqlite3_value_text(argv[0]));
    const auto end = p + sqlite3_value_bytes(argv[0]);
    std::string out;
    // The input's byte length is only a first guess; the string grows if a folded letter needs
    // more bytes.
    out.reserve(std::size_t(end - p));
    while (p < end)
        JetText::appendUtf8(out, JetText::fold(JetText::decodeUtf8(p, end)));
    // SQLITE_TRANSIENT makes SQLite copy the text, since out is gone when the function returns.
    sqlite3_result_text(context, out.data(), int(out.size()), SQLITE_TRANSIENT);
}

} // namespace

// The registrations belong to the handle, not to the database file, so they are repeated for each
// handle. A statement that needs the collation or JetFold cannot be prepared on a handle without
// them.
void SqliteConnection::installJetFunctions(sqlite3* db)
{
    sqlite3_create_collation_v2(db, kJetCollation, SQLITE_UTF8, nullptr, collate, nullptr);
    // The deterministic flag lets SQLite reuse results and allow the functions in indexes. It
    // holds only while a result depends on nothing but the arguments.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    // The two-argument form replaces the plain LIKE operator. LIKE with ESCAPE calls a
    // three-argument form, which stays SQLite's own.
    sqlite3_create_function_v2(db, "like", 2, flags, nullptr, jetLike, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "Len", 1, flags, nullptr, jetLen, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "JetFold", 1, flags, nullptr, jetFold, nullptr, nullptr, nullptr);
    LanguageCollation::install(db);
}

std::shared_ptr<SqliteConnection> SqliteConnection::open(const QString& path, bool exclusive, bool readOnly)
{
    const QFileInfo info(path);
    if (!info.exists())
        throw jetFailure(JetCode::FileNotFound, path);
    if (info.isDir() || !info.isReadable())
        throw jetFailure(JetCode::CannotOpenFile, path);
    // An empty file would be taken for a new database; Jet called any non-database file unrecognised.
    if (info.size() == 0)
        throw jetFailure(JetCode::UnrecognizedFormat, path);

    std::shared_ptr<SqliteConnection> connection(new SqliteConnection);
    connection->m_path = path;
    connection->m_readOnly = readOnly;
    // Readers never wait on readers: a shared open is refused only by an exclusive hold, which
    // replaces or deletes the file and is brief; it is waited for.
    connection->m_lock.acquireOrFail(path, exclusive, exclusive ? 0 : kBriefHoldWaitMs);
    // Without SQLITE_OPEN_CREATE a file that vanishes after the checks above makes the open fail
    // instead of leaving an empty database in its place.
    const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    connection->failOpenUnless(sqlite3_open_v2(QFile::encodeName(path).constData(), &connection->m_db, flags, nullptr));
    connection->configure(exclusive);
    return connection;
}

void SqliteConnection::failOpenUnless(int resultCode)
{
    if (resultCode == SQLITE_OK)
        return;
    // The failure is built before close(), which sets m_db to null. SQLite usually leaves a handle
    // behind even when opening fails, and that handle has to be closed too.
    const Failure failure = sqliteFailure(m_db, resultCode, SqlContext::Open, m_path);
    close();
    throw failure;
}

std::shared_ptr<SqliteConnection> SqliteConnection::openImage(const QByteArray& image, const QString& name)
{
    if (image.isEmpty())
        throw jetFailure(JetCode::UnrecognizedFormat, name);
    std::shared_ptr<SqliteConnection> connection(new SqliteConnection);
    connection->m_path = name;
    connection->m_readOnly = true;
    // The empty memory database is opened for writing; what makes the content read-only is the
    // flag given to sqlite3_deserialize() below.
    int rc = sqlite3_open_v2(":memory:", &connection->m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) {
        // The copy frees the caller from keeping image alive. It must come from SQLite's
        // allocator, because FREEONCLOSE lets SQLite free it, also when sqlite3_deserialize()
        // fails; so there is no free here.
        auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(sqlite3_uint64(image.size())));
        if (!copy) {
            rc = SQLITE_NOMEM;
        } else {
            std::memcpy(copy, image.constData(), size_t(image.size()));
            rc = sqlite3_deserialize(connection->m_db, "main", copy, image.size(), image.size(),
                                     SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY);
        }
    }
    connection->failOpenUnless(rc);
    connection->configure(false);
    return connection;
}

std::shared_ptr<SqliteConnection> SqliteConnection::create(const QString& path)
{
    if (QFileInfo::exists(path))
        throw jetFailure(JetCode::TableExists, path);
    std::shared_ptr<SqliteConnection> connection(new SqliteConnection);
    connection->m_path = path;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    connection->failOpenUnless(sqlite3_open_v2(QFile::encodeName(path).constData(), &connection->m_db, flags, nullptr));
    if (connection->m_lock.acquire(path, true) != ExclusiveFileLock::Outcome::Locked)
        throw jetFailure(JetCode::FileInUse, path);
    // A new, empty file passes the schema check in configure(): the count is 0, but it is still
    // one row.
    connection->configure(true);
    return connection;
}

void SqliteConnection::configure(bool exclusive)
{
    installJetFunctions(m_db);
    // Result codes are extended from here on, with the primary code in the low byte:
    // SQLITE_CONSTRAINT_UNIQUE is 2067, and 2067 & 0xff is 19, SQLITE_CONSTRAINT. Code that
    // compares with a primary code must mask first.
    sqlite3_extended_result_codes(m_db, 1);
    // Another program of the system that holds the file shows as "locked" at once, not as a hang.
    // A shared connection meets the others' reads and writes, each a moment long: SQLite's own
    // locks keep every reader consistent, and a statement waits for the moment to pass.
    sqlite3_busy_timeout(m_db, exclusive ? 200 : kBriefHoldWaitMs);
    if (exclusive)
        exec("PRAGMA locking_mode=EXCLUSIVE", {}, SqlContext::Open);
    exec("PRAGMA temp_store=MEMORY", {}, SqlContext::Open);
    // Reading the schema tells a database from anything else (and from a scrambled file).
    sqlite3_stmt* probe = nullptr;
    int rc = sqlite3_prepare_v2(m_db, "SELECT count(*) FROM sqlite_master", -1, &probe, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(probe);
    sqlite3_finalize(probe);
    // A count without GROUP BY gives exactly one row, so any other result, from preparing or from
    // stepping, means that the schema could not be read.
    if (rc != SQLITE_ROW) {
        const Failure failure = sqliteFailure(m_db, rc, SqlContext::Open, m_path);
        close();
        throw failure;
    }
}

SqliteConnection::~SqliteConnection()
{
    close();
}

// The order matters: statements first, then the handle, and the lock last, so that the file is not
// offered to others while this handle is being closed. A second call finds an empty cache and a
// null handle; the destructor relies on that after an explicit close(). A statement from prepare()
// that is still open keeps SQLite's handle alive until it is finalized.
void SqliteConnection::close()
{
    for (auto& entry : m_cache)
        sqlite3_finalize(entry.second);
    m_cache.clear();
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
    m_lock.release();
}

void SqliteConnection::fail(int resultCode, SqlContext context, const QString& what) const
{
    // While a file is being opened, the file is what a failure is about ("Unrecognized database
    // format '<file>'"), not the statement that noticed it.
    throw sqliteFailure(m_db, resultCode, context, context == SqlContext::Open && !m_path.isEmpty() ? m_path : what);
}

sqlite3_stmt* SqliteConnection::prepare(const std::string& sql, SqlContext context)
{
    if (!m_db)
        throw jetFailure(JetCode::ObjectInvalid);
    sqlite3_stmt* statement = nullptr;
    // Only the first statement in sql is compiled; text after its semicolon is ignored.
    const int rc = sqlite3_prepare_v2(m_db, sql.c_str(), int(sql.size()), &statement, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(statement);
        fail(rc, context, QString::fromStdString(sql));
    }
    return statement;
}

// The match is a plain, case-sensitive substring search. "Word" also drops statements naming
// "WordList", which costs no more than preparing them again, and an empty name drops them all.
// None of the dropped statements may be in use by a caller.
void SqliteConnection::forgetStatementsNaming(const std::string& name)
{
    for (auto it = m_cache.begin(); it != m_cache.end();) {
        if (it->first.find(name) != std::string::npos) {
            sqlite3_finalize(it->second);
            it = m_cache.erase(it);
        } else {
            ++it;
        }
    }
}

// The exact text is the key, so equal text gives the same statement, and two overlapping uses of
// it would disturb each other. Entries stay until close() or forgetStatementsNaming(), so changing
// values belong in parameters rather than in the text. A failed prepare() throws before anything
// is stored.
sqlite3_stmt* SqliteConnection::cached(const std::string& sql, SqlContext context)
{
    const auto found = m_cache.find(sql);
    if (found != m_cache.end())
        return found->second;
    sqlite3_stmt* statement = prepare(sql, context);
    m_cache.emplace(sql, statement);
    return statement;
}

void SqliteConnection::bind(sqlite3_stmt* statement, const QVariantList& params, SqlContext context)
{
    const int count = sqlite3_bind_parameter_count(statement);
    // Surplus values are ignored. With 3 parameters and 1 value the failure says "Expected 2.",
    // the number still wanted.
    if (params.size() < count)
        throw jetFailure(JetCode::TooFewParameters, QStringLiteral("Expected %1.").arg(count - params.size()));
    for (int i = 0; i < count; ++i) {
        const QVariant& v = params.at(i);
        int rc = SQLITE_OK;
        // A variant without a value must be caught here; the text case below would store it as an
        // empty string.
        if (v.isNull()) {
            rc = sqlite3_bind_null(statement, i + 1);
        } else {
            switch (v.userType()) {
            case QMetaType::Int:
            case QMetaType::LongLong:
            case QMetaType::UInt:
            case QMetaType::Long:
            case QMetaType::Short:
            case QMetaType::Bool:
                rc = sqlite3_bind_int64(statement, i + 1, v.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(statement, i + 1, v.toDouble());
                break;
            case QMetaType::QByteArray: {
                const QByteArray bytes = v.toByteArray();
                rc = sqlite3_bind_blob(statement, i + 1, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
                break;
            }
            // Other types go in as their text, so a further numeric type needs a case of its own
            // above to be stored as a number.
            default: {
                const QByteArray text = v.toString().toUtf8();
                rc = sqlite3_bind_text(statement, i + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
                break;
            }
            }
        }
        if (rc != SQLITE_OK)
            fail(rc, context);
    }
}

// Blobs and texts are copied, so the value outlives the next step or reset of the statement.
// Integers come back as qlonglong whatever type was bound: a bound true returns as 1.
QVariant SqliteConnection::columnValue(sqlite3_stmt* statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(statement, column));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, column)),
                                   sqlite3_column_bytes(statement, column)));
    case SQLITE_NULL:
        return QVariant();
    default:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                                          sqlite3_column_bytes(statement, column)));
    }
}

int SqliteConnection::exec(const std::string& sql, const QVariantList& params, SqlContext context)
{
    sqlite3_stmt* statement = cached(sql, context);
    StatementUse use(statement);
    bind(statement, params, context);
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        fail(rc, context);
    return sqlite3_changes(m_db);
}

StatementUse::~StatementUse()
{
    if (m_statement) {
        // The reset ends the statement's hold on the file. It keeps the bound values, so they are
        // cleared separately and cannot leak into the next use.
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
    }
}

// m_own is set only if this object's own BEGIN succeeded, and it needs m_db to be initialised
// first, as the declaration order ensures. A plain BEGIN takes no lock yet; the first read does.
// If BEGIN fails, the look-ups still run, each in its own transaction.
ReadTransaction::ReadTransaction(SqliteConnection& connection)
    : m_db(connection.handle()),
      m_own(m_db && sqlite3_get_autocommit(m_db) != 0 &&
            sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK)
{
}

ReadTransaction::~ReadTransaction()
{
    // A transaction that was already running is left to whoever began it.
    if (m_own)
        sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
}
