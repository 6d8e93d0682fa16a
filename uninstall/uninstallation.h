#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The uninstaller's steps that need no window.
namespace Uninstallation {

// The program folder as the settings store names it, or nothing when the key is missing.
std::optional<QString> storedProgramFolder();

// Why no file may be removed from the stored program folder, or an empty text when files may go.
// Files go only from the folder that this uninstaller was installed in: the stored folder must be
// an absolute path, be the uninstaller's own folder and hold the list of installed files. So a
// relative setting (".") never points the removals at whatever folder the user started from.
QString removalRefusal(const std::optional<QString>& storedFolder, const QString& ownFolder);

// Why the uninstallation may not run now, or an empty text: one of Morvala's programs still runs
// from the folder, and removing files under it (and its settings, which it writes again when it
// ends) would leave a broken installation.
QString runningRefusal(const QString& ownFolder);

// Removes the dictionaries and the files the system made in the program folder, in a fixed order;
// each removal that fails is skipped. Gives the names removed, in the order they went.
QStringList removeProgramFiles(const QString& folder);

// The user's autostart entry is overwritten with data that names no program, so that it starts
// nothing; a missing entry is not created.
void disableAutostartEntry();

// Deletes the sections "ToolTipText" and "Main" of the settings store; every other section stays.
void deleteSettingsSections();

// The uninstall command that the setup program registered for Morvala, or an empty text.
QString findUninstallCommand();

// The argument that tells the uninstall command that the user has confirmed already, so that it
// need not be confirmed by keystrokes sent to whatever window is in front.
inline const QString kConfirmedArgument = QStringLiteral("--confirmed");

// Starts the uninstall command as a program with its arguments and kConfirmedArgument; no shell
// reads it. A program named without a folder is looked up in PATH. Raises failure 53 when the
// program does not exist and 521 when it cannot be started.
void startUninstallCommand(const QString& command);

} // namespace Uninstallation
