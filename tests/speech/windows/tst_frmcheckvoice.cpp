/*
 * Drives the speech output settings window as a user would and checks the controls, the running
 * engine and the stored settings against each other. init builds the environment, looks up the
 * mode numbers of a German and a Bosnian voice and makes the main window; open then brings up the
 * settings window and waits until its start-up timer has stopped. Settings that matter at opening
 * are therefore stored before open is called. m_window becomes null when the window is deleted,
 * which is how the tests notice that OK or Cancel has closed it.
 */
#include "appglobals.h"
#include "frmCheckVoice.h"
#include "frmLoudVolume.h"
#include "frmTextToSpeech.h"
#include "messages.h"
#include "modaldialog.h"
#include "settings.h"
#include "speechlanguages.h"
#include "speechsynthesizer.h"
#include "speechtestsupport.h"
#include "texttospeech.h"
#include "twips.h"
#include "voicesetup.h"
#include "windowopeners.h"
#include "workspacewindow.h"

#include <QAction>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

// The speech output settings window in a stand-in main window, on the offscreen platform, with real
// engines on the ALSA devices of the test's own world.
class tst_frmcheckvoice : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void noSpeechLeavesTheListEmpty();
    void openingSelectsTheStoredMode();
    void openingWithoutAStoredMode();
    void storedValuesOutsideTheLimits_data();
    void storedValuesOutsideTheLimits();
    void sliderMovesAreStoredAtOnceAndSurviveCancel();
    void frameButtons_data();
    void frameButtons();
    void defaultsAreTheModesFirstValues();
    void okMakesTheChoiceTheVoiceOfOpenWindows();
    void loudspeakerVolumesReachTheEngine_data();
    void loudspeakerVolumesReachTheEngine();
    void voiceWithoutANameIsLeftOut();
    void storedModeNoLongerListed();

private:
    // Returns once Timer1 has stopped, since the stored mode is taken up in that timer's handler
    // and the controls are not ready before.
    void open();
    // Looks up a child of the open window by its object name. It works on m_window, so open() has
    // to come first.
    template <typename T>
    T* control(const char* name) const
    {
        return requiredChild<T>(m_window, name);
    }
    QString text(const char* name) const { return control<QLabel>(name)->text(); }
    // Gives kAbsent for a key that does not exist, which lets a test tell a missing key from an
    // empty value.
    QString stored(const QString& key) const { return GetSetting(kSectionMain, key, kAbsent); }
    // The engine's mode number of the current row, kept in the item's UserRole data, or -1 when no
    // row is current. Modes are numbered from 1, so -1 cannot be mistaken for one.
    int selectedMode() const
    {
        const QListWidgetItem* item = control<QListWidget>("List1")->currentItem();
        return item ? item->data(Qt::UserRole).toInt() : -1;
    }
    // Selects by mode number and not by row, since modes with a blank name are not listed and rows
    // can shift against the numbers. Fails the test if the mode has no row.
    void choose(int mode);

    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<MessageCapture> m_messages;
    std::unique_ptr<WorkspaceWindow> m_main;
    QPointer<frmCheckVoice> m_window;
    // Mode numbers depend on which voices the engine lists, so init looks them up for each test
    // instead of fixing them here.
    int m_german = 0;
    int m_bosnian = 0;
};

void tst_frmcheckvoice::init()
{
    m_env = std::make_unique<TestEnvironment>();
    m_messages = std::make_unique<MessageCapture>();
    // These values are shared by the whole process and would otherwise carry the voice of one test
    // into the next.
    voiceValues() = SharedVoiceValues();
    // Extra frame sizes in twips; openingSelectsTheStoredMode adds them to the size it expects of
    // the main window.
    globals().extraFrameWidth = 120;
    globals().extraFrameHeight = 60;
    // Serves the two lookups below and is gone when init returns.
    auto engine = TextToSpeech::create();
    QVERIFY(engine);
    // 1031 is the Windows language id of German, 5146 that of Bosnian in Latin script.
    m_german = modeForLanguage(*engine, 1031);
    m_bosnian = modeForLanguage(*engine, 5146);
    QVERIFY(m_german > 0 && m_bosnian > 0);
    m_main = std::make_unique<WorkspaceWindow>();
    // The tests open both windows through the opener functions, so the openers are registered
    // before a test runs.
    frmCheckVoice::registerOpener();
    frmTextToSpeech::registerOpener();
}

void tst_frmcheckvoice::cleanup()
{
    // The preview goes first, while the main window, the message capture and the environment still
    // exist. The others follow in the reverse order of init. If there is no preview, deleting a
    // null pointer does nothing.
    delete frmTextToSpeech::instance();
    m_main.reset();
    m_messages.reset();
    m_env.reset();
}

void tst_frmcheckvoice::open()
{
    // The main window hides its toolbar while the window is open; the window shows it again.
    m_main->toolbar->hide();
    QVERIFY(openSpeechOutputSettings());
    m_window = frmCheckVoice::instance();
    QVERIFY(m_window);
    QTRY_VERIFY(!control<QTimer>("Timer1")->isActive());
}

void tst_frmcheckvoice::choose(int mode)
{
    auto* list = control<QListWidget>("List1");
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->data(Qt::UserRole).toInt() == mode) {
            list->setCurrentRow(row);
            return;
        }
    }
    QFAIL("the mode is not listed");
}

void tst_frmcheckvoice::noSpeechLeavesTheListEmpty()
{
    // With this setting at "No" the window comes up without an engine.
    SaveSetting(kSectionMain, "KompatibilnostMuzKartice", "No");
    open();
    QCOMPARE(control<QListWidget>("List1")->count(), 0);
    QVERIFY(!m_window->speechEngine());
    QVERIFY(!control<QGroupBox>("FrameSpeed")->isEnabled());
    // The user learns why, once.
    QCOMPARE(m_messages->messages().size(), 1);
    // The font scripts are still there to look at.
    QCOMPARE(control<QListWidget>("List3")->count(), int(fontScriptList().size()));

    // Taken after opening, so the comparison below covers just the click: OK without a voice has
    // to close the window and write no setting.
    const auto before = m_env->storedSettings();
    control<QPushButton>("cmdOK")->click();
    QTRY_VERIFY(!m_window);
    QCOMPARE(m_env->storedSettings(), before);
    // isVisibleTo asks whether the toolbar would show if the main window did, so the check does
    // not depend on the main window being on screen.
    QVERIFY(m_main->toolbar->isVisibleTo(m_main.get()));
}

void tst_frmcheckvoice::openingSelectsTheStoredMode()
{
    SaveSetting(kSectionMain, "CurrentModeVoice", QString::number(m_german));
    SaveSetting(kSectionMain, "FontScriptFL", "CY");
    open();
    TextToSpeech* engine = m_window->speechEngine();
    QVERIFY(engine);
    // Modes with a blank name get no row, so the expected count is taken from the names and not
    // from ModeCount.
    int named = 0;
    for (int i = 1; i <= engine->ModeCount(); ++i)
        named += engine->ModeName(i).trimmed().isEmpty() ? 0 : 1;
    auto* list = control<QListWidget>("List1");
    QCOMPARE(list->count(), named);
    QCOMPARE(selectedMode(), m_german);
    QCOMPARE(list->currentItem()->text(), "Mode name: " + engine->ModeName(m_german));
    QCOMPARE(m_window->modeAtOpening(), m_german);
    QCOMPARE(engine->CurrentMode(), m_german);

    QCOMPARE(text("lblModeName"), engine->ModeName(m_german));
    QCOMPARE(text("lblLanguage"), GetTtsNameLanguageOfLangID(1031));
    // The language name is stored as well as shown, although OK has not been clicked.
    QCOMPARE(stored("CurrentVoiceLanguage"), GetTtsNameLanguageOfLangID(1031));
    QCOMPARE(text("lblSpeaker"), engine->Speaker(m_german));
    QCOMPARE(control<QPlainTextEdit>("txtVoice")->toPlainText(), GetProperExampleText(1031));
    QCOMPARE(control<QListWidget>("List3")->currentItem()->text(), QString("CY"));

    // A mode seen the first time: its keys get the engine's values.
    QCOMPARE(control<QSlider>("Slider1")->value(), TextToSpeech::kDefaultSpeed);
    QCOMPARE(text("lblCurrentSpeed"), QString::number(TextToSpeech::kDefaultSpeed));
    QCOMPARE(text("lblMinSpeed"), QString::number(engine->MinSpeed()));
    QCOMPARE(text("lblMaxSpeed"), QString::number(engine->MaxSpeed()));
    // Speed is kept under two keys: one for this mode, with its number at the end, and SpeedVoice
    // for the voice in use. Tension does the same with PitchVoice.
    QCOMPARE(stored(QString("SpeedVoiceOfMode%1").arg(m_german)), QString::number(TextToSpeech::kDefaultSpeed));
    QCOMPARE(stored("SpeedVoice"), QString::number(TextToSpeech::kDefaultSpeed));
    QCOMPARE(stored("PitchVoice"), QString::number(TextToSpeech::kDefaultPitch));

    // "Voice speed" is chosen; the option buttons swap the frames.
    QVERIFY(control<QRadioButton>("optVoiceSpeed")->isChecked());
    QVERIFY(control<QGroupBox>("FrameSpeed")->isVisible());
    QVERIFY(!control<QGroupBox>("FrameTension")->isVisible());
    control<QRadioButton>("optVoiceTension")->click();
    QVERIFY(!control<QGroupBox>("FrameSpeed")->isVisible());
    QVERIFY(control<QGroupBox>("FrameTension")->isVisible());

    // The main window fits around the window's frame and the user's extra frame.
    auto* frame = qobject_cast<QMdiSubWindow*>(m_window->parentWidget());
    QVERIFY(frame);
    // The margins 210 and 910 and the extra 120 and 60 from init are twips, so the frame's size is
    // converted to twips, added up and converted back. At 15 twips to the pixel, the 210 + 120
    // make the main window 22 pixels wider than the frame.
    QCOMPARE(m_main->width(), twipsToPixels(pixelsToTwips(frame->width()) + 210 + 120));
    QCOMPARE(m_main->height(), twipsToPixels(pixelsToTwips(frame->height()) + 910 + 60));
    QVERIFY(m_messages->messages().isEmpty());
}

void tst_frmcheckvoice::openingWithoutAStoredMode()
{
    open();
    auto* list = control<QListWidget>("List1");
    QVERIFY(list->count() > 0);
    // The first mode becomes the stored one without being chosen.
    QCOMPARE(stored("CurrentModeVoice"), list->item(0)->data(Qt::UserRole).toString());
    QCOMPARE(selectedMode(), -1);
    QCOMPARE(control<QSlider>("Slider1")->value(), TextToSpeech::kDefaultSpeed);
    // "Def." knows no default of a mode not chosen here, and OK has no mode to make the voice.
    control<QSlider>("Slider1")->setValue(300);
    control<QPushButton>("cmdDefSpeed")->click();
    control<QPushButton>("cmdOK")->click();
    QTRY_VERIFY(!m_window);
    // With a chosen mode OK stores its language id; with none chosen the key must stay missing.
    QCOMPARE(stored("CurrentLangID"), kAbsent);
    QVERIFY(m_messages->messages().isEmpty());
}

void tst_frmcheckvoice::storedValuesOutsideTheLimits_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("value");
    // What the slider, the engine and the stored setting must all hold after opening. A stored
    // value out of range or unreadable falls back to the default and not to the nearest limit: 999
    // gives 265, while a slider moved to 500 gives 450.
    QTest::addColumn<int>("shown");
    QTest::newRow("speed above the maximum") << "Speed" << "999" << 265;
    QTest::newRow("speed below the minimum") << "Speed" << "10" << 265;
    QTest::newRow("speed no number") << "Speed" << "fast" << 265;
    // Spaces around a number are accepted, and the value is stored back without them.
    QTest::newRow("speed within") << "Speed" << " 300 " << 300;
    QTest::newRow("tension above the maximum") << "Pitch" << "250" << 50;
    QTest::newRow("tension negative") << "Pitch" << "-5" << 50;
    // Zero is a valid tension and must not be taken for a missing value.
    QTest::newRow("tension lowest") << "Pitch" << "0" << 0;
}

void tst_frmcheckvoice::storedValuesOutsideTheLimits()
{
    QFETCH(QString, kind);
    QFETCH(QString, value);
    QFETCH(int, shown);
    // Builds the key of one mode, such as SpeedVoiceOfMode followed by the German mode's number.
    const QString key = kind + "VoiceOfMode" + QString::number(m_german);
    SaveSetting(kSectionMain, "CurrentModeVoice", QString::number(m_german));
    SaveSetting(kSectionMain, key, value);
    open();
    const bool speed = kind == "Speed";
    QCOMPARE(control<QSlider>(speed ? "Slider1" : "Slider2")->value(), shown);
    QCOMPARE(speed ? m_window->speechEngine()->Speed() : m_window->speechEngine()->Pitch(), shown);
    // The correction is stored back, as the shown value.
    QCOMPARE(stored(key), QString::number(shown));
    QCOMPARE(stored(kind + "Voice"), QString::number(shown));
    QVERIFY(m_messages->messages().isEmpty());
}

void tst_frmcheckvoice::sliderMovesAreStoredAtOnceAndSurviveCancel()
{
    SaveSetting(kSectionMain, "CurrentModeVoice", QString::number(m_german));
    open();
    const QString speedKey = QString("SpeedVoiceOfMode%1").arg(m_german);
    const QString pitchKey = QString("PitchVoiceOfMode%1").arg(m_german);
    auto* speed = control<QSlider>("Slider1");
    // setValue emits valueChanged before it returns, so the setting, the engine and the label can
    // be checked with no waiting.
    speed->setValue(300);
    QCOMPARE(stored(speedKey), QString("300"));
    QCOMPARE(m_window->speechEngine()->Speed(), 300);
    QCOMPARE(text("lblCurrentSpeed"), QString("300"));
    // Beyond the engine's limits the slider goes back to them.
    speed->setValue(500);
    QCOMPARE(speed->value(), 450);
    QCOMPARE(stored(speedKey), QString("450"));
    auto* tension = control<QSlider>("Slider2");
    tension->setValue(250);
    QCOMPARE(tension->value(), 100);
    QCOMPARE(stored(pitchKey), QString("100"));
    QCOMPARE(text("lblCurrentTension"), QString("100"));

    // Another voice is picked just before Cancel. That choice must be dropped, with
    // CurrentModeVoice still German and no language id stored, while the slider values written
    // earlier stay.
    choose(m_bosnian);
    m_window->findChild<QAction*>("mnuFileCancel")->trigger();
    QTRY_VERIFY(!m_window);
    QCOMPARE(stored(speedKey), QString("450"));
    QCOMPARE(stored(pitchKey), QString("100"));
    QCOMPARE(stored("CurrentModeVoice"), QString::number(m_german));
    QCOMPARE(stored("CurrentLangID"), kAbsent);
    QVERIFY(m_main->toolbar->isVisibleTo(m_main.get()));
}

void tst_frmcheckvoice::frameButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("slider");
    // The average buttons go to the middle of the range: (80 + 450) / 2 is 265 for speed, and (0 +
    // 100) / 2 is 50 for tension.
    QTest::addColumn<int>("value");
    QTest::newRow("Avr.") << "cmdAvrSpeed" << "Slider1" << 265;
    QTest::newRow("Min. speed") << "cmdMinSpeed" << "Slider1" << 80;
    QTest::newRow("Max. speed") << "cmdMaxSpeed" << "Slider1" << 450;
    QTest::newRow("Avr") << "cmdAvrTension" << "Slider2" << 50;
    QTest::newRow("Min. tension") << "cmdMinTension" << "Slider2" << 0;
    QTest::newRow("Max. tension") << "cmdMaxTension" << "Slider2" << 100;
}

void tst_frmcheckvoice::frameButtons()
{
    QFETCH(QString, button);
    QFETCH(QString, slider);
    QFETCH(int, value);
    SaveSetting(kSectionMain, "CurrentModeVoice", QString::number(m_german));
    open();
    // 300 and 70 are not among the expected values, so a button that moved nothing would be
    // noticed.
    control<QSlider>("Slider1")->setValue(300);
    control<QSlider>("Slider2")->setValue(70);
    control<QPushButton>(qPrintable(button))->click();
    QCOMPARE(control<QSlider>(qPrintable(slider))->value(), value);
    const bool speed = slider == "Slider1";
    QCOMPARE(speed ? m_window->speechEngine()->Speed() : m_window->speechEngine()->Pitch(), value);
    QCOMPARE(stored(QString(speed ? "SpeedVoiceOfMode%1" : "PitchVoiceOfMode%1").arg(m_german)),
             QString::number(value));
}

void tst_frmcheckvoice::defaultsAreTheModesFirstValues()
{
    SaveSetting(kSectionMain, "CurrentModeVoice", QString::number(m_german));
    // Gives the second voice a speed of its own, so the slider has to go from 300 to 120 on the
    // first switch and back to 300 on the second.
    SaveSetting(kSectionMain, QString("SpeedVoiceOfMode%1").arg(m_bosnian), "120");
    open();
    control<QSlider>("Slider1")->setValue(300);
    control<QSlider>("Slider2")->setValue(70);
    choose(m_bosnian);
    QCOMPARE(control<QSlider>("Slider1")->value(), 120);
    choose(m_german);
    // The keys came back; the defaults are the values the engine gave when the mode was first chosen.
    QCOMPARE(control<QSlider>("Slider1")->value(), 300);
    QCOMPARE(control<QSlider>("Slider2")->value(), 70);
    control<QPushButton>("cmdDefSpeed")->click();
    control<QPushButton>("cmdDefTension")->click();
    QCOMPARE(control<QSlider>("Slider1")->value(), TextToSpeech::kDefaultSpeed);
    QCOMPARE(control<QSlider>("Slider2")->value(), TextToSpeech::kDefaultPitch);
    // The default buttons overwrite the mode's stored values too, so the 300 and 70 are gone from
    // the settings.
    QCOMPARE(stored(QString("SpeedVoiceOfMode%1").arg(m_german)), QString::number(TextToSpeech::kDefaultSpeed));
    QCOMPARE(stored(QString("PitchVoiceOfMode%1").arg(m_german)), QString::number(TextToSpeech::kDefaultPitch));
}

void tst_frmcheckvoice::okMakesTheChoiceTheVoiceOfOpenWindows()
{
    SaveSetting(kSectionMain, "CurrentModeVoice", QString::number(m_german));
    SaveSetting(kSectionMain, "CurrentLangID", "1031");
    // The preview is opened before the settings window, so it starts with the German voice and has
    // to be changed while open.
    QVERIFY(openTextToSpeechPreview());
    frmTextToSpeech* preview = frmTextToSpeech::instance();
    // The engine may arrive only after the preview has opened, so the test waits for it.
    QTRY_VERIFY(preview->speechEngine());
    QCOMPARE(preview->speechEngine()->CurrentMode(), m_german);

    open();
    choose(m_bosnian);
    // Moved after the choice, so that the values go to the Bosnian mode's keys and not to the
    // German ones.
    control<QSlider>("Slider1")->setValue(200);
    control<QSlider>("Slider2")->setValue(60);
    control<QPushButton>("cmdOK")->click();
    QTRY_VERIFY(!m_window);

    QCOMPARE(stored("CurrentModeVoice"), QString::number(m_bosnian));
    QCOMPARE(stored(QString("SpeedVoiceOfMode%1").arg(m_bosnian)), QString("200"));
    QCOMPARE(stored("PitchVoice"), QString("60"));
    // Mode and language id wait for OK, unlike the slider values; in the cancel test they stayed
    // as they were.
    QCOMPARE(stored("CurrentLangID"), QString("5146"));
    QCOMPARE(voiceValues().currentMode, m_bosnian);
    // The open preview box speaks with the new voice, speed and tension.
    TextToSpeech* engine = preview->speechEngine();
    QVERIFY(engine);
    QCOMPARE(engine->CurrentMode(), m_bosnian);
    QCOMPARE(engine->Speed(), 200);
    QCOMPARE(engine->Pitch(), 60);
    QVERIFY(preview->windowTitle().endsWith(GetTtsNameLanguageOfLangID(5146)));
    QVERIFY(m_messages->messages().isEmpty());
}

void tst_frmcheckvoice::loudspeakerVolumesReachTheEngine_data()
{
    QTest::addColumn<bool>("mono");
    QTest::newRow("stereo") << false;
    QTest::newRow("mono") << true;
}

void tst_frmcheckvoice::loudspeakerVolumesReachTheEngine()
{
    QFETCH(bool, mono);
    // The device has to be mono before open(), since the window's engine works on it from then on.
    if (mono)
        writeAlsaConfig(*m_env, AlsaConfig::kMono);
    SaveSetting(kSectionMain, "CurrentModeVoice", QString::number(m_german));
    open();
    bool moved = false;
    // Set up before the click, because moved is checked directly after it: the volume window has
    // to open, be used and close while the click is still running.
    whenWindowShows(QStringLiteral("frmLoudVolume"), [&](QWidget* w) {
        auto* volumes = static_cast<frmLoudVolume*>(w);
        auto* timer = volumes->findChild<QTimer*>("Timer1");
        // The volume window has a start-up timer as well, and its sliders are left alone until
        // that has stopped. On a timeout moved stays false and the test fails.
        if (!QTest::qWaitFor([&] { return !timer->isActive(); }, 10000))
            return;
        // The left side alone is moved: 100 on the slider becomes 10000 in the engine, while the
        // right side of a stereo device stays at 30000.
        volumes->findChild<QSlider*>("Slider1")->setValue(100);
        volumes->Slider_Click(true);
        moved = true;
        // Closing with Cancel does not take back the volume already set, as the checks below show.
        volumes->cmdCancel_Click();
    });
    control<QPushButton>("cmdSetLoudVolume")->click();
    QVERIFY(moved);
    TextToSpeech* engine = m_window->speechEngine();
    QCOMPARE(engine->LeftVolume(), 10000);
    // A mono device has one volume: the right one the volume window left alone must not replace it.
    QCOMPARE(engine->RightVolume(), mono ? 10000 : 30000);
    QCOMPARE(m_messages->messages().size(), mono ? 1 : 0);
}

void tst_frmcheckvoice::voiceWithoutANameIsLeftOut()
{
    // The function runs twice. The parent prepares the voice data and starts this same function in
    // a child process, where the checks after this block run. A new process is needed because init
    // has already used the engine here with the installed data.
    if (!isChildRun()) {
        // A copy of eSpeak NG's data with one more voice file, whose name is only a no-break space:
        // eSpeak NG names a voice without a name line after its file, so a blank name is the way an
        // empty one reaches the window.
        const SpeechSynthesizer* synthesizer = SpeechSynthesizer::instance();
        QVERIFY(synthesizer);
        const QDir real(synthesizer->dataPath());
        // Has to last until the child has ended, since the child reads its voices from it; it is
        // removed when the function returns.
        QTemporaryDir home;
        const QString data = home.filePath("espeak-ng-data");
        // lang is a real folder and not a link, so that the added voice file lands in the copy and
        // not in the installed data. The other entries are linked.
        QVERIFY(QDir().mkpath(data + "/lang"));
        for (const QFileInfo& entry : real.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
            if (entry.fileName() != "lang")
                QVERIFY(QFile::link(entry.absoluteFilePath(), data + "/" + entry.fileName()));
        }
        for (const QFileInfo& entry : QDir(real.filePath("lang")).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot))
            QVERIFY(QFile::link(entry.absoluteFilePath(), data + "/lang/" + entry.fileName()));
        QFile unnamed(data + "/lang/zz");
        QVERIFY(unnamed.open(QIODevice::WriteOnly));
        // The bytes c2 a0 are the no-break space in UTF-8. trimmed() counts it as white space, so
        // the name is present in the file but blank to the window.
        unnamed.write("name \xc2\xa0\nlanguage de\n");
        unnamed.close();
        // The variable names the folder that holds espeak-ng-data, so home is given and not data.
        // The child inherits it.
        ScopedEnv path("ESPEAK_DATA_PATH", home.path().toLocal8Bit());
        const ChildRun run = runTestFunctionInChild(QStringLiteral("voiceWithoutANameIsLeftOut"));
        QVERIFY2(!run.crashed && run.exitCode == 0, qPrintable(run.output));
        return;
    }
    open();
    TextToSpeech* engine = m_window->speechEngine();
    int unnamed = 0;
    for (int i = 1; i <= engine->ModeCount(); ++i) {
        if (engine->ModeName(i).trimmed().isEmpty())
            unnamed = i;
    }
    QVERIFY2(unnamed > 0, "eSpeak NG did not list the voice without a name");
    auto* list = control<QListWidget>("List1");
    // The added file is the one voice with a blank name, so the list has exactly one row fewer
    // than the engine has modes.
    QCOMPARE(list->count(), engine->ModeCount() - 1);
    for (int row = 0; row < list->count(); ++row)
        QVERIFY(list->item(row)->data(Qt::UserRole).toInt() != unnamed);
}

// A stored voice that is no longer installed: the first listed voice is taken and chosen (and the
// log says so), so that the sliders move a voice.
void tst_frmcheckvoice::storedModeNoLongerListed()
{
    SaveSetting(kSectionMain, "CurrentModeVoice", "999");
    open();
    auto* list = control<QListWidget>("List1");
    QVERIFY(list->count() > 0);
    const int first = list->item(0)->data(Qt::UserRole).toInt();
    // Differs from openingWithoutAStoredMode, where the first mode is stored but no row is
    // selected.
    QCOMPARE(selectedMode(), first);
    QCOMPARE(stored("CurrentModeVoice"), QString::number(first));
    const QStringList log = m_env->errorLogLines();
    QCOMPARE(log.size(), 1);
    // The log line has to name the handler that replaced the mode and the number it could not
    // find.
    QVERIFY2(log.first().contains("frmCheckVoice Timer1_Timer") && log.first().contains("999"), qPrintable(log.first()));
    // Moved by the keyboard as a user moves it, the speed slider moves the voice's speed.
    auto* speed = control<QSlider>("Slider1");
    const int before = speed->value();
    // Key events go to the slider once it has the focus. Page Up raises it by its page step, so
    // the test asks for more than before and not for a fixed value.
    speed->setFocus();
    QTest::keyClick(speed, Qt::Key_PageUp);
    QVERIFY(speed->value() > before);
    QCOMPARE(m_window->speechEngine()->Speed(), speed->value());
    QCOMPARE(stored(QString("SpeedVoiceOfMode%1").arg(first)), QString::number(speed->value()));
    QCOMPARE(text("lblCurrentSpeed"), QString::number(speed->value()));
    QVERIFY(m_messages->messages().isEmpty());
}

// Makes a QApplication, which the widgets need, where the guiless variant would not do.
QTEST_MAIN(tst_frmcheckvoice)
#include "tst_frmcheckvoice.moc"
