#include "dictionarywordlookup.h"

#include "annotatedentry.h"
#include "database.h"
#include "jettext.h"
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
    // The word itself, or an entry that begins with the word, a blank and "(" (an index range).
    // Rows of equal foreign words keep the table's order, as a walk of the ordered set meets them.
    return QStringLiteral("SELECT \"%1\", \"%3\" FROM %2 WHERE \"%3\" = ?1 OR (\"%3\" >= ?2 AND \"%3\" <= ?3) "
                          "ORDER BY \"Foreign Words\" %4, rowid")
        .arg(QLatin1String(shown), quotedIdentifier(table), QLatin1String(searched),
             descending ? QStringLiteral("DESC") : QStringLiteral("ASC"))
        .toStdString();
}

// The entry a word names: itself, or an entry annotated after it.
std::string entryStatement(const QString& table, const char* searched)
{
    return QStringLiteral("SELECT \"%2\" FROM %1 WHERE \"%2\" = ?1 OR (\"%2\" >= ?2 AND \"%2\" <= ?3) LIMIT 4")
        .arg(quotedIdentifier(table), QLatin1String(searched))
        .toStdString();
}

// Letters a slip of the finger puts into a Bosnian or German word, beside the word's own.
const QString& slipLetters()
{
    static const QString letters = QString::fromUtf8("abcdefghijklmnopqrstuvwxyzäöüßčćđšž");
    return letters;
}

// "word (annotation)": the entry is the word, a blank, and one trailing parenthesis without others.
bool isAnnotated(const QString& entry, const QString& word)
{
    const QString bare = AnnotatedEntry::bareWord(entry);
    return !bare.isEmpty() && JetText::equal(bare, word);
}
} // namespace

std::string DictionaryWordLookup::statement(const QString& table, Direction direction, bool descending)
{
    return direction == Direction::ForeignToMother
               ? lookupStatement(table, "Foreign Words", "Mother Words", descending)
               : lookupStatement(table, "Mother Words", "Foreign Words", descending);
}

DictionaryWordLookup::DictionaryWordLookup(std::shared_ptr<Database> database, const QString& table, bool descending)
    : m_database(std::move(database)),
      m_foreignToMother(statement(table, Direction::ForeignToMother, descending)),
      m_motherToForeign(statement(table, Direction::MotherToForeign, descending)),
      m_foreignEntry(entryStatement(table, "Foreign Words")),
      m_motherEntry(entryStatement(table, "Mother Words"))
{
}

QStringList DictionaryWordLookup::find(Direction direction, const QString& text)
{
    m_foundEntry.clear();
    SqliteConnection& connection = m_database->connection();
    const std::string& sql = direction == Direction::ForeignToMother ? m_foreignToMother : m_motherToForeign;
    StatementUse statement(connection.cached(sql, SqlContext::Statement));
    const QString annotated = text + QStringLiteral(" (");
    connection.bind(statement.get(), {text, annotated, annotated + QString::fromUcs4(U"\U0010FFFF")},
                    SqlContext::Statement);
    QStringList exact, byBareWord;
    QString entry;
    int result;
    while ((result = sqlite3_step(statement.get())) == SQLITE_ROW) {
        const QString searched = SqliteConnection::columnValue(statement.get(), 1).toString();
        const QString shown = SqliteConnection::columnValue(statement.get(), 0).toString();
        if (JetText::equal(searched, text)) {
            exact << shown;
        } else if (exact.isEmpty() && isAnnotated(searched, text)) {
            if (entry.isEmpty())
                entry = searched;
            byBareWord << shown;
        }
    }
    if (result != SQLITE_DONE)
        connection.fail(result, SqlContext::Statement);
    if (!exact.isEmpty())
        return exact;
    m_foundEntry = entry;
    return byBareWord;
}

QStringList DictionaryWordLookup::suggestions(Direction direction, const QString& word, int count)
{
    QStringList found;
    const QString lower = word.toLower();
    if (count <= 0 || lower.size() < 2 || lower.size() > 40)
        return found;
    QString letters = slipLetters();
    for (const QChar c : lower)
        if (!letters.contains(c))
            letters += c;

    // Swapped letters and a letter left out first: the likeliest slips, and the fewest queries.
    QStringList variants;
    for (int i = 0; i + 1 < lower.size(); ++i)
        if (lower.at(i) != lower.at(i + 1)) {
            QString v = lower;
            std::swap(v[i], v[i + 1]);
            variants << v;
        }
    for (int i = 0; i < lower.size(); ++i)
        variants << QString(lower).remove(i, 1);
    for (int i = 0; i < lower.size(); ++i)
        for (const QChar c : letters)
            if (c != lower.at(i)) {
                QString v = lower;
                v[i] = c;
                variants << v;
            }
    for (int i = 0; i <= lower.size(); ++i)
        for (const QChar c : letters)
            variants << QString(lower).insert(i, c);

    SqliteConnection& connection = m_database->connection();
    // A miss asks a few hundred variants, all in one read transaction.
    const ReadTransaction reading(connection);
    const std::string& sql = direction == Direction::ForeignToMother ? m_foreignEntry : m_motherEntry;
    StatementUse statement(connection.cached(sql, SqlContext::Statement));
    for (const QString& variant : variants) {
        if (found.size() >= count)
            break;
        const QString annotated = variant + QStringLiteral(" (");
        sqlite3_reset(statement.get());
        connection.bind(statement.get(), {variant, annotated, annotated + QString::fromUcs4(U"\U0010FFFF")},
                        SqlContext::Statement);
        int result;
        while ((result = sqlite3_step(statement.get())) == SQLITE_ROW) {
            const QString entry = SqliteConnection::columnValue(statement.get(), 0).toString();
            if (!(JetText::equal(entry, variant) || isAnnotated(entry, variant)))
                continue;
            // An entry and its annotated twin are one suggestion: the bare word.
            const QString shown = JetText::equal(entry, variant) ? entry : AnnotatedEntry::bareWord(entry);
            if (!found.contains(shown, Qt::CaseInsensitive) && !JetText::equal(shown, word))
                found << shown;
            break;
        }
        if (result != SQLITE_ROW && result != SQLITE_DONE)
            connection.fail(result, SqlContext::Statement);
    }
    return found;
}
