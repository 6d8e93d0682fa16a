/*
 * Takes the speech engine through choosing a voice, speaking, being stopped and failing, with a
 * wave file or an ALSA device as the output. Each test has its own TestEnvironment and creates its
 * engine inside it. EngineEvents is attached before Speak, and waitDone then waits for the end of
 * the text, after which the recorded events can be compared. Sound is checked from what was
 * written: wave files are read back through libsndfile, and volumes are measured in the raw
 * samples that ALSA captures.
 */
#include "speechtestsupport.h"

#include "paths.h"
#include "settings.h"
#include "soundstream.h"
#include "speechlanguages.h"
#include "texttospeech.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <sndfile.h>

#include <csignal>
#include <memory>

#include <sys/resource.h>

namespace {

const QString kGerman = QStringLiteral("Die Bäume im Süden blühen früher, sagte der Gärtner aus Köln.");


// Gives a text long enough to be interrupted: the tests that use it stop the engine or release it
// long before its end.
QString longText(int words)
{
    QStringList list;
    for (int i = 0; i < words; ++i)
        list << QStringLiteral("Wort");
    return list.join(QLatin1Char(' '));
}

struct WaveInfo
{
    // Remains false when the file can't be opened or isn't a WAV file, so a test checks it before
    // it divides by sampleRate.
    bool valid = false;
    int sampleRate = 0;
    int channels = 0;
    qint64 frames = 0;
};

WaveInfo readWave(const QString& path)
{
    // libsndfile wants the format field to be zero before it opens a file for reading, hence the
    // empty braces.
    SF_INFO info{};
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    WaveInfo result;
    if (!file)
        return result;
    // The format field holds the container and the sample encoding together; the mask leaves the
    // container, so a WAV file passes with any encoding.
    result.valid = (info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_WAV;
    result.sampleRate = info.samplerate;
    result.channels = info.channels;
    result.frames = info.frames;
    sf_close(file);
    return result;
}

} // namespace

class TestTextToSpeech : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_env = std::make_unique<TestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    void germanAndBosnianVoicesAreModes()
    {
        auto engine = TextToSpeech::create();
        QVERIFY(engine);
        // Modes are looked up by Windows language identifier, 1031 for German and 5146 for
        // Bosnian. The number found depends on the voices installed, so the test asks that it be
        // above 0 and doesn't name it.
        const int german = modeForLanguage(*engine, 1031);
        const int bosnian = modeForLanguage(*engine, 5146);
        QVERIFY(german > 0);
        QVERIFY(bosnian > 0);
        QCOMPARE(engine->ModeName(german), QStringLiteral("German"));
        QCOMPARE(engine->ModeName(bosnian), QStringLiteral("Bosnian"));
        QCOMPARE(engine->LanguageID(german), 1031);
        engine->SelectMode(bosnian);
        QCOMPARE(engine->CurrentMode(), bosnian);
        QVERIFY(!engine->ModeName(1).trimmed().isEmpty());
    }

    void germanSentenceToWaveFile()
    {
        auto engine = createEngineForLanguage(1031);
        QVERIFY(engine);
        EngineEvents events(*engine);
        const QString path = m_env->writeProgramFile(QStringLiteral("AudioText/satz.wav"));
        // With the path cleared, the wave read further down can only come from this Speak.
        QFile::remove(path);
        engine->setOutputWaveFile(path);
        engine->Speak(kGerman);
        QVERIFY(engine->OutputWaveFile().isEmpty()); // only the next Speak writes a file
        QVERIFY(events.waitDone());

        const WaveInfo wave = readWave(path);
        QVERIFY(wave.valid);
        QCOMPARE(wave.channels, 1);
        QCOMPARE(wave.sampleRate, 22050);
        // One channel means one sample per frame, so 66150 frames at 22050 Hz would be 3 seconds.
        // The limits are wide because the length depends on the voice.
        const double seconds = double(wave.frames) / wave.sampleRate;
        QVERIFY2(seconds > 2.0 && seconds < 10.0, qPrintable(QString::number(seconds)));
        // The .part file must be gone by the time the end of the text is reported; what remains is
        // the wave under its final name.
        QVERIFY(!QFileInfo::exists(path + QStringLiteral(".part")));

        // One word event per word, in order, each naming that word of the text (umlauts intact).
        const QStringList words = kGerman.split(QRegularExpression(QStringLiteral("[ ,.]+")), Qt::SkipEmptyParts);
        const auto spoken = events.words();
        // The sizes are compared first, as a failed QCOMPARE leaves the test and the loop below
        // indexes spoken by the position in words.
        QCOMPARE(spoken.size(), words.size());
        for (int i = 0; i < words.size(); ++i)
            QCOMPARE(kGerman.mid(spoken[i].first, spoken[i].second), words[i]);
        QCOMPARE(events.events.first(), QStringLiteral("AudioStart"));
        QCOMPARE(events.events.mid(events.events.size() - 2),
                 QStringList({QStringLiteral("AudioStop"), QStringLiteral("TextDataDone")}));
    }

    void stopInTheMiddleOfAWaveFile()
    {
        auto engine = createEngineForLanguage(1031);
        QVERIFY(engine);
        EngineEvents events(*engine);
        const QString path = m_env->writeProgramFile(QStringLiteral("lang.wav"));
        const int words = 3000;
        engine->setOutputWaveFile(path);
        engine->Speak(longText(words));
        // qWait runs the event loop for 30 ms, enough for the work to begin but far too short for
        // 3000 words.
        QTest::qWait(30);
        engine->StopSpeaking();
        // The engine must count as silent as soon as StopSpeaking returns, while the closing
        // events may still be on their way; waitDone collects them.
        QVERIFY(!engine->isSpeaking());
        QVERIFY(events.waitDone());
        QVERIFY(events.words().size() < words);
        QCOMPARE(events.events.last(), QStringLiteral("TextDataDone"));
        QVERIFY(events.events.contains(QStringLiteral("AudioStop")));
        const WaveInfo wave = readWave(path);
        // A stopped text still leaves a readable WAV file, just a shorter one. The limit below is
        // 3000 * 0.3 = 900 seconds.
        QVERIFY(wave.valid);
        QVERIFY(double(wave.frames) / wave.sampleRate < words * 0.3);
    }

    void waveFileThatCannotBeWrittenFails()
    {
        // The probe may write no file beyond 16 KiB (a third of a second of speech), and a write
        // past that fails instead of ending it: the wave file fails in the middle of the synthesis.
        const QString path = m_env->writeProgramFile(QStringLiteral("AudioText/voll.wav"));
        QFile::remove(path);
        QProcess probe;
        probe.setEnvironment(m_env->processEnvironment());
        // This runs in the child between fork and exec, so the test process keeps its own limits.
        // The file size limit and the ignored signal both outlast the exec. Without SIG_IGN the
        // default action of SIGXFSZ would end the probe at the first write beyond the limit.
        probe.setChildProcessModifier([] {
            const rlimit limit{16384, 16384};
            setrlimit(RLIMIT_FSIZE, &limit);
            std::signal(SIGXFSZ, SIG_IGN);
        });
        probe.start(joinPath(qEnvironmentVariable("MORVALA_BIN_DIR"), QStringLiteral("speech_wave_probe")),
                    {m_env->programFolder(), path});
        QVERIFY(probe.waitForFinished(60000));
        const QString output = QString::fromUtf8(probe.readAllStandardOutput());
        // A crash is ruled out first, with the probe's error output as the message, since the exit
        // code below counts only after a normal end.
        QVERIFY2(probe.exitStatus() == QProcess::NormalExit, qPrintable(QString::fromUtf8(probe.readAllStandardError())));
        QCOMPARE(probe.exitCode(), 0);
        const QStringList lines = output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // One line for each of the probe's two texts; the count is checked before the lines are
        // read by index.
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0], QStringLiteral("75 AudioStart AudioStop TextDataDone"));
        // Neither the wave nor its .part file may be left after the failure. What remains of it is
        // the entry in the error log.
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(!QFileInfo::exists(path + QStringLiteral(".part")));
        QVERIFY(m_env->errorLogLines().join(QLatin1Char('\n')).contains(QStringLiteral("TextToSpeech Speak")));
        // The same engine speaks its next text, both words of it.
        QCOMPARE(lines[1], QStringLiteral("2 AudioStart AudioStop TextDataDone"));
    }

    void playsThroughTheNullDevice()
    {
        auto engine = createEngineForLanguage(1031);
        QVERIFY(engine);
        // The synthesis is mono, as the wave file test shows, yet the stream is opened with two
        // channels so that left and right can have volumes of their own.
        QVERIFY(engine->outputChannels() >= 2);
        EngineEvents events(*engine);
        engine->Speak(kGerman);
        QVERIFY(events.waitDone());
        QVERIFY(!engine->lastSpeakFailure());
        QCOMPARE(events.events.first(), QStringLiteral("AudioStart"));
        // The eleven words of kGerman, the same number of word events as when the text goes to a
        // wave file.
        QCOMPARE(events.words().size(), 11);
        QCOMPARE(events.events.mid(events.events.size() - 2),
                 QStringList({QStringLiteral("AudioStop"), QStringLiteral("TextDataDone")}));
        // A time point that was never set counts 0 from its epoch, so a value above 0 shows that
        // the first sample was noted.
        QVERIFY(engine->lastFirstSampleTime().time_since_epoch().count() > 0);
        // One time per word event, none before the device took the first sample.
        const auto heard = engine->lastWordAudioTimes();
        QCOMPARE(int(heard.size()), 11);
        for (const auto& time : heard)
            QVERIFY(time >= engine->lastFirstSampleTime());
    }

    void textsSpokenWhileSpeakingFollowInOrder()
    {
        auto engine = createEngineForLanguage(1031);
        QVERIFY(engine);
        EngineEvents events(*engine);
        engine->Speak(QStringLiteral("eins zwei"));
        // Called with no wait after the first Speak. The text is queued and neither replaces nor
        // cuts the one before it: two words and one word make three word events, and both texts
        // have their own AudioStart.
        engine->Speak(QStringLiteral("drei"));
        QVERIFY(events.waitDone(2));
        QCOMPARE(events.words().size(), 3);
        QCOMPARE(events.events.count(QStringLiteral("AudioStart")), 2);
    }

    void stopWhileIdleIsHarmlessAndReleaseStopsSpeech()
    {
        auto engine = createEngineForLanguage(1031);
        QVERIFY(engine);
        // Stopping with nothing to stop must do no harm, even twice in a row; the engine is then
        // used as usual.
        engine->StopSpeaking();
        engine->StopSpeaking();
        engine->Speak(longText(2000));
        QElapsedTimer timer;
        // Started after Speak, so that the time measured is that of the release alone. Speaking
        // all 2000 words would take minutes, so staying under two seconds shows that the text was
        // broken off.
        timer.start();
        engine.reset(); // stops first
        QVERIFY(timer.elapsed() < 2000);
    }

    void deviceThatCannotBeOpenedFailsClearly()
    {
        // Written before the engine is created, so that the engine already meets the missing card.
        writeAlsaConfig(*m_env, AlsaConfig::kMissingCard);
        auto engine = createEngineForLanguage(1031);
        QVERIFY(engine);
        EngineEvents events(*engine);
        QElapsedTimer timer;
        timer.start();
        engine->Speak(QStringLiteral("Hallo"));
        // The wait allows 10 seconds but the check below allows 5, so a failure that comes late is
        // told apart from one that never comes. The end of the text is reported even though no
        // sound ever started.
        QVERIFY(events.waitDone(1, 10000));
        QVERIFY(timer.elapsed() < 5000);
        QVERIFY(engine->lastSpeakFailure());
        // The failure doesn't leave Speak as an exception: the engine keeps it for the caller to
        // ask for and writes it to the error log.
        QCOMPARE(engine->lastSpeakFailure()->number(), SoundFailure::DeviceUnavailable);
        QVERIFY(!events.events.contains(QStringLiteral("AudioStart")));
        QVERIFY(m_env->errorLogLines().join('\n').contains(QStringLiteral("TextToSpeech Speak")));

        SoundStream stream;
        // Used directly, the stream does throw, which is the failure the engine has to catch on
        // its own.
        QVERIFY_THROWS_EXCEPTION(Failure, stream.open(SoundStream::Direction::Play, 22050, 1));
    }

    void limits_data()
    {
        QTest::addColumn<bool>("speed");
        QTest::addColumn<int>("value");
        // QTest insists that the data have exactly the column's type, so the zeros below are
        // written 0L.
        QTest::addColumn<long>("failure"); // 0: accepted
        QTest::newRow("speed min") << true << 80 << 0L;
        QTest::newRow("speed max") << true << 450 << 0L;
        // One step outside the range: 80 is accepted and 79 refused, as 0 and -1 are for the
        // pitch.
        QTest::newRow("speed below") << true << 79 << SpeechFailure::SpeedOutOfRange;
        QTest::newRow("speed 9999") << true << 9999 << SpeechFailure::SpeedOutOfRange;
        QTest::newRow("pitch min") << false << 0 << 0L;
        QTest::newRow("pitch max") << false << 100 << 0L;
        QTest::newRow("pitch below") << false << -1 << SpeechFailure::PitchOutOfRange;
        QTest::newRow("pitch above") << false << 101 << SpeechFailure::PitchOutOfRange;
    }

    void limits()
    {
        QFETCH(bool, speed);
        QFETCH(int, value);
        QFETCH(long, failure);
        auto engine = createEngineForLanguage(1031);
        QVERIFY(engine);
        // Kept to show that a refused value changes nothing: after setSpeed(79) the engine still
        // has the speed it had before.
        const int before = speed ? engine->Speed() : engine->Pitch();
        const auto raised = attempt([&] { speed ? engine->setSpeed(value) : engine->setPitch(value); });
        if (failure == 0) {
            QVERIFY(!raised);
            QCOMPARE(speed ? engine->Speed() : engine->Pitch(), value);
        } else {
            QVERIFY(raised);
            QCOMPARE(raised->number(), failure);
            // Both numbers must lie strictly between 0x80040000 and 0x8004FFFF. They are positive
            // here because long has 64 bits on this platform.
            QVERIFY(raised->number() > 0x80040000L && raised->number() < 0x80040000L + 65535);
            QCOMPARE(speed ? engine->Speed() : engine->Pitch(), before);
        }
    }

    void stereoVolumesAreIndependent()
    {
        auto engine = createEngineForLanguage(1031);
        QVERIFY(engine);
        engine->setLeftVolume(100);
        engine->setRightVolume(500);
        QCOMPARE(engine->LeftVolume(), 100);
        QCOMPARE(engine->RightVolume(), 500);
        // 65535 is the highest volume, so 65536 is the first value to be refused.
        QVERIFY_THROWS_EXCEPTION(Failure, engine->setLeftVolume(65536));
        QVERIFY(JeLiZvucnaKarticaStereo());
    }

    // The volumes are real gains: what reaches the device, captured by ALSA's file plugin, is
    // louder on the left at a higher left volume, and silent on the right at right volume 0.
    void volumesAreGainsOnTheOutput()
    {
        // Speaks kGerman at the given volumes and returns the highest sample of the left and the
        // right channel. A run that fails on the way returns {-1, -1}, which the comparisons after
        // the lambda reject.
        auto peaks = [&](int left, int right) {
            // The volumes are part of the file name, so the two captures don't end up in one file.
            const QString raw = joinPath(m_env->root(), QStringLiteral("out-%1-%2.raw").arg(left).arg(right));
            writeAlsaConfig(*m_env, QByteArray("pcm.!default { type file slave.pcm \"null\" file \"") +
                                        QFile::encodeName(raw) +
                                        "\" format \"raw\" }\nctl.!default { type null }\n");
            auto engine = createEngineForLanguage(1031);
            std::pair<int, int> peak{-1, -1};
            // A stereo device: the stream takes two channels of it.
            if (!engine || engine->outputChannels() < 2)
                return peak;
            engine->setLeftVolume(left);
            engine->setRightVolume(right);
            EngineEvents events(*engine);
            engine->Speak(kGerman);
            if (!events.waitDone())
                return peak;
            // Releasing the engine closes the device, and with it the capture, before the file is
            // read.
            engine.reset();
            QFile file(raw);
            if (!file.open(QIODevice::ReadOnly))
                return peak;
            const QByteArray bytes = file.readAll();
            // The capture has no header: it is 16-bit samples, left and right in turn.
            const auto* samples = reinterpret_cast<const qint16*>(bytes.constData());
            peak = {0, 0};
            // bytes.size() / 2 is the number of samples, and the condition leaves out a last one
            // without a partner: 10 bytes are 5 samples, read as the pairs at 0 and 2.
            for (qsizetype i = 0; i + 1 < bytes.size() / 2; i += 2) {
                peak.first = std::max(peak.first, std::abs(int(samples[i])));
                peak.second = std::max(peak.second, std::abs(int(samples[i + 1])));
            }
            return peak;
        };
        const auto loud = peaks(65535, 0);
        // 16384 is a quarter of the full volume and 32768 is half of it.
        const auto quiet = peaks(16384, 32768);
        QVERIFY2(loud.first > 3000, qPrintable(QString::number(loud.first)));
        QCOMPARE(loud.second, 0);
        // In one text the right channel at twice the left's volume has twice its peak (within
        // rounding); between two texts the synthesis itself varies a little, so a quarter of the
        // volume gives about a quarter of the peak.
        QVERIFY2(std::abs(quiet.second - 2 * quiet.first) <= 4,
                 qPrintable(QStringLiteral("%1 %2").arg(quiet.first).arg(quiet.second)));
        // With peaks of 3000 and 12000 the difference is 0, and up to 1200 would be allowed. A
        // failed quiet run is caught here too: -1 * 4 is further from the loud peak than a tenth
        // of it.
        QVERIFY2(std::abs(quiet.first * 4 - loud.first) < loud.first / 10,
                 qPrintable(QStringLiteral("%1 %2").arg(quiet.first).arg(loud.first)));
    }

    void monoOutputHasOneVolume()
    {
        writeAlsaConfig(*m_env, AlsaConfig::kMono);
        auto engine = createEngineForLanguage(1031);
        QVERIFY(engine);
        QCOMPARE(engine->outputChannels(), 1);
        // Right is set first and left last, so the 100 read from both sides can't come from the
        // right volume's own setter.
        engine->setRightVolume(500);
        engine->setLeftVolume(100);
        QCOMPARE(engine->RightVolume(), 100);
        QCOMPARE(engine->LeftVolume(), 100);
        QVERIFY(!JeLiZvucnaKarticaStereo());
        // The stereo test leaves the volumes of its own engine only.
        QCOMPARE(engine->LeftVolume(), 100);
    }

private:
    std::unique_ptr<TestEnvironment> m_env;
};

QTEST_GUILESS_MAIN(TestTextToSpeech)
#include "tst_texttospeech.moc"
