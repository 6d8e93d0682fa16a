#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <atomic>

// One voice of the synthesizer, as the speech engine offers it as a mode.
struct VoiceMode
{
    QString name;       // "German"
    QString identifier; // the voice file, "gmw/de"
    QString language;   // its first language, "de"
    int languageId = 0; // Windows language identifier of that language, 0 when it has none
    int age = 0;
    int gender = 0; // 1 female, 2 male, 0 not given
};

// eSpeak NG inside the process. The library is one global synthesizer, so this is one object for
// the process and every synthesis holds it exclusively; engines take turns.
class SpeechSynthesizer
{
public:
    // The synthesizer, or nullptr when eSpeak NG cannot initialise (no voice data). Decided once.
    static SpeechSynthesizer* instance();

    int sampleRate() const { return m_sampleRate; }
    const QList<VoiceMode>& voices() const { return m_voices; }
    QString version() const { return m_version; }
    QString dataPath() const { return m_dataPath; }

    // Receives what a synthesis produces, on the synthesizing thread. A failure it raises stops the
    // synthesis and comes out of synthesize().
    class Listener
    {
    public:
        virtual ~Listener() = default;
        // Mono samples at sampleRate(); false stops the synthesis.
        virtual bool samples(const qint16* data, int count) = 0;
        // A word starts: its place in the text as QString offsets.
        virtual void wordStarts(int position, int length) = 0;
    };

    // Speaks text with the voice, rate (words per minute) and pitch (0 to 100), blocking until
    // done. Gives false when cancel stopped it, also while waiting for another engine's turn.
    // Raises failure 5 when eSpeak NG refuses the voice or the text, and the listener's own failure
    // once the synthesis has stopped.
    bool synthesize(const QString& text, const QString& voiceIdentifier, int rate, int pitch, Listener& listener,
                    const std::atomic_bool& cancel);

private:
    SpeechSynthesizer() = default;
    bool start();

    int m_sampleRate = 0;
    QList<VoiceMode> m_voices;
    QString m_version;
    QString m_dataPath;
};
