/*
 * Steps through a text by searching for spaces. The 1-based position of a space is also the
 * 0-based index of the character after it, which is where the forward calls resume.
 */
#include "pamText.h"

namespace {
const QChar kSpace = QLatin1Char(' ');
}

void pamText::setValue(const QString& value)
{
    m_value = value;
    m_cursor = 0;
}

QString pamText::GetTextFromLeftToRight()
{
    const qsizetype found = m_value.indexOf(kSpace, m_cursor);
    if (found < 0)
        return QString();
    m_cursor = int(found) + 1;
    return m_value.mid(found);
}

QString pamText::GetWordFromLeftToRight()
{
    // With "a bc d" the first call gives "a" and cursor 2, the second "bc" and cursor 5; the third
    // finds no space and leaves the cursor alone.
    const qsizetype found = m_value.indexOf(kSpace, m_cursor);
    if (found < 0)
        return QString();
    const QString word = m_value.mid(m_cursor, found - m_cursor);
    m_cursor = int(found) + 1;
    return word;
}

QString pamText::GetTextFromRightToLeft()
{
    if (m_cursor <= 1)
        return QString();
    // Position cursor - 1 (1-based) is index cursor - 2.
    if (m_value.indexOf(kSpace, m_cursor - 2) < 0)
        return QString();
    // Stays 1 when no space lies further left, so the whole text is returned.
    int cursor = 1;
    for (int index = m_cursor - 2; index >= 0; --index) {
        if (m_value.at(index) == kSpace) {
            cursor = index + 1;
            break;
        }
    }
    m_cursor = cursor;
    return m_value.mid(m_cursor - 1);
}
