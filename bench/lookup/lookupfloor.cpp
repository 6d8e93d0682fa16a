// The floor of a terminal look-up: a Qt Core program that prints its argument and ends. Timed
// beside MorvalaLookup and dict by bench_lookup.sh, it shows what starting any Qt program costs here.
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() > 1)
        std::printf("found: %s\n", qPrintable(arguments.last()));
    return 0;
}
