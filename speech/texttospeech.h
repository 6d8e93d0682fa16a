#pragma once

#include "failure.h"
#include "speechsynthesizer.h"

#include <QList>
#include <QObject>
#include <QString>

#include <atomic>
#include <chrono>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

class SoundSystem;

// Failure numbers of the engine, in the control's own range.
namespace SpeechFailure {
constexpr long Base = 0x80040000L;
constexpr long SpeedOutOfRange = Base + 0x201;
constexpr long PitchOutOfRange = Base + 0x202;
constexpr long VolumeOutOfRange = Base + 0x203;
constexpr long NoSuchMode = Base + 0x204;
} // namespace SpeechFailure

// The speech engine a window speaks through. Every operation runs on the user-interface thread and
// every event arrives there. Speak hands the text to a background thread, which synthesises it with
// eSpeak NG and plays the samples on the default sound device, or writes them to a wave file when
// OutputWaveFile was set. Texts spoken while speaking follow in order.
class TextToSpeech : public QObject
{
    Q_OBJECT

public:
    // An engine, or nullptr when speech is unavailable (eSpeak NG has no voice data).
    static std::unique_ptr<TextToSpeech> create(QObject* parent = nullptr);
    ~TextToSpeech() override; // stops speaking first

    void setInitialized(int value) { m_initialized = value; }
    int Initialized() const { return m_initialized; }

    // Modes are numbered from 1; a mode outside 1 to ModeCount is failure NoSuchMode.
    int ModeCount() const { return int(m_modes.size()); }
    QString ModeName(int mode) const;
    QString Speaker(int mode) const;
    int Age(int mode) const;
    int Gender(int mode) const; // 1 female, 2 male, 0 not given
    int LanguageID(int mode) const;
    const VoiceMode& modeInfo(int mode) const;

    // Makes the mode current; speed and pitch return to that voice's own.
    void SelectMode(int mode);
    int CurrentMode() const { return m_currentMode; }

    // Words per minute and the voice's pitch (0 to 100). Values outside the limits are refused.
    int Speed() const { return m_speed; }
    void setSpeed(int speed);
    int Pitch() const { return m_pitch; }
    void setPitch(int pitch);
    int MinSpeed() const { return kMinSpeed; }
    int MaxSpeed() const { return kMaxSpeed; }
    int MinPitch() const { return kMinPitch; }
    int MaxPitch() const { return kMaxPitch; }

    // Channel volumes, 0 to 65535, applied as gain. On a mono output both channels are one.
    int LeftVolume() const { return m_left.load(); }
    void setLeftVolume(int volume);
    int RightVolume() const { return m_right.load(); }
    void setRightVolume(int volume);
    int MinLeftVolume() const { return kMinVolume; }
    int MaxLeftVolume() const { return kMaxVolume; }
    int MinRightVolume() const { return kMinVolume; }
    int MaxRightVolume() const { return kMaxVolume; }
    // Channels of the sound output found when the engine was created (0 without a device).
    int outputChannels() const { return m_outputChannels; }

    // The next Speak writes a wave file at this path instead of playing.
    void setOutputWaveFile(const QString& path) { m_outputWaveFile = path; }
    QString OutputWaveFile() const { return m_outputWaveFile; }

    // Returns at once; the events report the progress.
    void Speak(const QString& text);
    // Ends speaking at once and drops what waits; harmless when idle. The closing events of the
    // interrupted text still arrive.
    void StopSpeaking();
    bool isSpeaking() const;

    // The last failure of the background work (it is also in the error log).
    std::optional<Failure> lastSpeakFailure() const;
    // When the sound device took the first sample of the last played text.
    std::chrono::steady_clock::time_point lastFirstSampleTime() const;
    // When the sound of each word of the last played text came out of the device, one time per
    // WordPosition event and in its order (a stopped text has times only for the words played).
    std::vector<std::chrono::steady_clock::time_point> lastWordAudioTimes() const;

    static constexpr int kMinSpeed = 80;
    static constexpr int kMaxSpeed = 450;
    static constexpr int kDefaultSpeed = 175;
    static constexpr int kMinPitch = 0;
    static constexpr int kMaxPitch = 100;
    static constexpr int kDefaultPitch = 50;
    static constexpr int kMinVolume = 0;
    static constexpr int kMaxVolume = 65535;

signals:
    void AudioStart();
    void AudioStop();
    void TextDataDone();
    // A word starts: its place in the spoken text (QString offset and length).
    void WordPosition(int position, int length);

private:
    struct Utterance
    {
        QString text;
        QString waveFile;
        QString voice;
        int speed = kDefaultSpeed;
        int pitch = kDefaultPitch;
    };
    class Output;
    class DeviceOutput;
    class WaveOutput;

    TextToSpeech(SpeechSynthesizer* synthesizer, QObject* parent);
    void run();
    void speakOne(const Utterance& utterance);
    void post(void (TextToSpeech::*signal)());
    void checkMode(int mode) const;

    SpeechSynthesizer* m_synthesizer;
    QList<VoiceMode> m_modes;
    std::shared_ptr<SoundSystem> m_sound;
    int m_outputChannels = 0;
    int m_initialized = 0;
    int m_currentMode = 1;
    int m_speed = kDefaultSpeed;
    int m_pitch = kDefaultPitch;
    std::atomic<int> m_left{kMaxVolume};
    std::atomic<int> m_right{kMaxVolume};
    QString m_outputWaveFile;

    mutable std::mutex m_mutex; // guards the queue, the flags below and the last failure
    std::deque<Utterance> m_queue;
    bool m_workerActive = false;
    std::optional<Failure> m_lastFailure;
    std::vector<std::chrono::steady_clock::time_point> m_wordAudioTimes;
    std::thread m_worker;
    std::atomic_bool m_cancel{false};
    std::atomic<std::chrono::steady_clock::rep> m_firstSample{0};
};
