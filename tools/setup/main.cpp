/*
 * Hands the command line to SetupCommands::run and returns its exit code.
 */
#include "setupcommands.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    return SetupCommands::run(app.arguments());
}
