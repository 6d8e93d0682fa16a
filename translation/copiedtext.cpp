#include "copiedtext.h"

namespace {
bool breaksTheLine(QChar c)
{
    switch (c.unicode()) {
    case u'\t':
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
    case 0x0085: // next line
    case 0x2028: // line separator
    case 0x2029: // paragraph separator
        return true;
    default:
        return false;
    }
}
} // namespace

QString oneLineText(const QString& text)
{
    const QString trimmed = text.trimmed();
    QString line;
    line.reserve(trimmed.size());
    bool inBreak = false;
    for (const QChar c : trimmed) {
        if (breaksTheLine(c)) {
            if (!inBreak)
                line += QLatin1Char(' ');
            inBreak = true;
        } else {
            line += c;
            inBreak = false;
        }
    }
    return line;
}
