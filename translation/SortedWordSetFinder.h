#pragma once

#include <QString>

#include <optional>

class Recordset;

// Finds rows of a word set that is ordered by the searched column, with Jet's pattern operator, by
// the order itself: the rows whose text can match a pattern with a fixed beginning lie between
// the beginning and the beginning followed by the highest code point (the index range the engine
// searches), so a binary search over the set's rows finds where they start and the rows there are
// tested one by one. No row key is mapped to its place, so the first search on a freshly loaded
// set of a million rows costs what any later one does.
class SortedWordSetFinder
{
public:
    // True when the pattern has a fixed beginning (it does not start with a wildcard).
    static bool usable(const QString& pattern);

    // The place of the first row after the place `after` (-1: from the first row) whose column
    // matches the pattern, or nothing. The set must be ordered by that column (descending or not)
    // with the engine's text order, and the pattern usable.
    static std::optional<long> findAfter(Recordset& rows, int column, bool descending, const QString& pattern,
                                         long after);
};
