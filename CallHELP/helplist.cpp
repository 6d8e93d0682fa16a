/*
 * Turns the help files on disk into chooser rows and back: a row drops the four characters of the
 * extension, and fileName adds it again to look up the file's real name.
 */
#include "helplist.h"

#include "paths.h"

#include <QFileInfo>

namespace HelpList {

QStringList rows(const QString& programFolder)
{
    QStringList result;
    for (const QString& name : filesMatchingCaseBlind(programFolder, QStringLiteral("*.CHM")))
        result << name.left(name.size() - 4);
    return result;
}

int rowToSelect(const QStringList& rows, const QString& lastUsedHelp, bool stored)
{
    if (!stored)
        return rows.isEmpty() ? -1 : 0;
    // "German.chm" becomes "German"; indexOf then compares whole rows with letter case counting.
    const QString wanted = lastUsedHelp.left(lastUsedHelp.size() - 4);
    return int(rows.indexOf(wanted));
}

QString fileName(const QString& programFolder, const QString& row)
{
    const QString found = findFileCaseBlind(programFolder, row + QStringLiteral(".CHM"));
    return found.isEmpty() ? row + QStringLiteral(".CHM") : QFileInfo(found).fileName();
}

} // namespace HelpList
