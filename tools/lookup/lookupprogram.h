#pragma once

#include <QStringList>

class QIODevice;
class QTextStream;

// MorvalaLookup from the command line to the exit code: finds the dictionary in use through the
// settings, connects it through the access layer, translates the text with the Quick Dictionary's
// engine and prints what was found. Complaints go to err, the result to out.
class LookupProgram
{
public:
    enum ExitCode {
        Found = 0,
        NothingFound = 1,
        BadArguments = 2,
        NoDictionary = 3,
        LookupFailed = 4,
        DictionaryOpenInMorvala = 5,
        BadConfiguration = 6,
    };

    // input is standard input, read for "-" and "--all"; ownFolder is the folder the program lies
    // in, the program folder when no program of the system has recorded one.
    static int run(const QStringList& arguments, QTextStream& out, QTextStream& err, QIODevice* input,
                   const QString& ownFolder);
};
