#pragma once

#include "databasefailure.h"
#include "exclusivefilelock.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <map>
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

// The collation that gives every text column Jet's equality and order.
inline constexpr const char* kJetCollation = "JETTEXT";

// One SQLite connection with Jet's text rules installed: the collation, LIKE, Len().
class SqliteConnection
{
public:
    // Opens an existing file; failures carry Jet's numbers (3024, 3045, 3051, 3343, 3356).
    static std::shared_ptr<SqliteConnection> open(const QString& path, bool exclusive, bool readOnly);
    // A read-only database in memory from a file's bytes, so that reading it never touches the file
    // (name is what failures name); bytes that are no database are 3343.
    static std::shared_ptr<SqliteConnection> openImage(const QByteArray& image, const QString& name);
    // Creates a new, empty database file (the builder's way in); an existing file is 3010-like failure.
    static std::shared_ptr<SqliteConnection> create(const QString& path);
    ~SqliteConnection();

    sqlite3* handle() const { return m_db; }
    const QString& path() const { return m_path; }
    bool readOnly() const { return m_readOnly; }
    bool isOpen() const { return m_db != nullptr; }
    void close();

    // A prepared statement kept for reuse; the caller resets it when done (StatementUse does).
    sqlite3_stmt* cached(const std::string& sql, SqlContext context);
    // Drops the kept statements whose text names something that is going away.
    void forgetStatementsNaming(const std::string& name);
    // A statement of its own that the caller finalizes.
    sqlite3_stmt* prepare(const std::string& sql, SqlContext context);

    // Runs a statement without result rows; gives the number of changed rows.
    int exec(const std::string& sql, const QVariantList& params = {}, SqlContext context = SqlContext::Statement);

    void bind(sqlite3_stmt* statement, const QVariantList& params, SqlContext context);
    static QVariant columnValue(sqlite3_stmt* statement, int column);

    [[noreturn]] void fail(int resultCode, SqlContext context, const QString& what = QString()) const;

    // Installs Jet's functions on a bare connection (the builder uses plain SQLite handles too).
    static void installJetFunctions(sqlite3* db);

private:
    SqliteConnection() = default;
    void configure(bool exclusive);
    // A failed sqlite3_open_v2 (or deserialize) as a failure naming the file; the handle is closed.
    void failOpenUnless(int resultCode);

    sqlite3* m_db = nullptr;
    QString m_path;
    bool m_readOnly = false;
    ExclusiveFileLock m_lock;
    std::map<std::string, sqlite3_stmt*> m_cache;
};

// A read transaction for the life of the object, when the connection is not in one already: a
// look-up that asks many statements takes the file's shared lock once rather than once a statement.
// Declared before the statements it covers, it ends after they are reset.
class ReadTransaction
{
public:
    explicit ReadTransaction(SqliteConnection& connection);
    ~ReadTransaction();
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

private:
    sqlite3* m_db;
    bool m_own;
};

// Resets a cached statement when it goes out of scope, whatever happened meanwhile.
class StatementUse
{
public:
    explicit StatementUse(sqlite3_stmt* statement) : m_statement(statement) {}
    ~StatementUse();
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;
    sqlite3_stmt* get() const { return m_statement; }

private:
    sqlite3_stmt* m_statement;
};
