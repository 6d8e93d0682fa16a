#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The registry access object: string values under a hive and a key, as the system always kept its
// machine-wide and per-user records (uninstall entries of the speech engines, the autostart entry).
// Each hive is an INI file in $XDG_CONFIG_HOME/MorvalaV14M28R17/registry/; keys and value names
// compare without regard to letter case, and every write replaces its file atomically. The per-user
// autostart key is an XDG autostart entry instead, so that the desktop really starts the program.
enum class RegistryHive { ClassesRoot, CurrentUser, LocalMachine, Users };

class Registry
{
public:
    // The value's data, or nothing when the key or the value does not exist.
    static std::optional<QString> queryValue(RegistryHive hive, const QString& key, const QString& valueName);

    // Creates the key when needed and writes the value. Raises failure 75 when the hive cannot be
    // written and 5 for a key or name that no registry can hold (empty, or with a line break).
    static void setValue(RegistryHive hive, const QString& key, const QString& valueName, const QString& data);

    // The names of the keys directly below key, in the order the hive keeps them (one read of it).
    static QStringList subkeys(RegistryHive hive, const QString& key);

    // Removes the value; a missing value is no failure.
    static void deleteValue(RegistryHive hive, const QString& key, const QString& valueName);

    // The folder that holds the hive files.
    static QString folder();
    // The file of one hive.
    static QString hiveFile(RegistryHive hive);
};

// The key under which installed programs and speech engines register their uninstall entry.
inline const QString kUninstallKey = QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall");
// The per-user key of programs that start with the desktop session.
inline const QString kRunKey = QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run");
