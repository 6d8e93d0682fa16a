#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <vector>

class Database;
class Recordset;
namespace LanguageCollation {
class Collator;
}

// Finds rows of a word set that is ordered by the searched column in its language's order, with
// Jet's pattern operator. The rows that match a pattern with a fixed beginning are found through
// the column's own index (an index range), and the one that comes next in the set is placed by a
// binary search over the set's rows in the language's order. No row key is mapped to its place by
// a walk of the set, so the first search on a freshly loaded set of a million rows costs what any
// later one does.
class SortedWordSetFinder
{
public:
    // True when the pattern has a fixed beginning (it does not start with a wildcard).
    static bool usable(const QString& pattern);

    // The place of the first row after the place `after` (-1: from the first row) whose column
    // matches the pattern, or nothing. The set holds rows of the table and is ordered by that
    // column with the collator (descending or not); the pattern must be usable.
    static std::optional<long> findAfter(Database& database, const QString& table, Recordset& rows, int column,
                                         const LanguageCollation::Collator& collator, bool descending,
                                         const QString& pattern, long after);

    // The same, for a find that is pressed again (findAfter is a fresh search of its own): the matching rows of a fresh search are read and
    // put in the set's order once, and a repeated search for the same pattern in the same set
    // takes the next of them by a binary search, without reading the table again. Their places
    // are always those of the set as it is now; a row gone from the set is passed over.
    std::optional<long> find(Database& database, const QString& table, Recordset& rows, int column,
                             const LanguageCollation::Collator& collator, bool descending, const QString& pattern,
                             long after, bool fresh);

private:
    struct Matches
    {
        QString table;
        QString pattern;
        int column = 0;
        bool descending = false;
        const Recordset* rows = nullptr;
        std::vector<std::pair<long long, QString>> ordered; // row key and text, in the set's order
    };
    std::optional<Matches> m_matches;
};
