#pragma once

#include <QCoreApplication>

#include <memory>

// The application object of a program that shows its outcome in a window, or writes it to standard
// output when started with "--print". Printing needs no display, so then it is a console
// application: a window application ends the program at once where there is no display. Made
// before anything else in main().
std::unique_ptr<QCoreApplication> createPrintOrWindowApplication(int& argc, char** argv);

// For "--help" (or "-h") anywhere on the command line: writes the usage to standard output and
// gives true, before any application object exists, so that it needs no display.
bool printUsageWhenAsked(int argc, char** argv, const char* usage);
