/*
 * Checks a wave-audio device from outside: opening, refusing, playing, recording into and saving
 * sound, with saved files read back through libsndfile. Each test gets a fresh environment from
 * init, writes its own sine wave with writeTone and hands the path to the device in a fixed order:
 * setFileName, Open, the range where one is needed, then Play, Record or Save. The device counts
 * in milliseconds and the files in frames, so the tests convert with the sample rate. A run ends
 * either inside the call, with setWait(true), or later through the event loop, with the Done
 * signal as notice.
 */
#include "paths.h"
#include "speechtestsupport.h"
#include "waveaudiodevice.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <sndfile.h>

#include <cmath>
#include <vector>

// The recorder's wave-audio device over real wave files and real PortAudio streams on ALSA devices
// of the test's own world (the null device, and a file device that gives back known samples).
class tst_waveaudiodevice : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opensAWaveFile();
    void badFilesAreRefused_data();
    void badFilesAreRefused();
    void playsToTheEndWithStatusUpdates();
    void playsAStretch();
    void recordsInsertedAtTheStartPoint();
    void stoppedRecordingKeepsWhatItGot();
    void savesWaveAndMp3_data();
    void savesWaveAndMp3();
    void unwritableFolderLeavesNothingHalfWritten();
    void noSoundDeviceIsAFailureNotAHang();

private:
    // Lies inside the environment's program folder, so m_env has to exist before a path is built.
    QString folder() const { return joinPath(m_env->programFolder(), "AudioText"); }
    // Makes a 16-bit wave file of a 440 Hz sine, with the same value in each channel of a frame,
    // and returns its path, or a null QString if libsndfile cannot create it. The frame count is
    // rate * ms / 1000, so 500 ms at 22050 gives 11025 frames. A level of 0.5 peaks near 16383,
    // well above the 8000 that savesWaveAndMp3 looks for.
    QString writeTone(const QString& name, int ms, int channels = 1, int rate = 22050, double level = 0.5);
    // Returns the samples interleaved by channel. A file that cannot be opened gives an empty
    // vector and leaves *info as it was, so callers pass a zeroed SF_INFO.
    std::vector<short> readSamples(const QString& path, SF_INFO* info = nullptr);
    std::unique_ptr<TestEnvironment> m_env;
};

void tst_waveaudiodevice::init()
{
    m_env = std::make_unique<TestEnvironment>();
    // sf_open creates a file but no folders, so the folder has to exist before writeTone runs.
    QDir().mkpath(folder());
}

void tst_waveaudiodevice::cleanup()
{
    m_env.reset();
}

QString tst_waveaudiodevice::writeTone(const QString& name, int ms, int channels, int rate, double level)
{
    const QString path = joinPath(folder(), name);
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!file)
        return QString();
    // Widened to 64 bits before multiplying, since rate * ms leaves the 32-bit range for longer
    // tones: 44100 * 60000 is already 2646000000.
    const qint64 frames = qint64(rate) * ms / 1000;
    std::vector<short> samples(std::size_t(frames * channels));
    for (qint64 i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            samples[std::size_t(i * channels + c)] = short(level * 32767 * std::sin(2 * M_PI * 440 * double(i) / rate));
    sf_writef_short(file, samples.data(), frames);
    sf_close(file);
    return path;
}

std::vector<short> tst_waveaudiodevice::readSamples(const QString& path, SF_INFO* infoOut)
{
    // libsndfile expects a zero format field when it opens a file for reading, and fills the
    // structure from the header.
    SF_INFO info{};
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    if (!file)
        return {};
    std::vector<short> samples(std::size_t(info.frames * info.channels));
    sf_readf_short(file, samples.data(), info.frames);
    sf_close(file);
    if (infoOut)
        *infoOut = info;
    return samples;
}

void tst_waveaudiodevice::opensAWaveFile()
{
    WaveAudioDevice device;
    QCOMPARE(device.mode(), WaveAudioDevice::NotOpen);
    QVERIFY(!device.isOpen());
    // Stereo at 44100 differs from writeTone's defaults of mono at 22050, so the values checked
    // below have to come from the file's header.
    device.setFileName(writeTone("tone.wav", 1000, 2, 44100));
    device.Open();
    QCOMPARE(device.mode(), WaveAudioDevice::Stopped);
    QCOMPARE(device.length(), 1000);
    QCOMPARE(device.position(), 0);
    QCOMPARE(device.channels(), 2);
    QCOMPARE(device.sampleRate(), 44100);
    QVERIFY(device.usable());
    device.Close();
    QCOMPARE(device.mode(), WaveAudioDevice::NotOpen);
}

void tst_waveaudiodevice::badFilesAreRefused_data()
{
    QTest::addColumn<QString>("kind");
    // What Failure::number() must give: 321 for a file that is there but is not usable sound, 53
    // for one that is not there.
    QTest::addColumn<long>("number");
    QTest::newRow("not audio") << "text" << 321L;
    QTest::newRow("truncated") << "truncated" << 321L;
    QTest::newRow("three channels") << "channels" << 321L;
    QTest::newRow("missing") << "missing" << 53L;
}

void tst_waveaudiodevice::badFilesAreRefused()
{
    QFETCH(QString, kind);
    QFETCH(long, number);
    QString path = joinPath(folder(), "bad.wav");
    if (kind == "text") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("These are words, not sound.\n");
    } else if (kind == "truncated") {
        path = writeTone("bad.wav", 1000);
        QFile file(path);
        // The header still states a full second of sound while half the bytes are gone: of about
        // 44 KB some 22 KB remain.
        QVERIFY(file.resize(file.size() / 2));
    } else if (kind == "channels") {
        path = writeTone("bad.wav", 100, 3);
    }
    // The bytes as they stand before the attempt; compared at the end to show that a refused Open
    // does not change the file.
    const QByteArray before = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    // The device keeps the sound it held.
    WaveAudioDevice device;
    // The 500 ms tell this sound from the 1000 and 100 ms of the bad files, so the length check
    // shows which one is loaded.
    device.setFileName(writeTone("good.wav", 500));
    device.Open();
    device.setFileName(path);
    const std::optional<Failure> failure = attempt([&] { device.Open(); });
    QVERIFY(failure);
    QCOMPARE(failure->number(), number);
    QVERIFY(!failure->description().isEmpty());
    QCOMPARE(device.mode(), WaveAudioDevice::Stopped);
    QCOMPARE(device.length(), 500);
    QFile file(path);
    QCOMPARE(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray(), before);
}

void tst_waveaudiodevice::playsToTheEndWithStatusUpdates()
{
    WaveAudioDevice device;
    device.setFileName(writeTone("tone.wav", 1000));
    device.Open();
    // Both spies are connected before Play, because signals sent before the connection would not
    // be counted.
    QSignalSpy updates(&device, &WaveAudioDevice::StatusUpdate);
    QSignalSpy done(&device, &WaveAudioDevice::Done);
    device.setFrom(0);
    device.setTo(device.length());
    device.setNotify(true);
    device.setWait(false);
    device.setUpdateInterval(10);
    device.Play();
    // Either state is right here: the null device may have run through the whole second by the
    // time Play returns.
    QVERIFY(device.mode() == WaveAudioDevice::Playing || device.mode() == WaveAudioDevice::Stopped);
    // Runs the event loop for up to ten seconds; with wait off, the end is learned from Done.
    QTRY_COMPARE_WITH_TIMEOUT(done.size(), 1, 10000);
    QCOMPARE(device.mode(), WaveAudioDevice::Stopped);
    QCOMPARE(device.position(), 1000);
    QVERIFY(updates.size() >= 1);
    QVERIFY(!device.lastRunFailure());
}

void tst_waveaudiodevice::playsAStretch()
{
    WaveAudioDevice device;
    device.setFileName(writeTone("tone.wav", 1000));
    device.Open();
    device.setFrom(200);
    device.setTo(600);
    device.setWait(true);
    device.Play();
    QCOMPARE(device.mode(), WaveAudioDevice::Stopped);
    QCOMPARE(device.position(), 600);
    // An end point beyond the sound ends at its length.
    device.setFrom(900);
    device.setTo(5000);
    device.Play();
    QCOMPARE(device.position(), 1000);
}

void tst_waveaudiodevice::recordsInsertedAtTheStartPoint()
{
    // Capture gives back exactly the samples of a raw file: a constant level easy to find.
    const QString raw = joinPath(m_env->root(), "capture.raw");
    {
        QFile file(raw);
        QVERIFY(file.open(QIODevice::WriteOnly));
        const std::vector<short> level(22050 * 4, 1234);
        file.write(reinterpret_cast<const char*>(level.data()), qint64(level.size() * sizeof(short)));
    }
    // Written before Record, so that the default device it opens is this one. Playback goes to
    // /dev/null and capture comes from the raw file, whose four seconds are far more than the 300
    // ms recorded.
    writeAlsaConfig(*m_env, QByteArray("pcm.!default { type file slave.pcm \"null\" file \"/dev/null\" infile \"") +
                                QFile::encodeName(raw) +
                                "\" format \"raw\" }\nctl.!default { type null }\n");
    WaveAudioDevice device;
    const QString path = writeTone("New001.wav", 500);
    device.setFileName(path);
    device.Open();
    // The range gives the length of the new sound, not a part of the old one to replace: 300 ms go
    // in at 200, the tone grows from 500 to 800 ms, and the position ends at 500, just behind the
    // insertion.
    device.setFrom(200);
    device.setTo(200 + 300); // 300 ms of new sound
    device.setWait(true);
    device.Record();
    QCOMPARE(device.mode(), WaveAudioDevice::Stopped);
    QVERIFY(!device.lastRunFailure());
    QCOMPARE(device.length(), 800);
    QCOMPARE(device.position(), 500);
    device.Save();
    SF_INFO info{};
    const std::vector<short> samples = readSamples(path, &info);
    // 800 ms at 22050 are 17640 frames; the file is mono, so frames and samples count alike.
    QCOMPARE(info.frames, sf_count_t(22050 * 800 / 1000));
    // The tone up to 200 ms, then the captured level (the file device starts with a few
    // frames of its own buffering), then the tone again.
    const std::size_t insertAt = 22050 * 200 / 1000;
    // The new stretch starts at sample 4410 and covers 6615 samples. More than 5512 of them must
    // be 1234, which leaves about 50 ms for what the device puts in front.
    QVERIFY(std::count(samples.begin() + insertAt, samples.begin() + insertAt + 22050 * 300 / 1000, short(1234)) >
            22050 * 250 / 1000);
    QVERIFY(std::count(samples.begin(), samples.begin() + insertAt, short(1234)) == 0);
}

void tst_waveaudiodevice::stoppedRecordingKeepsWhatItGot()
{
    WaveAudioDevice device;
    device.setFileName(writeTone("New001.wav", 100));
    device.Open();
    // Starting at the end makes the recording append, so the position counts on from 100.
    device.setFrom(device.length());
    // Far more than is recorded before the stop: the null device gives sound hundreds of times
    // faster than real time, and half an hour of it still takes seconds.
    device.setTo(device.length() + 30 * 60 * 1000);
    device.setWait(false);
    device.setNotify(true);
    QSignalSpy done(&device, &WaveAudioDevice::Done);
    device.Record();
    QCOMPARE(device.mode(), WaveAudioDevice::Recording);
    // Past 300 there are at least 200 ms of new sound behind the first 100, so the stop cuts into
    // a running recording.
    QTRY_VERIFY(device.position() > 300);
    // No event loop runs between Stop and the checks, so with wait on the mode, position and
    // length must be final when Stop returns.
    device.setWait(true);
    device.Stop();
    QCOMPARE(device.mode(), WaveAudioDevice::Stopped);
    const qint64 reached = device.position();
    QVERIFY(reached > 300 && reached < 100 + 30 * 60 * 1000);
    QCOMPARE(device.length(), reached);
    // Gives a queued Done time to arrive before it is counted.
    QTest::qWait(50);
    QCOMPARE(done.size(), 0); // a stopped stretch sends no notice
}

void tst_waveaudiodevice::savesWaveAndMp3_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("majorFormat");
    QTest::newRow("wave") << "copy.wav" << int(SF_FORMAT_WAV);
    // The rows differ in the name alone, so the format has to follow the extension, here in upper
    // case.
    QTest::newRow("mp3") << "copy.MP3" << int(SF_FORMAT_MPEG);
}

void tst_waveaudiodevice::savesWaveAndMp3()
{
    QFETCH(QString, name);
    QFETCH(int, majorFormat);
    WaveAudioDevice device;
    device.setFileName(writeTone("tone.wav", 1000));
    device.Open();
    const QString target = joinPath(folder(), name);
    // A new name after Open keeps the loaded sound and becomes the target of Save.
    device.setFileName(target);
    device.Save();
    SF_INFO info{};
    const std::vector<short> samples = readSamples(target, &info);
    // The mask leaves the container type and drops the sample encoding, which differs between the
    // two formats.
    QCOMPARE(info.format & SF_FORMAT_TYPEMASK, majorFormat);
    QCOMPARE(info.samplerate, 22050);
    // A compressed copy may pad its start and end a little.
    QVERIFY(std::abs(qint64(info.frames) - 22050) < 22050 / 10);
    // The length alone would also fit a silent file, so at least one sample has to come near the
    // tone's peak.
    QVERIFY(std::any_of(samples.begin(), samples.end(), [](short s) { return std::abs(s) > 8000; }));
    // Nothing but the two files.
    QCOMPARE(QDir(folder()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

void tst_waveaudiodevice::unwritableFolderLeavesNothingHalfWritten()
{
    WaveAudioDevice device;
    const QString path = writeTone("tone.wav", 300);
    device.setFileName(path);
    device.Open();
    // A "folder" that is a file cannot be written into, whoever the user is.
    const QString notAFolder = joinPath(folder(), "notes.txt");
    {
        QFile file(notAFolder);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    device.setFileName(joinPath(notAFolder, "copy.wav"));
    const std::optional<Failure> failure = attempt([&] { device.Save(); });
    QVERIFY(failure);
    QCOMPARE(failure->number(), 75L);
    QVERIFY(failure->description().contains("copy.wav"));
    // entryList sorts by name, so the expected names stand in that order.
    QCOMPARE(QDir(folder()).entryList(QDir::Files | QDir::Hidden), (QStringList{"notes.txt", "tone.wav"}));
    // The sound is still there to be saved elsewhere.
    QCOMPARE(device.length(), 300);
}

void tst_waveaudiodevice::noSoundDeviceIsAFailureNotAHang()
{
    writeAlsaConfig(*m_env, AlsaConfig::kMissingCard);
    WaveAudioDevice device;
    device.setFileName(writeTone("tone.wav", 300));
    device.Open();
    device.setWait(true);
    // Unlike Open and Save in the tests above, a failed Play or Record does not throw: it returns
    // and leaves the failure in lastRunFailure, so no attempt() is needed.
    device.Play();
    QCOMPARE(device.mode(), WaveAudioDevice::Stopped);
    QVERIFY(device.lastRunFailure());
    QCOMPARE(device.lastRunFailure()->number(), 68L);
    device.Record();
    QCOMPARE(device.lastRunFailure()->number(), 68L);
    QCOMPARE(device.length(), 300);
}

// No window is needed here, but the application object still gives the event loop that the waiting
// tests rely on.
QTEST_GUILESS_MAIN(tst_waveaudiodevice)
#include "tst_waveaudiodevice.moc"
