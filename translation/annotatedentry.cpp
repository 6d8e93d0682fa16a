/*
 * Checks an entry from its end backwards and cuts off the annotation only when the whole shape
 * fits.
 */
#include "annotatedentry.h"

namespace AnnotatedEntry {

QString bareWord(const QString& entry)
{
    if (!entry.endsWith(QLatin1Char(')')))
        return QString();
    const qsizetype open = entry.lastIndexOf(QStringLiteral(" ("));
    if (open <= 0)
        return QString();
    // "Katze (f)" has size 9 and open 5: one character from 7.
    const QString inside = entry.mid(open + 2, entry.size() - open - 3);
    if (inside.contains(QLatin1Char('(')) || inside.contains(QLatin1Char(')')))
        return QString();
    return entry.left(open);
}

} // namespace AnnotatedEntry
