#pragma once

#include "ObjRijec.h"
#include "positionlist.h"

// The words of a text with their positions, in text order, addressed by 1-based position.
class ObjObradaTexta
{
public:
    long Count() const { return m_items.count(); }
    void AddNewObjRijec(const QString& sInputText, long lPositionInText);
    void RemoveRijec(long index) { m_items.removeAt(index); }
    void Clear() { m_items.clear(); }
    std::shared_ptr<ObjRijec> item(long index) const { return m_items.at(index); }

    // Appends the words of the text, split at the separator, each trimmed with the position of the
    // separator before it. False, adding nothing, when the text is blank.
    bool FromLeftToRightPutWordsInText(const QString& sInputText, const QString& sSeparator = QStringLiteral(" "));
    // The same, appending a word only when no item in the list has it yet (case-sensitive).
    bool DstctFromLeftToRightPutWordsInText(const QString& sInputText, const QString& sSeparator = QStringLiteral(" "));

private:
    bool split(const QString& sInputText, const QString& sSeparator, bool distinct);
    bool contains(const QString& word) const;

    PositionList<ObjRijec> m_items;
};
