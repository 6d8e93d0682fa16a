// A machine whose synthesizer has no voice data: no engine can be created, and everything that
// speaks says so instead of failing.
#include "speechtestsupport.h"

#include "frmLoudVolume.h"
#include "messages.h"
#include "settings.h"
#include "speakingwindow.h"
#include "speechcomponents.h"
#include "speechlanguages.h"
#include "texttospeech.h"
#include "voicesetup.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {
// The synthesizer decides once per process, so the empty voice folder is set before anything runs.
QTemporaryDir& emptyVoiceData()
{
    static QTemporaryDir dir;
    return dir;
}
} // namespace

class TestSpeechUnavailable : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_env = std::make_unique<TestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    void noEngineCanBeCreated()
    {
        QVERIFY(!TextToSpeech::create());
        QVERIFY(!JeLiZvucnaKarticaStereo());
        QVERIFY(speechComponentsReport().contains(QStringLiteral("found no voice data")));
        QCOMPARE(registerEngine(QStringLiteral("eSpeakNG_de")).registered, false);
    }

    void voiceSetUpHidesTheButtons()
    {
        QWidget window;
        auto* speak = new QPushButton(&window);
        auto* stop = new QPushButton(&window);
        window.show();
        std::unique_ptr<TextToSpeech> mLngTextToSpeech;
        QVERIFY(!SetCurrentModeVoice(mLngTextToSpeech, speak, stop, QStringLiteral("frmTest SetCurrentModeVoice")));
        QVERIFY(!mLngTextToSpeech);
        QVERIFY(!speak->isVisible());
        QVERIFY(!stop->isVisible());
        QCOMPARE(GetSetting(kSectionMain, QStringLiteral("KompatibilnostMuzKartice"), kAbsent), QStringLiteral("No"));
        QCOMPARE(voiceValues().speechAvailable, QStringLiteral("No"));
    }

    // The volume window opens without its speak buttons, says why once, and stores nothing on OK.
    void volumeWindowSaysWhyOnce()
    {
        MessageCapture messages;
        frmLoudVolume window;
        window.show();
        QTRY_VERIFY(!window.findChild<QTimer*>(QStringLiteral("Timer1"))->isActive());
        QVERIFY(!window.findChild<QPushButton*>(QStringLiteral("cmdP"))->isVisible());
        QVERIFY(!window.findChild<QPushButton*>(QStringLiteral("cmdStopSpeech"))->isVisible());
        QCOMPARE(messages.messages().size(), 1);
        QVERIFY(messages.messages().first().text.contains(QStringLiteral("no voice data")));
        QCOMPARE(GetSetting(kSectionMain, QStringLiteral("KompatibilnostMuzKartice"), kAbsent), QStringLiteral("No"));
        window.cmdOK_Click();
        QCOMPARE(GetSetting(kSectionMain, QStringLiteral("VolumeLeft"), kAbsent), kAbsent);
        QCOMPARE(messages.messages().size(), 1);
    }

private:
    std::unique_ptr<TestEnvironment> m_env;
};

int main(int argc, char** argv)
{
    qputenv("ESPEAK_DATA_PATH", emptyVoiceData().path().toUtf8());
    QApplication app(argc, argv);
    TestSpeechUnavailable test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_speechunavailable.moc"
