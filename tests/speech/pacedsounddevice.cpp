/*
 * Empties a named pipe at a sound card's pace on a thread of its own. run() opens the pipe for
 * each stream and hands it to playFrom(), which returns when the writer closes or m_stop is set.
 * The two threads share only atomics and the path, and the destructor sets m_stop before it joins,
 * or the join would not end.
 */
#include "pacedsounddevice.h"

#include <QFile>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;
}

PacedPipeSink::PacedPipeSink(const QString& path) : m_path(QFile::encodeName(path))
{
    ::mkfifo(m_path.constData(), 0600);
    // The pipe has to exist before the thread starts, since a failed open ends run() for good.
    m_thread = std::thread([this] { run(); });
}

PacedPipeSink::~PacedPipeSink()
{
    m_stop = true;
    m_thread.join();
    ::unlink(m_path.constData());
}

QByteArray PacedPipeSink::alsaConfig() const
{
    return "pcm.!default { type file slave { pcm \"null\" } file \"" + m_path +
           "\" format \"raw\" }\nctl.!default { type null }\n";
}

void PacedPipeSink::run()
{
    while (!m_stop) {
        const int fd = ::open(m_path.constData(), O_RDONLY | O_NONBLOCK);
        if (fd < 0)
            return;
        // One page: the pipe adds as little as it can to the device's own latency.
        ::fcntl(fd, F_SETPIPE_SZ, 4096);
        playFrom(fd);
        ::close(fd);
    }
}

void PacedPipeSink::playFrom(int fd)
{
    std::vector<char> step(4096);
    Clock::time_point start;
    qint64 played = 0;
    bool connected = false;
    while (!m_stop) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0)
            continue;
        if (!(p.revents & POLLIN))
            return; // the writer has gone
        const int rate = m_bytesPerSecond.load();
        const auto now = Clock::now();
        if (!connected) {
            connected = true;
            start = now;
        }
        // At 88200 bytes a second, 440 bytes played put the next read about 5 ms after start.
        auto due = start + std::chrono::nanoseconds(played * 1000000000LL / rate);
        if (now > due + std::chrono::milliseconds(20)) {
            // Nothing came for a while: the device played silence meanwhile.
            start += now - due;
            due = now;
        }
        std::this_thread::sleep_until(due);
        // 88200 / 200 is 441, cut to 440 to stay a multiple of 4; a rate below 800 would ask for 0
        // bytes, which looks like the end of the stream.
        const qsizetype bytes = std::min<qsizetype>(qsizetype(step.size()), (rate / 200) & ~3);
        const ssize_t n = ::read(fd, step.data(), size_t(bytes));
        if (n == 0)
            return;
        if (n > 0)
            played += n;
    }
}
