#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <thread>

// A sound device's stand-in that plays at the sound's own rate. ALSA's null device takes a second
// of sound in about a millisecond, so against it nothing that happens while sound plays can be
// seen. Here ALSA's file plugin over the null device writes into a named pipe, and a thread empties
// the pipe bytesPerSecond at a time, in 5 ms steps, the way a sound card plays; the pipe is opened
// again for the next stream.
class PacedPipeSink
{
public:
    explicit PacedPipeSink(const QString& path);
    ~PacedPipeSink();
    PacedPipeSink(const PacedPipeSink&) = delete;
    PacedPipeSink& operator=(const PacedPipeSink&) = delete;

    void setBytesPerSecond(int rate) { m_bytesPerSecond = rate; }
    // The ALSA configuration whose default device plays into this pipe.
    QByteArray alsaConfig() const;

private:
    void run();
    void playFrom(int fd);

    QByteArray m_path;
    std::atomic_bool m_stop{false};
    std::atomic_int m_bytesPerSecond{22050 * 2 * 2};
    std::thread m_thread;
};
