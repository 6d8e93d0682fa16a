/*
 * Runs setUpVoice against different stored settings and sound devices, then compares three things:
 * the state of the engine it leaves, the settings it has written back, and the shared
 * voiceValues(). The test class finds the German and Bosnian mode numbers before each test,
 * because the keys for speed and pitch contain them. Settings have to be stored before setUpVoice
 * is called, as that is where they are read.
 */
#include "speechtestsupport.h"

#include "settings.h"
#include "speechlanguages.h"
#include "texttospeech.h"
#include "voicesetup.h"

#include <QPointer>
#include <QTest>

#include <memory>

namespace {

const QString kLocation = QStringLiteral("frmTest SetCurrentModeVoice");

QString stored(const QString& key)
{
    // kAbsent as the default tells a key that was never written from one that holds some value.
    return GetSetting(kSectionMain, key, kAbsent);
}

void store(const QString& key, const QString& value)
{
    SaveSetting(kSectionMain, key, value);
}

// Mode numbers of the voices the tests use.
struct Modes
{
    // 0 stands for a voice that wasn't found, since real modes are above 0.
    int german = 0;
    int bosnian = 0;
};

Modes modes()
{
    // An engine of its own, released on return, so the one under test starts untouched.
    auto engine = TextToSpeech::create();
    return engine ? Modes{modeForLanguage(*engine, 1031), modeForLanguage(*engine, 5146)} : Modes{};
}

} // namespace

class TestVoiceSetup : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_env = std::make_unique<TestEnvironment>();
        // The shared values belong to the whole process and would carry over from the test before,
        // so they are set back along with the environment.
        voiceValues() = SharedVoiceValues();
        m_modes = modes();
        // When this fails, QTest skips the test function, so the tests can rely on both modes.
        QVERIFY(m_modes.german > 0 && m_modes.bosnian > 0);
    }
    void cleanup() { m_env.reset(); }

    void firstSetUpChoosesTheForeignLanguagesVoice()
    {
        // Nothing is stored yet, so the language's name is all there is to choose a voice by. The
        // mode chosen and the defaults for speed, pitch and volume are then written to the
        // settings.
        voiceValues().foreignLanguage = QStringLiteral("German");
        std::unique_ptr<TextToSpeech> engine;
        QVERIFY(setUpVoice(engine, kLocation));
        QVERIFY(engine);
        QCOMPARE(engine->Initialized(), 1);
        QCOMPARE(engine->CurrentMode(), m_modes.german);
        QCOMPARE(stored(QStringLiteral("CurrentModeVoice")), QString::number(m_modes.german));
        // The mode number is part of the key, so every voice keeps its own speed: for mode 7 the
        // key would be SpeedVoiceOfMode7.
        QCOMPARE(stored(QStringLiteral("SpeedVoiceOfMode%1").arg(m_modes.german)), QString::number(TextToSpeech::kDefaultSpeed));
        QCOMPARE(stored(QStringLiteral("PitchVoiceOfMode%1").arg(m_modes.german)), QString::number(TextToSpeech::kDefaultPitch));
        QCOMPARE(stored(QStringLiteral("VolumeLeft")), QStringLiteral("30000"));
        QCOMPARE(stored(QStringLiteral("VolumeRight")), QStringLiteral("30000"));
        QCOMPARE(stored(QStringLiteral("KompatibilnostMuzKartice")), QStringLiteral("Yes"));
        QCOMPARE(engine->LeftVolume(), 30000);
        QCOMPARE(engine->RightVolume(), 30000);
        QCOMPARE(voiceValues().speechAvailable, QStringLiteral("Yes"));
        QCOMPARE(voiceValues().currentMode, m_modes.german);
        QCOMPARE(voiceValues().speed, TextToSpeech::kDefaultSpeed);
    }

    void storedSpeedAndPitch_data()
    {
        QTest::addColumn<QString>("speed");
        QTest::addColumn<QString>("pitch");
        QTest::addColumn<int>("expectedSpeed");
        QTest::addColumn<int>("expectedPitch");
        QTest::newRow("within limits") << "300" << "20" << 300 << 20;
        // Speed and pitch are judged separately: 9999 is beyond 450 and dropped, while the pitch
        // of 20 beside it is still used.
        QTest::newRow("9999 keeps the engine's speed") << "9999" << "20" << TextToSpeech::kDefaultSpeed << 20;
        QTest::newRow("below the limits") << "10" << "-5" << TextToSpeech::kDefaultSpeed << TextToSpeech::kDefaultPitch;
        QTest::newRow("no number") << "fast" << "101" << TextToSpeech::kDefaultSpeed << TextToSpeech::kDefaultPitch;
    }
    void storedSpeedAndPitch()
    {
        QFETCH(QString, speed);
        QFETCH(QString, pitch);
        QFETCH(int, expectedSpeed);
        QFETCH(int, expectedPitch);
        // Language and mode are stored as a matching pair, so the German mode is taken and its
        // speed and pitch are read.
        store(QStringLiteral("CurrentLangID"), QStringLiteral("1031"));
        store(QStringLiteral("CurrentModeVoice"), QString::number(m_modes.german));
        store(QStringLiteral("SpeedVoiceOfMode%1").arg(m_modes.german), speed);
        store(QStringLiteral("PitchVoiceOfMode%1").arg(m_modes.german), pitch);
        std::unique_ptr<TextToSpeech> engine;
        QVERIFY(setUpVoice(engine, kLocation));
        QCOMPARE(engine->CurrentMode(), m_modes.german);
        QCOMPARE(engine->Speed(), expectedSpeed);
        QCOMPARE(engine->Pitch(), expectedPitch);
        // The stored value itself is left as it was.
        QCOMPARE(stored(QStringLiteral("SpeedVoiceOfMode%1").arg(m_modes.german)), speed);
    }

    void noModeForTheLanguage()
    {
        store(QStringLiteral("CurrentLangID"), QStringLiteral("9999"));
        std::unique_ptr<TextToSpeech> engine;
        QVERIFY(setUpVoice(engine, kLocation));
        // A new engine shows which mode is the starting one; with no voice for language 9999 the
        // engine must be left at that.
        const int before = TextToSpeech::create()->CurrentMode();
        QCOMPARE(engine->CurrentMode(), before);
        QCOMPARE(stored(QStringLiteral("CurrentModeVoice")), kAbsent);
        // -999 takes the place of the missing mode, in the keys of the defaults as in the shared
        // values, while CurrentModeVoice isn't written at all.
        QCOMPARE(stored(QStringLiteral("SpeedVoiceOfMode-999")), QString::number(TextToSpeech::kDefaultSpeed));
        QCOMPARE(stored(QStringLiteral("PitchVoiceOfMode-999")), QString::number(TextToSpeech::kDefaultPitch));
        QCOMPARE(voiceValues().currentMode, -999);
    }

    void storedModeOfAnotherLanguage()
    {
        store(QStringLiteral("CurrentLangID"), QStringLiteral("1031"));
        // The stored mode and the stored language contradict each other. The engine ends up with
        // neither voice, yet its speed is the 333 kept under the Bosnian mode, and the stored mode
        // stays as it was.
        store(QStringLiteral("CurrentModeVoice"), QString::number(m_modes.bosnian));
        store(QStringLiteral("SpeedVoiceOfMode%1").arg(m_modes.bosnian), QStringLiteral("333"));
        std::unique_ptr<TextToSpeech> engine;
        QVERIFY(setUpVoice(engine, kLocation));
        QVERIFY(engine->CurrentMode() != m_modes.bosnian);
        QVERIFY(engine->CurrentMode() != m_modes.german);
        QCOMPARE(engine->Speed(), 333);
        QCOMPARE(stored(QStringLiteral("CurrentModeVoice")), QString::number(m_modes.bosnian));
    }

    void bosnianVoiceByStoredLanguage()
    {
        // The stored language is enough: without a stored mode the voice is found through 5146.
        store(QStringLiteral("CurrentLangID"), QStringLiteral("5146"));
        std::unique_ptr<TextToSpeech> engine;
        QVERIFY(setUpVoice(engine, kLocation));
        QCOMPARE(engine->CurrentMode(), m_modes.bosnian);
        QCOMPARE(engine->ModeName(engine->CurrentMode()), QStringLiteral("Bosnian"));
    }

    void monoOutputRightFollowsLeft()
    {
        // The mono device must be configured before setUpVoice creates the engine, because the
        // number of channels decides whether the right volume is read.
        writeAlsaConfig(*m_env, AlsaConfig::kMono);
        store(QStringLiteral("VolumeLeft"), QStringLiteral("20000"));
        std::unique_ptr<TextToSpeech> engine;
        QVERIFY(setUpVoice(engine, kLocation));
        QCOMPARE(engine->LeftVolume(), 20000);
        QCOMPARE(engine->RightVolume(), 20000);
        QCOMPARE(voiceValues().rightVolume, 20000);
        QCOMPARE(stored(QStringLiteral("VolumeRight")), kAbsent); // never read, so never defaulted
    }

    void stereoVolumesAreCorrectedIntoTheLimits()
    {
        store(QStringLiteral("VolumeLeft"), QStringLiteral("70000"));
        store(QStringLiteral("VolumeRight"), QStringLiteral("-3"));
        std::unique_ptr<TextToSpeech> engine;
        QVERIFY(setUpVoice(engine, kLocation));
        QCOMPARE(engine->LeftVolume(), 65535);
        QCOMPARE(engine->RightVolume(), 0);
        // Volumes are corrected in the settings too, 70000 to 65535 and -3 to 0, unlike a speed
        // out of range, which stays stored as it was.
        QCOMPARE(stored(QStringLiteral("VolumeLeft")), QStringLiteral("65535"));
        QCOMPARE(stored(QStringLiteral("VolumeRight")), QStringLiteral("0"));
    }

    void replacesASpeakingEngine()
    {
        std::unique_ptr<TextToSpeech> engine = TextToSpeech::create();
        // QPointer turns null when its object is destroyed, which shows that the old engine was
        // really deleted and not just replaced in the unique_ptr.
        QPointer<TextToSpeech> old(engine.get());
        EngineEvents events(*engine);
        engine->Speak(QStringLiteral("eins zwei drei vier fünf sechs sieben acht neun zehn elf zwölf"));
        QVERIFY(setUpVoice(engine, kLocation));
        QVERIFY(old.isNull());
        QCOMPARE(engine->Initialized(), 1);
        // Gives events still in the queue a chance to arrive; a count of 0 without this wait would
        // prove little.
        QTest::qWait(50);
        QCOMPARE(events.doneCount(), 0); // the old engine is gone with its events
    }

private:
    std::unique_ptr<TestEnvironment> m_env;
    Modes m_modes;
};

QTEST_GUILESS_MAIN(TestVoiceSetup)
#include "tst_voicesetup.moc"
