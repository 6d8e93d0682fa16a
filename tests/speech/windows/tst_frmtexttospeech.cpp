/*
 * Drives the text-to-speech preview box through its real controls and compares what is
 * highlighted, shown, stored and saved with what is expected. Before each test a fresh environment
 * is made; open() then shows the box and waits until its start-up timer has stopped. Most tests go
 * through speakAndFollow(), which clicks the speak button and notes the highlighted text at each
 * word event of the engine. Afterwards the box has to be gone before the environment is dropped.
 */
#include "appglobals.h"
#include "fontscript.h"
#include "frmTextToSpeech.h"
#include "paths.h"
#include "settings.h"
#include "speechlanguages.h"
#include "speechtestsupport.h"
#include "texttospeech.h"
#include "voicesetup.h"
#include "windowopeners.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QtTest>

#include <sndfile.h>

// The preview box on the offscreen platform, speaking with real eSpeak NG voices to ALSA's null device.
class tst_frmtexttospeech : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opens();
    void blankTextIsNotSpoken();
    void wordsTagHighlightsEachWord_data();
    void wordsTagHighlightsEachWord();
    void editedTextIsFollowed();
    void textTagGrowsTheHighlight();
    void highlightFollowsTheEnginesWords_data();
    void highlightFollowsTheEnginesWords();
    void savesSpeechToANumberedWaveFile_data();
    void savesSpeechToANumberedWaveFile();
    void cutSpeech();
    void saveToAudioMenuAndCheckBoxAgree();

private:
    void open(const QString& tag, const QString& text);
    // Looks through all descendants of the box by object name, and gives null when no child has
    // both that name and type T. The names are therefore part of what these tests rely on.
    template <typename T>
    T* control(const char* name) const
    {
        return m_box->findChild<T*>(QLatin1String(name));
    }
    // Speaks and gives the highlighted text after each word event.
    QStringList speakAndFollow();

    std::unique_ptr<TestEnvironment> m_env;
    // Turns null by itself when the window is deleted, which is how cleanup() learns that the box
    // is gone.
    QPointer<frmTextToSpeech> m_box;
};

void tst_frmtexttospeech::init()
{
    m_env = std::make_unique<TestEnvironment>();
    // These values are shared by the whole process, so they are reset here to keep one test's
    // voice state out of the next.
    voiceValues() = SharedVoiceValues();
    globals().audioFolder = joinPath(m_env->programFolder(), "AudioText");
    QDir().mkpath(globals().audioFolder);
    // The two language names become the start of the wave file names, as in BosnianGerman01.WAV.
    SaveSetting(kSectionMain, "LastUsedMotherLanguage", "Bosnian");
    SaveSetting(kSectionMain, "LastUsedForeignLanguage", "German");
    frmTextToSpeech::registerOpener();
}

void tst_frmtexttospeech::cleanup()
{
    if (m_box)
        m_box->close();
    // Closing is not yet deleting: this runs the event loop until the box is destroyed, because
    // the environment reset below must not happen under a living window. With no box open it
    // passes at once.
    QTRY_VERIFY(!m_box);
    setWindowOpener("frmTextToSpeech", nullptr);
    m_env.reset();
}

void tst_frmtexttospeech::open(const QString& tag, const QString& text)
{
    QVERIFY(openTextToSpeechPreview(tag, text));
    m_box = frmTextToSpeech::instance();
    QVERIFY(m_box);
    // While Timer1 is active the box is still starting up, so the engine is asked for only after
    // it has stopped.
    QTRY_VERIFY(!control<QTimer>("Timer1")->isActive());
    QVERIFY(m_box->speechEngine());
}

QStringList tst_frmtexttospeech::speakAndFollow()
{
    QStringList highlighted;
    auto* box = control<QPlainTextEdit>("txtForSpeech");
    // Connected after the box's own handler: it sees the highlight the box has just made. While the
    // voice speaks, the box cannot be closed nor another speech started.
    auto* exit = control<QPushButton>("cmdExit");
    auto* speak = control<QPushButton>("cmdTextToSpeech");
    // The lambda writes to locals of this function by reference, so the connection must not
    // outlive the call.
    const auto connection = connect(m_box->speechEngine(), &TextToSpeech::WordPosition, this, [&] {
        highlighted << box->textCursor().selectedText();
        // A failed condition is put into the list as a marker text instead of ending the test
        // here, inside a signal handler. The caller's comparison with the expected words then
        // fails and shows the marker.
        if (exit->isEnabled() || speak->isEnabled() || control<QAction>("mnuFileExit")->isEnabled())
            highlighted << "(enabled while speaking)";
    });
    // Created before the click, so that no event of the speech can be missed.
    EngineEvents events(*m_box->speechEngine());
    QTest::mouseClick(control<QPushButton>("cmdTextToSpeech"), Qt::LeftButton);
    if (!events.waitDone())
        qWarning("the speech did not end");
    // Needed because a test may speak twice: a handler left over from the first run would write to
    // a list that no longer exists.
    disconnect(connection);
    // The buttons may come back a little after the engine's last event, so they are waited for
    // rather than checked once.
    if (!QTest::qWaitFor([&] { return exit->isEnabled() && speak->isEnabled(); }))
        highlighted << "(not enabled again after speaking)";
    return highlighted;
}

void tst_frmtexttospeech::opens()
{
    open({}, {});
    QCOMPARE(m_box->windowTitle(), QString("Text to Speech preview box. Voice language: ") +
                                       GetSetting(kSectionMain, "CurrentVoiceLanguage", QString()));
    auto* combo = control<QComboBox>("Combo1");
    QCOMPARE(combo->count(), int(fontScriptList().size()));
    QCOMPARE(combo->currentText(), QString("CE"));
    QCOMPARE(control<QLabel>("Panel1")->text(), QString("Count wav audio file(s) in folder AudioText: 0"));
    QCOMPARE(control<QLabel>("Panel2")->text(), fontScriptName("CE"));
    QCOMPARE(m_env->storedSettings().value("FontScriptML"), QString("CE"));
    QVERIFY(control<QPlainTextEdit>("txtForSpeech")->isVisible());
    // Another font script: its name in panel 2 and its character set on the box, not stored.
    const int cyrillic = combo->findText("CY");
    QVERIFY(cyrillic >= 0);
    combo->setCurrentIndex(cyrillic);
    // Setting the index in code does not emit activated, which Qt sends only for a choice by the
    // user, so the signal is sent by hand.
    emit combo->activated(cyrillic);
    QCOMPARE(control<QLabel>("Panel2")->text(), fontScriptName("CY"));
    QCOMPARE(globals().fontScriptML, QString("CY"));
    QCOMPARE(control<QPlainTextEdit>("txtForSpeech")->property("charset").toInt(), CharsetOfFontScript("CY"));
    QCOMPARE(m_env->storedSettings().value("FontScriptML"), QString("CE"));
    for (const char* name : {"mnuFileExit", "mnuSpeechTextToSpeech", "mnuSpeechCutSpeech", "mnuSpeechSaveToAudio",
                             "mnuSpeechWaveSoundRecorder", "mnuHelpContents"})
        QVERIFY2(control<QAction>(name), name);
}

void tst_frmtexttospeech::blankTextIsNotSpoken()
{
    open("Text", "   \n  ");
    QVERIFY(!control<QPushButton>("cmdTextToSpeech")->isEnabled());
    QVERIFY(!control<QPushButton>("cmdStopSpeech")->isEnabled());
    QSignalSpy started(m_box->speechEngine(), &TextToSpeech::AudioStart);
    // Called directly because a click on a disabled button does nothing; the handler itself has to
    // turn blank text down.
    m_box->cmdTextToSpeech_Click();
    // Gives a speech started by mistake the time to announce itself before the count is checked.
    QTest::qWait(300);
    QCOMPARE(started.size(), 0);
    QCOMPARE(m_box->lastSpokenText(), QString());
    control<QPlainTextEdit>("txtForSpeech")->setPlainText("Haus");
    QVERIFY(control<QPushButton>("cmdTextToSpeech")->isEnabled());
}

void tst_frmtexttospeech::wordsTagHighlightsEachWord_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    // As the dictionary windows hand their history over.
    QTest::newRow("history words") << "haus. hund. katze." << QStringList{"haus.", "hund.", "katze."};
    // The spoken text is trimmed, so "haus." starts at 0 for the engine but at 2 in the box. The
    // highlight has to make up for that difference.
    QTest::newRow("blanks around and between") << "  haus.   hund.  " << QStringList{"haus.", "hund."};
    // Letters such as ä, ß and ć are one character in the box but two bytes in UTF-8. A highlight
    // placed by byte offsets would slip further with each of them.
    QTest::newRow("letters of every alphabet") << "mädchen. straße. ćup." << QStringList{"mädchen.", "straße.", "ćup."};
}

void tst_frmtexttospeech::wordsTagHighlightsEachWord()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    open("Words", text);
    QCOMPARE(speakAndFollow(), expected);
    QCOMPARE(m_box->lastSpokenText(), text.trimmed());
}

void tst_frmtexttospeech::editedTextIsFollowed()
{
    open("Words", "haus. hund.");
    QCOMPARE(speakAndFollow(), (QStringList{"haus.", "hund."}));
    control<QPlainTextEdit>("txtForSpeech")->setPlainText("baum. wald. see.");
    QCOMPARE(speakAndFollow(), (QStringList{"baum.", "wald.", "see."}));
    // A selection is spoken alone, and its words are found where they stand in the box.
    auto* box = control<QPlainTextEdit>("txtForSpeech");
    QTextCursor cursor = box->textCursor();
    // In "baum. wald. see." the second word starts at 6 and the text ends at 16, so the selection
    // is "wald. see.".
    cursor.setPosition(6);
    cursor.setPosition(16, QTextCursor::KeepAnchor);
    box->setTextCursor(cursor);
    QCOMPARE(speakAndFollow(), (QStringList{"wald.", "see."}));
    QCOMPARE(m_box->lastSpokenText(), QString("wald. see."));
}

void tst_frmtexttospeech::textTagGrowsTheHighlight()
{
    // With this tag the highlight keeps its start at the first word and only its end moves on.
    open("Text", "eins zwei drei");
    QCOMPARE(speakAndFollow(), (QStringList{"eins", "eins zwei", "eins zwei drei"}));
}

void tst_frmtexttospeech::highlightFollowsTheEnginesWords_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("words"); // what is highlighted in turn, each for one or more events
    QTest::newRow("line break") << "Words" << "eins\nzwei drei" << QStringList{"eins", "zwei", "drei"};
    // The number is read as several words, so "1995." stays highlighted over several events before
    // "hund." follows.
    QTest::newRow("number of several words") << "Words" << "haus. 1995. hund." << QStringList{"haus.", "1995.", "hund."};
    QTest::newRow("hyphenated compound") << "Words" << "Sprachsynthese-Systems. hund."
                                         << QStringList{"Sprachsynthese-Systems.", "hund."};
    // The dash is never highlighted itself: the highlight goes from "eins" straight to "zwei".
    QTest::newRow("lone dash") << "Words" << "eins - zwei drei" << QStringList{"eins", "zwei", "drei"};
    QTest::newRow("growing through a line break")
        << "Text" << "eins\nzwei drei" << QStringList{"eins", "eins\nzwei", "eins\nzwei drei"};
}

// The highlight stands on the word the engine says it speaks, however many word events a written
// word gives (a number gives several, a lone dash none of its own) and whatever separates them.
void tst_frmtexttospeech::highlightFollowsTheEnginesWords()
{
    QFETCH(QString, tag);
    QFETCH(QString, text);
    QFETCH(QStringList, words);
    open(tag, text);
    // A second listener beside the one in speakAndFollow(), kept here to compare the number of
    // word events with the number of noted highlights.
    EngineEvents events(*m_box->speechEngine());
    QStringList highlighted = speakAndFollow();
    // Qt gives a line break inside a selection as the paragraph separator U+2029, while the
    // expected texts are written with a plain newline.
    for (QString& h : highlighted)
        h.replace(QChar::ParagraphSeparator, '\n');
    QCOMPARE(highlighted.size(), events.words().size());
    // In order, every word, and the last one only once the engine has reached it: the highlight
    // never runs ahead of the voice.
    QStringList shown;
    // Drops repeats that follow each other: "haus.", "1995.", "1995.", "hund." becomes "haus.",
    // "1995.", "hund.".
    for (const QString& h : highlighted)
        if (shown.isEmpty() || shown.last() != h)
            shown << h;
    QCOMPARE(shown, words);
    // A highlight that moved one word per event would reach the end too early and stay there, so
    // the last word would be counted more than once.
    QCOMPARE(highlighted.count(words.last()), 1);
}

void tst_frmtexttospeech::savesSpeechToANumberedWaveFile_data()
{
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QStringList>("left"); // files of the folder afterwards
    QTest::addColumn<int>("shown");
    QTest::newRow("empty folder") << QStringList{} << "BosnianGerman01.WAV" << QStringList{"BosnianGerman01.WAV"} << 1;
    // The new number is one above the one present, padded to two digits.
    QTest::newRow("09 then 10") << QStringList{"BosnianGerman09.WAV"} << "BosnianGerman10.WAV"
                                << QStringList{"BosnianGerman09.WAV", "BosnianGerman10.WAV"} << 2;
    // Past 99 the number simply grows to three digits. The list is in name order, where "100"
    // comes before "99" because the characters are compared one by one.
    QTest::newRow("99 then 100") << QStringList{"BosnianGerman99.WAV"} << "BosnianGerman100.WAV"
                                 << QStringList{"BosnianGerman100.WAV", "BosnianGerman99.WAV"} << 2;
    QStringList eleven;
    // Gives 01 to 11, one file more than the ten that may stay.
    for (int i = 1; i <= 11; ++i)
        eleven << QStringLiteral("BosnianGerman%1.WAV").arg(i, 2, 10, QLatin1Char('0'));
    // More than ten: all are cleared first, and the numbering goes on.
    QTest::newRow("eleven cleared") << eleven << "BosnianGerman12.WAV" << QStringList{"BosnianGerman12.WAV"} << 1;
    // The folder is the recorder's too: its files and the user's own stay.
    QTest::newRow("eleven cleared, recordings kept")
        << (eleven + QStringList{"Mine.wav", "New001.wav"}) << "BosnianGerman12.WAV"
        << QStringList{"BosnianGerman12.WAV", "Mine.wav", "New001.wav"} << 3;
}

void tst_frmtexttospeech::savesSpeechToANumberedWaveFile()
{
    QFETCH(QStringList, present);
    QFETCH(QString, written);
    QFETCH(QStringList, left);
    QFETCH(int, shown);
    // Four bytes are enough for these files, as only their names and number matter here.
    for (const QString& name : present) {
        QFile file(joinPath(globals().audioFolder, name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("RIFF");
    }
    open("Text", "Guten Morgen, wie geht es dir?");
    // The count takes in .WAV and .wav alike and is not limited to numbered speech files: the last
    // row starts at 13, eleven of them numbered.
    QCOMPARE(control<QLabel>("Panel1")->text(),
             QString("Count wav audio file(s) in folder AudioText: %1").arg(present.size()));
    control<QCheckBox>("chkSaveToAudio")->click();
    QVERIFY(control<QAction>("mnuSpeechSaveToAudio")->isChecked());
    const QStringList highlighted = speakAndFollow();
    // Word events may still arrive as long as nothing is highlighted, since empty texts join to an
    // empty one. The markers of speakAndFollow() would still make this fail.
    QVERIFY(highlighted.isEmpty() || highlighted.join(QString()).isEmpty()); // no word list when saving
    QCOMPARE(control<QLabel>("Panel1")->text(), QString("Count wav audio file(s) in folder AudioText: %1").arg(shown));
    QCOMPARE(QDir(globals().audioFolder).entryList(QDir::Files, QDir::Name), left);
    QTRY_VERIFY(control<QPushButton>("cmdExit")->isEnabled());

    // Real wave data: the engine's rate, and sound in it.
    SF_INFO info{};
    SNDFILE* file = sf_open(joinPath(globals().audioFolder, written).toUtf8().constData(), SFM_READ, &info);
    // After a failed open there is no handle, so the library's reason is asked for with null.
    QVERIFY2(file, sf_strerror(nullptr));
    QCOMPARE(info.samplerate, 22050);
    // More than 11025 frames, that is over half a second of sound.
    QVERIFY(info.frames > 22050 / 2);
    // The read below counts in frames, and a frame holds one sample for each channel, so the
    // buffer needs frames times channels.
    std::vector<short> samples(std::size_t(info.frames) * std::size_t(info.channels));
    QCOMPARE(sf_readf_short(file, samples.data(), info.frames), info.frames);
    sf_close(file);
    // Samples reach up to 32767, so one above 1000 is enough to tell speech from a silent file.
    QVERIFY(std::any_of(samples.begin(), samples.end(), [](short s) { return std::abs(s) > 1000; }));
}

void tst_frmtexttospeech::cutSpeech()
{
    open("Words", "haus. hund. katze.");
    auto* box = control<QPlainTextEdit>("txtForSpeech");
    QTextCursor cursor = box->textCursor();
    // From 6 to 11 is "hund." in the box.
    cursor.setPosition(6);
    cursor.setPosition(11, QTextCursor::KeepAnchor);
    box->setTextCursor(cursor);
    // While idle it only clears the selection.
    QSignalSpy started(m_box->speechEngine(), &TextToSpeech::AudioStart);
    m_box->cmdStopSpeech_Click();
    QVERIFY(!box->textCursor().hasSelection());
    QCOMPARE(box->textCursor().position(), 0);
    QVERIFY(control<QPushButton>("cmdStopSpeech")->isEnabled());
    // Word events that arrive after a cut change nothing.
    emit m_box->speechEngine()->WordPosition(0, 4);
    // The two events sent by hand would mark "haus" at 0 and "hund" at 6 if the box still followed
    // the engine.
    emit m_box->speechEngine()->WordPosition(6, 4);
    QVERIFY(!box->textCursor().hasSelection());
    QCOMPARE(started.size(), 0);
    // Speaking again follows the words again.
    QCOMPARE(speakAndFollow(), (QStringList{"haus.", "hund.", "katze."}));
}

void tst_frmtexttospeech::saveToAudioMenuAndCheckBoxAgree()
{
    open({}, {});
    auto* menu = control<QAction>("mnuSpeechSaveToAudio");
    auto* check = control<QCheckBox>("chkSaveToAudio");
    // One switch is worked from each side, the menu to turn saving on and the check box to turn it
    // off, so both directions of the link are covered.
    menu->trigger();
    QVERIFY(menu->isChecked() && check->isChecked());
    check->click();
    QVERIFY(!menu->isChecked() && !check->isChecked());
}

QTEST_MAIN(tst_frmtexttospeech)
#include "tst_frmtexttospeech.moc"
