/*
 * Finds the next matching row of a sorted set without walking the set. The table's matches are
 * read through SQL with their row keys, sorted into the set's order and kept in m_matches. Each
 * search then skips the matches that sort before the starting row and turns the remaining ones
 * into places by binary search. This works only if the set really is ordered by the same column,
 * collator and direction as the call states.
 */
#include "sortedwordsetfinder.h"

#include "database.h"
#include "jetpattern.h"
#include "jetsql.h"
#include "languagecollation.h"
#include "recordset.h"
#include "sqliteconnection.h"
#include "wordtable.h"

#include <QVariant>

#include <sqlite3.h>

#include <algorithm>
#include <vector>

namespace {

// A matching row: its rowid, compared with the recordset's keyAt(), and the text of the searched
// column.
struct Candidate
{
    long long key;
    QString text;
};

// The rows of the table whose column matches the pattern, read through the column's index range.
std::vector<Candidate> matchingRows(Database& database, const QString& table, int column, const QString& pattern)
{
    const QString name = column == 0 ? QStringLiteral("[Mother Words]") : QStringLiteral("[Foreign Words]");
    // The pattern is bound, but a table name cannot be, so it goes into the SQL in brackets. There
    // is no ORDER BY; find() does the ordering.
    const JetSql query(QStringLiteral("SELECT rowid, %1 FROM %2 WHERE %1 LIKE ?").arg(name, WordTable::bracketed(table)),
                       {pattern});
    SqliteConnection& connection = database.connection();
    StatementUse statement(connection.cached(query.sql(), SqlContext::Statement));
    connection.bind(statement.get(), query.parameters(), SqlContext::Statement);
    std::vector<Candidate> rows;
    int rc;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW)
        rows.push_back({sqlite3_column_int64(statement.get(), 0),
                        SqliteConnection::columnValue(statement.get(), 1).toString()});
    // The loop ends on any result but a row, so an error must be told apart from the normal end,
    // or a partial list would pass as complete.
    if (rc != SQLITE_DONE)
        connection.fail(rc, SqlContext::Statement);
    return rows;
}

// The set's order: the collator's, reversed when descending; an empty cell comes first ascending
// and last descending, as SQLite orders NULL.
struct SetOrder
{
    const LanguageCollation::Collator& collator;
    bool descending;

    int compare(const QVariant& cell, const QString& text) const
    {
        // The sign is already the one for the set's direction and must not be reversed again.
        if (cell.isNull())
            return descending ? 1 : -1;
        const int order = collator.compare(cell.toString(), text);
        return descending ? -order : order;
    }
    int compare(const QString& a, const QString& b) const
    {
        const int order = collator.compare(a, b);
        return descending ? -order : order;
    }
};

// The place of a row in the set: the binary search finds the rows whose text sorts equal to it,
// and the row's key picks it among them. Nothing when the set does not hold it.
std::optional<long> placeOf(Recordset& rows, int column, const SetOrder& order, const Candidate& row)
{
    // Narrows down to the first place whose cell does not sort before the text, in about 20
    // comparisons for a million rows.
    long first = 0;
    long last = rows.recordCount();
    while (first < last) {
        const long middle = first + (last - first) / 2;
        if (order.compare(rows.valueAt(middle, column), row.text) < 0)
            first = middle + 1;
        else
            last = middle;
    }
    // Different rows may sort equal, so the run of equals is walked until the key fits. The run's
    // end means the row is no longer in the set under this text.
    for (long position = first; position < rows.recordCount(); ++position) {
        if (order.compare(rows.valueAt(position, column), row.text) != 0)
            break;
        if (rows.keyAt(position) == row.key)
            return position;
    }
    return std::nullopt;
}

} // namespace

bool SortedWordSetFinder::usable(const QString& pattern)
{
    // Without a fixed beginning there is no index range to read the matches from.
    return !JetPattern(pattern).fixedBeginning().empty();
}

std::optional<long> SortedWordSetFinder::findAfter(Database& database, const QString& table, Recordset& rows,
                                                   int column, const LanguageCollation::Collator& collator,
                                                   bool descending, const QString& pattern, long after)
{
    // The finder lives for this call only, so no matches are carried over to the next search.
    SortedWordSetFinder finder;
    return finder.find(database, table, rows, column, collator, descending, pattern, after, true);
}

std::optional<long> SortedWordSetFinder::find(Database& database, const QString& table, Recordset& rows, int column,
                                              const LanguageCollation::Collator& collator, bool descending,
                                              const QString& pattern, long after, bool fresh)
{
    const SetOrder order{collator, descending};
    // The kept matches serve only the same search on the same Recordset object, which is
    // recognised by its address; fresh forces a new read.
    const bool same = !fresh && m_matches && m_matches->table == table && m_matches->pattern == pattern &&
                      m_matches->column == column && m_matches->descending == descending && m_matches->rows == &rows;
    if (!same) {
        // Built aside and moved in last, so a failed read leaves the earlier matches as they were.
        Matches matches{table, pattern, column, descending, &rows, {}};
        for (Candidate& match : matchingRows(database, table, column, pattern))
            matches.ordered.emplace_back(match.key, std::move(match.text));
        std::stable_sort(matches.ordered.begin(), matches.ordered.end(),
                         [&](const auto& a, const auto& b) { return order.compare(a.second, b.second) < 0; });
        m_matches = std::move(matches);
    }
    const auto& ordered = m_matches->ordered;
    // The matches that do not sort before the row searched from; of those, group by group of equal
    // text, the first one placed after it.
    auto group = ordered.begin();
    // With -1 there is no row to compare with, and the search begins at the first match.
    if (after >= 0 && after < rows.recordCount()) {
        const QVariant afterCell = rows.valueAt(after, column);
        // Matches equal to the starting row's text are kept, because a row with the same text may
        // still follow it.
        group = std::partition_point(ordered.begin(), ordered.end(),
                                     [&](const auto& match) { return order.compare(afterCell, match.second) > 0; });
    }
    while (group != ordered.end()) {
        auto end = group + 1;
        while (end != ordered.end() && order.compare(end->second, group->second) == 0)
            ++end;
        // Order within a group says nothing about places, so the smallest place past the start is
        // taken: after place 4, equal matches at 3, 4 and 5 give 5.
        std::optional<long> best;
        for (auto match = group; match != end; ++match) {
            const std::optional<long> place = placeOf(rows, column, order, Candidate{match->first, match->second});
            if (place && *place > after && (!best || *place < *best))
                best = place;
        }
        // Later groups sort after this one and so lie further on in the set; the first hit is the
        // nearest.
        if (best)
            return best;
        group = end;
    }
    return std::nullopt;
}
