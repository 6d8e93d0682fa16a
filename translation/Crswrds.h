#pragma once

#include "Crswrd.h"
#include "positionlist.h"

// An ordered list of shared word records, addressed by 1-based position.
class Crswrds
{
public:
    // Appends a new record: the word, its counterpart's index and its base-language code.
    void AddNewCrossWord(const QString& sRijec, long lngIndexParnjak, long orjValue);
    // Appends the caller's own record (shared, not copied).
    void AddCopyCrossWord(const std::shared_ptr<Crswrd>& mValueCrswrod);
    // Null for position 0; the record at 1..Count; failure 5 for any other position.
    std::shared_ptr<Crswrd> GetCrswrd(long myIndex) const;
    void RemoveItem(long myIndex) { m_items.removeAt(myIndex); }
    void Clear() { m_items.clear(); }
    long Count() const { return m_items.count(); }
    // Sorts ascending by the trimmed word, moving field values between the records.
    void Sorting();
    // The first position at or after lngPosition whose trimmed word equals the trimmed text, or -1.
    long FindPosition(const QString& strFindWhat, long lngPosition) const;

private:
    PositionList<Crswrd> m_items;
};
