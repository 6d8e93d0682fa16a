/*
 * Builds the text of a desktop entry, stores such a text and reads single values back. A command
 * passes through two layers: execValue quotes each argument for the Exec line, then escapeString
 * escapes the result as a string value. readValue takes off only the outer layer, so an Exec value
 * comes back still quoted, with its percent signs doubled.
 */
#include "desktopentry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace DesktopEntry {

QString escapeString(const QString& text, bool escapeEquals)
{
    // Spaces at the ends: the leading run and the trailing run are written as \s.
    qsizetype lead = 0;
    while (lead < text.size() && text[lead] == QLatin1Char(' '))
        ++lead;
    qsizetype trail = text.size();
    // Stopping at lead keeps the two runs apart: in a text of three blanks both numbers are 3, and
    // each blank counts as leading. For " a b " lead is 1 and trail is 4, so the result is "\sa
    // b\s" with the middle blank left alone.
    while (trail > lead && text[trail - 1] == QLatin1Char(' '))
        --trail;
    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\\'))
            out += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n'))
            out += QStringLiteral("\\n");
        else if (c == QLatin1Char('\r'))
            out += QStringLiteral("\\r");
        else if (c == QLatin1Char('\t'))
            out += QStringLiteral("\\t");
        else if (c == QLatin1Char(' ') && (i < lead || i >= trail))
            out += QStringLiteral("\\s");
        else if (escapeEquals && c == QLatin1Char('='))
            out += QStringLiteral("\\e");
        else
            out += c;
    }
    return out;
}

QString unescapeString(const QString& value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        // A backslash that ends the value has nothing to escape and is kept as it stands.
        if (value[i] != QLatin1Char('\\') || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        // Stepping over the escaped character keeps it from opening an escape of its own: \\n
        // gives a backslash and "n", not a line break. The backslash itself is handled by the last
        // branch, which also drops the backslash of an unknown escape.
        const QChar next = value[++i];
        if (next == QLatin1Char('s'))
            out += QLatin1Char(' ');
        else if (next == QLatin1Char('n'))
            out += QLatin1Char('\n');
        else if (next == QLatin1Char('r'))
            out += QLatin1Char('\r');
        else if (next == QLatin1Char('t'))
            out += QLatin1Char('\t');
        else if (next == QLatin1Char('e'))
            out += QLatin1Char('=');
        else
            out += next;
    }
    return out;
}

QString execValue(const QStringList& arguments)
{
    QStringList quoted;
    for (const QString& argument : arguments) {
        QString q;
        for (const QChar c : argument) {
            // The argument a$b% becomes "a\$b%%" here, and escapeString then doubles the
            // backslash: "a\\$b%%". A backslash in the argument passes both layers and ends up as
            // four.
            if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
                q += QLatin1Char('\\');
            else if (c == QLatin1Char('%'))
                q += QLatin1Char('%');
            q += c;
        }
        quoted << QLatin1Char('"') + q + QLatin1Char('"');
    }
    return escapeString(quoted.join(QLatin1Char(' ')));
}

QString text(const Application& app)
{
    QString t = QStringLiteral("[Desktop Entry]\nType=Application\n");
    // An empty value leaves its key out altogether. The value is written as it comes, so the
    // caller escapes it first.
    const auto line = [&t](const char* key, const QString& value) {
        if (!value.isEmpty())
            t += QLatin1String(key) + QLatin1Char('=') + value + QLatin1Char('\n');
    };
    line("Name", escapeString(app.name));
    line("GenericName", escapeString(app.genericName));
    line("Comment", escapeString(app.comment));
    // GLib-based desktops look up the program Exec names first before they turn "%%" into "%", so
    // they would not find a program whose path holds a "%". Such a program is started by the
    // shell, which gets the path as an argument of its own (data, never part of a command).
    if (app.program.contains(QLatin1Char('%')))
        line("Exec", execValue({QStringLiteral("/bin/sh"), QStringLiteral("-c"), QStringLiteral("exec \"$0\""), app.program}));
    else
        line("Exec", execValue({app.program}));
    if (!app.hidden)
        line("TryExec", escapeString(app.program));
    line("Path", escapeString(app.folder));
    line("Icon", escapeString(app.icon));
    t += QStringLiteral("Terminal=false\n");
    line("Categories", app.categories);
    if (app.hidden)
        t += QStringLiteral("Hidden=true\n");
    for (const QString& extra : app.extraLines)
        t += extra + QLatin1Char('\n');
    return t;
}

bool writeFile(const QString& path, const QString& text)
{
    // The result is not needed: if the folder could not be made, opening the file below fails.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    const QByteArray bytes = text.toUtf8();
    // The order matters: commit() runs only after every byte was accepted. If an earlier step
    // fails, QSaveFile discards its temporary file and the old target stays.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

std::optional<QString> readValue(const QString& path, const QString& key)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    bool inGroup = false;
    // With the "=" in the prefix, "Name" does not match "Name[de]=". A line with a blank before
    // its "=" does not match either.
    const QString prefix = key + QLatin1Char('=');
    for (QString line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // Every group header sets the flag anew, so the same key in another group is passed over.
        // Within the group the first match wins.
        if (line.startsWith(QLatin1Char('[')))
            inGroup = line == QLatin1String("[Desktop Entry]");
        else if (inGroup && line.startsWith(prefix))
            return unescapeString(line.mid(prefix.size()));
    }
    return std::nullopt;
}

} // namespace DesktopEntry
