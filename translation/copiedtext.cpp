/*
 * Puts copied text on one line and decides which text is new enough to translate. Both offer
 * functions share the text taken last, so a text accepted from one source is refused from the
 * others until a different one is taken.
 */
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
            // Only breaks that touch merge: "a\r\n\tb" becomes "a b", while a blank between two
            // breaks ends the run and stays.
            inBreak = true;
        } else {
            line += c;
            inBreak = false;
        }
    }
    return line;
}

std::optional<QString> CopiedTextWatch::offer(CopySource source, const QString& text, bool ownedHere)
{
    std::optional<QString>& seen = m_seen[source == CopySource::Clipboard ? 0 : 1];
    if (seen && *seen == text)
        return std::nullopt;
    // Noted before the ownership test, so that a text first seen as our own is not offered later
    // when its owner has changed.
    seen = text;
    if (ownedHere || text == m_lastTaken)
        return std::nullopt;
    m_lastTaken = text;
    return text;
}

std::optional<QString> CopiedTextWatch::offerInputBox(const QString& text)
{
    if (text == m_lastTaken)
        return std::nullopt;
    m_lastTaken = text;
    return text;
}

bool platformSeesOtherProgramsClipboard(const QString& platformName)
{
    return !platformName.startsWith(QLatin1String("wayland"), Qt::CaseInsensitive);
}
