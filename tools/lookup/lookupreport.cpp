#include "lookupreport.h"

#include <QRegularExpression>

namespace {
const QRegularExpression& lineBreak()
{
    static const QRegularExpression expression(QStringLiteral("\r\n|\r|\n"));
    return expression;
}

} // namespace

// The found part and the rest keep to their one line each, whatever the copied text held.
QString LookupReport::oneLine(QString text)
{
    return text.replace(lineBreak(), QStringLiteral(" "));
}

QString LookupReport::format(const QString& text, const TranslationState& state)
{
    // The Quick Dictionary leaves the found part empty when the whole text is an entry; a script
    // is better served by always naming the entry that matched.
    const bool wholeText = state.Text2.isEmpty();
    QString out = QStringLiteral("found: ") + oneLine(wholeText ? text.trimmed() : state.Text2) + QLatin1Char('\n');
    out += QStringLiteral("rest: ") + oneLine(wholeText ? QString() : state.Text1) + QLatin1Char('\n');
    // The result box shows a line for every line break, whichever kind a translation carries.
    for (const QString& line : state.txtPrevod.split(lineBreak()))
        out += line + QLatin1Char('\n');
    return out;
}
