#pragma once

#include "speechlanguagelist.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

// What the speech subsystem knows about languages: the table of speech engines per dictionary
// language in the settings store, the start-up check of those engines, and the tables that relate
// Windows language identifiers to names, example sentences and font scripts.

// The identifier of a language name ("German" is 1031); exact, case-sensitive; 9999 for others.
int GetLanguageIDofLangName(const QString& name);
// The name of an identifier (1031 is "German"); "Any other language" for others.
QString GetTtsNameLanguageOfLangID(int languageId);
// The example sentence of an identifier; empty for others.
QString GetProperExampleText(int languageId);

// The Windows language identifier of a synthesizer voice's language ("de" is 1031, "bs" 5146);
// a dialect falls back to its language ("de-at" is 1031); 0 when there is none.
int languageIdOfVoiceLanguage(const QString& voiceLanguage);

// The font scripts in the order the lists offer them, with their names in the Text-to-speech box.
struct FontScriptEntry
{
    QString code;
    QString name; // English; fontScriptName gives it in the user's language
};
const QList<FontScriptEntry>& fontScriptList();
// The name of a code as the Text-to-speech box shows it, in the user's language; empty for an
// unknown code.
QString fontScriptName(const QString& code);

// The display name the engine registered under its uninstall key; nothing when it did not.
std::optional<QString> registeredEngineName(const QString& keyName);

enum class EngineState { Installed, NotInstalled, NotExsist };

// The state of a row's engine. The start-up check accepts the two engines that register a name of
// their own by that name alone; the installation window does not.
EngineState engineStateOf(const SpeechLanguageRow& row, bool acceptByNameAlone);

// The start-up check: true when no language is registered, or when at least one engine is
// installed and none is missing. Stores each row's state after its code.
bool IsTextToSpeechEngineInstalled();

class TextToSpeech;
// The first mode, in mode order, that speaks the language; 0 when none does.
int modeForLanguage(const TextToSpeech& engine, int languageId);

// A new engine with the first mode of the language selected (its own default when none speaks it);
// nullptr when speech is unavailable.
std::unique_ptr<TextToSpeech> createEngineForLanguage(int languageId);

// True when the sound output is stereo (tested on an engine of its own).
bool JeLiZvucnaKarticaStereo();
