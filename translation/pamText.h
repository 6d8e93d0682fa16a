#pragma once

#include <QString>

// A cursor over one text that walks it word by word. Positions are 1-based character positions;
// the cursor is 0 after the text is set, afterwards 1 or the position of a space.
class pamText
{
public:
    const QString& Value() const { return m_value; }
    void setValue(const QString& value);

    // The rest of the text from the next space right of the cursor (beginning with that space).
    QString GetTextFromLeftToRight();
    // The word between the cursor and the next space; the last word, with no space after it, never.
    QString GetWordFromLeftToRight();
    // The rest of the text from the previous word boundary left of the cursor.
    QString GetTextFromRightToLeft();

    int cursor() const { return m_cursor; }

private:
    QString m_value;
    int m_cursor = 0;
};
