/*
 * Builds the autostart entry's name, looks in the system-wide autostart folders for a .desktop
 * file of that name, and writes the user's own entry as a registry value under kRunKey.
 */
#include "autostartentry.h"

#include "paths.h"
#include "registry.h"

#include <QStringList>

namespace AutostartEntry {

QString name(const QString& appExeName)
{
    return programFileName(appExeName.trimmed() + QStringLiteral(".Exe")).trimmed();
}

bool existsForAllUsers(const QString& entryName)
{
    QString dirs = qEnvironmentVariable("XDG_CONFIG_DIRS");
    // A variable that is set but blank counts as unset, so the default folder is searched then
    // too.
    if (dirs.trimmed().isEmpty())
        dirs = QStringLiteral("/etc/xdg");
    for (const QString& dir : dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        if (!findFileCaseBlind(joinPath(dir, QStringLiteral("autostart")), entryName + QStringLiteral(".desktop")).isEmpty())
            return true;
    }
    return false;
}

void write(const QString& entryName, bool on, const QString& programPath)
{
    Registry::setValue(RegistryHive::CurrentUser, kRunKey, entryName, on ? programPath : QStringLiteral("help"));
}

} // namespace AutostartEntry
