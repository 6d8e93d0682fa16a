#pragma once

// A program asked to end by the system (SIGTERM at logout or shutdown, SIGHUP when its terminal
// goes, SIGINT) ends the way a quit does: its event loops return and what runs at its end runs,
// so that it never leaves the application database unscrambled or its state "RUN". The signal
// handler only writes a byte into a pipe; the quit itself happens in the event loop. Call it once,
// after the application object exists; later calls do nothing.
void quitOnTerminationSignals();

// Ends the event loops because the system asks the program to end (a termination signal, or the
// desktop's session ending); from then on systemAsksToEnd() is true. What the program does at its
// end runs after the loops, on QCoreApplication::aboutToQuit.
void quitForTheSystem();

// Whether the system asked the program to end: windows then close without asking the user, who is
// no longer there to answer.
bool systemAsksToEnd();
