#include "lookupreport.h"

namespace {
// The lines of a text, whichever kind of line break ("\r\n", "\r" or "\n") ends each. Plain
// code, not a regular expression: a terminal look-up would pay for compiling one at every run.
QStringList lines(const QString& text)
{
    QStringList result;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        result << text.mid(start, i - start);
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    result << text.mid(start);
    return result;
}

} // namespace

// The found part and the rest keep to their one line each, whatever the copied text held.
QString LookupReport::oneLine(QString text)
{
    return lines(text).join(QLatin1Char(' '));
}

QString LookupReport::format(const QString& text, const TranslationState& state)
{
    // The Quick Dictionary leaves the found part empty when the whole text is an entry; a script
    // is better served by always naming the entry that matched.
    const bool wholeText = state.Text2.isEmpty();
    QString out = QStringLiteral("found: ") + oneLine(wholeText ? text.trimmed() : state.Text2) + QLatin1Char('\n');
    out += QStringLiteral("rest: ") + oneLine(wholeText ? QString() : state.Text1) + QLatin1Char('\n');
    // The result box shows a line for every line break, whichever kind a translation carries.
    for (const QString& line : lines(state.txtPrevod))
        out += line + QLatin1Char('\n');
    return out;
}
