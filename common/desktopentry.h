#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Desktop entries (launchers and autostart entries, the freedesktop.org Desktop Entry format):
// values written so that any folder name, spaces, quotes, "$", "%" and backslashes included, reads
// back as written and starts the right program in the right folder.
namespace DesktopEntry {

// A string value: backslash, line breaks and tabs as \\, \n, \r, \t, and a space at either end as
// \s, which a reader would otherwise trim. The registry's hive files use the same escapes and
// write "=" as \e (escapeEquals), so that the first bare "=" of a line ends a value's name.
QString escapeString(const QString& text, bool escapeEquals = false);

// The text a string value stands for (the reverse of escapeString; \e is read as "=").
QString unescapeString(const QString& value);

// The Exec value that runs a program with these arguments: each argument in double quotes with ",
// `, $ and \ escaped inside them, "%" doubled (it opens a field code), then escaped as a string.
QString execValue(const QStringList& arguments);

// What an application entry that starts a program holds.
struct Application
{
    QString name;
    QString program;          // full path; Exec and TryExec name it
    QString folder;           // the working folder (Path); empty for none
    QString genericName;
    QString comment;
    QString icon;             // an icon name of the theme or a full path; empty for none
    QString categories;       // "Office;Dictionary;"; empty for none
    bool hidden = false;      // an entry the desktop skips: Hidden=true and no TryExec
    QStringList extraLines;   // further "Key=value" lines, already escaped
};

// The entry's text, group header included.
QString text(const Application& app);

// Writes text to path atomically (a reader never sees half a file); false when it cannot.
bool writeFile(const QString& path, const QString& text);

// The unescaped value of a key of the [Desktop Entry] group of a file; nothing when the file or
// the key is absent.
std::optional<QString> readValue(const QString& path, const QString& key);

} // namespace DesktopEntry
