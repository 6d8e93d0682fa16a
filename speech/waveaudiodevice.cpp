#include "waveaudiodevice.h"

#include "soundstream.h"
#include "soundsystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <sndfile.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// The numbers the runtime gave these failures.
constexpr long kInvalidFileFormat = 321;
constexpr long kFileAccessError = 75;
constexpr long kDeviceNotOpen = 91;

constexpr qsizetype kChunkFrames = 1024;

Failure badSound(const QString& file, const QString& why)
{
    return Failure(kInvalidFileFormat,
                   QStringLiteral("The file '%1' is not a wave sound the recorder can open: %2.").arg(file, why));
}

} // namespace

WaveAudioDevice::WaveAudioDevice(QObject* parent) : QObject(parent)
{
    connect(&m_updates, &QTimer::timeout, this, &WaveAudioDevice::StatusUpdate);
}

WaveAudioDevice::~WaveAudioDevice()
{
    m_cancel = true;
    if (m_thread.joinable())
        m_thread.join();
}

void WaveAudioDevice::setUpdateInterval(int ms)
{
    m_updateInterval = std::max(0, ms);
    if (m_updateInterval == 0)
        m_updates.stop();
    else
        m_updates.setInterval(m_updateInterval);
}

bool WaveAudioDevice::usable() const
{
    try {
        return SoundSystem::acquire() != nullptr;
    } catch (const Failure&) {
        return false;
    }
}

void WaveAudioDevice::requireUsable() const
{
    SoundSystem::acquire();
}

qint64 WaveAudioDevice::framesOf(qint64 ms) const
{
    return ms * m_sampleRate / 1000;
}

qint64 WaveAudioDevice::msOf(qint64 frames) const
{
    return m_sampleRate > 0 ? frames * 1000 / m_sampleRate : 0;
}

qint64 WaveAudioDevice::position() const
{
    return msOf(m_positionFrame.load());
}

qint64 WaveAudioDevice::length() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return msOf(qint64(m_samples.size()) / std::max(1, m_channels));
}

std::optional<Failure> WaveAudioDevice::lastRunFailure() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_runFailure;
}

std::optional<Failure> WaveAudioDevice::takeRunFailure()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    std::optional<Failure> failure;
    failure.swap(m_runFailure);
    return failure;
}

void WaveAudioDevice::requireOpen() const
{
    if (!isOpen())
        throw Failure(kDeviceNotOpen, QStringLiteral("The sound device is not open."));
}

void WaveAudioDevice::Open()
{
    Stop();
    const QString file = m_fileName;
    if (!QFileInfo(file).isFile())
        throw Failure(53, QStringLiteral("File not found: '%1'.").arg(file));
    SF_INFO info{};
    SNDFILE* sound = sf_open(QFile::encodeName(file).constData(), SFM_READ, &info);
    if (!sound)
        throw badSound(file, QString::fromUtf8(sf_strerror(nullptr)));
    std::vector<qint16> samples;
    try {
        if (info.channels < 1 || info.channels > 2)
            throw badSound(file, QStringLiteral("%1 channels (one or two are possible)").arg(info.channels));
        if (info.samplerate < 8000 || info.samplerate > 192000)
            throw badSound(file, QStringLiteral("a rate of %1 samples a second").arg(info.samplerate));
        // A file shorter than its header says was cut off: the library reads what is there and
        // notes in its log that the sound data "should be" shorter. It is not taken for whole.
        char log[4096] = {};
        sf_command(sound, SFC_GET_LOG_INFO, log, sizeof log);
        for (const QByteArray& line : QByteArray(log).split('\n')) {
            if (line.startsWith("data") && line.contains("should be"))
                throw badSound(file, QStringLiteral("it is truncated"));
        }
        samples.resize(std::size_t(info.frames) * std::size_t(info.channels));
        const sf_count_t read = sf_readf_short(sound, samples.data(), info.frames);
        if (read != info.frames || sf_error(sound) != SF_ERR_NO_ERROR)
            throw badSound(file, QStringLiteral("it is truncated"));
    } catch (...) {
        sf_close(sound);
        throw;
    }
    sf_close(sound);
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_samples = std::move(samples);
        m_runFailure.reset();
    }
    m_sampleRate = info.samplerate;
    m_channels = info.channels;
    m_format = info.format;
    m_positionFrame = 0;
    m_mode = Stopped;
    // The owner learns the file is open and stopped, as it learns every later change of mode.
    emit StatusUpdate();
}

// What plays or records is stopped at once (a recording keeps what it took until then, and goes with
// the rest of the sound); nothing waits for its end.
void WaveAudioDevice::Close()
{
    Stop();
    m_updates.stop();
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_samples.clear();
        m_positionFrame = 0;
        m_mode = NotOpen;
    }
    emit StatusUpdate();
}

void WaveAudioDevice::Play()
{
    startRun(false);
}

void WaveAudioDevice::Record()
{
    startRun(true);
}

// Plays from the start point to the end point (the length when beyond it or before the start), or
// records from the start point for as long as the end point lies after it.
void WaveAudioDevice::startRun(bool recording)
{
    requireOpen();
    Stop();
    const qint64 frames = qint64(m_samples.size()) / m_channels;
    const qint64 from = std::clamp(framesOf(m_from), qint64(0), frames);
    qint64 to = framesOf(m_to);
    if (recording)
        to = std::max(from, to);
    else if (to <= from || to > frames)
        to = frames;
    m_mode = recording ? Recording : Playing;
    m_positionFrame = from;
    m_notifyRun = m_notify;
    if (m_updateInterval > 0)
        m_updates.start(m_updateInterval);
    m_cancel = false;
    const int id = ++m_runId;
    m_thread = std::thread([this, recording, from, to, id] { run(recording, from, to, id); });
    if (m_wait)
        joinRun();
}

void WaveAudioDevice::Stop()
{
    if (!m_thread.joinable())
        return;
    m_cancel = true;
    // A stopped stretch sends no completion notice.
    m_notifyRun = false;
    joinRun();
}

// On the device's own thread: plays or records the stretch, then hands the end to the owner's
// thread. New sound is gathered apart and inserted once, at the end.
void WaveAudioDevice::run(bool recording, qint64 fromFrame, qint64 toFrame, int id)
{
    std::optional<Failure> failure;
    std::vector<qint16> recorded;
    try {
        SoundStream stream;
        stream.open(recording ? SoundStream::Direction::Record : SoundStream::Direction::Play, m_sampleRate,
                    m_channels);
        if (recording) {
            std::vector<qint16> chunk(std::size_t(kChunkFrames * m_channels));
            qint64 gathered = 0;
            while (!m_cancel && gathered < toFrame - fromFrame) {
                const qsizetype wanted = qsizetype(std::min<qint64>(kChunkFrames, toFrame - fromFrame - gathered));
                const qsizetype got = stream.read(chunk.data(), wanted, &m_cancel);
                recorded.insert(recorded.end(), chunk.begin(), chunk.begin() + got * m_channels);
                gathered += got;
                m_positionFrame = fromFrame + gathered;
            }
            stream.close();
        } else {
            const qint16* samples = m_samples.data();
            for (qint64 at = fromFrame; at < toFrame && !m_cancel;) {
                const qint64 count = std::min<qint64>(kChunkFrames, toFrame - at);
                if (!stream.write(samples + at * m_channels, qsizetype(count), &m_cancel))
                    break;
                at += count;
                m_positionFrame = std::min(toFrame, fromFrame + stream.framesTransferred());
            }
            if (!m_cancel)
                stream.finish(&m_cancel);
            m_positionFrame = std::min(toFrame, fromFrame + stream.framesTransferred());
            if (!m_cancel)
                m_positionFrame = toFrame;
        }
    } catch (const Failure& f) {
        failure = f;
    }
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (!recorded.empty()) {
            const auto at = m_samples.begin() + std::ptrdiff_t(fromFrame * m_channels);
            m_samples.insert(at, recorded.begin(), recorded.end());
        }
        m_runFailure = failure;
    }
    // Only the run that is still the device's own is ended by its notice: a stop or a waiting
    // command may have taken its end already, and a new run may have begun since.
    QMetaObject::invokeMethod(
        this, [this, id] {
            if (id == m_runId)
                joinRun();
        },
        Qt::QueuedConnection);
}

// Takes the end of a run on the owner's thread: the thread joined, the mode back to stopped, one
// last status update, and the completion notice when it was asked for and the stretch ran out.
void WaveAudioDevice::joinRun()
{
    if (!m_thread.joinable())
        return;
    m_thread.join();
    m_updates.stop();
    m_mode = Stopped;
    const bool notifyNow = m_notifyRun && !m_cancel;
    m_notifyRun = false;
    emit StatusUpdate();
    if (notifyNow)
        emit Done();
}

void WaveAudioDevice::Save()
{
    requireOpen();
    Stop();
    const QString target = m_fileName;
    if (target.isEmpty())
        throw Failure(kFileAccessError, QStringLiteral("The sound has no file name to be saved under."));
    const QFileInfo where(target);
    const bool mp3 = where.suffix().compare(QLatin1String("mp3"), Qt::CaseInsensitive) == 0;
    SF_INFO info{};
    info.samplerate = m_sampleRate;
    info.channels = m_channels;
    info.format = mp3 ? (SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III) : (SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    auto cannotWrite = [&](const QString& why) {
        return Failure(kFileAccessError, QStringLiteral("The sound file '%1' cannot be written: %2.").arg(target, why));
    };
    // Written beside the target under a name of its own, then renamed over it.
    QTemporaryFile temporary(where.absolutePath() + QStringLiteral("/.") + where.fileName() +
                             QStringLiteral(".XXXXXX"));
    if (!temporary.open())
        throw cannotWrite(temporary.errorString());
    const QString temporaryPath = temporary.fileName();
    temporary.close();
    SNDFILE* sound = sf_open(QFile::encodeName(temporaryPath).constData(), SFM_WRITE, &info);
    if (!sound)
        throw cannotWrite(QString::fromUtf8(sf_strerror(nullptr)));
    sf_count_t written = 0;
    qint64 frames = 0;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        frames = qint64(m_samples.size()) / m_channels;
        written = sf_writef_short(sound, m_samples.data(), frames);
    }
    const int closed = sf_close(sound);
    if (written != frames || closed != 0)
        throw cannotWrite(QStringLiteral("the disk took only part of it"));
    // The file keeps the permissions of the one it replaces; a new one gets the usual ones.
    QFile::setPermissions(temporaryPath, QFileInfo::exists(target)
                                             ? QFile::permissions(target)
                                             : QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ReadGroup | QFileDevice::ReadOther);
    temporary.setAutoRemove(false);
    if (std::rename(QFile::encodeName(temporaryPath).constData(), QFile::encodeName(target).constData()) != 0) {
        QFile::remove(temporaryPath);
        throw cannotWrite(QString::fromLocal8Bit(std::strerror(errno)));
    }
}
