/*
 * Lays out the tables and indexes of the database files and keeps the order indexes of a word
 * table current. The create functions fill TableDef values and hand them to Database, while the
 * order indexes are made with SQL text, since they index an expression. The index name, put
 * together from short name, column, locale and rules version, ties the rest together:
 * ensureSortIndexes looks it up in sqlite_master, builds it when it is absent and then drops the
 * ones it replaces. isSortIndex works the other way round and recognizes an index by rebuilding
 * its statement from the parts found in it.
 */
#include "databaseschema.h"

#include "dictionarybuilder.h"
#include "languagecollation.h"
#include "sqliteconnection.h"

#include <QRegularExpression>

#include <sqlite3.h>

namespace DatabaseSchema {

namespace {
// Sets no type, so the field keeps FieldDef's default one; a caller that wants another type sets
// it afterwards, as createApplicationTables does with Memo.
FieldDef text(const QString& name, int size, bool allowZeroLength = true)
{
    FieldDef f;
    f.name = name;
    f.size = size;
    f.allowZeroLength = allowZeroLength;
    return f;
}

FieldDef number(const QString& name)
{
    FieldDef f;
    f.name = name;
    f.type = FieldDef::Long;
    return f;
}
} // namespace

// Serves the application database and the dictionary files alike, so a column added here appears
// in both. DictionaryBuilder lists the same columns by name when it writes and reads a description
// and has to be changed along with this list.
TableDef dictionaryLanguagesTable()
{
    TableDef t;
    t.name = kDictionaryLanguages;
    t.fields << text(QStringLiteral("MotherLanguage"), 50) << text(QStringLiteral("ForeignLanguage"), 50)
             << text(QStringLiteral("SkraceniNazivML"), 10) << text(QStringLiteral("SkraceniNazivFL"), 10)
             << text(QStringLiteral("SkracDictionaryName"), 64, false) << number(QStringLiteral("CountRecords"))
             << text(QStringLiteral("LastSelected"), 2) << text(QStringLiteral("FontScriptML"), 2)
             << text(QStringLiteral("FontScriptFL"), 2) << text(QStringLiteral("KeyNameOfTTSML"), 255)
             << text(QStringLiteral("KeyNameOfTTSFL"), 255) << text(QStringLiteral("DisplayNameOfTTSML"), 255)
             << text(QStringLiteral("DisplayNameOfTTSFL"), 255) << text(QStringLiteral("DictionaryIcon"), 255)
             // The longest entry of each column: the phrase length limit of the translation look-up.
             << number(QStringLiteral("MaxLengthFL")) << number(QStringLiteral("MaxLengthML"));
    // Position 4, counted from zero, is SkracDictionaryName; a column put in before it would shift
    // the flag to another field.
    t.fields[4].required = true;
    return t;
}

void createApplicationTables(Database& database, const QString& codeTextTable)
{
    database.createTable(dictionaryLanguagesTable());
    database.createIndex(kDictionaryLanguages, QStringLiteral("DictionaryLanguages_ShortName"),
                         {QStringLiteral("SkracDictionaryName")}, true);
    // registerDictionary deletes and marks rows by these two columns together.
    database.createIndex(kDictionaryLanguages, QStringLiteral("DictionaryLanguages_Pair"),
                         {QStringLiteral("MotherLanguage"), QStringLiteral("ForeignLanguage")});
    TableDef codes;
    codes.name = codeTextTable;
    FieldDef code = number(kCodeColumn);
    code.required = true;
    FieldDef value = text(kTextColumn, 255);
    value.type = FieldDef::Memo;
    codes.fields << code << value;
    database.createTable(codes);
}

// DictionaryLanguages gets no index here, unlike in the application database: in a dictionary file
// it holds a single row.
void createDictionaryTables(Database& database, const QString& shortName)
{
    TableDef words;
    words.name = shortName;
    words.fields << text(kMotherWords, 255) << text(kForeignWords, 255);
    database.createTable(words);
    database.createTable(dictionaryLanguagesTable());
}

void createWordIndexes(Database& database, const QString& shortName)
{
    database.createIndex(shortName, shortName + QStringLiteral("_Mother"), {kMotherWords});
    database.createIndex(shortName, shortName + QStringLiteral("_Foreign"), {kForeignWords});
}

namespace {
// For "Dict_A" and the foreign column this gives "Dict_A_SortKeyFL_". Neither this form nor the
// "_SortFL_" form of collatedIndexPrefix begins with the other, so a search for one prefix does
// not return the other kind.
QString sortIndexPrefix(const QString& shortName, bool foreign)
{
    return shortName + (foreign ? QStringLiteral("_SortKeyFL_") : QStringLiteral("_SortKeyML_"));
}

// The order indexes of earlier releases: the column's texts ordered through the collation.
QString collatedIndexPrefix(const QString& shortName, bool foreign)
{
    return shortName + (foreign ? QStringLiteral("_SortFL_") : QStringLiteral("_SortML_"));
}

// The names of the table's indexes that begin with a prefix.
QStringList indexesNamed(SqliteConnection& connection, const QString& table, const QString& prefix)
{
    // SQLite treats table names without regard to case, hence lower() on both sides. The prefix is
    // compared with substr and not with LIKE, where each "_" in it would match any character.
    sqlite3_stmt* statement = connection.prepare(
        "SELECT name FROM sqlite_master WHERE type = 'index' AND lower(tbl_name) = lower(?1) "
        "AND substr(name, 1, length(?2)) = ?2",
        SqlContext::Statement);
    QStringList names;
    // Binding and fail can both throw, and the statement has to be finalized on that way out too.
    try {
        connection.bind(statement, {table, prefix}, SqlContext::Statement);
        int rc;
        // The loop ends at anything but a row. Only SQLITE_DONE means that the list is complete;
        // another code is raised as a failure, so that a partial list is not taken for the whole.
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
            names << SqliteConnection::columnValue(statement, 0).toString();
        if (rc != SQLITE_DONE)
            connection.fail(rc, SqlContext::Statement);
    } catch (...) {
        sqlite3_finalize(statement);
        throw;
    }
    sqlite3_finalize(statement);
    return names;
}

// The statement of an order index on the column's sort keys; the names in it are letters, digits
// and "_" only.
QString sortIndexStatement(const QString& indexName, const QString& shortName, bool foreign, const QString& locale)
{
    // isSortIndex compares this text character by character with the stored one, so after a change
    // of wording or spacing here it would no longer recognize indexes made before.
    return QStringLiteral("CREATE INDEX [%1] ON [%2] (%3)")
        .arg(indexName, shortName, LanguageCollation::sortKeyExpression(foreign, locale));
}

// The statement of an earlier release's order index, the column ordered through its collation.
QString collatedIndexStatement(const QString& indexName, const QString& shortName, bool foreign,
                               const QString& collation)
{
    return QStringLiteral("CREATE INDEX [%1] ON [%2] ([%3] COLLATE %4)")
        .arg(indexName, shortName, foreign ? kForeignWords : kMotherWords, collation);
}
} // namespace

// The patterns only pick the locale or collation out of the statement; the decision is the
// comparison with the whole statement rebuilt from it. An added WHERE clause, another table or
// another column therefore gives false, even when the name fits.
bool isSortIndex(const QString& shortName, const QString& indexName, const QString& sql)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_]+$"));
    static const QRegularExpression keyed(QStringLiteral("\\(LanguageSortKey\\('([A-Za-z0-9_]+)', "));
    static const QRegularExpression collation(QStringLiteral(" COLLATE (LANG_[A-Za-z0-9_]+)\\)$"));
    // The name is put between square brackets in the rebuilt statement, so one with a bracket, a
    // blank or a quote is refused at once.
    if (!plain.match(indexName).hasMatch())
        return false;
    const QRegularExpressionMatch locale = keyed.match(sql);
    const QRegularExpressionMatch named = collation.match(sql);
    const auto startsWith = [&indexName](const QString& prefix) {
        // The name must be longer than the prefix: one that ends with it carries no locale.
        return indexName.size() > prefix.size() && indexName.startsWith(prefix);
    };
    for (const bool foreign : {false, true}) {
        if (locale.hasMatch() && startsWith(sortIndexPrefix(shortName, foreign)) &&
            sql == sortIndexStatement(indexName, shortName, foreign, locale.captured(1)))
            return true;
        // An earlier release's index, which the Master Dictionary replaces at its first opening.
        if (named.hasMatch() && startsWith(collatedIndexPrefix(shortName, foreign)) &&
            sql == collatedIndexStatement(indexName, shortName, foreign, named.captured(1)))
            return true;
    }
    return false;
}

QString sortIndexName(const QString& shortName, bool foreign, const QString& locale)
{
    // With locale "de" and a rules version "7", the mother column of "Dict_A" gives
    // "Dict_A_SortKeyML_de_7". A new rules version changes the name, and that alone makes
    // ensureSortIndexes build the index again.
    return sortIndexPrefix(shortName, foreign) + locale + QLatin1Char('_') + LanguageCollation::rulesVersion(locale);
}

bool hasSortIndex(Database& database, const QString& shortName, bool foreign, const QString& locale)
{
    const QString wanted = sortIndexName(shortName, foreign, locale);
    // The full name is passed as the prefix, so longer names that begin with it may come back as
    // well; contains asks for the exact one.
    return indexesNamed(database.connection(), shortName, wanted).contains(wanted);
}

bool ensureSortIndexes(Database& database, const QString& shortName)
{
    // The name stands in statements below; only a dictionary's short name may.
    DictionaryBuilder::validateShortName(shortName);
    SqliteConnection& connection = database.connection();
    bool complete = true;
    for (const bool foreign : {false, true}) {
        const QString locale = LanguageCollation::localeOfColumn(database, foreign);
        const QString wanted = sortIndexName(shortName, foreign, locale);
        const QStringList present = indexesNamed(connection, shortName, sortIndexPrefix(shortName, foreign)) +
                                    indexesNamed(connection, shortName, collatedIndexPrefix(shortName, foreign));
        if (present.contains(wanted))
            continue;
        // Nothing can be created here, so the column is counted as incomplete and the loop goes
        // on; one missing index is enough for the result false.
        if (connection.readOnly()) {
            complete = false;
            continue;
        }
        // The new index first, so that the column is never without one. Its keys are made once
        // here (ICU, about a microsecond and a half a row) and sorted by their bytes.
        connection.exec(sortIndexStatement(wanted, shortName, foreign, locale).toStdString());
        // This list was read before the new index was created and did not contain its name, so the
        // new index cannot be dropped here.
        for (const QString& stale : present)
            connection.exec(QStringLiteral("DROP INDEX [%1]").arg(stale).toStdString());
    }
    return complete;
}

} // namespace DatabaseSchema
