/*
 * Moves 16-bit samples between the caller's thread and PortAudio's callback through a ring buffer
 * under one mutex. open() sets up the ring and starts the stream. When playing, write() fills the
 * ring and the callback empties it; when recording, the callback fills it and read() empties it.
 * The callback reports progress through a frame counter and a condition variable, which the
 * blocking calls wait on. Playing ends with finish() to hear the rest or with close() to drop it.
 */
#include "soundstream.h"

#include "failure.h"

#include <QString>

#include <portaudio.h>

#include <algorithm>
#include <cstring>

namespace {

// Sizes the ring: 44100 Hz in stereo gives 11025 frames, so 22050 samples. A larger value
// tolerates a slower caller but queues more sound ahead.
constexpr double kBufferSeconds = 0.25;
// Bounds how late a waiting call notices cancel, which does not signal m_changed.
constexpr auto kPoll = std::chrono::milliseconds(20);

Failure unavailable(const QString& why)
{
    return Failure(SoundFailure::DeviceUnavailable, QStringLiteral("Device unavailable: %1").arg(why));
}

} // namespace

SoundStream::SoundStream() = default;

SoundStream::~SoundStream()
{
    close();
}

void SoundStream::open(Direction direction, int sampleRate, int channels)
{
    // The old stream must be gone before the ring and counters are reset, since its callback uses
    // them and the reset takes no lock.
    close();
    m_system = SoundSystem::acquire();
    const bool play = direction == Direction::Play;
    const PaDeviceIndex device = play ? Pa_GetDefaultOutputDevice() : Pa_GetDefaultInputDevice();
    if (device == paNoDevice)
        throw unavailable(play ? QStringLiteral("no sound output device") : QStringLiteral("no sound input device"));
    const PaDeviceInfo* info = Pa_GetDeviceInfo(device);
    PaStreamParameters parameters{};
    parameters.device = device;
    parameters.channelCount = channels;
    parameters.sampleFormat = paInt16;
    parameters.suggestedLatency = info ? (play ? info->defaultLowOutputLatency : info->defaultLowInputLatency) : 0.05;

    m_direction = direction;
    m_sampleRate = sampleRate;
    m_channels = channels;
    m_ring.assign(std::max<qsizetype>(1024, qsizetype(sampleRate * kBufferSeconds)) * channels, 0);
    m_head = 0;
    m_count = 0;
    m_transferred = 0;
    m_firstFrameNs = 0;
    m_outputLatency = Clock::duration(0);
    m_marks.clear();
    m_markTimes.clear();

    PaStream* stream = nullptr;
    PaError error = Pa_OpenStream(&stream, play ? nullptr : &parameters, play ? &parameters : nullptr, sampleRate,
                                  paFramesPerBufferUnspecified, paNoFlag,
                                  reinterpret_cast<PaStreamCallback*>(&SoundStream::deviceCallback), this);
    if (error == paNoError) {
        error = Pa_StartStream(stream);
        if (error != paNoError)
            Pa_CloseStream(stream);
    }
    if (error != paNoError) {
        m_system.reset();
        throw unavailable(QStringLiteral("the sound device cannot be opened (%1)").arg(QString::fromUtf8(Pa_GetErrorText(error))));
    }
    m_stream = stream;
    if (const PaStreamInfo* streamInfo = Pa_GetStreamInfo(stream); streamInfo && play) {
        m_outputLatency = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(streamInfo->outputLatency));
    }
}

int SoundStream::deviceCallback(const void* input, void* output, unsigned long frameCount, const void*,
                                unsigned long, void* self)
{
    return static_cast<SoundStream*>(self)->transfer(static_cast<const qint16*>(input), static_cast<qint16*>(output),
                                                     frameCount);
}

// Runs on the device's thread: moves samples between the device and the ring buffer.
int SoundStream::transfer(const qint16* input, qint16* output, unsigned long frameCount)
{
    const qsizetype wanted = qsizetype(frameCount) * m_channels;
    qsizetype moved = 0;
    const Clock::time_point now = Clock::now();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const qsizetype size = qsizetype(m_ring.size());
        if (output) {
            moved = std::min(wanted, m_count);
            for (qsizetype i = 0; i < moved; ++i)
                output[i] = m_ring[(m_head + i) % size];
            m_head = (m_head + moved) % size;
            m_count -= moved;
            // When the ring runs short the rest is silence: with 512 samples wanted and 200 held,
            // 312 zeros follow. They are not counted in m_transferred, so frame numbers keep
            // matching what was written.
            std::memset(output + moved, 0, size_t(wanted - moved) * sizeof(qint16));
            // A marked frame is heard after the frames before it in this buffer.
            const qint64 taken = m_transferred.load();
            const qint64 end = taken + moved / m_channels;
            // Times pair with marks by index, so the scan resumes at the first mark without a time
            // and stops at the first one beyond this buffer. That needs the marks in increasing
            // order.
            for (size_t next = m_markTimes.size(); next < m_marks.size() && m_marks[next] < end; ++next) {
                // At 44100 Hz with 1000 frames taken before, mark 1441 lies 441 frames in, which
                // adds 10 ms.
                const auto offset = std::chrono::duration<double>(double(m_marks[next] - taken) / m_sampleRate);
                m_markTimes.push_back(now + m_outputLatency + std::chrono::duration_cast<Clock::duration>(offset));
            }
        } else if (input) {
            // Samples that find the ring full are dropped; the device's thread does not wait for a
            // reader.
            moved = std::min(wanted, size - m_count);
            for (qsizetype i = 0; i < moved; ++i)
                m_ring[(m_head + m_count + i) % size] = input[i];
            m_count += moved;
        }
    }
    if (moved > 0) {
        if (m_firstFrameNs.load() == 0)
            m_firstFrameNs = now.time_since_epoch().count();
        m_transferred += moved / m_channels;
        m_changed.notify_all();
    }
    return paContinue;
}

// Waits one poll interval; fails when the device has moved nothing for the stall timeout.
void SoundStream::waitOrFail(std::unique_lock<std::mutex>& lock, const std::atomic_bool* cancel)
{
    // The deadline starts afresh with each call, so it limits one silence of the device, not the
    // whole length of a write or read.
    const auto deadline = Clock::now() + kStallTimeout;
    const qint64 seen = m_transferred.load();
    while (!(cancel && cancel->load())) {
        // The counter catches a transfer whose notification came while this thread was not
        // waiting. Callers test their own condition again, so an early wake-up does no harm.
        if (m_changed.wait_for(lock, kPoll) == std::cv_status::no_timeout || m_transferred.load() != seen)
            return;
        if (Clock::now() >= deadline) {
            throw Failure(SoundFailure::DeviceIOError,
                          QStringLiteral("Device I/O error: the sound device stopped taking or giving samples"));
        }
    }
}

bool SoundStream::write(const qint16* frames, qsizetype frameCount, const std::atomic_bool* cancel)
{
    if (!m_stream || m_direction != Direction::Play)
        throw unavailable(QStringLiteral("the sound output is not open"));
    const qsizetype total = frameCount * m_channels;
    qsizetype done = 0;
    std::unique_lock<std::mutex> lock(m_mutex);
    const qsizetype size = qsizetype(m_ring.size());
    while (done < total) {
        if (cancel && cancel->load())
            return false;
        // The lock is held while copying and given up only inside waitOrFail(), which lets the
        // callback make room.
        const qsizetype room = size - m_count;
        if (room == 0) {
            waitOrFail(lock, cancel);
            continue;
        }
        const qsizetype n = std::min(room, total - done);
        for (qsizetype i = 0; i < n; ++i)
            m_ring[(m_head + m_count + i) % size] = frames[done + i];
        m_count += n;
        done += n;
    }
    return true;
}

void SoundStream::finish(const std::atomic_bool* cancel)
{
    if (!m_stream)
        return;
    {
            // The lock must end with this block: Pa_StopStream waits for the device's thread,
            // whose transfer() takes the same mutex, so holding it there could block both threads.
            std::unique_lock<std::mutex> lock(m_mutex);
        while (m_count > 0 && !(cancel && cancel->load()))
            waitOrFail(lock, cancel);
    }
    // The device still holds its own last period; stopping lets it play out.
    if (!(cancel && cancel->load()))
        Pa_StopStream(static_cast<PaStream*>(m_stream));
    close();
}

qsizetype SoundStream::read(qint16* frames, qsizetype maxFrames, const std::atomic_bool* cancel)
{
    if (!m_stream || m_direction != Direction::Record)
        throw unavailable(QStringLiteral("the sound input is not open"));
    std::unique_lock<std::mutex> lock(m_mutex);
    while (m_count < m_channels) {
        if (cancel && cancel->load())
            return 0;
        waitOrFail(lock, cancel);
    }
    if (cancel && cancel->load())
        return 0;
    const qsizetype size = qsizetype(m_ring.size());
    // Whole frames only: five stereo samples held give two frames and leave one sample. Fewer than
    // maxFrames may come back, as read() does not wait to fill the buffer.
    const qsizetype n = std::min(maxFrames * m_channels, m_count - m_count % m_channels);
    for (qsizetype i = 0; i < n; ++i)
        frames[i] = m_ring[(m_head + i) % size];
    m_head = (m_head + n) % size;
    m_count -= n;
    return n / m_channels;
}

void SoundStream::close()
{
    if (m_stream) {
        auto* stream = static_cast<PaStream*>(m_stream);
        // After an uncancelled finish() the stream has already stopped; the abort is for one still
        // running.
        if (Pa_IsStreamStopped(stream) == 0)
            Pa_AbortStream(stream);
        Pa_CloseStream(stream);
        m_stream = nullptr;
    }
    // Comes after Pa_CloseStream: dropping the last reference terminates PortAudio, which the
    // stream still needs.
    m_system.reset();
}

SoundStream::Clock::time_point SoundStream::firstFrameTime() const
{
    return Clock::time_point(Clock::duration(m_firstFrameNs.load()));
}

void SoundStream::markFrame(qint64 frame)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_marks.push_back(frame);
    // Keeps room for one time per mark, so that push_back on the device's thread finds its memory
    // ready. The first mark reserves at least 64 places.
    if (m_markTimes.capacity() < m_marks.size())
        m_markTimes.reserve(std::max<size_t>(64, m_marks.capacity()));
}

std::vector<SoundStream::Clock::time_point> SoundStream::markedFrameTimes() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_markTimes;
}

std::optional<SoundStream::Clock::time_point> SoundStream::markedFrameTime(std::size_t index) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (index >= m_markTimes.size())
        return std::nullopt;
    return m_markTimes[index];
}
