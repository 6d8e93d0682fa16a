/*
 * Wraps one SQLite connection in a Jet-like interface: record sets, action statements, table and
 * index creation, and nested transactions. Work on the data first passes requireOpen(), which
 * throws once the database is closed. The database only watches the record sets it hands out,
 * through weak pointers, so that close() can shut those still alive before the connection goes.
 * Query definitions hold a weak pointer back and run their text through the same two entry points,
 * openRecordset() and execute().
 */
#include "database.h"

#include "databasefailure.h"
#include "jetsql.h"
#include "sqliteconnection.h"

#include <algorithm>

#include <sqlite3.h>

namespace {
std::string bracketed(const QString& name)
{
    return "[" + name.toStdString() + "]";
}
} // namespace

Database::Database(std::shared_ptr<SqliteConnection> connection) : m_connection(std::move(connection)) {}

Database::~Database()
{
    close();
}

QString Database::name() const
{
    return m_connection ? m_connection->path() : QString();
}

bool Database::isOpen() const
{
    return m_connection && m_connection->isOpen();
}

void Database::requireOpen() const
{
    if (!isOpen())
        throw jetFailure(JetCode::ObjectInvalid);
}

SqliteConnection& Database::connection() const
{
    requireOpen();
    return *m_connection;
}

std::shared_ptr<Recordset> Database::openRecordset(const QString& source, RecordsetType type, int options,
                                                   const QVariantList& params)
{
    requireOpen();
    std::shared_ptr<Recordset> recordset(new Recordset(m_connection, source, params, type, options));
    // Forget recordsets that are gone, so that the list does not grow for the life of the database.
    m_recordsets.erase(std::remove_if(m_recordsets.begin(), m_recordsets.end(),
                                      [](const std::weak_ptr<Recordset>& r) { return r.expired(); }),
                       m_recordsets.end());
    m_recordsets.push_back(recordset);
    return recordset;
}

void Database::execute(const QString& sql, int options, const QVariantList& params)
{
    requireOpen();
    const JetSql statement(sql, params, SqlContext::Statement);
    // Both refusals come before the savepoint is opened, so they leave nothing to undo.
    if (statement.verb() == QLatin1String("SELECT"))
        throw jetFailure(JetCode::CannotExecuteSelect);
    if (m_connection->readOnly())
        throw jetFailure(JetCode::ReadOnly);
    const bool guarded = options & dbFailOnError;
    // A savepoint, unlike BEGIN, also works inside a transaction that is already open, so guarded
    // statements can run between beginTrans() and commitTrans().
    if (guarded)
        m_connection->exec("SAVEPOINT JetExecute");
    try {
        m_recordsAffected = m_connection->exec(statement.sql(), statement.parameters(), SqlContext::Write);
    } catch (...) {
        if (guarded) {
            // ROLLBACK TO undoes the changes but leaves the savepoint on SQLite's stack; RELEASE
            // is needed to take it off.
            m_connection->exec("ROLLBACK TO JetExecute");
            m_connection->exec("RELEASE JetExecute");
        }
        m_recordsAffected = 0;
        throw;
    }
    if (guarded)
        m_connection->exec("RELEASE JetExecute");
}

QStringList Database::tableNames() const
{
    requireOpen();
    QStringList names;
    // The underscore is a wildcard in LIKE, so it is escaped: only names that begin with
    // "sqlite_", SQLite's own tables, are left out.
    sqlite3_stmt* statement = m_connection->cached(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite?_%' ESCAPE '?' ORDER BY rowid",
        SqlContext::Statement);
    StatementUse use(statement);
    while (sqlite3_step(statement) == SQLITE_ROW)
        names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    return names;
}

void Database::createTable(const TableDef& table)
{
    requireOpen();
    // Names are compared without regard to case, so "words" is refused when "Words" exists.
    for (const QString& existing : tableNames())
        if (existing.compare(table.name, Qt::CaseInsensitive) == 0)
            throw jetFailure(JetCode::TableExists, table.name);
    std::string sql = "CREATE TABLE " + bracketed(table.name) + " (";
    bool first = true;
    for (const FieldDef& f : table.fields) {
        const std::string column = bracketed(f.name);
        sql += first ? "" : ", ";
        first = false;
        sql += column;
        switch (f.type) {
        case FieldDef::Text:
        case FieldDef::Memo:
            sql += std::string(" TEXT COLLATE ") + kJetCollation;
            break;
        case FieldDef::Long:
            sql += " INTEGER";
            break;
        case FieldDef::Double:
            sql += " REAL";
            break;
        case FieldDef::Binary:
            sql += " BLOB";
            break;
        }
        if (f.required)
            sql += " NOT NULL";
        // The constraint names tell the failure mapping which Jet number a violation carries.
        const std::string suffix = QString(f.name).remove(QLatin1Char(' ')).toStdString();
        // A required Text field "Foreign Words" of size 50 that refuses empty text gets NOT NULL,
        // then [size_ForeignWords] checking length <= 50, then [nonempty_ForeignWords]. Memo
        // fields have no size check. A null passes both checks, because SQLite rejects a row only
        // when a check is false; NOT NULL alone keeps nulls out.
        if (f.type == FieldDef::Text)
            sql += " CONSTRAINT [size_" + suffix + "] CHECK (length(" + column + ") <= " + std::to_string(f.size) + ")";
        if ((f.type == FieldDef::Text || f.type == FieldDef::Memo) && !f.allowZeroLength)
            sql += " CONSTRAINT [nonempty_" + suffix + "] CHECK (" + column + " <> '')";
    }
    sql += ")";
    m_connection->exec(sql, {}, SqlContext::Statement);
    m_connection->forgetStatementsNaming(sql);
}

void Database::createIndex(const QString& table, const QString& indexName, const QStringList& columns, bool unique)
{
    requireOpen();
    std::string list;
    for (const QString& c : columns)
        list += (list.empty() ? "" : ", ") + bracketed(c);
    const std::string sql = std::string("CREATE ") + (unique ? "UNIQUE " : "") + "INDEX " + bracketed(indexName) +
                            " ON " + bracketed(table) + " (" + list + ")";
    m_connection->exec(sql, {}, SqlContext::Statement);
    m_connection->forgetStatementsNaming(sql);
}

std::shared_ptr<QueryDef> Database::createQueryDef(const QString& name, const QString& sql)
{
    requireOpen();
    // The weak pointer is usable only when a shared_ptr owns this database; otherwise each use of
    // the query fails as an invalid object.
    return std::make_shared<QueryDef>(weak_from_this(), name, sql);
}

void Database::beginTrans()
{
    requireOpen();
    // Only the outermost level is a real transaction; deeper ones are savepoints. They can share
    // one name because SQLite resolves it to the most recent. Three calls issue BEGIN, SAVEPOINT,
    // SAVEPOINT, and three commits then issue RELEASE, RELEASE, COMMIT.
    m_connection->exec(m_transactionDepth == 0 ? "BEGIN" : "SAVEPOINT JetNested");
    ++m_transactionDepth;
}

void Database::commitTrans()
{
    requireOpen();
    if (m_transactionDepth == 0)
        throw jetFailure(JetCode::NoTransaction);
    --m_transactionDepth;
    m_connection->exec(m_transactionDepth == 0 ? "COMMIT" : "RELEASE JetNested");
}

void Database::rollback()
{
    requireOpen();
    if (m_transactionDepth == 0)
        throw jetFailure(JetCode::NoTransaction);
    --m_transactionDepth;
    if (m_transactionDepth == 0) {
        m_connection->exec("ROLLBACK");
    } else {
        // Undoes the innermost level only; the changes of the outer levels stay pending.
        m_connection->exec("ROLLBACK TO JetNested");
        m_connection->exec("RELEASE JetNested");
    }
}

void Database::close()
{
    // Record sets share the connection, so those still alive are closed before it is.
    for (const auto& weak : m_recordsets)
        if (auto recordset = weak.lock())
            recordset->close();
    m_recordsets.clear();
    if (m_connection) {
        // Transactions left open are undone, whatever their depth. The direct call ignores its
        // result, so a failing rollback does not stop the closing.
        if (m_transactionDepth > 0 && m_connection->isOpen())
            sqlite3_exec(m_connection->handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        m_transactionDepth = 0;
        m_connection->close();
        // With the connection dropped, isOpen() is false and a second close() finds nothing to do,
        // which lets the destructor follow an explicit close.
        m_connection.reset();
    }
}

QueryDef::QueryDef(std::weak_ptr<Database> database, const QString& name, const QString& sql)
    : m_database(std::move(database)), m_name(name), m_sql(sql)
{
}

std::shared_ptr<Database> QueryDef::database() const
{
    // The returned shared pointer keeps the database alive while the caller's statement runs.
    auto database = m_database.lock();
    if (m_closed || !database || !database->isOpen())
        throw jetFailure(JetCode::ObjectInvalid);
    return database;
}

std::shared_ptr<Recordset> QueryDef::openRecordset(RecordsetType type, int options, const QVariantList& params)
{
    return database()->openRecordset(m_sql, type, options, params);
}

void QueryDef::execute(int options, const QVariantList& params)
{
    database()->execute(m_sql, options, params);
}

void QueryDef::close()
{
    // Only the flag changes: the name and text stay readable, but running the query now throws.
    m_closed = true;
}
