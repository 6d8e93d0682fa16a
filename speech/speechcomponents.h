#pragma once

#include <QString>

// What the speech installers of this system do on Linux. The speech components are eSpeak NG and
// its voices (Debian's espeak-ng-data package); an engine of the language table is "installed"
// when its voice exists and is registered under the engine's uninstall key.

// The engine key of an eSpeak NG voice language: "eSpeakNG_de".
QString engineKeyOfVoiceLanguage(const QString& voiceLanguage);
// The voice language an engine key stands for: "eSpeakNG_de" is "de", "MSTTS" is "en-us"; empty
// for a key of no known engine.
QString voiceLanguageOfEngineKey(const QString& keyName);
// The display name an engine key registers when the language table names none.
QString defaultEngineDisplayName(const QString& keyName);
// The voice language of a dictionary's three-letter language code ("GER" is "de"); empty if none.
QString voiceLanguageOfLanguageCode(const QString& code);

// The report of the speech components' installer: the synthesizer, its voices for the languages
// of the language table and how to add voices.
QString speechComponentsReport();

// What an engine's setup program did.
struct VoiceRegistration
{
    bool registered = false;
    QString message;
};

// The work of an engine's setup program: when eSpeak NG has a voice for the key's language, the
// engine is registered under its uninstall key with the display name the language table expects.
VoiceRegistration registerEngine(const QString& keyName);

// The engine key of a setup program's own file name ("msttsm22l" registers "MSTTS").
QString engineKeyOfSetupProgram(const QString& programFileName);
