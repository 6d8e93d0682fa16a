/*
 * Hands the command line to BuilderCommands::run and exits with the code it returns.
 */
#include "buildercommands.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("MorvalaDictBuilder"));
    return BuilderCommands::run(app.arguments());
}
