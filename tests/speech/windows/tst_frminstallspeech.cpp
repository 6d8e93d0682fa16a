/*
 * Checks how missing speech engines are found and their installers started, both at start-up
 * through speechComponentsReady and in the installation window itself. Language rows and
 * registered engine names are written to the test environment first, and the code under test
 * compares the two to mark a row Installed or NotInstalled. No installer really runs: a catcher
 * set in init collects the program names in m_started. Where the window runs modally, the click on
 * its button is arranged before the call that opens it.
 */
#include "speechtestsupport.h"

#include "frminstallspeech.h"
#include "paths.h"
#include "programstart.h"
#include "settings.h"
#include "speakingwindow.h"
#include "texttospeech.h"
#include "voicesetup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// The installation window counts an engine as installed when its registered name equals the row's
// display name, so rows and registrations share these constants.
const QString kGermanName = QStringLiteral("eSpeak NG German voice");
const QString kBosnianName = QStringLiteral("eSpeak NG Bosnian voice");
const QString kMsName = QStringLiteral("Microsoft Text-to-Speech Engine 4.0 (English)");

} // namespace

class TestFrmInstallSpeech : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_env = std::make_unique<TestEnvironment>();
        m_started.clear();
        // Takes the place of real program starts and keeps the bare file name, without its folder.
        // The lambda uses this object, so cleanup removes it again.
        setProgramStartCatcher([this](const QString& program, const QStringList&) { m_started << QFileInfo(program).fileName(); });
        // Placeholders for the setup programs. eSpeakNG_hr is not among them, which the "missing
        // setup program" row relies on.
        for (const char* name : {"SPCHAPI", "eSpeakNG_de", "eSpeakNG_bs", "msttsm22l"})
            m_env->writeProgramFile(QString::fromLatin1(name), "#!/bin/sh\n");
        // One line ends in CRLF and the other in LF; the window has to show both as plain line
        // breaks.
        m_env->writeProgramFile(QStringLiteral("EngInstTxtToSpch.txt"), "Erste Zeile\r\nZweite Zeile\n");
    }
    void cleanup()
    {
        setProgramStartCatcher(nullptr);
        m_env.reset();
    }

    void opensWithTextAndRows()
    {
        // A stored code may carry its status: GER_NotInstalled is split into the code GER and the
        // status NotInstalled.
        writeLanguageRow(1, QStringLiteral("GER_NotInstalled"), QStringLiteral("eSpeakNG_de"), kGermanName);
        // A language with neither key nor display name gets an empty status, so it counts neither
        // as installed nor as missing.
        writeLanguageRow(2, QStringLiteral("BIH"), QString(), QString());
        writeLanguageRow(3, QStringLiteral("USA"), QStringLiteral("MSTTS"), kMsName);
        registerEngineName(QStringLiteral("MSTTS"), kMsName);
        frmInstallSpeech window;
        window.show();
        QCOMPARE(window.windowTitle(),
                 QStringLiteral("Install: Microsoft Text to speech engine and other required speech components."));
        QVERIFY(!(window.windowFlags() & Qt::WindowCloseButtonHint));
        auto* text = window.findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
        QVERIFY(text && text->isReadOnly());
        // The rows are filled in after the window has been shown, so the test waits for them
        // before it reads the text.
        QVERIFY(QTest::qWaitFor([&] { return !window.rows().isEmpty(); }, 2000));
        QCOMPARE(text->toPlainText(), QStringLiteral("Erste Zeile\nZweite Zeile\n\n"));
        QCOMPARE(window.rows().size(), 3);
        QCOMPARE(window.rows()[0].code, QStringLiteral("GER"));
        QCOMPARE(window.rows()[0].status, QStringLiteral("NotInstalled"));
        QCOMPARE(window.rows()[0].setupProgram, QStringLiteral("eSpeakNG_de.exe"));
        QCOMPARE(window.rows()[1].status, QString());
        QCOMPARE(window.rows()[2].status, QStringLiteral("Installed"));
        // The setup program is not always the key with .exe added, as it is for eSpeakNG_de: the
        // key MSTTS leads to msttsm22l.exe.
        QCOMPARE(window.rows()[2].setupProgram, QStringLiteral("msttsm22l.exe"));
    }

    // Rows as "code|key|display|registered or -"; the programs OK starts, in order.
    void okStartsTheMissingInstallers_data()
    {
        QTest::addColumn<QStringList>("rows");
        // SPCHAPI comes first in each list, ahead of the engines. In the first row German is not
        // registered and Bosnian is, under its own display name, so eSpeakNG_de follows and
        // eSpeakNG_bs is not started.
        QTest::addColumn<QStringList>("started");
        QTest::newRow("only German missing")
            << QStringList{"GER|eSpeakNG_de|" + kGermanName + "|-", "BIH|eSpeakNG_bs|" + kBosnianName + "|" + kBosnianName}
            << QStringList{"SPCHAPI", "eSpeakNG_de"};
        QTest::newRow("English engine") << QStringList{"USA|MSTTS|" + kMsName + "|-"} << QStringList{"SPCHAPI", "msttsm22l"};
        QTest::newRow("another display name is started again")
            << QStringList{"GER|eSpeakNG_de|" + kGermanName + "|eSpeak NG Deutsch", "BIH|eSpeakNG_bs|" + kBosnianName + "|-"}
            << QStringList{"SPCHAPI", "eSpeakNG_de", "eSpeakNG_bs"};
        QTest::newRow("missing setup program")
            << QStringList{"CRO|eSpeakNG_hr|eSpeak NG Croatian voice|-", "GER|eSpeakNG_de|" + kGermanName + "|-"}
            << QStringList{"SPCHAPI", "eSpeakNG_de"};
    }
    void okStartsTheMissingInstallers()
    {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, started);
        writeLanguageRows(rows);
        MessageCapture messages;
        QElapsedTimer timer;
        timer.start();
        // Arranged first, because speechComponentsReady does not return until the modal window has
        // been closed.
        clickInModalWindow(QStringLiteral("cmdOK"));
        const bool goOn = speechComponentsReady();
        // Start-up must not go on, even though the installers have been started.
        QVERIFY(!goOn);
        QCOMPARE(m_started, started);
        // After OK the window stays for kClosingDelayMs before it closes; the 50 ms allow for a
        // timer that fires a little early.
        QVERIFY(timer.elapsed() >= frmInstallSpeech::kClosingDelayMs - 50);
        if (QTest::currentDataTag() == QByteArray("missing setup program")) {
            // Said clearly, and the others still start.
            QCOMPARE(messages.messages().size(), 1);
            QVERIFY(messages.messages()[0].text.contains(QStringLiteral("eSpeakNG_hr")));
            QVERIFY(m_env->errorLogLines().join('\n').contains(QStringLiteral("frmInstallSpeech")));
        } else {
            QVERIFY(messages.messages().isEmpty());
        }
    }

    void cancelStartsNothingAndStartUpStillEnds()
    {
        writeLanguageRow(1, QStringLiteral("GER"), QStringLiteral("eSpeakNG_de"), kGermanName);
        clickInModalWindow(QStringLiteral("cmdCancel"));
        QVERIFY(!speechComponentsReady());
        QVERIFY(m_started.isEmpty());
        // The row was written as plain GER, so the check stores its result back even when the user
        // cancels.
        QCOMPARE(GetSetting(kSectionMain, QStringLiteral("Lang1"), kAbsent), QStringLiteral("GER_NotInstalled"));
    }

    void installationWindowAcceptsNoEngineByNameAlone()
    {
        writeLanguageRow(1, QStringLiteral("SPA"), QStringLiteral("eSpeakNG_es"), QStringLiteral("L&H TTS3000 Espanol"));
        // The key is registered, but under a name other than the row's display name, and that is
        // not enough for the window.
        registerEngineName(QStringLiteral("eSpeakNG_es"), QStringLiteral("Something"));
        QVERIFY(speechComponentsReady()); // start-up accepts it by its name alone
        frmInstallSpeech window;
        window.show();
        QVERIFY(QTest::qWaitFor([&] { return !window.rows().isEmpty(); }, 2000));
        QCOMPARE(window.rows()[0].status, QStringLiteral("NotInstalled"));
    }

    void installedEnginesLetStartUpGoOn()
    {
        writeLanguageRow(1, QStringLiteral("GER"), QStringLiteral("eSpeakNG_de"), kGermanName);
        registerEngineName(QStringLiteral("eSpeakNG_de"), kGermanName);
        // No click is arranged here, so this call has to return without a modal window.
        QVERIFY(speechComponentsReady());
        QVERIFY(!qApp->activeModalWidget());
        QVERIFY(m_started.isEmpty());
    }

    void missingTextFileIsReported()
    {
        // init has written the file, so it is removed before the window opens and looks for it.
        QFile::remove(joinPath(m_env->programFolder(), QStringLiteral("EngInstTxtToSpch.txt")));
        writeLanguageRow(1, QStringLiteral("GER"), QStringLiteral("eSpeakNG_de"), kGermanName);
        MessageCapture messages;
        frmInstallSpeech window;
        window.show();
        QVERIFY(QTest::qWaitFor([&] { return !messages.messages().isEmpty(); }, 2000));
        QVERIFY(messages.messages()[0].text.startsWith(QStringLiteral("Error description: ")));
        QVERIFY(messages.messages()[0].text.contains(QStringLiteral("Error Number: 53")));
        QCOMPARE(messages.messages()[0].caption, QStringLiteral("Morvala - version: 14.28.1757."));
        QVERIFY(m_env->errorLogLines().join('\n').contains(QStringLiteral("frmInstallSpeech Private Sub Timer1_Timer")));
        // The failed text must not keep the language rows from being read.
        QCOMPARE(window.rows().size(), 1);
    }

    void voiceSetUpEnablesTheSpeakButton()
    {
        SaveSetting(kSectionMain, QStringLiteral("CurrentLangID"), QStringLiteral("1031"));
        QWidget window;
        auto* speak = new QPushButton(&window);
        auto* stop = new QPushButton(&window);
        // Disabled beforehand, so that an enabled button afterwards is the work of
        // SetCurrentModeVoice.
        speak->setEnabled(false);
        window.show();
        // Starts empty; SetCurrentModeVoice puts the engine into it, and the caller owns it from
        // then on.
        std::unique_ptr<TextToSpeech> mLngTextToSpeech;
        QVERIFY(SetCurrentModeVoice(mLngTextToSpeech, speak, stop, QStringLiteral("frmTest SetCurrentModeVoice")));
        QVERIFY(mLngTextToSpeech);
        QVERIFY(speak->isEnabled());
        QVERIFY(speak->isVisible() && stop->isVisible());
    }

private:
    std::unique_ptr<TestEnvironment> m_env;
    // Programs in the order they were started; emptied by init, so each test and each data row
    // counts from nothing.
    QStringList m_started;
};

QTEST_MAIN(TestFrmInstallSpeech)
#include "tst_frminstallspeech.moc"
