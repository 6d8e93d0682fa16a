#pragma once

#include "translationengine.h"

#include <QString>
#include <QStringList>

// The command line of MorvalaLookup: [--mother] [--] TEXT..., [--mother] - (the text from
// standard input), [--mother] --all (one text per line of standard input), or --help.
class LookupArguments
{
public:
    enum class Action { Translate, TranslateInput, TranslateEachLine, Help, Invalid };

    // The arguments as the process got them, the program's name first. The words of the text are
    // joined by single blanks, so that an unquoted phrase reads as the phrase.
    static LookupArguments parse(const QStringList& arguments);

    static QString usage();

    Action action = Action::Invalid;
    Direction direction = Direction::ForeignToMother;
    QString text;
    QString error; // why the arguments are invalid
};
