#include "LookupProgram.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("MorvalaLookup"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    return LookupProgram::run(QCoreApplication::arguments(), out, err);
}
