/*
 * Turns the argument list into one LookupArguments value and holds the help text. A single pass
 * sorts the arguments into words and options, so options may stand before, between or after the
 * words until "--" ends them. What the words mean is settled only after the pass, when it is known
 * whether --all was given. A caller reads action first: text is filled only for Translate, error
 * only for Invalid.
 */
#include "lookuparguments.h"

LookupArguments LookupArguments::parse(const QStringList& arguments)
{
    // action starts as Invalid, so the error returns below set only error; every successful way
    // out has to set action itself.
    LookupArguments parsed;
    QStringList words;
    bool optionsEnded = false;
    bool eachLine = false;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        // A lone "-" counts as a word, and after "--" so does everything: "-- --mother" gives the
        // text "--mother".
        if (optionsEnded || !argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("-")) {
            words << argument;
        } else if (argument == QLatin1String("--")) {
            optionsEnded = true;
        } else if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            // Ends the pass at once: arguments after it go unchecked, but an unknown option before
            // it has already been refused.
            parsed.action = Action::Help;
            return parsed;
        } else if (argument == QLatin1String("--mother")) {
            parsed.direction = Direction::MotherToForeign;
        } else if (argument == QLatin1String("--all")) {
            eachLine = true;
        } else {
            parsed.error = QStringLiteral("unknown option %1 (a text that starts with \"-\" goes after \"--\")").arg(argument);
            return parsed;
        }
    }
    if (eachLine) {
        if (!words.isEmpty()) {
            parsed.error = QStringLiteral("--all reads its texts from standard input, one per line; give no text");
            return parsed;
        }
        parsed.action = Action::TranslateEachLine;
        return parsed;
    }
    // Only a single "-" without "--" means standard input: "-- -" looks up the dash itself, and "-
    // a" becomes the text "- a".
    if (words == QStringList{QStringLiteral("-")} && !optionsEnded) {
        parsed.action = Action::TranslateInput;
        return parsed;
    }
    parsed.text = words.join(QLatin1Char(' ')).trimmed();
    if (parsed.text.isEmpty()) {
        parsed.error = QStringLiteral("no text to look up");
        return parsed;
    }
    parsed.action = Action::Translate;
    return parsed;
}

QString LookupArguments::usage()
{
    return QStringLiteral(
        "Usage: MorvalaLookup [--mother] [--] TEXT...\n"
        "       MorvalaLookup [--mother] -        the text from standard input\n"
        "       MorvalaLookup [--mother] --all    one text per line of standard input\n"
        "       MorvalaLookup --help\n"
        "\n"
        "Looks TEXT up in the dictionary in use, as the Quick Dictionary does: the whole text, or else\n"
        "the longest leading part of it that is an entry. Foreign to mother language unless --mother.\n"
        "\n"
        "Output (UTF-8) when something is found:\n"
        "  found: <the entry that matched>\n"
        "  rest: <the rest of the text after it; empty when the whole text matched>\n"
        "  <one translation per line>\n"
        "A word that is no entry as it stands is found by its dictionary form (\"found: kuća ← kuće\").\n"
        "With --all, a block like that for every line read (\"not found: <text>\" when nothing is\n"
        "found, followed by the nearest entries, each after a tab), the blocks separated by an empty\n"
        "line. Without --all the nearest entries of a miss go to standard error (\"suggestion: \").\n"
        "\n"
        "Exit codes: 0 found (with --all: every line answered), 1 nothing found, 2 bad arguments,\n"
        "3 no dictionary to search, 4 the look-up failed, 5 the dictionary is being replaced,\n"
        "6 the configuration is damaged or missing.\n");
}
