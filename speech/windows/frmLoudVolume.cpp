/*
 * Lets the user set the left and right output volume of speech and hear the result on an example
 * text. The constructor only builds the controls and starts a short timer, whose handler creates
 * the speech engine, selects a voice mode and brings the channels to their stored volumes. From
 * then on slider movements pass through one routine that gives the volume to the engine and to the
 * shared voice values. OK writes those shared values to the settings, not the slider positions. On
 * closing, the engine is stopped and released if speech is available.
 */
#include "frmLoudVolume.h"

#include "appglobals.h"
#include "errorlog.h"
#include "failure.h"
#include "failurepolicy.h"
#include "helpviewer.h"
#include "messages.h"
#include "picturebutton.h"
#include "settings.h"
#include "speechlanguages.h"
#include "texttospeech.h"
#include "twips.h"
#include "twipsgeometry.h"
#include "voicesetup.h"
#include "volumeslider.h"
#include "windowopeners.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

namespace {

const QString kWindowName = QStringLiteral("frmLoudVolume");
const QString kHelpTopic = QStringLiteral("LoudSpeakers.htm");

} // namespace

// Leaves m_engine empty until Timer1_Timer has run, so handlers a user can reach before that have
// to test the pointer.
frmLoudVolume::frmLoudVolume(QWidget* parent) : QDialog(parent)
{
    setObjectName(kWindowName);
    setWindowTitle(tr("Settings volume loudspeakers."));
    // A fixed border, no minimise or maximise button, no taskbar entry.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(twipsToPixels(6600), twipsToPixels(5200));

    txtVoice = new QPlainTextEdit(tr("To view  this example, you must push this button.\n"), this);
    txtVoice->setObjectName(QStringLiteral("txtVoice"));
    placeInTwips(txtVoice, 120, 120, 5200, 900);
    cmdP = pictureButton(this, "cmdP", QStyle::SP_MediaPlay, tr("Speak the example"));
    cmdStopSpeech = pictureButton(this, "cmdStopSpeech", QStyle::SP_MediaStop, tr("Stop speaking"));
    placeInTwips(cmdP, 5450, 120, 495, 420);
    placeInTwips(cmdStopSpeech, 5450, 600, 495, 420);

    // Both frames are 1500 twips high: the left one covers 1150 to 2650, the right one 2750 to
    // 4250, which keeps the button row at 4400 free.
    auto frame = [this](const char* name, const QString& title, int top) {
        auto* f = new QGroupBox(title, this);
        f->setObjectName(QLatin1String(name));
        placeInTwips(f, 120, top, 6300, 1500);
        return f;
    };
    FrameLeft = frame("FrameLeft", tr("Volume left."), 1150);
    FrameRight = frame("FrameRight", tr("Volume right."), 2750);
    auto slider = [](QGroupBox* parent, const char* name) {
        auto* s = new QSlider(Qt::Horizontal, parent);
        s->setObjectName(QLatin1String(name));
        // One step is 100 volume units, because Slider_Click multiplies by 100: 300 gives 30000
        // and the top value 655 gives 65500.
        s->setRange(0, 655);
        placeInTwips(s, 120, 300, 6000, 400);
        return s;
    };
    Slider1 = slider(FrameLeft, "Slider1");
    Slider2 = slider(FrameRight, "Slider2");
    labelInTwips(FrameLeft, nullptr, tr("Current volume left"), 120, 800, 2100);
    // The value labels start empty; setUpChannel fills them once there is an engine to ask for the
    // limits.
    lblCurrentLeft = labelInTwips(FrameLeft, "lblCurrentLeft", QString(), 2250, 800, 700);
    labelInTwips(FrameLeft, nullptr, tr("Min.volume left"), 120, 1100, 2100);
    lblMinLeft = labelInTwips(FrameLeft, "lblMinLeft", QString(), 2250, 1100, 700);
    labelInTwips(FrameLeft, nullptr, tr("Max. volume left"), 3300, 1100, 1900);
    lblMaxLeft = labelInTwips(FrameLeft, "lblMaxLeft", QString(), 5200, 1100, 700);
    labelInTwips(FrameRight, nullptr, tr("Current volume right"), 120, 800, 2100);
    lblCurrentRight = labelInTwips(FrameRight, "lblCurrentRight", QString(), 2250, 800, 700);
    labelInTwips(FrameRight, nullptr, tr("Min.volume right"), 120, 1100, 2100);
    lblMinRight = labelInTwips(FrameRight, "lblMinRight", QString(), 2250, 1100, 700);
    labelInTwips(FrameRight, nullptr, tr("Max.volume right"), 3300, 1100, 1900);
    lblMaxRight = labelInTwips(FrameRight, "lblMaxRight", QString(), 5200, 1100, 700);

    cmdOK = new QPushButton(tr("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdHelp = new QPushButton(tr("Help"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    cmdCancel = new QPushButton(tr("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    placeInTwips(cmdOK, 1200, 4400, 1200, 400);
    placeInTwips(cmdHelp, 2700, 4400, 1200, 400);
    placeInTwips(cmdCancel, 4200, 4400, 1200, 400);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &frmLoudVolume::Timer1_Timer);
    connect(cmdP, &QPushButton::clicked, this, &frmLoudVolume::cmdP_Click);
    // The engine may not exist yet or may never come, and a failure while stopping is not worth a
    // message box.
    connect(cmdStopSpeech, &QPushButton::clicked, this, [this] {
        ignoreFailure([&] {
            if (m_engine)
                m_engine->StopSpeaking();
        });
    });
    connect(cmdOK, &QPushButton::clicked, this, &frmLoudVolume::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmLoudVolume::cmdCancel_Click);
    connect(cmdHelp, &QPushButton::clicked, this, [this] { ShowHelpTopic(this, globals().helpFile, kHelpTopic); });
    // A click or a drag that ends moves the channel's volume.
    connect(Slider1, &QSlider::sliderReleased, this, [this] { Slider_Click(true); });
    connect(Slider2, &QSlider::sliderReleased, this, [this] { Slider_Click(false); });
    // Qt sends actionTriggered before the slider has taken over its new value. The zero timer puts
    // Slider_Click behind that update; called directly it would read the old value.
    connect(Slider1, &QSlider::actionTriggered, this, [this] {
        QTimer::singleShot(0, this, [this] { Slider_Click(true); });
    });
    connect(Slider2, &QSlider::actionTriggered, this, [this] {
        QTimer::singleShot(0, this, [this] { Slider_Click(false); });
    });
    // The handler needs the event loop that exec starts, so the dialog is built without waiting
    // for the engine.
    Timer1->start(100);
}

// Defined here because unique_ptr needs the complete TextToSpeech type to destroy it, and the
// header only declares the class.
frmLoudVolume::~frmLoudVolume() = default;

// The dialog lives on the stack of the opener and exec blocks until it is closed. The opener
// reports true for Cancel as well as for OK.
void frmLoudVolume::registerOpener()
{
    setWindowOpener(kWindowName, [](const QStringList&) {
        frmLoudVolume window(QApplication::activeWindow());
        window.exec();
        return true;
    });
}

// Logs first and then shows the message, so the log entry is written even while the box waits for
// an answer.
void frmLoudVolume::report(const QString& procedure, const Failure& failure)
{
    WriteErrorLog(kWindowName + QLatin1Char(' ') + procedure, failure);
    MsgBox(tr("Error description: %1\nError Number: %2").arg(failure.description(), QString::number(failure.number())),
           vbOKOnly, globals().applicationTitle, this);
}

// Second half of the construction. A return inside the lambda leaves only the attempt, so "no
// voice data" and "mono device" end the setup early without counting as failures.
void frmLoudVolume::Timer1_Timer()
{
    const auto failure = attempt([&] {
        m_engine = TextToSpeech::create();
        if (!m_engine) {
            setSpeechAvailable(false);
            cmdP->setVisible(false);
            cmdStopSpeech->setVisible(false);
            // The window stays usable to look at; the user learns once why nothing can be heard.
            MsgBox(tr("The example cannot be spoken: the speech synthesizer found no voice data. "
                      "Install the speech components (eSpeak NG) to hear it."),
                   vbOKOnly | vbInformation, globals().applicationTitle, this);
            return;
        }
        m_engine->setInitialized(1);
        setSpeechAvailable(true);
        // The button and the sliders are locked while the example sounds; Slider_Click therefore
        // gets no user input until one of the two end signals below arrives.
        connect(m_engine.get(), &TextToSpeech::AudioStart, this, [this] {
            for (QWidget* w : std::initializer_list<QWidget*>{cmdP, Slider1, Slider2})
                w->setEnabled(false);
        });
        auto done = [this] {
            cmdP->setEnabled(true);
            Slider1->setEnabled(true);
            // On a mono device FrameRight was disabled during setup, and the right slider must
            // stay disabled after each example too.
            Slider2->setEnabled(FrameRight->isEnabled());
        };
        connect(m_engine.get(), &TextToSpeech::AudioStop, this, done);
        connect(m_engine.get(), &TextToSpeech::TextDataDone, this, done);

        const QString stored = GetSetting(kSectionMain, QStringLiteral("CurrentModeVoice"), kAbsent);
        bool ok = false;
        // ok stays false when nothing is stored or the text is not a number. Both cases take the
        // first mode in the loop below.
        const int wanted = stored == kAbsent ? -999 : stored.trimmed().toInt(&ok);
        int mode = 0;
        // Modes count from 1. With five modes a stored "3" passes 1 and 2 and stops at 3; a stored
        // "9" matches nothing, so mode stays 0 and neither the setting nor the engine's mode is
        // touched.
        for (int i = 1; i <= m_engine->ModeCount(); ++i) {
            if (wanted == -999 || !ok || wanted == i) {
                mode = i;
                break;
            }
        }
        if (mode > 0) {
            SaveSetting(kSectionMain, QStringLiteral("CurrentModeVoice"), QString::number(mode));
            m_engine->SelectMode(mode);
            txtVoice->setPlainText(GetProperExampleText(m_engine->LanguageID(mode)));
            // Speed and pitch are kept per mode, under a key such as SpeedVoiceOfMode3. They come
            // after SelectMode because the current value and the limits are read from the engine.
            m_engine->setSpeed(storedWithinLimits(QStringLiteral("SpeedVoiceOfMode%1").arg(mode), m_engine->Speed(),
                                                  m_engine->MinSpeed(), m_engine->MaxSpeed()));
            m_engine->setPitch(storedWithinLimits(QStringLiteral("PitchVoiceOfMode%1").arg(mode), m_engine->Pitch(),
                                                  m_engine->MinPitch(), m_engine->MaxPitch()));
        }
        // The left channel comes first, since the mono branch copies its volume to the right one.
        setUpChannel(true);
        m_mono = !JeLiZvucnaKarticaStereo();
        if (m_mono) {
            // The one channel plays at the left volume; a right volume of its own would make a later
            // stereo device play its right side at a value never chosen.
            voiceValues().rightVolume = voiceValues().leftVolume;
            Slider2->setValue(0);
            Slider2->setEnabled(false);
            lblCurrentRight->setText(QStringLiteral("0"));
            FrameRight->setEnabled(false);
            MsgBox(tr("Because your music card isn't stereo you don't need custom volume right !!"),
                   vbOKOnly, globals().applicationTitle, this);
            return;
        }
        setUpChannel(false);
    });
    if (failure) {
        Timer1->stop();
        report(QStringLiteral("Timer1_Timer"), *failure);
    }
}

// Brings one channel from the settings to the engine, the shared voice values, the slider and the
// labels. Needs m_engine, so it is called only after the engine was created.
void frmLoudVolume::setUpChannel(bool left)
{
    const int minimum = left ? m_engine->MinLeftVolume() : m_engine->MinRightVolume();
    const int maximum = left ? m_engine->MaxLeftVolume() : m_engine->MaxRightVolume();
    (left ? lblMinLeft : lblMinRight)->setText(QString::number(VolumeSlider::limitLabel(minimum)));
    (left ? lblMaxLeft : lblMaxRight)->setText(QString::number(VolumeSlider::limitLabel(maximum)));
    // The stored volume is fetched with the engine's own limits, so the value passed on belongs to
    // the present device range.
    const int volume = storedVolume(left ? QStringLiteral("VolumeLeft") : QStringLiteral("VolumeRight"), minimum, maximum);
    if (left) {
        voiceValues().leftVolume = volume;
        m_engine->setLeftVolume(volume);
    } else {
        voiceValues().rightVolume = volume;
        m_engine->setRightVolume(volume);
    }
    QSlider* slider = left ? Slider1 : Slider2;
    const QSignalBlocker quiet(slider);
    slider->setValue(VolumeSlider::sliderValue(volume));
    (left ? lblCurrentLeft : lblCurrentRight)->setText(QString::number(slider->value()));
}

// Takes the slider's value as the new volume at once; nothing is written to the settings before
// cmdOK_Click.
void frmLoudVolume::Slider_Click(bool left)
{
    if (!m_engine)
        return;
    const auto failure = attempt([&] {
        const int minimum = left ? m_engine->MinLeftVolume() : m_engine->MinRightVolume();
        const int maximum = left ? m_engine->MaxLeftVolume() : m_engine->MaxRightVolume();
        (left ? lblMinLeft : lblMinRight)->setText(QString::number(VolumeSlider::limitLabel(minimum)));
        (left ? lblMaxLeft : lblMaxRight)->setText(QString::number(VolumeSlider::limitLabel(maximum)));
        QSlider* slider = left ? Slider1 : Slider2;
        const QSignalBlocker quiet(slider);
        // The slider itself is moved back into the limits first, so that its handle agrees with
        // the volume that is set.
        slider->setValue(VolumeSlider::clamped(slider->value(), minimum, maximum));
        // Clamped again in volume units, because the steps of 100 need not meet a limit exactly:
        // with a maximum of 29950, a slider at 300 gives 30000 and is cut to 29950.
        const int volume = std::clamp(slider->value() * 100, minimum, maximum);
        if (left) {
            voiceValues().leftVolume = volume;
            if (m_mono)
                voiceValues().rightVolume = volume;
            m_engine->setLeftVolume(volume);
            // The label shows what the engine reports back, not what was asked for; a reported
            // 29950 appears as 299 by integer division.
            lblCurrentLeft->setText(QString::number(m_engine->LeftVolume() / 100));
        } else {
            voiceValues().rightVolume = volume;
            m_engine->setRightVolume(volume);
            lblCurrentRight->setText(QString::number(m_engine->RightVolume() / 100));
        }
    });
    if (failure)
        report(left ? QStringLiteral("Slider1_Click") : QStringLiteral("Slider2_Click"), *failure);
}

// Speaks whatever stands in the text box, including text the user typed over the example. Does
// nothing without an engine.
void frmLoudVolume::cmdP_Click()
{
    const auto failure = attempt([&] {
        if (!m_engine)
            return;
        cmdP->setEnabled(false);
        m_engine->Speak(txtVoice->toPlainText().trimmed());
        cmdP->setEnabled(true);
    });
    if (failure)
        report(QStringLiteral("cmdP_Click"), *failure);
}

// Without speech the shared volumes were not set up here, so the stored ones are left as they are.
void frmLoudVolume::cmdOK_Click()
{
    if (voiceValues().speechAvailable == QLatin1String("Yes")) {
        SaveSetting(kSectionMain, QStringLiteral("VolumeLeft"), QString::number(voiceValues().leftVolume));
        SaveSetting(kSectionMain, QStringLiteral("VolumeRight"), QString::number(voiceValues().rightVolume));
    }
    accept();
}

void frmLoudVolume::cmdCancel_Click()
{
    reject();
}

void frmLoudVolume::done(int result)
{
    // OK, Cancel, Esc and the close box all end here.
    if (voiceValues().speechAvailable == QLatin1String("Yes")) {
        // A failure while stopping must not keep the dialog from closing.
        ignoreFailure([&] {
            if (m_engine)
                m_engine->StopSpeaking();
        });
        // Released before the base class ends the dialog, so no engine signal reaches the controls
        // afterwards.
        m_engine.reset();
    }
    QDialog::done(result);
}
