#pragma once

#include "pamRijec.h"
#include "positionlist.h"

// An ordered list of words, addressed by 1-based position.
class pamKolekcijaRijeci
{
public:
    long Count() const { return m_items.count(); }
    void AddNewPamRijec(const QString& sRijec);
    // Does nothing on an empty list or a bad position.
    void RemoveRijec(long myIndex) { m_items.removeAt(myIndex); }
    // Removes every item, last first.
    void Clear() { m_items.clear(); }
    // The item at the position, or null when there is none there.
    std::shared_ptr<pamRijec> item(long myIndex) const { return m_items.at(myIndex); }

private:
    PositionList<pamRijec> m_items;
};
