#pragma once

#include <QString>
#include <QStringList>

// The help files of the program folder as the help-language chooser lists them.
namespace HelpList {

// One row per compiled help file ("*.CHM" in any letter case), without its extension, in name order.
QStringList rows(const QString& programFolder);

// The row to select: the first equal to the stored name without its extension; with nothing stored
// the first row; -1 when none fits (a stored name of a file that is gone selects nothing).
int rowToSelect(const QStringList& rows, const QString& lastUsedHelp, bool stored);

// The help file of a row: its real name in the program folder (the files' letter case counts on
// this system), or the row + ".CHM" when it is gone.
QString fileName(const QString& programFolder, const QString& row);

} // namespace HelpList
