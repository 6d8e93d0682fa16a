#pragma once

#include "recordset.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>
#include <vector>

class SqliteConnection;
class QueryDef;

// A field of a table definition. Text fields compare by Jet's rules and hold at most size characters.
struct FieldDef
{
    enum Type { Text, Memo, Long, Double, Binary };
    QString name;
    Type type = Text;
    int size = 255;
    bool required = false;
    bool allowZeroLength = true;
};

struct TableDef
{
    QString name;
    QList<FieldDef> fields;
};

// An open database file.
class Database : public std::enable_shared_from_this<Database>
{
public:
    explicit Database(std::shared_ptr<SqliteConnection> connection);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    QString name() const;
    bool isOpen() const;

    std::shared_ptr<Recordset> openRecordset(const QString& source, RecordsetType type = dbOpenDynaset,
                                             int options = 0, const QVariantList& params = {});

    // Runs an action statement. With dbFailOnError the statement changes nothing when it fails;
    // a failing statement is reported either way, never taken for success.
    void execute(const QString& sql, int options = 0, const QVariantList& params = {});
    long recordsAffected() const { return m_recordsAffected; }

    QStringList tableNames() const;
    void createTable(const TableDef& table);
    void createIndex(const QString& table, const QString& indexName, const QStringList& columns, bool unique = false);

    // A query definition that lives until it is closed (the name "" makes it temporary).
    std::shared_ptr<QueryDef> createQueryDef(const QString& name, const QString& sql);

    void beginTrans();
    void commitTrans();
    void rollback();

    void close();

    // The connection underneath, for the builder and the password check.
    SqliteConnection& connection() const;

private:
    void requireOpen() const;

    std::shared_ptr<SqliteConnection> m_connection;
    std::vector<std::weak_ptr<Recordset>> m_recordsets;
    long m_recordsAffected = 0;
    int m_transactionDepth = 0;
};

// A stored statement with optional bound values.
class QueryDef
{
public:
    QueryDef(std::weak_ptr<Database> database, const QString& name, const QString& sql);
    const QString& name() const { return m_name; }
    const QString& sql() const { return m_sql; }
    void setSql(const QString& sql) { m_sql = sql; }
    std::shared_ptr<Recordset> openRecordset(RecordsetType type = dbOpenDynaset, int options = 0,
                                             const QVariantList& params = {});
    void execute(int options = 0, const QVariantList& params = {});
    void close();

private:
    std::shared_ptr<Database> database() const;
    std::weak_ptr<Database> m_database;
    QString m_name;
    QString m_sql;
    bool m_closed = false;
};
