/*
 * Keeps string values under keys, with one text file per hive. Nothing is cached between calls: a
 * read parses the hive's file, and a change parses it, alters the list in memory and writes the
 * whole file back. Keys are normalized before they are compared or stored. Reading, setting or
 * deleting a value of the per-user Run key goes to desktop entries in the autostart folder
 * instead, and the hive file is left alone.
 */
#include "registry.h"

#include "desktopentry.h"
#include "failure.h"
#include "paths.h"
#include "settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>

namespace {

// One key with its name and data pairs. Lists keep the order of the file, so a rewrite does not
// shuffle it.
struct RegistryKey
{
    QString name;
    QList<QPair<QString, QString>> values;
};

using Hive = QList<RegistryKey>;

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Names and data may hold anything but a line break on disk, and a name no "=".
QString escape(const QString& text)
{
    return DesktopEntry::escapeString(text, true);
}

QString unescape(const QString& text)
{
    return DesktopEntry::unescapeString(text);
}

// "=" inside a name is escaped, so the first bare "=" ends the name.
qsizetype separatorOf(const QString& line)
{
    // A backslash skips the character after it: in "a\=b=c" the "=" at 2 is passed over and 4 is
    // returned. Without any bare "=" the result is -1.
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == QLatin1Char('\\'))
            ++i;
        else if (line[i] == QLatin1Char('='))
            return i;
    }
    return -1;
}

Hive readHive(const QString& path)
{
    Hive hive;
    QFile file(path);
    // A hive that was never written has no file and reads as empty, which lets the first
    // setValue() create it.
    if (!file.open(QIODevice::ReadOnly))
        return hive;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // Headers are tested before the search for "=", so a key name that contains one is still
        // read as a key.
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            hive.append({line.mid(1, line.size() - 2), {}});
            continue;
        }
        const qsizetype sep = separatorOf(line);
        // This passes over the blank lines that writeHive() puts between keys, and any value that
        // stands before the first header.
        if (sep < 0 || hive.isEmpty())
            continue;
        hive.last().values.append({unescape(line.left(sep)), unescape(line.mid(sep + 1))});
    }
    return hive;
}

void writeHive(const QString& path, const Hive& hive)
{
    // QSaveFile does not create missing folders, so the first write needs this.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QByteArray content;
    for (const RegistryKey& key : hive) {
        // A key without values is not written. Deleting its last value therefore removes the key,
        // and subkeys() no longer lists it.
        if (key.values.isEmpty())
            continue;
        content += '[' + key.name.toUtf8() + "]\n";
        for (const auto& [name, data] : key.values) {
            // A name that opens with "[" would read back as a key.
            const QString n = escape(name);
            content += (n.startsWith(QLatin1Char('[')) ? QStringLiteral("\\") + n : n).toUtf8() + '=' +
                       escape(data).toUtf8() + '\n';
        }
        content += '\n';
    }
    QSaveFile file(path);
    // The old file is replaced at commit(). When opening or writing fails before that, the
    // temporary file is dropped and the old hive stays whole.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit()) {
        throw Failure(FailureCode::PathFileAccessError,
                      QStringLiteral("Path/File access error: cannot write %1").arg(path));
    }
}

// The pointer leads into the caller's list and holds until that list is changed; null means that
// no key has this name. The key must already be normalized, since only letter case is evened out
// here.
RegistryKey* findKey(Hive& hive, const QString& key)
{
    for (RegistryKey& k : hive) {
        if (sameName(k.name, key))
            return &k;
    }
    return nullptr;
}

// Expects a normalized key, so that one made of backslashes alone has become empty and is refused.
// Key names are written without escaping, and a line break would tear the header line apart. An
// empty value name passes.
void checkNames(const QString& key, const QString& valueName)
{
    const auto bad = [](const QString& s) { return s.contains(QLatin1Char('\n')) || s.contains(QLatin1Char('\r')); };
    if (key.trimmed().isEmpty() || bad(key) || bad(valueName))
        throw Failure(FailureCode::InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"));
}

// Keys are written with single backslashes and no trailing one, so that "A\B\" and "a\b" meet.
QString normalizeKey(QString key)
{
    // "/A//B/" becomes "\A\\B\", then "\A\B\", and ends as "A\B". The doubled backslashes need a
    // loop because one pass only halves a run: four become two, then one. Letter case is kept, as
    // the comparisons ignore it.
    key.replace(QLatin1Char('/'), QLatin1Char('\\'));
    while (key.contains(QStringLiteral("\\\\")))
        key.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    while (key.endsWith(QLatin1Char('\\')))
        key.chop(1);
    while (key.startsWith(QLatin1Char('\\')))
        key.remove(0, 1);
    return key;
}

// The per-user Run key is the desktop's autostart folder: one entry per value.
bool isAutostartKey(RegistryHive hive, const QString& key)
{
    // The key must be normalized first, or a trailing backslash or a forward slash would send the
    // value to the hive file.
    return hive == RegistryHive::CurrentUser && sameName(key, kRunKey);
}

QString autostartFolder()
{
    return joinPath(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation), QStringLiteral("autostart"));
}

// The registry value an autostart entry stands for, kept in the entry as it was given.
const QString kDataKey = QStringLiteral("X-Morvala-Data");

// Gives the existing entry whatever its letter case, or an empty text when there is none. Callers
// rely on this to tell a missing value from a present one.
QString autostartPath(const QString& valueName)
{
    return findFileCaseBlind(autostartFolder(), valueName + QStringLiteral(".desktop"));
}

std::optional<QString> queryAutostart(const QString& valueName)
{
    const QString path = autostartPath(valueName);
    if (path.isEmpty())
        return std::nullopt;
    // The data comes from its own line, not from the program line, so it is found for hidden
    // entries too.
    return DesktopEntry::readValue(path, kDataKey);
}

void setAutostart(const QString& valueName, const QString& data)
{
    // The value name becomes a file name, and a slash in it would point into another folder.
    if (valueName.contains(QLatin1Char('/')))
        throw Failure(FailureCode::InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"));
    // Data that is not a program makes an entry the desktop skips, as the system's own did. A
    // program starts in its own folder, which its first start takes as the program folder.
    const QFileInfo program(data);
    const bool startsSomething = program.isFile() && program.isExecutable();
    DesktopEntry::Application entry;
    entry.name = valueName;
    entry.program = data;
    if (startsSomething)
        entry.folder = program.absolutePath();
    entry.hidden = !startsSomething;
    entry.extraLines << kDataKey + QLatin1Char('=') + DesktopEntry::escapeString(data);
    const QString text = DesktopEntry::text(entry);

    // An existing entry is overwritten under the spelling it has. A new file beside it, differing
    // only in case, would start the program twice.
    QString path = autostartPath(valueName);
    if (path.isEmpty())
        path = joinPath(autostartFolder(), valueName + QStringLiteral(".desktop"));
    if (!DesktopEntry::writeFile(path, text)) {
        throw Failure(FailureCode::PathFileAccessError,
                      QStringLiteral("Path/File access error: cannot write %1").arg(path));
    }
}

} // namespace

QString Registry::folder()
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return joinPath(joinPath(config, kApplicationName), QStringLiteral("registry"));
}

QString Registry::hiveFile(RegistryHive hive)
{
    // Users leaves the switch for the last return, so each path gives a file. A new hive without a
    // case of its own would land in the Users file as well.
    switch (hive) {
    case RegistryHive::ClassesRoot:
        return joinPath(folder(), QStringLiteral("HKEY_CLASSES_ROOT.ini"));
    case RegistryHive::CurrentUser:
        return joinPath(folder(), QStringLiteral("HKEY_CURRENT_USER.ini"));
    case RegistryHive::LocalMachine:
        return joinPath(folder(), QStringLiteral("HKEY_LOCAL_MACHINE.ini"));
    case RegistryHive::Users:
        break;
    }
    return joinPath(folder(), QStringLiteral("HKEY_USERS.ini"));
}

std::optional<QString> Registry::queryValue(RegistryHive hive, const QString& key, const QString& valueName)
{
    // Normalizing comes before the autostart test, which compares the whole key.
    const QString k = normalizeKey(key);
    if (isAutostartKey(hive, k))
        return queryAutostart(valueName);
    Hive contents = readHive(hiveFile(hive));
    if (RegistryKey* found = findKey(contents, k)) {
        for (const auto& [name, data] : found->values) {
            if (sameName(name, valueName))
                return data;
        }
    }
    return std::nullopt;
}

QStringList Registry::subkeys(RegistryHive hive, const QString& key)
{
    // The closing backslash keeps "A\BC" from counting as a child of "A\B". Below "A\B", the key
    // "A\B\C" gives "C", while "A\B\C\D" is left out because its rest still holds a backslash.
    const QString prefix = normalizeKey(key) + QLatin1Char('\\');
    QStringList names;
    for (const RegistryKey& k : readHive(hiveFile(hive))) {
        if (k.name.startsWith(prefix, Qt::CaseInsensitive) && !k.name.mid(prefix.size()).contains(QLatin1Char('\\')))
            names << k.name.mid(prefix.size());
    }
    return names;
}

void Registry::setValue(RegistryHive hive, const QString& key, const QString& valueName, const QString& data)
{
    const QString k = normalizeKey(key);
    // Checked before the two ways part, so a refused name has changed neither an autostart entry
    // nor a hive.
    checkNames(k, valueName);
    if (isAutostartKey(hive, k)) {
        setAutostart(valueName, data);
        return;
    }
    const QString path = hiveFile(hive);
    Hive contents = readHive(path);
    RegistryKey* found = findKey(contents, k);
    if (!found) {
        contents.append({k, {}});
        // Taken after the append, which may move the list's elements.
        found = &contents.last();
    }
    bool replaced = false;
    for (auto& value : found->values) {
        if (sameName(value.first, valueName)) {
            // Only the data changes; the value keeps its place and the spelling of its name.
            value.second = data;
            replaced = true;
            break;
        }
    }
    if (!replaced)
        found->values.append({valueName, data});
    writeHive(path, contents);
}

void Registry::deleteValue(RegistryHive hive, const QString& key, const QString& valueName)
{
    const QString k = normalizeKey(key);
    if (isAutostartKey(hive, k)) {
        const QString path = autostartPath(valueName);
        if (!path.isEmpty())
            QFile::remove(path);
        return;
    }
    const QString path = hiveFile(hive);
    Hive contents = readHive(path);
    RegistryKey* found = findKey(contents, k);
    if (!found)
        return;
    // The sizes are compared so that the file is rewritten only when something was removed.
    // Deleting a missing value thus writes nothing and cannot fail on a write.
    const auto before = found->values.size();
    // Removes all spellings of the name. If a hand-edited file held both "Path" and "PATH",
    // dropping just the first would let queryValue() find the other.
    found->values.removeIf([&](const QPair<QString, QString>& v) { return sameName(v.first, valueName); });
    if (found->values.size() != before)
        writeHive(path, contents);
}
