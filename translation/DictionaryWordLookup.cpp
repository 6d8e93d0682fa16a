#include "DictionaryWordLookup.h"

#include "database.h"
#include "sqliteconnection.h"

#include <sqlite3.h>

namespace {
// A table name comes from the settings: quoted as an identifier, it can only ever name a table.
QString quotedIdentifier(const QString& name)
{
    QString inner = name;
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

std::string lookupStatement(const QString& table, const char* searched, const char* shown, bool descending)
{
    // Rows of equal foreign words keep the table's order, as a walk of the ordered set meets them.
    return QStringLiteral("SELECT \"%1\" FROM %2 WHERE \"%3\" = ?1 ORDER BY \"Foreign Words\" %4, rowid")
        .arg(QLatin1String(shown), quotedIdentifier(table), QLatin1String(searched),
             descending ? QStringLiteral("DESC") : QStringLiteral("ASC"))
        .toStdString();
}
} // namespace

DictionaryWordLookup::DictionaryWordLookup(std::shared_ptr<Database> database, const QString& table, bool descending)
    : m_database(std::move(database)),
      m_foreignToMother(lookupStatement(table, "Foreign Words", "Mother Words", descending)),
      m_motherToForeign(lookupStatement(table, "Mother Words", "Foreign Words", descending))
{
}

QStringList DictionaryWordLookup::find(Direction direction, const QString& text)
{
    SqliteConnection& connection = m_database->connection();
    const std::string& sql = direction == Direction::ForeignToMother ? m_foreignToMother : m_motherToForeign;
    StatementUse statement(connection.cached(sql, SqlContext::Statement));
    connection.bind(statement.get(), {text}, SqlContext::Statement);
    QStringList shown;
    int result;
    while ((result = sqlite3_step(statement.get())) == SQLITE_ROW)
        shown << SqliteConnection::columnValue(statement.get(), 0).toString();
    if (result != SQLITE_DONE)
        connection.fail(result, SqlContext::Statement);
    return shown;
}
