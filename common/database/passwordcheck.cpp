#include "passwordcheck.h"

#include "sha256.h"
#include "sqliteconnection.h"

#include <QRandomGenerator>

#include <sqlite3.h>

namespace PasswordCheck {

namespace {
// Enough rounds that the hash is no plain look-up, few enough that the candidate walk over a few
// hundred passwords stays well under a second.
constexpr int kRounds = 512;

bool tableExists(SqliteConnection& connection)
{
    sqlite3_stmt* statement =
        connection.cached("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?1", SqlContext::Open);
    StatementUse use(statement);
    connection.bind(statement, {kTableName}, SqlContext::Open);
    return sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_int(statement, 0) > 0;
}
} // namespace

QByteArray digest(const QByteArray& salt, const QString& password)
{
    // Each round hashes the salt followed by the last round's value; the first value is the salt
    // followed by the password.
    QByteArray message = salt + salt + password.toUtf8();
    QByteArray value;
    for (int i = 0; i < kRounds; ++i) {
        value = Sha256::hash(message);
        message.truncate(salt.size());
        message += value;
    }
    return value;
}

void setPassword(SqliteConnection& connection, const QString& password)
{
    connection.exec("CREATE TABLE IF NOT EXISTS MSysAccess (Salt BLOB NOT NULL, Hash BLOB NOT NULL)");
    connection.exec("DELETE FROM MSysAccess");
    if (password.isEmpty())
        return;
    QByteArray salt(16, Qt::Uninitialized);
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    connection.exec("INSERT INTO MSysAccess (Salt, Hash) VALUES (?1, ?2)", {salt, digest(salt, password)});
}

bool accepts(SqliteConnection& connection, const QString& password)
{
    if (!tableExists(connection))
        return true;
    sqlite3_stmt* statement = connection.cached("SELECT Salt, Hash FROM MSysAccess", SqlContext::Open);
    StatementUse use(statement);
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE)
        return true;
    if (rc != SQLITE_ROW)
        connection.fail(rc, SqlContext::Open);
    const QByteArray salt = SqliteConnection::columnValue(statement, 0).toByteArray();
    const QByteArray hash = SqliteConnection::columnValue(statement, 1).toByteArray();
    return digest(salt, password) == hash;
}

} // namespace PasswordCheck
