/*
 * Turns a pattern into two text bounds, bisects the ordered rows to the first one inside them,
 * then tests rows in turn until one matches or the range ends. Nothing is kept between calls: a
 * search goes on when the last place found is passed as `after`.
 */
#include "SortedWordSetFinder.h"

#include "jetpattern.h"
#include "jettext.h"
#include "recordset.h"

#include <QVariant>

namespace {

// Three-way order of a cell against a bound of the range; an empty cell sorts before every text.
int compareCell(const QVariant& cell, const std::string& bound)
{
    if (cell.isNull())
        return -1;
    const QByteArray text = cell.toString().toUtf8();
    return JetText::compareUtf8(text.constData(), std::size_t(text.size()), bound.data(), bound.size());
}

} // namespace

bool SortedWordSetFinder::usable(const QString& pattern)
{
    return !JetPattern(pattern).fixedBeginning().empty();
}

std::optional<long> SortedWordSetFinder::findAfter(Recordset& rows, int column, bool descending,
                                                   const QString& pattern, long after)
{
    const JetPattern compiled(pattern);
    const std::string low = compiled.fixedBeginning();
    const std::string high = JetPattern::rangeEnd(low);
    const long count = rows.recordCount();
    // Rows before the range: below the beginning (ascending) or above the range's end (descending).
    auto beforeRange = [&](long position) {
        const QVariant cell = rows.valueAt(position, column);
        return descending ? compareCell(cell, high) > 0 : compareCell(cell, low) < 0;
    };
    auto pastRange = [&](const QVariant& cell) {
        return descending ? compareCell(cell, low) < 0 : compareCell(cell, high) > 0;
    };
    long first = 0;
    long last = count;
    // Rows below first lie before the range and rows from last on do not; both meet at the range's
    // start, or at count when every row lies before it.
    while (first < last) {
        const long middle = first + (last - first) / 2;
        if (beforeRange(middle))
            first = middle + 1;
        else
            last = middle;
    }
    // With first 40, `after` 12 starts at 40 and `after` 45 at 46.
    for (long position = std::max(first, after + 1); position < count; ++position) {
        const QVariant cell = rows.valueAt(position, column);
        // An empty cell ends a descending scan here, while in ascending order the bisection has
        // already passed it.
        if (pastRange(cell))
            break;
        if (!cell.isNull() && compiled.matches(cell.toString()))
            return position;
    }
    return std::nullopt;
}
