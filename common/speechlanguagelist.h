#pragma once

#include <QList>
#include <QString>

// The list of languages the speech engines speak, in the settings store: entry n is "Lang" + n
// (the language's short name, "GER" or "GER_Installed"), "LangKeyName" + n (the engine's key name)
// and "LangDisplayName" + n (its display name), n counting from 1 without gaps.

// One row of the list.
struct SpeechLanguageRow
{
    int index = 0;       // n, from 1
    QString lang;        // the stored "Lang" value, "GER_Installed"
    QString keyName;     // empty when the language has no engine
    QString displayName; // what the installed engine registers
    QString code() const { return lang.left(3); }
};

// The rows from "Lang1" up to the first missing "Lang" + n.
QList<SpeechLanguageRow> readLanguageTable();

// A language of an installed dictionary: its short name and the engine its description names
// (key "-" when it has none).
struct DictionaryLanguage
{
    QString shortName;
    QString keyName;
    QString displayName;
};

// An installation adds the dictionary's languages that are not in the list yet (compared by their
// first three characters) at its end: the short name with the engine's key and display name, or two
// empty texts for a language without an engine. English ("ENG") brings the "USA" entry of the
// English engine after it.
void registerDictionaryLanguages(const DictionaryLanguage& mother, const DictionaryLanguage& foreign);
