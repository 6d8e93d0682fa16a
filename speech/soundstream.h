#pragma once

#include "soundsystem.h"

#include <QtGlobal>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

// One stream on the default sound device, for playing or for recording 16-bit samples. The device
// takes and gives samples on its own thread through a small buffer; the caller's thread writes and
// reads with plain blocking calls. A device that stops taking or giving samples for a while is a
// failure (57), never a hang, and one that cannot be opened is failure 68.
class SoundStream
{
public:
    enum class Direction { Play, Record };
    using Clock = std::chrono::steady_clock;

    SoundStream();
    ~SoundStream(); // an open stream is aborted

    SoundStream(const SoundStream&) = delete;
    SoundStream& operator=(const SoundStream&) = delete;

    // Opens and starts the stream. channels is 1 or 2, samples are interleaved.
    void open(Direction direction, int sampleRate, int channels);
    bool isOpen() const { return m_stream != nullptr; }
    int channels() const { return m_channels; }
    int sampleRate() const { return m_sampleRate; }

    // Playing: queues the frames, waiting while the buffer is full. Gives false when cancel became
    // true while waiting (the remaining frames are dropped).
    bool write(const qint16* frames, qsizetype frameCount, const std::atomic_bool* cancel = nullptr);
    // Playing: waits until the device has taken every queued frame, then stops the stream.
    void finish(const std::atomic_bool* cancel = nullptr);

    // Recording: waits for at least one frame and gives up to maxFrames; 0 once cancel is true.
    qsizetype read(qint16* frames, qsizetype maxFrames, const std::atomic_bool* cancel = nullptr);

    // Stops at once, dropping what is queued; harmless when closed.
    void close();

    // Frames the device has taken (playing) or given (recording) since open.
    qint64 framesTransferred() const { return m_transferred.load(); }
    // When the device first took or gave a frame; the epoch until then.
    Clock::time_point firstFrameTime() const;

    // Playing: notes when the device takes frame `frame` (counted from open, as written) and so when
    // it is heard. Frames are marked in increasing order.
    void markFrame(qint64 frame);
    // When each marked frame taken so far was heard: the time the device took it plus the output
    // latency the device reports. In the order marked; kept until the stream is opened again.
    std::vector<Clock::time_point> markedFrameTimes() const;
    // The same for one mark, without copying them all; nothing while the device has not taken it.
    std::optional<Clock::time_point> markedFrameTime(std::size_t index) const;

    // How long the device may stay silent before the stream fails.
    static constexpr std::chrono::milliseconds kStallTimeout{3000};

private:
    static int deviceCallback(const void* input, void* output, unsigned long frameCount, const void* timeInfo,
                              unsigned long statusFlags, void* self);
    int transfer(const qint16* input, qint16* output, unsigned long frameCount);
    void waitOrFail(std::unique_lock<std::mutex>& lock, const std::atomic_bool* cancel);

    std::shared_ptr<SoundSystem> m_system;
    void* m_stream = nullptr;
    Direction m_direction = Direction::Play;
    int m_sampleRate = 0;
    int m_channels = 0;

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<qint16> m_ring; // interleaved samples
    qsizetype m_head = 0;       // next sample to take
    qsizetype m_count = 0;      // samples held
    std::atomic<qint64> m_transferred{0};
    std::atomic<qint64> m_firstFrameNs{0};
    Clock::duration m_outputLatency{0};
    std::vector<qint64> m_marks;                 // guarded by m_mutex, like the times below
    std::vector<Clock::time_point> m_markTimes; // reserved as marks come, so the device never allocates
};
