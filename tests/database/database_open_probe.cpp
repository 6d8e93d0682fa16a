// Opens a database file the way the programs do and prints the failure number (0 when it opened);
// with "hold" it keeps the file open until its standard input closes.
#include "failure.h"
#include "workspace.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    const bool exclusive = args.at(2) == QLatin1String("exclusive");
    const QString connect = args.size() > 3 ? args.at(3) : QString();
    const bool hold = args.contains(QStringLiteral("hold"));
    Workspace workspace(QStringLiteral("probe"), QString());
    long number = 0;
    try {
        auto database = workspace.openDatabase(args.at(1), exclusive, false, connect);
        std::printf("0\n");
        std::fflush(stdout);
        if (hold) {
            char buffer[16];
            while (std::fread(buffer, 1, sizeof buffer, stdin) > 0) {
            }
        }
        return 0;
    } catch (const Failure& f) {
        number = f.number();
    }
    std::printf("%ld\n", number);
    return 0;
}
