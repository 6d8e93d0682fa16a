#pragma once

#include "testsupport.h"

#include <QByteArray>
#include <QSignalSpy>
#include <QString>

class TextToSpeech;

// ALSA configurations for the sound device of a test's world (read from $XDG_CONFIG_HOME/alsa).
namespace AlsaConfig {
// One output channel only: a multi-device over the null device with a single binding.
inline const QByteArray kMono = "pcm.!default { type multi slaves.a { pcm \"null\" channels 1 } "
                                "bindings.0 { slave a channel 0 } }\nctl.!default { type null }\n";
// A device that does not exist, so that opening it fails.
inline const QByteArray kMissingCard = "pcm.!default { type hw card 99 }\nctl.!default { type null }\n";
} // namespace AlsaConfig

// Replaces the ALSA configuration of the environment; takes effect for sound systems started later.
void writeAlsaConfig(const TestEnvironment& env, const QByteArray& config);

// Everything an engine reports, in order, as "AudioStart", "Word:pos:len", "AudioStop", "TextDataDone".
class EngineEvents : public QObject
{
public:
    explicit EngineEvents(TextToSpeech& engine);
    QStringList events;
    // Waits until TextDataDone arrived count times; false after the timeout.
    bool waitDone(int count = 1, int timeoutMs = 30000);
    int doneCount() const { return int(events.count(QStringLiteral("TextDataDone"))); }
    QList<QPair<int, int>> words() const;
};

// Clicks the named button of the modal window as soon as one is shown (polling, so that a slow
// start cannot lose the click).
void clickInModalWindow(const QString& buttonName);

// Writes a language table row n into the store.
void writeLanguageRow(int n, const QString& lang, const QString& keyName, const QString& displayName);
// Writes rows given as "code|key name|display name|registered name" from row 1 on, and registers
// each engine whose registered name is not "-"; a fifth field names the key it registers under.
void writeLanguageRows(const QStringList& rows);
// Registers an engine the way its setup program does.
void registerEngineName(const QString& keyName, const QString& displayName);
