/*
 * Replaces each unspoken character by one blank, so the words around it stay apart, and trims only
 * the ends: "Katze (f)!" becomes "Katze  f".
 */
#include "speakabletext.h"

namespace {
bool isSpoken(QChar c)
{
    if (c.isLetter() || c.isMark() || c.isDigit())
        return true;
    switch (c.unicode()) {
    case '\'':
    case ' ':
    case ',':
    case '.':
    case '?':
    case '@':
    case '[':
        return true;
    default:
        return false;
    }
}
} // namespace

QString speakableText(const QString& text)
{
    QString spoken = text;
    for (QChar& c : spoken) {
        if (!isSpoken(c))
            c = QLatin1Char(' ');
    }
    return spoken.trimmed();
}
