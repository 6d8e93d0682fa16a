#include "texttospeech.h"

#include "errorlog.h"
#include "soundstream.h"
#include "soundsystem.h"

#include <QDir>
#include <QFileInfo>

#include <sndfile.h>

#include <cstdio>
#include <thread>
#include <vector>

namespace {

const QString kSpeakLocation = QStringLiteral("TextToSpeech Speak");

Failure volumeOutOfRange()
{
    return Failure(SpeechFailure::VolumeOutOfRange, QStringLiteral("The volume is outside its limits"));
}

} // namespace

// Where the samples of one text go. Both outputs announce AudioStart with their first samples.
class TextToSpeech::Output : public SpeechSynthesizer::Listener
{
public:
    explicit Output(TextToSpeech& engine) : m_engine(engine) {}

    void wordStarts(int position, int length) override
    {
        announceStart();
        word(position, length);
    }

    bool samples(const qint16* data, int count) override
    {
        announceStart();
        return put(data, count);
    }

    bool started() const { return m_started; }
    virtual void finish() = 0;

protected:
    virtual bool put(const qint16* data, int count) = 0;
    // A word starts with the next sample put: a file takes its event at once.
    virtual void word(int position, int length) { postWord(position, length); }
    void postWord(int position, int length)
    {
        QMetaObject::invokeMethod(
            &m_engine, [e = &m_engine, position, length] { emit e->WordPosition(position, length); },
            Qt::QueuedConnection);
    }
    TextToSpeech& m_engine;

private:
    // The first word starts with the first sample, so whichever comes first opens the output.
    void announceStart()
    {
        if (!m_started) {
            m_started = true;
            m_engine.post(&TextToSpeech::AudioStart);
        }
    }

    bool m_started = false;
};

// Plays on the default sound device, with each channel's volume as its gain.
class TextToSpeech::DeviceOutput : public TextToSpeech::Output
{
public:
    DeviceOutput(TextToSpeech& engine, int sampleRate) : Output(engine)
    {
        m_stream.open(SoundStream::Direction::Play, sampleRate, engine.m_outputChannels >= 2 ? 2 : 1);
    }

    void finish() override
    {
        // The words still to be heard: their events wait for their sound. A device that stops
        // taking sound ends the wait (the stream's own finish then reports it).
        auto progress = SoundStream::Clock::now();
        qint64 transferred = m_stream.framesTransferred();
        while (!m_engine.m_cancel && m_dispatched < m_words.size()) {
            dispatchHeard(m_stream.framesTransferred() >= m_framesWritten);
            if (m_dispatched >= m_words.size())
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            if (m_stream.framesTransferred() != transferred) {
                transferred = m_stream.framesTransferred();
                progress = SoundStream::Clock::now();
            } else if (SoundStream::Clock::now() - progress > SoundStream::kStallTimeout) {
                break;
            }
        }
        m_stream.finish(&m_engine.m_cancel);
        noteFirstSample();
        const auto times = m_stream.markedFrameTimes();
        std::lock_guard<std::mutex> lock(m_engine.m_mutex);
        m_engine.m_wordAudioTimes = times;
    }

protected:
    bool put(const qint16* data, int count) override
    {
        const int channels = m_stream.channels();
        const double left = m_engine.m_left.load() / double(kMaxVolume);
        const double right = m_engine.m_right.load() / double(kMaxVolume);
        m_frames.resize(size_t(count) * size_t(channels));
        for (int i = 0; i < count; ++i) {
            m_frames[size_t(i * channels)] = qint16(data[i] * left);
            if (channels == 2)
                m_frames[size_t(i * 2 + 1)] = qint16(data[i] * right);
        }
        const bool written = m_stream.write(m_frames.data(), count, &m_engine.m_cancel);
        m_framesWritten += count;
        noteFirstSample();
        dispatchHeard(false);
        return written;
    }

    // The synthesizer runs far ahead of the device (a quarter second of sound waits in the stream):
    // a word's event is sent when its first frame is heard, so that the highlight goes with the
    // voice instead of ahead of it.
    void word(int position, int length) override
    {
        m_stream.markFrame(m_framesWritten);
        m_words.push_back({position, length});
    }

private:
    struct Word
    {
        int position;
        int length;
    };

    // Sends the events of the words whose sound has been heard by now; all that are left when the
    // device has taken every frame (a word that starts after the last sample has no frame to mark).
    // A word heard within the next moments is waited for here: the device wakes the writer only once
    // a buffer, and a word heard between two wakes would otherwise be told up to a buffer late. The
    // wait is short against the sound still queued, so the device never runs dry.
    void dispatchHeard(bool drained)
    {
        while (!m_engine.m_cancel && m_dispatched < m_words.size()) {
            if (const auto taken = m_stream.markedFrameTime(m_dispatched)) {
                const auto heard = *taken;
                const auto now = SoundStream::Clock::now();
                if (heard > now) {
                    if (heard - now > kWaitForWord)
                        return;
                    std::this_thread::sleep_until(heard);
                }
            } else if (!drained) {
                return;
            }
            postWord(m_words[m_dispatched].position, m_words[m_dispatched].length);
            ++m_dispatched;
        }
    }

    static constexpr std::chrono::milliseconds kWaitForWord{60};

    void noteFirstSample()
    {
        if (!m_noted && m_stream.framesTransferred() > 0) {
            m_noted = true;
            m_engine.m_firstSample = m_stream.firstFrameTime().time_since_epoch().count();
        }
    }

    SoundStream m_stream;
    std::vector<qint16> m_frames;
    qint64 m_framesWritten = 0;
    std::vector<Word> m_words;
    std::size_t m_dispatched = 0;
    bool m_noted = false;
};

// Writes a mono 16-bit wave file beside the target and puts it in place when complete, so that a
// half-written file never stands under the target's name.
class TextToSpeech::WaveOutput : public TextToSpeech::Output
{
public:
    WaveOutput(TextToSpeech& engine, const QString& path, int sampleRate)
        : Output(engine), m_path(path), m_partial(path + QStringLiteral(".part"))
    {
        SF_INFO info{};
        info.samplerate = sampleRate;
        info.channels = 1;
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        m_file = sf_open(QFile::encodeName(m_partial).constData(), SFM_WRITE, &info);
        if (!m_file) {
            throw Failure(FailureCode::PathFileAccessError,
                          QStringLiteral("Path/File access error: cannot write %1").arg(path));
        }
    }

    ~WaveOutput() override
    {
        if (m_file) {
            sf_close(m_file);
            QFile::remove(m_partial);
        }
    }

    void finish() override
    {
        const int closed = sf_close(m_file);
        m_file = nullptr;
        if (closed != 0 || std::rename(QFile::encodeName(m_partial).constData(), QFile::encodeName(m_path).constData()) != 0) {
            QFile::remove(m_partial);
            throw Failure(FailureCode::PathFileAccessError,
                          QStringLiteral("Path/File access error: cannot write %1").arg(m_path));
        }
    }

protected:
    bool put(const qint16* data, int count) override
    {
        if (sf_write_short(m_file, data, count) != count) {
            throw Failure(FailureCode::PathFileAccessError,
                          QStringLiteral("Path/File access error: cannot write %1").arg(m_path));
        }
        return true;
    }

private:
    QString m_path;
    QString m_partial;
    SNDFILE* m_file = nullptr;
};

std::unique_ptr<TextToSpeech> TextToSpeech::create(QObject* parent)
{
    SpeechSynthesizer* synthesizer = SpeechSynthesizer::instance();
    if (!synthesizer)
        return nullptr;
    return std::unique_ptr<TextToSpeech>(new TextToSpeech(synthesizer, parent));
}

TextToSpeech::TextToSpeech(SpeechSynthesizer* synthesizer, QObject* parent)
    : QObject(parent), m_synthesizer(synthesizer), m_modes(synthesizer->voices())
{
    // Without a sound device the engine still writes wave files; playing then fails clearly.
    if (const auto failure = attempt([&] { m_sound = SoundSystem::acquire(); }))
        WriteErrorLog(QStringLiteral("TextToSpeech Create"), *failure);
    if (m_sound)
        m_outputChannels = m_sound->defaultOutputChannels();
    // eSpeak NG's own default voice is British English.
    for (int i = 0; i < m_modes.size(); ++i) {
        if (m_modes[i].language == QStringLiteral("en-gb")) {
            m_currentMode = i + 1;
            break;
        }
    }
}

TextToSpeech::~TextToSpeech()
{
    StopSpeaking();
}

void TextToSpeech::checkMode(int mode) const
{
    if (mode < 1 || mode > m_modes.size())
        throw Failure(SpeechFailure::NoSuchMode, QStringLiteral("There is no voice mode %1").arg(mode));
}

const VoiceMode& TextToSpeech::modeInfo(int mode) const
{
    checkMode(mode);
    return m_modes[mode - 1];
}

QString TextToSpeech::ModeName(int mode) const
{
    return modeInfo(mode).name;
}

QString TextToSpeech::Speaker(int mode) const
{
    return modeInfo(mode).identifier;
}

int TextToSpeech::Age(int mode) const
{
    return modeInfo(mode).age;
}

int TextToSpeech::Gender(int mode) const
{
    return modeInfo(mode).gender;
}

int TextToSpeech::LanguageID(int mode) const
{
    return modeInfo(mode).languageId;
}

void TextToSpeech::SelectMode(int mode)
{
    checkMode(mode);
    m_currentMode = mode;
    m_speed = kDefaultSpeed;
    m_pitch = kDefaultPitch;
}

void TextToSpeech::setSpeed(int speed)
{
    if (speed < kMinSpeed || speed > kMaxSpeed)
        throw Failure(SpeechFailure::SpeedOutOfRange, QStringLiteral("The speed %1 is outside its limits").arg(speed));
    m_speed = speed;
}

void TextToSpeech::setPitch(int pitch)
{
    if (pitch < kMinPitch || pitch > kMaxPitch)
        throw Failure(SpeechFailure::PitchOutOfRange, QStringLiteral("The pitch %1 is outside its limits").arg(pitch));
    m_pitch = pitch;
}

void TextToSpeech::setLeftVolume(int volume)
{
    if (volume < kMinVolume || volume > kMaxVolume)
        throw volumeOutOfRange();
    m_left = volume;
    if (m_outputChannels < 2)
        m_right = volume;
}

void TextToSpeech::setRightVolume(int volume)
{
    if (volume < kMinVolume || volume > kMaxVolume)
        throw volumeOutOfRange();
    m_right = volume;
    if (m_outputChannels < 2)
        m_left = volume;
}

void TextToSpeech::Speak(const QString& text)
{
    Utterance utterance;
    utterance.text = text;
    utterance.waveFile = m_outputWaveFile;
    utterance.voice = m_modes[m_currentMode - 1].identifier;
    utterance.speed = m_speed;
    utterance.pitch = m_pitch;
    m_outputWaveFile.clear();

    std::unique_lock<std::mutex> lock(m_mutex);
    m_queue.push_back(utterance);
    if (m_workerActive)
        return;
    m_workerActive = true;
    lock.unlock();
    if (m_worker.joinable())
        m_worker.join(); // the previous worker has already left its loop
    m_worker = std::thread([this] { run(); });
}

void TextToSpeech::StopSpeaking()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queue.clear();
        m_cancel = true;
    }
    if (m_worker.joinable())
        m_worker.join();
    m_cancel = false;
}

bool TextToSpeech::isSpeaking() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_workerActive;
}

std::optional<Failure> TextToSpeech::lastSpeakFailure() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lastFailure;
}

std::chrono::steady_clock::time_point TextToSpeech::lastFirstSampleTime() const
{
    using Clock = std::chrono::steady_clock;
    return Clock::time_point(Clock::duration(m_firstSample.load()));
}

std::vector<std::chrono::steady_clock::time_point> TextToSpeech::lastWordAudioTimes() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_wordAudioTimes;
}

void TextToSpeech::post(void (TextToSpeech::*signal)())
{
    QMetaObject::invokeMethod(this, [this, signal] { emit(this->*signal)(); }, Qt::QueuedConnection);
}

void TextToSpeech::run()
{
    for (;;) {
        Utterance next;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_queue.empty() || m_cancel) {
                m_workerActive = false;
                return;
            }
            next = m_queue.front();
            m_queue.pop_front();
        }
        speakOne(next);
    }
}

void TextToSpeech::speakOne(const Utterance& utterance)
{
    std::unique_ptr<Output> output;
    const auto failure = attempt([&] {
        const int rate = m_synthesizer->sampleRate();
        if (utterance.waveFile.isEmpty()) {
            m_firstSample = 0;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_wordAudioTimes.clear();
            }
            output = std::make_unique<DeviceOutput>(*this, rate);
        } else {
            output = std::make_unique<WaveOutput>(*this, utterance.waveFile, rate);
        }
        m_synthesizer->synthesize(utterance.text, utterance.voice, utterance.speed, utterance.pitch, *output, m_cancel);
        output->finish();
    });
    if (failure) {
        WriteErrorLog(kSpeakLocation, *failure);
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lastFailure = failure;
    }
    // The events close whatever happened, so that a window waiting for them never waits forever.
    if (output && output->started())
        post(&TextToSpeech::AudioStop);
    post(&TextToSpeech::TextDataDone);
}
