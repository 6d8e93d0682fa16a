/*
 * Puts together the SQL for the Master Dictionary's grid, row count and search from code-text
 * entries and fixed pieces. The sort side picks the column in one place, so that ordering and
 * searching agree on it. Table names are checked as they are inserted, and other values are left
 * as "?" for the caller to bind.
 */
#include "masterdictionarystatements.h"

#include "codetexttable.h"
#include "dictionarybuilder.h"
#include "languagecollation.h"

namespace {
// Keys into the code-text table; the statements below depend on the exact text stored under each.
constexpr long kSelectWordsHead = 89991;         // "SELECT [Mother Words], [Foreign Words] FROM"
constexpr long kSelectDictionaryLanguages = 479; // every column of DictionaryLanguages
constexpr long kShortNameColumn = 75555;         // SkracDictionaryName
constexpr long kCountHead = 2;                   // "SELECT Count(*) FROM"
constexpr long kUpdateKeyword = 200;             // begins with UPDATE
constexpr long kDictionaryLanguages = 8542;      // DictionaryLanguages
constexpr long kCountRecordsColumn = 7894;       // CountRecords
} // namespace

QString MasterDictionaryStatements::checkedTable(const QString& table)
{
    // Throws on a bad name, so the return is reached only with a good one. Handing the name back
    // lets the check sit inside the concatenation.
    DictionaryBuilder::validateShortName(table);
    return table;
}

QString MasterDictionaryStatements::gridQuery(const QString& table, const QString& sortSide,
                                              const QString& sortOrder, const QString& locale)
{
    // The column's sort key in its language: the expression the column's order index holds, so
    // that opening the set is one walk of that index.
    const QString column = QStringLiteral(" ORDER BY ") +
                           LanguageCollation::sortKeyExpression(sortColumn(sortSide) == 1, locale) + QLatin1Char(' ');
    // Only the two words the engine knows may follow the column.
    const QString order = sortOrder.compare(QLatin1String("Asc"), Qt::CaseInsensitive) == 0
                              ? QStringLiteral("Asc")
                              : QStringLiteral("Desc");
    // A table name cannot be bound as a parameter, hence the check before it goes between the
    // brackets. With "Dict_a" the text reads: head, [Dict_a], ORDER BY, sort key, Asc or Desc,
    // semicolon.
    return (LookupCodeText(kSelectWordsHead) + QLatin1Char(' ') + QLatin1Char('[') + checkedTable(table) +
            QLatin1Char(']') + column + order + QLatin1Char(';'))
        .trimmed();
}

QString MasterDictionaryStatements::dictionaryRowQuery()
{
    // The order makes the choice of first row predictable should several rows share the short
    // name.
    return LookupCodeText(kSelectDictionaryLanguages) + QStringLiteral(" WHERE ") +
           LookupCodeText(kShortNameColumn) +
           QStringLiteral(" = ? ORDER BY MotherLanguage Asc, ForeignLanguage Asc;");
}

QString MasterDictionaryStatements::countQuery(const QString& table)
{
    return LookupCodeText(kCountHead) + QStringLiteral(" [") + checkedTable(table) + QStringLiteral("];");
}

QString MasterDictionaryStatements::countUpdate()
{
    // The stored text only begins with the keyword, so its first six letters, "UPDATE", are kept.
    return LookupCodeText(kUpdateKeyword).left(6) + QLatin1Char(' ') + LookupCodeText(kDictionaryLanguages) +
           QStringLiteral(" SET ") + LookupCodeText(kCountRecordsColumn) + QStringLiteral(" = ? WHERE ") +
           LookupCodeText(kShortNameColumn) + QStringLiteral(" = ?;");
}

QString MasterDictionaryStatements::findCriterion(const QString& sortSide)
{
    // Must name the same column the grid sorts by, which is why it asks sortColumn.
    return sortColumn(sortSide) == 0 ? QStringLiteral("[Mother Words] LIKE ?")
                                     : QStringLiteral("[Foreign Words] LIKE ?");
}

int MasterDictionaryStatements::sortColumn(const QString& sortSide)
{
    // The comparison is exact: "y" or an empty side means the foreign column.
    return sortSide == QLatin1String("Y") ? 0 : 1;
}

QString MasterDictionaryStatements::wordToSpeak(const QString& word)
{
    // Cuts at the first bracket, so "Haus (n) (pl)" gives "Haus", while "Haus (n) alt" stays whole
    // because it does not end with one. "(n)" alone leaves an empty string.
    const int open = word.indexOf(QLatin1Char('('));
    if (word.endsWith(QLatin1Char(')')) && open >= 0)
        return word.left(open).trimmed();
    return word;
}
