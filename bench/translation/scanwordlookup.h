#pragma once

#include "translationengine.h"

#include <string>
#include <vector>

class Recordset;

// The look-up as a scan, the yardstick for the indexed one: every row of the ordered word set is
// compared with the engine's case-blind equality, as a search by condition over the set goes when
// no index serves it. The rows are read into memory once (the set populated completely), so the
// scan pays for its comparisons only.
class ScanWordLookup : public WordLookup
{
public:
    explicit ScanWordLookup(Recordset& orderedWordSet);

    QStringList find(Direction direction, const QString& text) override;

    std::size_t rowCount() const { return m_foreign.size(); }

private:
    // UTF-8, in the word set's order.
    std::vector<std::string> m_foreign;
    std::vector<std::string> m_mother;
};
