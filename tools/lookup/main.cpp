#include "lookupprogram.h"
#include "paths.h"

#include <QFile>
#include <QStringList>
#include <QTextStream>

int main(int argc, char* argv[])
{
    // No application object: a look-up needs none of what it sets up (event dispatcher, plugin
    // paths, locale), and a command started for every word should start as fast as it can.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const QString programFolder = ownProgramFolder();
    QTextStream out(stdout);
    QTextStream err(stderr);
    QFile input;
    input.open(stdin, QIODevice::ReadOnly);
    return LookupProgram::run(arguments, out, err, &input, programFolder);
}
