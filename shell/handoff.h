#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Starts an installer of the program folder for a hand-off. The installers refuse to work while the
// main program is recorded as running, and the pack installer checks that at once: the state is
// "CLOSED" before it starts. When the start fails the state is put back and the failure raised, so
// that the program runs on as before.
void startInstallerForHandOff(const QString& installer, const QStringList& arguments = {});

// The end of the main program after it has handed the program folder over to an installer: saves
// `ApplicationState` = "CLOSED" and ends the program at once, without the main window's unload (the
// installer works on the folder and starts the program again when it finishes). The program ends
// even when the state cannot be saved: the installer is already running.
void endProgramForInstaller();

// How the program ends; tests put their own in place so that the test process goes on. The
// default leaves every event loop and returns from the program's main loop.
using ProgramEnd = std::function<void()>;
void setProgramEnd(ProgramEnd end);
