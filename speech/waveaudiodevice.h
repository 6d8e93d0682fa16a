#pragma once

#include "failure.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// The wave-audio device of the sound recorder: one wave file held in memory, played, recorded into
// and saved with commands. Times are milliseconds. Playing and recording run on a thread of their
// own over the sound device; the window hears of them only through queued signals (status updates
// at the update interval, and a completion notice), so it never waits on the device.
class WaveAudioDevice : public QObject
{
    Q_OBJECT

public:
    // The device's modes, with the numbers the multimedia control gave them.
    enum Mode { NotOpen = 524, Stopped = 525, Playing = 526, Recording = 527, Seeking = 528, Paused = 529,
                Ready = 530 };

    explicit WaveAudioDevice(QObject* parent = nullptr);
    ~WaveAudioDevice() override;

    // What the next command works with.
    void setFileName(const QString& fileName) { m_fileName = fileName; }
    QString fileName() const { return m_fileName; }
    void setFrom(qint64 ms) { m_from = ms; }
    qint64 from() const { return m_from; }
    void setTo(qint64 ms) { m_to = ms; }
    qint64 to() const { return m_to; }
    // A command that waits returns when it has finished; one that does not, at once.
    void setWait(bool wait) { m_wait = wait; }
    bool wait() const { return m_wait; }
    // Whether a played or recorded stretch that ends sends the completion notice.
    void setNotify(bool notify) { m_notify = notify; }
    bool notify() const { return m_notify; }
    // Milliseconds between status updates; 0 sends none.
    void setUpdateInterval(int ms);
    int updateInterval() const { return m_updateInterval; }
    // Recording always inserts at the start point (the only record mode the recorder uses).
    void setDeviceType(const QString& type) { m_deviceType = type; }
    QString deviceType() const { return m_deviceType; }
    void setShareable(bool shareable) { m_shareable = shareable; }

    // The commands. A failure (a file that is no sound, a format the device cannot hold, a folder
    // that cannot be written, no sound device) is raised and leaves the file and the device as
    // they were.
    void Open();  // stops what runs and reads the file; mode Stopped
    void Close(); // stops what runs at once and drops what is held; mode NotOpen
    void Play();  // from the start point to the end point (the length when beyond it)
    void Record(); // inserts new sound at the start point until the end point or Stop
    void Stop();
    // Writes what is held to the file name: wave data, or MPEG layer III for a ".mp3" name. The
    // file is written under a temporary name and renamed, so a failure leaves no half file.
    void Save();

    bool isOpen() const { return mode() != NotOpen; }
    // False when the sound system cannot start (no sound device at all).
    bool usable() const;
    // The same as a failure (68, saying why) for the commands that need the sound device.
    void requireUsable() const;
    Mode mode() const { return Mode(m_mode.load()); }
    qint64 position() const;
    qint64 length() const;
    int sampleRate() const { return m_sampleRate; }
    int channels() const { return m_channels; }

    // The failure of the last play or record run (the device stopped giving or taking sound).
    std::optional<Failure> lastRunFailure() const;
    // The same, once: it is forgotten when taken, so that it is told once.
    std::optional<Failure> takeRunFailure();

signals:
    // At the update interval while the device plays or records, once when a run ends, and once when
    // a file has been opened or the device closed.
    void StatusUpdate();
    // A played or recorded stretch reached its end, when the notice was asked for.
    void Done();

private:
    void startRun(bool recording);
    void run(bool recording, qint64 fromFrame, qint64 toFrame, int id);
    void joinRun();
    void requireOpen() const;
    qint64 framesOf(qint64 ms) const;
    qint64 msOf(qint64 frames) const;

    QString m_fileName;
    QString m_deviceType = QStringLiteral("WaveAudio");
    qint64 m_from = 0;
    qint64 m_to = 0;
    bool m_wait = true;
    bool m_notify = false;
    bool m_shareable = false;
    int m_updateInterval = 0;
    QTimer m_updates;

    int m_sampleRate = 22050;
    int m_channels = 1;
    int m_format = 0; // the file's libsndfile format, kept when it is saved as wave data again

    mutable std::mutex m_mutex;
    std::vector<qint16> m_samples; // interleaved
    std::atomic<int> m_mode{NotOpen};
    std::atomic<qint64> m_positionFrame{0};
    std::atomic_bool m_cancel{false};
    std::optional<Failure> m_runFailure;
    std::thread m_thread;
    bool m_notifyRun = false;
    int m_runId = 0; // the run whose end a queued notice may take
};
