#pragma once

#include <QStringList>

// MorvalaSetup: the installation's bookkeeping that the installation script and the uninstaller
// need: the uninstall entry among the machine-wide uninstall entries, and the removal of an
// installation once the user confirmed it.
namespace SetupCommands {

// Runs one command line (the program name first); gives the exit code (0 done, 1 refused or
// failed, 2 bad arguments).
int run(const QStringList& arguments);

// The installation's uninstall entry: the key "ST6UNST #n" under the uninstall key whose
// "ApplicationName" is "Morvala" (a new one at the first free n when there is none).
QString uninstallEntryKey();

} // namespace SetupCommands
