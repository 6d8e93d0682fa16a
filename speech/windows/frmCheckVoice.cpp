/*
 * Lets the user pick a synthesizer voice, tune its speed and pitch, and hear a sample text with
 * it. The constructor just builds the controls; a single-shot timer then creates the engine and
 * fills the lists, so handlers that use the engine first test whether it exists. Choosing a row in
 * the voice list selects the engine's mode and loads that mode's stored values into the sliders,
 * and the sliders' change slots apply and store them. OK passes the result to the values shared
 * with the other windows; closing stops speech and releases the engine.
 */
#include "frmCheckVoice.h"

#include "appglobals.h"
#include "errorlog.h"
#include "failure.h"
#include "failurepolicy.h"
#include "fontscript.h"
#include "frmLoudVolume.h"
#include "helpviewer.h"
#include "mainwindowchild.h"
#include "menuitems.h"
#include "messages.h"
#include "picturebutton.h"
#include "settings.h"
#include "speechlanguages.h"
#include "texttospeech.h"
#include "twips.h"
#include "twipsgeometry.h"
#include "voicesettings.h"
#include "voicesetup.h"
#include "windowopeners.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>

namespace {

// Serves as the object name, the key the window opener is registered under and the prefix of the
// error log entries, so changing it changes all three.
const QString kWindowName = QStringLiteral("frmCheckVoice");
const QString kHelpTopic = QStringLiteral("SpeechOutputSettings.htm");
// A twip is 1/1440 inch, so the window is about 5.5 by 4.7 inches. The lowest row of buttons
// starts at 6200 and is 380 high, ending at 6580, which leaves 170 twips below it.
constexpr int kWidthTwips = 7900;
constexpr int kHeightTwips = 6750;

// A QPointer turns null by itself when the window is destroyed, which WA_DeleteOnClose brings
// about, so a later opening builds a new window instead of touching a deleted one.
QPointer<frmCheckVoice> s_instance;

// The position is relative to the parent, so the same numbers serve in both slider frames. With
// the default width of 900, buttons placed 1000 apart (120, 1120, 2120, 3120) leave a gap of 100.
QPushButton* button(QWidget* parent, const char* name, const QString& caption, int left, int top, int width = 900)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    placeInTwips(b, left, top, width, 380);
    return b;
}

// Tests the value shared by the program's windows, not this window's engine pointer; a text other
// than exactly "Yes" counts as no speech. The two can differ, so code that goes on to use the
// engine tests the pointer as well.
bool speechAvailable()
{
    return voiceValues().speechAvailable == QLatin1String("Yes");
}

} // namespace

// No engine is created here: buildControls ends by starting Timer1, and the engine waits for its
// timeout. Code that runs right after construction must therefore expect empty lists and no
// engine.
frmCheckVoice::frmCheckVoice(QWidget* parent) : QWidget(parent)
{
    setObjectName(kWindowName);
    setWindowTitle(tr("Speech output settings."));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(twipsToPixels(kWidthTwips), twipsToPixels(kHeightTwips));
    buildControls();
    s_instance = this;
}

frmCheckVoice::~frmCheckVoice() = default;

frmCheckVoice* frmCheckVoice::instance()
{
    return s_instance;
}

// The opener ignores its arguments and reports false when there is no main window to hold this
// one.
void frmCheckVoice::registerOpener()
{
    setWindowOpener(kWindowName, [](const QStringList&) { return showInMainWindow() != nullptr; });
}

// Keeps the window single: an open one is brought forward with its state untouched. Returns null
// when no main window can hold it.
frmCheckVoice* frmCheckVoice::showInMainWindow()
{
    if (s_instance) {
        bringChildForward(s_instance);
        return s_instance;
    }
    // Tested before the window is created, so that no window without a place is left behind with
    // its timer running.
    if (!mainWindowWithWorkspace())
        return nullptr;
    auto* window = new frmCheckVoice;
    addFixedChildWindow(window, kWindowName + QStringLiteral("Window"));
    return window;
}

// Creates the controls first and connects them afterwards, so setting ranges and first values here
// runs none of the slots. Voices, limits and current values stay empty until Timer1_Timer has an
// engine to ask.
void frmCheckVoice::buildControls()
{
    // The main window shows this menu in place of its own while the window is active.
    auto* menu = new QMenuBar(this);
    menu->hide();
    QMenu* file = menu->addMenu(withMnemonic(tr("File"), menu));
    file->setObjectName(QStringLiteral("mnuFile"));
    QAction* cancel = file->addAction(tr("Cancel"));
    cancel->setObjectName(QStringLiteral("mnuFileCancel"));
    connect(cancel, &QAction::triggered, this, &frmCheckVoice::cmdCancel_Click);

    txtVoice = new QPlainTextEdit(tr("To view  this example, you must push this button.\n"), this);
    txtVoice->setObjectName(QStringLiteral("txtVoice"));
    txtVoice->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtVoice->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    placeInTwips(txtVoice, 120, 120, 5850, 1000);
    cmdP = pictureButton(this, "cmdP", QStyle::SP_MediaPlay, tr("Speak the example"));
    cmdStopSpeech = pictureButton(this, "cmdStopSpeech", QStyle::SP_MediaStop, tr("Stop speaking"));
    cmdSetLoudVolume =
        pictureButton(this, "cmdSetLoudVolume", QStyle::SP_MediaVolume, tr("Settings volume loudspeakers"));
    placeInTwips(cmdP, 6100, 120, 495, 420);
    placeInTwips(cmdStopSpeech, 6650, 120, 495, 420);
    placeInTwips(cmdSetLoudVolume, 7200, 120, 495, 420);
    List3 = new QListWidget(this);
    List3->setObjectName(QStringLiteral("List3"));
    List3->setToolTip(tr("A font script of text to speech box."));
    placeInTwips(List3, 6100, 600, 1600, 520);

    // Radio buttons with the same parent exclude each other, which is what makes these two a pair;
    // moving one into a frame would let both be checked.
    optVoiceSpeed = new QRadioButton(tr("Voice speed"), this);
    optVoiceSpeed->setObjectName(QStringLiteral("optVoiceSpeed"));
    placeInTwips(optVoiceSpeed, 120, 1220, 2000, 300);
    optVoiceTension = new QRadioButton(tr("Voice tension"), this);
    optVoiceTension->setObjectName(QStringLiteral("optVoiceTension"));
    placeInTwips(optVoiceTension, 2300, 1220, 2000, 300);

    // The left edge and width are the same for the three frames. A slider frame covers 1550 to
    // 3500, and the modes frame starts at 3600, so a taller slider frame would run into it.
    auto frame = [this](const char* name, const QString& title, int top, int height) {
        auto* f = new QGroupBox(title, this);
        f->setObjectName(QLatin1String(name));
        placeInTwips(f, 120, top, 7650, height);
        return f;
    };
    // Both frames stand in the same place; the option buttons show one of them.
    FrameSpeed = frame("FrameSpeed", tr("Voice speed."), 1550, 1950);
    FrameTension = frame("FrameTension", tr("Voice tension."), 1550, 1950);
    auto slider = [](QGroupBox* parent, const char* name, int minimum, int maximum) {
        auto* s = new QSlider(Qt::Horizontal, parent);
        s->setObjectName(QLatin1String(name));
        s->setRange(minimum, maximum);
        // A drag changes the value where it ends, so that one move writes its key once.
        s->setTracking(false);
        placeInTwips(s, 120, 300, 7400, 400);
        return s;
    };
    // The range is fixed before there is an engine to ask for its limits, so it may be wider than
    // the engine allows; Slider1_Change brings the value back within them.
    Slider1 = slider(FrameSpeed, "Slider1", 1, 520);
    // The engine's lowest pitch is 0; the slider reaches it so that "Min." gives the shown minimum.
    Slider2 = slider(FrameTension, "Slider2", 0, 300);

    labelInTwips(FrameSpeed, nullptr, tr("Current speed."), 120, 800, 1700);
    lblCurrentSpeed = labelInTwips(FrameSpeed, "lblCurrentSpeed", QString(), 1850, 800, 800);
    labelInTwips(FrameSpeed, nullptr, tr("Min.speed."), 2900, 800, 1200);
    lblMinSpeed = labelInTwips(FrameSpeed, "lblMinSpeed", QString(), 4100, 800, 700);
    labelInTwips(FrameSpeed, nullptr, tr("Max speed."), 5000, 800, 1200);
    lblMaxSpeed = labelInTwips(FrameSpeed, "lblMaxSpeed", QString(), 6200, 800, 700);
    labelInTwips(FrameTension, nullptr, tr("Current tension"), 120, 800, 1700);
    lblCurrentTension = labelInTwips(FrameTension, "lblCurrentTension", QString(), 1850, 800, 800);
    labelInTwips(FrameTension, nullptr, tr("Min.tension"), 2900, 800, 1200);
    lblMinTension = labelInTwips(FrameTension, "lblMinTension", QString(), 4100, 800, 700);
    labelInTwips(FrameTension, nullptr, tr("Max. tension"), 5000, 800, 1200);
    lblMaxTension = labelInTwips(FrameTension, "lblMaxTension", QString(), 6200, 800, 700);

    // The buttons set the slider; its change applies and stores the value.
    auto* avrSpeed = button(FrameSpeed, "cmdAvrSpeed", tr("Avr."), 120, 1350);
    auto* defSpeed = button(FrameSpeed, "cmdDefSpeed", tr("Def."), 1120, 1350);
    auto* minSpeed = button(FrameSpeed, "cmdMinSpeed", tr("Min."), 2120, 1350);
    auto* maxSpeed = button(FrameSpeed, "cmdMaxSpeed", tr("Max."), 3120, 1350);
    auto* avrTension = button(FrameTension, "cmdAvrTension", tr("Avr"), 120, 1350);
    auto* defTension = button(FrameTension, "cmdDefTension", tr("Def"), 1120, 1350);
    auto* minTension = button(FrameTension, "cmdMinTension", tr("Min."), 2120, 1350);
    auto* maxTension = button(FrameTension, "cmdMaxTension", tr("Max."), 3120, 1350);

    FrameModes = frame("FrameModes", tr("Voices mode(s)."), 3600, 2450);
    labelInTwips(FrameModes, nullptr, tr("List of alvaliable voice(s):"), 120, 280, 3600);
    // The rows are added by Timer1_Timer, and each carries its engine mode number as user data;
    // the row number itself must not be taken for the mode.
    List1 = new QListWidget(FrameModes);
    List1->setObjectName(QStringLiteral("List1"));
    placeInTwips(List1, 120, 580, 3300, 1750);
    labelInTwips(FrameModes, nullptr, tr("Current name of voice:"), 3550, 580, 2150);
    lblModeName = labelInTwips(FrameModes, "lblModeName", QString(), 5750, 580, 1800);
    labelInTwips(FrameModes, nullptr, tr("Current language:"), 3550, 960, 2150);
    lblLanguage = labelInTwips(FrameModes, "lblLanguage", QString(), 5750, 960, 1800);
    labelInTwips(FrameModes, nullptr, tr("Speaker:"), 3550, 1340, 2150);
    lblSpeaker = labelInTwips(FrameModes, "lblSpeaker", QString(), 5750, 1340, 1800);
    labelInTwips(FrameModes, nullptr, tr("Age:"), 3550, 1720, 2150);
    lblAge = labelInTwips(FrameModes, "lblAge", QString(), 5750, 1720, 1800);
    // Read-only values on a sunken field, so that they read as values, not as captions.
    for (QLabel* value : {lblModeName, lblLanguage, lblSpeaker, lblAge}) {
        value->setFrameShape(QFrame::StyledPanel);
        value->setFrameShadow(QFrame::Sunken);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }

    cmdOK = button(this, "cmdOK", tr("OK"), 1500, 6200, 1200);
    cmdHelp = button(this, "cmdHelp", tr("Help"), 3350, 6200, 1200);
    cmdCancel = button(this, "cmdCancel", tr("Cancel"), 5200, 6200, 1200);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // The start-up must run once: a second pass would add the voices to the list again.
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &frmCheckVoice::Timer1_Timer);
    // The timeout is delivered by the event loop, so the constructor has returned by then, and
    // showInMainWindow can put the window in its place before the slower engine start-up and its
    // message boxes.
    Timer1->start(400);

    connect(cmdP, &QPushButton::clicked, this, &frmCheckVoice::cmdP_Click);
    // The button can be pressed before the timer has created the engine, hence the test. A failure
    // to stop is not worth a message and is dropped.
    connect(cmdStopSpeech, &QPushButton::clicked, this, [this] {
        ignoreFailure([&] {
            if (mLngTextToSpeech)
                mLngTextToSpeech->StopSpeaking();
        });
    });
    connect(cmdSetLoudVolume, &QPushButton::clicked, this, &frmCheckVoice::cmdSetLoudVolume_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmCheckVoice::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmCheckVoice::cmdCancel_Click);
    connect(cmdHelp, &QPushButton::clicked, this, [this] { ShowHelpTopic(this, globals().helpFile, kHelpTopic); });
    // A row of -1 means that no item is current; List1_Click reads the current item without
    // testing it, so it must not run then.
    connect(List1, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            List1_Click();
    });
    // The same guard as for the voices: clearing the list can leave it without a current item, and
    // List3_Click reads the current item directly.
    connect(List3, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            List3_Click();
    });
    // A switch makes both buttons emit toggled, one with false and one with true. Acting on true
    // alone shows the frame once, for the button that was chosen.
    connect(optVoiceSpeed, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            showSpeedFrame(true);
    });
    connect(optVoiceTension, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            showSpeedFrame(false);
    });
    connect(Slider1, &QSlider::valueChanged, this, &frmCheckVoice::Slider1_Change);
    connect(Slider2, &QSlider::valueChanged, this, &frmCheckVoice::Slider2_Change);

    // Connects a button to an action on the engine, with the engine test and the failure report in
    // one place. The procedure name and the action are copied into the connection, because the
    // parameters are gone by the time the button is clicked.
    auto onEngine = [this](QPushButton* b, const QString& procedure, auto value) {
        connect(b, &QPushButton::clicked, this, [this, procedure, value] {
            if (!mLngTextToSpeech)
                return;
            const auto failure = attempt([&] { value(*mLngTextToSpeech); });
            if (failure)
                report(procedure, *failure, true);
        });
    };
    // The middle is worked out at the click, from the limits the engine has for the voice then in
    // use, so it can differ from voice to voice.
    onEngine(avrSpeed, QStringLiteral("cmdAvrSpeed_Click"), [this](TextToSpeech& e) {
        Slider1->setValue(VoiceSettings::middleOfRange(e.MinSpeed(), e.MaxSpeed()));
    });
    onEngine(minSpeed, QStringLiteral("cmdMinSpeed_Click"), [this](TextToSpeech& e) { Slider1->setValue(e.MinSpeed()); });
    onEngine(maxSpeed, QStringLiteral("cmdMaxSpeed_Click"), [this](TextToSpeech& e) { Slider1->setValue(e.MaxSpeed()); });
    onEngine(avrTension, QStringLiteral("cmdAvrTension_Click"), [this](TextToSpeech& e) {
        Slider2->setValue(VoiceSettings::middleOfRange(e.MinPitch(), e.MaxPitch()));
    });
    onEngine(minTension, QStringLiteral("cmdMinTension_Click"), [this](TextToSpeech& e) { Slider2->setValue(e.MinPitch()); });
    onEngine(maxTension, QStringLiteral("cmdMaxTension_Click"), [this](TextToSpeech& e) { Slider2->setValue(e.MaxPitch()); });
    // A mode not chosen in this window has no recorded default: the button does nothing then.
    onEngine(defSpeed, QStringLiteral("cmdDefSpeed_Click"), [this](TextToSpeech& e) {
        if (!m_seenModes.contains(m_currentMode))
            return;
        const int speed = m_seenModes.value(m_currentMode).speed;
        // The engine is set directly as well, because a slider that already stands at this value
        // emits no change and Slider1_Change would not run.
        e.setSpeed(speed);
        Slider1->setValue(speed);
    });
    onEngine(defTension, QStringLiteral("cmdDefTension_Click"), [this](TextToSpeech& e) {
        if (!m_seenModes.contains(m_currentMode))
            return;
        const int pitch = m_seenModes.value(m_currentMode).pitch;
        // Set directly for the same reason as the speed: Slider2 emits nothing when its value
        // stays the same.
        e.setPitch(pitch);
        Slider2->setValue(pitch);
    });
}

// Logs first, so the entry is written before the message box waits for the user. With buttonStyle
// the description comes before the number; the start-up timer passes false and gets the number
// first.
void frmCheckVoice::report(const QString& procedure, const Failure& failure, bool buttonStyle)
{
    WriteErrorLog(kWindowName + QLatin1Char(' ') + procedure, failure);
    const QString number = QString::number(failure.number());
    // Both values go into one arg call, which replaces the markers in a single pass, so a
    // description that itself contains "%1" is shown as it is.
    const QString text = buttonStyle ? tr("Error description: %1\nError Number: %2").arg(failure.description(), number)
                                     : tr("Error number: %1\nError description: %2").arg(number, failure.description());
    MsgBox(text, vbOKOnly, globals().applicationTitle, this);
}

// The real start-up: fills the script list, creates the engine, lists its voices, then restores
// the stored voice with its speed and pitch. The order matters, since the stored mode can be
// selected only once its row exists, and the signals of the engine need the engine. A failure on
// the way ends the rest and is reported once.
void frmCheckVoice::Timer1_Timer()
{
    const auto failure = attempt([&] {
        // Shown in the workspace, this widget sits inside a child window, and it is that outer
        // window the main window must have room for; without a parent the widget itself is
        // measured.
        fitMainWindowAround(parentWidget() ? parentWidget() : this);

        List3->clear();
        for (const FontScriptEntry& entry : fontScriptList())
            List3->addItem(entry.code);
        const QString script = GetSetting(kSectionMain, QStringLiteral("FontScriptFL"), kAbsent);
        // The whole code must match, with its case. When nothing matches, no row is selected and
        // the example box keeps its present look; a match runs List3_Click through the row change.
        const QList<QListWidgetItem*> found = List3->findItems(script, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (!found.isEmpty())
            List3->setCurrentItem(found.first());

        // A check that found no speech earlier is trusted: nothing more happens.
        if (GetSetting(kSectionMain, QStringLiteral("KompatibilnostMuzKartice"), kAbsent) != QLatin1String("No")) {
            mLngTextToSpeech = TextToSpeech::create();
            // The outcome is shared at once, whether an engine was made or not, because
            // cmdOK_Click and closeEvent look at the shared value and not just at the pointer.
            setSpeechAvailable(mLngTextToSpeech != nullptr);
        }
        if (!mLngTextToSpeech) {
            // Nothing can be chosen or heard: the controls that would act on the engine rest.
            for (QWidget* w : std::initializer_list<QWidget*>{cmdP, cmdStopSpeech, FrameSpeed, FrameTension})
                w->setEnabled(false);
            MsgBox(tr("No voice can be chosen: the speech synthesizer found no voice data or no sound "
                      "device. Install the speech components (eSpeak NG) and check the sound card, "
                      "then open this window again."),
                   vbOKOnly | vbInformation, globals().applicationTitle, this);
            optVoiceSpeed->setChecked(true);
            return;
        }
        mLngTextToSpeech->setInitialized(1);
        // Speaking turns the controls off when sound starts; either the end of the sound or the
        // end of the text turns them on again, so it does no harm when both arrive.
        connect(mLngTextToSpeech.get(), &TextToSpeech::AudioStart, this, [this] { setSpeakingControlsEnabled(false); });
        connect(mLngTextToSpeech.get(), &TextToSpeech::AudioStop, this, [this] { setSpeakingControlsEnabled(true); });
        connect(mLngTextToSpeech.get(), &TextToSpeech::TextDataDone, this, [this] { setSpeakingControlsEnabled(true); });

        TextToSpeech& engine = *mLngTextToSpeech;
        m_currentMode = engine.CurrentMode();
        // Emptied so that the defaults recorded for the "Def." buttons belong to this engine.
        m_seenModes.clear();
        // Modes count from 1 while rows count from 0, and modes without a name are left out. With
        // three modes of which the second has no name, rows 0 and 1 carry modes 1 and 3, which is
        // why the number is stored with the item.
        for (int i = 1; i <= engine.ModeCount(); ++i) {
            const QString name = engine.ModeName(i).trimmed();
            if (name.isEmpty())
                continue;
            auto* item = new QListWidgetItem(tr("Mode name: %1").arg(engine.ModeName(i)));
            item->setData(Qt::UserRole, i);
            List1->addItem(item);
        }

        const QString stored = GetSetting(kSectionMain, QStringLiteral("CurrentModeVoice"), kAbsent);
        if (stored != kAbsent) {
            // Remembered for cmdCancel_Click. A text that is no number is meant to give -999,
            // which matches no row here and fails the range test there.
            m_modeAtOpening = settingToInt(stored, -999);
            for (int row = 0; row < List1->count(); ++row) {
                if (List1->item(row)->data(Qt::UserRole).toInt() == m_modeAtOpening) {
                    List1->setCurrentRow(row); // runs the mode choice
                    break;
                }
            }
            // A stored voice that is no longer listed would leave the sliders moving nothing: the
            // first listed voice is taken instead, as when none is stored, and chosen.
            if (List1->currentRow() < 0 && List1->count() > 0) {
                const int first = List1->item(0)->data(Qt::UserRole).toInt();
                WriteErrorLog(kWindowName + QStringLiteral(" Timer1_Timer"),
                              Failure(SpeechFailure::NoSuchMode,
                                      QStringLiteral("The stored voice mode %1 is not installed; mode %2 is taken.")
                                          .arg(stored.trimmed())
                                          .arg(first)));
                // Stored now because the key is read again further down to find which speed and
                // pitch to load; the old number would lead to the keys of the missing voice.
                SaveSetting(kSectionMain, QStringLiteral("CurrentModeVoice"), QString::number(first));
                List1->setCurrentRow(0);
            }
        } else if (List1->count() > 0) {
            // The first voice is stored but its row is not selected, so List1_Click does not run
            // and m_modeChosen is not set. The part below for a list without a current row then
            // fills the sliders and labels.
            SaveSetting(kSectionMain, QStringLiteral("CurrentModeVoice"),
                        QString::number(List1->item(0)->data(Qt::UserRole).toInt()));
        }

        // Without a stored mode (no voice has a name) there are no keys to read.
        const int mode = settingToInt(GetSetting(kSectionMain, QStringLiteral("CurrentModeVoice"), kAbsent), -999);
        if (mode != -999) {
            // The key is built from the stored mode and not with speedKey(), which uses
            // m_currentMode: when no row was selected, that is still the mode the engine started
            // with.
            engine.setSpeed(storedWithinLimits(QStringLiteral("SpeedVoiceOfMode%1").arg(mode), engine.Speed(),
                                               engine.MinSpeed(), engine.MaxSpeed()));
            engine.setPitch(storedWithinLimits(QStringLiteral("PitchVoiceOfMode%1").arg(mode), engine.Pitch(),
                                               engine.MinPitch(), engine.MaxPitch()));
        }
        if (List1->currentRow() < 0) {
            // No mode chosen yet: the sliders and limits still show what the engine will speak with,
            // without storing anything under a mode the user did not pick.
            const QSignalBlocker quietSpeed(Slider1);
            const QSignalBlocker quietPitch(Slider2);
            Slider1->setValue(engine.Speed());
            Slider2->setValue(engine.Pitch());
            // With the sliders' signals blocked their change slots do not run, so the labels those
            // slots would fill are set here.
            lblCurrentSpeed->setText(QString::number(engine.Speed()));
            lblCurrentTension->setText(QString::number(engine.Pitch()));
            showSpeedLimits();
            showTensionLimits();
        }
        // Checking the button emits toggled, and that hides the tension frame; until then both
        // frames lie on top of each other.
        optVoiceSpeed->setChecked(true);
    });
    if (failure)
        report(QStringLiteral("Timer1_Timer"), *failure, false);
}

void frmCheckVoice::showSpeedFrame(bool speed)
{
    FrameSpeed->setVisible(speed);
    FrameTension->setVisible(!speed);
}

// Makes the current row's voice the engine's mode. SelectMode comes first, because the limits, the
// names of the keys and the values read below all belong to the mode then in use. Both the user's
// choice and the restoring of the stored voice at start-up come through here.
void frmCheckVoice::List1_Click()
{
    if (!mLngTextToSpeech)
        return;
    const auto failure = attempt([&] {
        TextToSpeech& engine = *mLngTextToSpeech;
        engine.SelectMode(List1->currentItem()->data(Qt::UserRole).toInt());
        m_currentMode = engine.CurrentMode();
        const int c = m_currentMode;
        // Must be set before the sliders are moved below: their change slots return at once
        // without it, and neither the current value labels nor the mode's keys would be written.
        m_modeChosen = true;

        lblModeName->setText(engine.ModeName(c));
        const QString language = GetTtsNameLanguageOfLangID(engine.LanguageID(c));
        lblLanguage->setText(language);
        SaveSetting(kSectionMain, QStringLiteral("CurrentVoiceLanguage"), language);
        lblSpeaker->setText(engine.Speaker(c));
        lblAge->setText(QString::number(engine.Age(c)));
        // The example follows the language of the voice, so text the user typed into the box is
        // replaced on a change of voice.
        txtVoice->setPlainText(GetProperExampleText(engine.LanguageID(c)));

        // Recorded before the stored values are applied below, and just the first time a mode is
        // chosen. On a later visit the engine may already carry the user's own values, which would
        // then pass for the defaults.
        if (!m_seenModes.contains(c))
            m_seenModes.insert(c, ModeDefaults{engine.Speed(), engine.Pitch()});

        const int speed = VoiceSettings::storedOrMiddle(speedKey(), engine.Speed(), engine.MinSpeed(), engine.MaxSpeed());
        // The limits are shown before the slider moves, so the labels already belong to the new
        // voice when the current value appears.
        showSpeedLimits();
        setSlider(Slider1, speed);
        engine.setSpeed(speed);
        // This key carries no mode number: it holds the speed of the voice chosen last, beside the
        // key of the mode, which Slider1_Change writes.
        SaveSetting(kSectionMain, QStringLiteral("SpeedVoice"), QString::number(speed));

        const int pitch = VoiceSettings::storedOrMiddle(pitchKey(), engine.Pitch(), engine.MinPitch(), engine.MaxPitch());
        showTensionLimits();
        setSlider(Slider2, pitch);
        engine.setPitch(pitch);
        SaveSetting(kSectionMain, QStringLiteral("PitchVoice"), QString::number(pitch));
    });
    if (failure)
        report(QStringLiteral("List1_Click"), *failure, true);
}

// Example: leaving mode 2 at speed 170 for mode 5, also at 170, setValue would emit nothing, and
// "SpeedVoiceOfMode5" would stay unwritten; calling the slot directly covers this. When the value
// differs, setValue emits the change and the slot runs once through the connection.
void frmCheckVoice::setSlider(QSlider* slider, int value)
{
    // The change runs even when the slider already stands there, so that a corrected value is
    // applied and stored under the mode's key as every slider change is.
    if (slider->value() == value) {
        if (slider == Slider1)
            Slider1_Change();
        else
            Slider2_Change();
        return;
    }
    slider->setValue(value);
}

// Depends on m_currentMode at the time of the call: with mode 3 it gives "SpeedVoiceOfMode3". A
// change of mode must update that field before a value is stored.
QString frmCheckVoice::speedKey() const
{
    return QStringLiteral("SpeedVoiceOfMode%1").arg(m_currentMode);
}

QString frmCheckVoice::pitchKey() const
{
    return QStringLiteral("PitchVoiceOfMode%1").arg(m_currentMode);
}

// Needs an engine and does not test for one; the callers have done so.
void frmCheckVoice::showSpeedLimits()
{
    lblMinSpeed->setText(QString::number(mLngTextToSpeech->MinSpeed()));
    lblMaxSpeed->setText(QString::number(mLngTextToSpeech->MaxSpeed()));
}

void frmCheckVoice::showTensionLimits()
{
    lblMinTension->setText(QString::number(mLngTextToSpeech->MinPitch()));
    lblMaxTension->setText(QString::number(mLngTextToSpeech->MaxPitch()));
}

// The one path by which a moved slider reaches the engine, the label and the settings. It does
// nothing until a voice has been chosen, as the value would otherwise be stored under a mode the
// user did not pick.
void frmCheckVoice::Slider1_Change()
{
    if (!mLngTextToSpeech || !m_modeChosen)
        return;
    TextToSpeech& engine = *mLngTextToSpeech;
    const auto failure = attempt([&] {
        // With engine limits of 80 and 450, a slider released at 500 gives 450 and is moved back
        // to it. The blocker keeps that correction from calling this slot a second time.
        const int value = std::clamp(Slider1->value(), engine.MinSpeed(), engine.MaxSpeed());
        if (value != Slider1->value()) {
            const QSignalBlocker quiet(Slider1);
            Slider1->setValue(value);
        }
        // The engine comes before the label and the key: if it refuses the value, the failure
        // skips both, and sliderFailed settles what is shown and stored.
        engine.setSpeed(value);
        lblCurrentSpeed->setText(QString::number(value));
        SaveSetting(kSectionMain, speedKey(), QString::number(value));
    });
    if (failure)
        sliderFailed(*failure, true);
}

// Works like Slider1_Change, for the pitch, and also refreshes the shown limits before the value
// is held within them.
void frmCheckVoice::Slider2_Change()
{
    if (!mLngTextToSpeech || !m_modeChosen)
        return;
    TextToSpeech& engine = *mLngTextToSpeech;
    const auto failure = attempt([&] {
        showTensionLimits();
        const int value = std::clamp(Slider2->value(), engine.MinPitch(), engine.MaxPitch());
        if (value != Slider2->value()) {
            const QSignalBlocker quiet(Slider2);
            Slider2->setValue(value);
        }
        engine.setPitch(value);
        lblCurrentTension->setText(QString::number(value));
        SaveSetting(kSectionMain, pitchKey(), QString::number(value));
    });
    if (failure)
        sliderFailed(*failure, false);
}

// Follows the response worked out in VoiceSettings: whether to log, what to tell the user and
// where to put the slider. Both callers have tested the engine, so it is used here without a test.
void frmCheckVoice::sliderFailed(const Failure& failure, bool speed)
{
    TextToSpeech& engine = *mLngTextToSpeech;
    const VoiceSettings::SliderFailureResponse response =
        VoiceSettings::sliderFailureResponse(failure, speed, engine.Pitch());
    const QString procedure = speed ? QStringLiteral("Slider1_Change") : QStringLiteral("Slider2_Change");
    if (response.logged)
        WriteErrorLog(kWindowName + QLatin1Char(' ') + procedure, failure);
    if (!response.message.isEmpty())
        MsgBox(response.message, vbOKOnly, globals().applicationTitle, this);
    // If this moves the slider, its change slot runs before the next step and tries the new value
    // on the engine, so the key written below already reflects the outcome.
    if (response.sliderValue)
        (speed ? Slider1 : Slider2)->setValue(*response.sliderValue);
    // Whatever happened, the key holds what the engine last accepted.
    ignoreFailure([&] {
        SaveSetting(kSectionMain, speed ? speedKey() : pitchKey(),
                    QString::number(speed ? engine.Speed() : engine.Pitch()));
    });
}

// Called from the engine's signals: false when sound starts, true when the sound or the text ends.
// It keeps the voice and its speed from being changed, and a second reading from being started, in
// between.
void frmCheckVoice::setSpeakingControlsEnabled(bool enabled)
{
    cmdP->setEnabled(enabled);
    List1->setEnabled(enabled);
    Slider1->setEnabled(enabled);
}

void frmCheckVoice::cmdP_Click()
{
    if (!mLngTextToSpeech)
        return;
    const auto failure = attempt([&] {
        cmdP->setEnabled(false);
        List1->setEnabled(false);
        // Speaks what the box holds at this moment, the user's edits included, without the blanks
        // and line breaks around it.
        mLngTextToSpeech->Speak(txtVoice->toPlainText().trimmed());
        cmdP->setEnabled(true);
        List1->setEnabled(true);
    });
    if (failure)
        report(QStringLiteral("cmdP_Click"), *failure, true);
}

// The script is kept as a dynamic property of the text box. Setting one does not repaint by
// itself, and a text edit draws on its viewport, so that is what gets the update.
void frmCheckVoice::List3_Click()
{
    txtVoice->setProperty("charset", CharsetOfFontScript(List3->currentItem()->text()));
    txtVoice->viewport()->update();
}

void frmCheckVoice::cmdSetLoudVolume_Click()
{
    const auto failure = attempt([&] {
        {
            // exec returns when the dialog is closed, and the inner block destroys it before the
            // engine is touched. The volumes are read from the shared values afterwards, so
            // choices made in the dialog are the ones applied.
            frmLoudVolume volumes(this);
            volumes.exec();
        }
        if (!mLngTextToSpeech)
            return;
        TextToSpeech& engine = *mLngTextToSpeech;
        const SharedVoiceValues& shared = voiceValues();
        // The shared volume is held within this engine's limits, since it is kept apart from the
        // engine and need not fit them.
        engine.setLeftVolume(std::clamp(shared.leftVolume, engine.MinLeftVolume(), engine.MaxLeftVolume()));
        // On a mono device the two volumes are one: the right one, which that window left alone,
        // would overwrite the left one just set.
        if (engine.outputChannels() >= 2)
            engine.setRightVolume(std::clamp(shared.rightVolume, engine.MinRightVolume(), engine.MaxRightVolume()));
    });
    if (failure)
        report(QStringLiteral("cmdSetLoudVolume_Click"), *failure, true);
}

// Closes the window on success and keeps it open after a failure, so that the user can choose
// again.
void frmCheckVoice::cmdOK_Click()
{
    const auto failure = attempt([&] {
        // Without a chosen mode there is nothing to make the voice of the other windows.
        if (!speechAvailable() || !mLngTextToSpeech || !List1->currentItem())
            return;
        TextToSpeech& engine = *mLngTextToSpeech;
        const int mode = List1->currentItem()->data(Qt::UserRole).toInt();
        SharedVoiceValues& shared = voiceValues();
        shared.currentMode = mode;
        // Selected again so that the engine surely stands on the listed voice; m_currentMode is
        // then read back, because the key for the speed is built from it.
        engine.SelectMode(mode);
        m_currentMode = engine.CurrentMode();
        SaveSetting(kSectionMain, QStringLiteral("CurrentModeVoice"), QString::number(mode));
        SaveSetting(kSectionMain, QStringLiteral("SpeedVoiceOfMode%1").arg(m_currentMode),
                    QString::number(Slider1->value()));
        shared.speed = Slider1->value();
        SaveSetting(kSectionMain, QStringLiteral("PitchVoice"), QString::number(Slider2->value()));
        shared.pitch = Slider2->value();
        SaveSetting(kSectionMain, QStringLiteral("CurrentLangID"), QString::number(engine.LanguageID(mode)));
        // Comes after the shared fields and the keys have been written, so whatever reacts to the
        // change finds the new values.
        voiceSettingsChanged();
    });
    if (failure) {
        report(QStringLiteral("cmdOK_Click"), *failure, true);
        return;
    }
    closeWindow();
}

// Goes back to the voice stored when the window opened, if its number lies between 1 and the
// engine's mode count; the -999 of an unreadable setting falls outside. Values already stored by
// moving the sliders stay stored. A failure here does not keep the window from closing.
void frmCheckVoice::cmdCancel_Click()
{
    ignoreFailure([&] {
        if (mLngTextToSpeech && m_modeAtOpening >= 1 && m_modeAtOpening <= mLngTextToSpeech->ModeCount())
            mLngTextToSpeech->SelectMode(m_modeAtOpening);
    });
    closeWindow();
}

void frmCheckVoice::closeWindow()
{
    closeChildWindow(this);
}

// Runs however the window is closed, so the engine is released here and not in the button
// handlers.
void frmCheckVoice::closeEvent(QCloseEvent* event)
{
    // Closing within the first 400 ms would otherwise leave the start-up pending, and it could
    // still create an engine for a window on its way out.
    Timer1->stop();
    if (speechAvailable()) {
        ignoreFailure([&] {
            if (mLngTextToSpeech)
                mLngTextToSpeech->StopSpeaking();
        });
        // Released after speech has been stopped and before the window itself is deleted. Slots
        // that still run afterwards find a null pointer and return.
        mLngTextToSpeech.reset();
    }
    ignoreFailure([] { showMainToolbar(); });
    event->accept();
}
