/*
 * Reads and writes word pairs, and the description row of their dictionary, through recordsets.
 * openWordRows() gives the rows that addPair() writes to, and openDictionaryRow() gives the row
 * that storeCount() and raiseMaxLengths() edit; both stay open for the caller, while pairExists()
 * and countPairs() close their own. Words reach the statements as parameters, but a word table's
 * name has to be spliced in and goes through WordTable::bracketed() first.
 */
#include "wordpairstore.h"

#include "codetexttable.h"
#include "database.h"
#include "recordset.h"
#include "wordtable.h"

#include <algorithm>

namespace {
const QString kMotherColumn = QStringLiteral("[Mother Words]");
const QString kForeignColumn = QStringLiteral("[Foreign Words]");
const QString kPairCriterion = QStringLiteral("[Mother Words] = ? AND [Foreign Words] = ?");
} // namespace

std::shared_ptr<Recordset> WordPairStore::openWordRows(Database& dictionary, const QString& table, bool foreign,
                                                       const QString& word, const QString& head)
{
    const QString t = WordTable::bracketed(table);
    const QString searched = t + QLatin1Char('.') + (foreign ? kForeignColumn : kMotherColumn);
    // For table T, the foreign column and the head SELECT this gives: SELECT [T].[Mother Words],
    // [T].[Foreign Words] FROM [T] WHERE [T].[Foreign Words] = ? ORDER BY [T].[Foreign Words]; The
    // single arg() call fills all markers in one pass, so a percent sign in a table name is not
    // taken for a marker.
    const QString sql = QStringLiteral("%1 %2.%3, %2.%4 FROM %2 WHERE %5 = ? ORDER BY %5;")
                            .arg(head.trimmed(), t, kMotherColumn, kForeignColumn, searched);
    return dictionary.openRecordset(sql, dbOpenDynaset, 0, {word});
}

bool WordPairStore::pairExists(Database& dictionary, const QString& table, const QString& mother,
                               const QString& foreign)
{
    // The values are bound by position, so mother must come before foreign, as in kPairCriterion.
    const auto rows = dictionary.openRecordset(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3;").arg(kMotherColumn, WordTable::bracketed(table), kPairCriterion),
        dbOpenSnapshot, dbReadOnly, {mother, foreign});
    const bool found = rows->recordCount() > 0;
    rows->close();
    return found;
}

void WordPairStore::addPair(Recordset& wordRows, const QString& mother, const QString& foreign)
{
    wordRows.addNew();
    wordRows.setValue(kMotherColumn, mother);
    wordRows.setValue(kForeignColumn, foreign);
    wordRows.update();
}

bool WordPairStore::moveToPair(Recordset& rows, const QString& mother, const QString& foreign)
{
    rows.findFirst(kPairCriterion, {mother, foreign});
    return !rows.noMatch();
}

long WordPairStore::countPairs(Database& dictionary, const QString& table)
{
    // Code text 2 supplies everything before the table name, and its statement must give the count
    // in the first column.
    const auto count = dictionary.openRecordset(LookupCodeText(2) + QLatin1Char(' ') + WordTable::bracketed(table) +
                                                    QLatin1Char(';'),
                                                dbOpenSnapshot, dbReadOnly);
    const long n = long(count->value(0).toLongLong());
    count->close();
    return n;
}

std::shared_ptr<Recordset> WordPairStore::openDictionaryRow(Database& application, const QString& table)
{
    const QString sql = LookupCodeText(479) + QStringLiteral(" WHERE ") + LookupCodeText(75555) + QStringLiteral(" = ?;");
    auto row = application.openRecordset(sql, dbOpenDynaset, 0, {table});
    // Going to the last row and back visits the rows and leaves the first one current, ready for
    // edit().
    row->moveLast();
    row->moveFirst();
    return row;
}

void WordPairStore::storeCount(Recordset& dictionaryRow, long count)
{
    dictionaryRow.edit();
    dictionaryRow.setValue(LookupCodeText(7894), qlonglong(count));
    dictionaryRow.update();
}

void WordPairStore::raiseMaxLengths(Recordset& dictionaryRow, const QString& mother, const QString& foreign)
{
    const long mother0 = long(dictionaryRow.value(QStringLiteral("MaxLengthML")).toLongLong());
    const long foreign0 = long(dictionaryRow.value(QStringLiteral("MaxLengthFL")).toLongLong());
    // Returns before edit() when neither word is longer, so the row is not rewritten for nothing.
    if (mother.size() <= mother0 && foreign.size() <= foreign0)
        return;
    dictionaryRow.edit();
    // Each column keeps the larger value: with 20 and 15 stored, a pair of lengths 12 and 18
    // leaves 20 and raises 15 to 18.
    dictionaryRow.setValue(QStringLiteral("MaxLengthML"), qlonglong(std::max<long>(mother0, mother.size())));
    dictionaryRow.setValue(QStringLiteral("MaxLengthFL"), qlonglong(std::max<long>(foreign0, foreign.size())));
    dictionaryRow.update();
}
