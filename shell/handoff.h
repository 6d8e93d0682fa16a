#pragma once

#include <functional>

// The end of the main program after it has handed the program folder over to an installer: saves
// `ApplicationState` = "CLOSED" and ends the program at once, without the main window's unload (the
// installer works on the folder and starts the program again when it finishes).
void endProgramForInstaller();

// How the program ends; tests put their own in place so that the test process goes on. The
// default leaves every event loop and returns from the program's main loop.
using ProgramEnd = std::function<void()>;
void setProgramEnd(ProgramEnd end);
