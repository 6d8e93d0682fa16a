#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Starts another program detached, in its own window, with the given arguments. Raises failure 53
// when the file does not exist and 521 when it cannot be started. Give it the program's path as
// findProgram() resolved it, or a name to join to the program folder case-blind.
void startProgram(const QString& program, const QStringList& arguments = {});

// The program folder's program by its system name ("MorvalaInstallOnCD.exe"), found without regard
// to letter case and started as above.
void startProgramInFolder(const QString& folder, const QString& name, const QStringList& arguments = {});

// Tests see what would be started instead of starting it: while a catcher is set it receives the
// program's path and arguments, and nothing runs. The existence check still applies.
using ProgramStartCatcher = std::function<void(const QString& program, const QStringList& arguments)>;
void setProgramStartCatcher(ProgramStartCatcher catcher);
