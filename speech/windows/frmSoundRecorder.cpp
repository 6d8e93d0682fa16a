/*
 * Records, plays and manages wave files in one folder through a single audio device object.
 * Choosing a file only sets the current path and title and starts a single-shot timer; the timer's
 * handler then closes the device and opens it on that path. While the device works, its status
 * signal drives the button states, the labels and the position slider. A flag set by recording
 * makes the window ask before another file takes the place of a changed one or the window closes.
 * The window also has a full and a small layout, and the chosen one is kept in the settings.
 */
#include "frmSoundRecorder.h"

#include "appglobals.h"
#include "errorlog.h"
#include "failure.h"
#include "failurepolicy.h"
#include "helpviewer.h"
#include "messages.h"
#include "paths.h"
#include "picturebutton.h"
#include "settings.h"
#include "soundrecorderfiles.h"
#include "terminationsignals.h"
#include "twips.h"
#include "twipsgeometry.h"
#include "waveaudiodevice.h"
#include "windowopeners.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QSlider>
#include <QStandardPaths>
#include <QStyle>
#include <QTimer>

namespace {

const QString kWindowName = QStringLiteral("frmSoundRecorder");
const QString kHelpTopic = QStringLiteral("ModuleWaveSoundRecorder.htm");
const QString kTemplate = QStringLiteral("New001.wav");
// Recording may run up to this many times the present length: a sound of 2 seconds gets an end
// point of 2000 * 300 = 600000 ms.
constexpr int kRecordFactor = 300;
// Heights in twips including the title bar; applyLayout takes kTitleBarTwips off, so the full
// window gets 6430 and the small one 3115.
constexpr int kFullHeight = 6930;
constexpr int kSmallHeight = 3615;
constexpr int kMinimumWidth = 6270;
constexpr int kTitleBarTwips = 500;

// The one recorder in use. A QPointer turns null by itself when the window is deleted, which
// happens on closing because of WA_DeleteOnClose.
QPointer<frmSoundRecorder>& openRecorder()
{
    static QPointer<frmSoundRecorder> recorder;
    return recorder;
}

// Set by setFileChoosers and shared by every recorder window. While it is empty, cmdOpen_Click
// uses Qt's own file dialog; saveChooser works the same way for saving.
frmSoundRecorder::FileChooser& openChooser()
{
    static frmSoundRecorder::FileChooser chooser;
    return chooser;
}

frmSoundRecorder::FileChooser& saveChooser()
{
    static frmSoundRecorder::FileChooser chooser;
    return chooser;
}

// The desktop's own sound recorders, in the order they are looked for.
const QStringList kDesktopRecorders = {QStringLiteral("gnome-sound-recorder"), QStringLiteral("audacity"),
                                       QStringLiteral("kwave"), QStringLiteral("qarecord")};

// Position and signal are left to the caller; the object name is what the button can be found by.
QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

} // namespace

// The order matters: the device must exist before buildControls, whose handlers use it, and the
// controls must exist before resize, because Form_Resize touches them.
frmSoundRecorder::frmSoundRecorder(QWidget* parent) : QDialog(parent)
{
    setObjectName(kWindowName);
    setWindowTitle(tr("Wave Sound Recorder."));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    m_device = new WaveAudioDevice(this);
    m_device->setObjectName(QStringLiteral("MMControl1"));
    connect(m_device, &WaveAudioDevice::StatusUpdate, this, &frmSoundRecorder::MMControl1_StatusUpdate);
    buildControls();
    openRecorder() = this;
    move(twipsToPixels(1700), twipsToPixels(300));
    resize(twipsToPixels(5865), twipsToPixels(6585));
    if (!globals().currentIcon.isEmpty() && QFileInfo::exists(globals().currentIcon))
        setWindowIcon(QIcon(globals().currentIcon));
}

// The pointer is cleared only if it still means this window, so the end of an older recorder
// cannot unregister a newer one.
frmSoundRecorder::~frmSoundRecorder()
{
    if (openRecorder() == this)
        openRecorder() = nullptr;
}

frmSoundRecorder* frmSoundRecorder::instance()
{
    return openRecorder();
}

// Replaces both choosers at once; an empty function brings Qt's dialog back for that action.
void frmSoundRecorder::setFileChoosers(FileChooser open, FileChooser save)
{
    openChooser() = std::move(open);
    saveChooser() = std::move(save);
}

// Takes up to three arguments: folder, file name and "modal". A missing one reads as an empty
// string, which Display accepts.
void frmSoundRecorder::registerOpener()
{
    setWindowOpener(kWindowName, [](const QStringList& arguments) {
        frmSoundRecorder* recorder = instance();
        // A recorder already open comes forward as it stands: preparing it again would load its file
        // from the disk over what was recorded into it.
        const bool open = recorder && recorder->isVisible();
        if (!recorder)
            recorder = new frmSoundRecorder;
        if (!open)
            recorder->Display(arguments.value(0), arguments.value(1));
        if (arguments.value(2) == QLatin1String("modal")) {
            // exec deletes the dialog when it returns, because of WA_DeleteOnClose, so recorder
            // must not be used after this line.
            recorder->exec();
            return true;
        }
        recorder->show();
        recorder->raise();
        recorder->activateWindow();
        return true;
    });
}

void frmSoundRecorder::buildControls()
{
    lblSoundNames = new QLabel(tr("Soundname(s):"), this);
    lblSoundNames->setObjectName(QStringLiteral("Label1"));
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));

    FrameFile = new QGroupBox(this);
    FrameFile->setObjectName(QStringLiteral("FrameFile"));
    cmdSave = button(FrameFile, "cmdSave", tr("Save"));
    cmdSaveAs = button(FrameFile, "cmdSaveAs", tr("Save As"));
    cmdDelete = button(FrameFile, "cmdDelete", tr("Delete"));
    cmdOpen = button(FrameFile, "cmdOpen", tr("Open"));
    cmdNew = button(FrameFile, "cmdNew", tr("New"));
    cmdExit = button(FrameFile, "cmdExit", tr("Exit"));
    cmdHelp = button(FrameFile, "cmdHelp", tr("Help"));
    cmdRefresh = button(FrameFile, "cmdRefresh", tr("Refresh"));
    cmdWinSR = button(FrameFile, "cmdWinSR", tr("Win SR"));
    int left = 90;
    // Each button is 1080 wide with a gap of 30, which gives left edges of 90, 1200, 2310, 3420
    // and 4530.
    for (QPushButton* b : {cmdSave, cmdSaveAs, cmdDelete, cmdOpen, cmdNew}) {
        placeInTwips(b, left, 200, 1080, 375);
        left += 1110;
    }
    left = 90;
    for (QPushButton* b : {cmdRefresh, cmdWinSR, cmdHelp, cmdExit}) {
        placeInTwips(b, left, 620, 1080, 375);
        left += 1110;
    }
    Slider2 = new QSlider(Qt::Horizontal, FrameFile);
    Slider2->setObjectName(QStringLiteral("Slider2"));
    Slider2->setRange(1, 100);
    Slider2->setValue(1);
    Slider2->setToolTip(tr("Factor of the length for playing and recording"));
    setFileButtons(false);

    FramePosition = new QGroupBox(this);
    FramePosition->setObjectName(QStringLiteral("FramePosition"));
    auto* positionCaption = new QLabel(tr("Position:"), FramePosition);
    lblPosition = new QLabel(QStringLiteral("0.00"), FramePosition);
    lblPosition->setObjectName(QStringLiteral("lblPosition"));
    auto* positionUnit = new QLabel(tr("sec."), FramePosition);
    auto* lengthCaption = new QLabel(tr("Length:"), FramePosition);
    lblLength = new QLabel(QStringLiteral("0.00"), FramePosition);
    lblLength->setObjectName(QStringLiteral("lblLength"));
    auto* lengthUnit = new QLabel(tr("sec."), FramePosition);
    placeInTwips(positionCaption, 120, 240, 900, 300);
    placeInTwips(lblPosition, 1020, 240, 1000, 300);
    placeInTwips(positionUnit, 2040, 240, 500, 300);
    placeInTwips(lengthCaption, 2900, 240, 900, 300);
    placeInTwips(lblLength, 3800, 240, 1000, 300);
    placeInTwips(lengthUnit, 4820, 240, 500, 300);

    Slider1 = new QSlider(Qt::Horizontal, this);
    Slider1->setObjectName(QStringLiteral("Slider1"));
    // An empty range until deviceStep knows the length of the opened sound.
    Slider1->setRange(0, 0);

    FrameTransport = new QGroupBox(this);
    FrameTransport->setObjectName(QStringLiteral("FrameTransport"));
    cmdPrevious = pictureButton(FrameTransport, "cmdPrevious", QStyle::SP_MediaSkipBackward, tr("Previous"));
    cmdNext = pictureButton(FrameTransport, "cmdNext", QStyle::SP_MediaSkipForward, tr("Next"));
    cmdPlay = pictureButton(FrameTransport, "cmdPlay", QStyle::SP_MediaPlay, tr("Play"));
    cmdStop = pictureButton(FrameTransport, "cmdStop", QStyle::SP_MediaStop, tr("Stop"));
    cmdRecording = pictureButton(FrameTransport, "cmdRecording", QStyle::SP_DialogYesButton, tr("Record"));
    cmdRecording->setText(tr("Rec"));
    left = 120;
    for (QPushButton* b : {cmdPrevious, cmdNext, cmdPlay, cmdStop, cmdRecording}) {
        placeInTwips(b, left, 200, 700, 450);
        left += 760;
    }
    // The record button has a caption beside its picture: it takes the room up to the size buttons.
    placeInTwips(cmdRecording, 3160, 200, 820, 450);
    lblCurrentStatus = new QLabel(FrameTransport);
    lblCurrentStatus->setObjectName(QStringLiteral("lblCurrentStatus"));
    placeInTwips(lblCurrentStatus, 120, 720, 3800, 300);
    cmdIncrase = button(FrameTransport, "cmdIncrase", tr("Incrase"));
    cmdDerase = button(FrameTransport, "cmdDerase", tr("Derase"));
    cmdExit2 = button(FrameTransport, "cmdExit2", tr("Exit"));
    placeInTwips(cmdIncrase, 4000, 200, 900, 375);
    placeInTwips(cmdDerase, 4000, 620, 900, 375);
    placeInTwips(cmdExit2, 4950, 200, 900, 375);
    // Needs all five transport buttons, so it cannot move above their creation.
    setTransport(false, false, false, false, false);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &frmSoundRecorder::deviceStep);

    // Both signals are needed: currentRowChanged covers the keyboard, itemClicked covers a click
    // on the row that is already current. A click on another row calls List1_Click twice, which at
    // most restarts the same timer.
    connect(List1, &QListWidget::itemClicked, this, [this] { List1_Click(); });
    // RefreshList1 and selectCurrentEntry change the row themselves; m_refreshing keeps those
    // changes from counting as the user's choice.
    connect(List1, &QListWidget::currentRowChanged, this, [this] {
        if (!m_refreshing)
            List1_Click();
    });
    connect(cmdPlay, &QPushButton::clicked, this, &frmSoundRecorder::cmdPlay_Click);
    connect(cmdRecording, &QPushButton::clicked, this, &frmSoundRecorder::cmdRecording_Click);
    connect(cmdStop, &QPushButton::clicked, this, &frmSoundRecorder::cmdStop_Click);
    connect(cmdPrevious, &QPushButton::clicked, this, &frmSoundRecorder::cmdPrevious_Click);
    connect(cmdNext, &QPushButton::clicked, this, &frmSoundRecorder::cmdNext_Click);
    connect(cmdNew, &QPushButton::clicked, this, &frmSoundRecorder::cmdNew_Click);
    connect(cmdOpen, &QPushButton::clicked, this, &frmSoundRecorder::cmdOpen_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmSoundRecorder::cmdSave_Click);
    connect(cmdSaveAs, &QPushButton::clicked, this, &frmSoundRecorder::cmdSaveAs_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmSoundRecorder::cmdDelete_Click);
    connect(cmdRefresh, &QPushButton::clicked, this, &frmSoundRecorder::RefreshList1);
    connect(cmdWinSR, &QPushButton::clicked, this, &frmSoundRecorder::cmdWinSR_Click);
    connect(cmdIncrase, &QPushButton::clicked, this, &frmSoundRecorder::cmdIncrase_Click);
    connect(cmdDerase, &QPushButton::clicked, this, &frmSoundRecorder::cmdDerase_Click);
    connect(cmdHelp, &QPushButton::clicked, this, [this] { ShowHelpTopic(this, globals().helpFile, kHelpTopic); });
    for (QPushButton* exit : {cmdExit, cmdExit2})
        connect(exit, &QPushButton::clicked, this, &QWidget::close);
    // Connected last, so the starting values set above do not reach the handlers.
    connect(Slider1, &QSlider::valueChanged, this, &frmSoundRecorder::Slider1_Change);
    connect(Slider2, &QSlider::valueChanged, this, &frmSoundRecorder::Slider2_Change);
}

void frmSoundRecorder::report(const QString& procedure, const Failure& failure)
{
    WriteErrorLog(kWindowName + QLatin1Char(' ') + procedure, failure);
    MsgBox(tr("Error description: %1\nError Number: %2").arg(failure.description(), QString::number(failure.number())),
           vbOKOnly, globals().applicationTitle, this);
}

// Prepares the window for a folder and file. With both given, RefreshList1 selects the file in the
// list and List1_Click starts the opening. With no file name the list is not filled here, and the
// timer step just closes the device if no path is set.
void frmSoundRecorder::Display(const QString& sPathSounds, const QString& sSoundFileName)
{
    m_layout = settingOrDefault(QStringLiteral("SoundRecorderIncrased"), QStringLiteral("DA"));
    if (!sPathSounds.isEmpty() && !sSoundFileName.isEmpty()) {
        m_folder = sPathSounds;
        m_path = joinPath(sPathSounds, sSoundFileName);
        m_title = sSoundFileName;
        setTransport(false, true, true, false, true);
        RefreshList1();
    } else {
        if (!sPathSounds.isEmpty())
            m_folder = sPathSounds;
        setTransport(false, false, false, false, false);
        startDeviceStep(500);
    }
    // Also writes the setting back, so a missing or unknown value is stored as "DA" from the first
    // opening on.
    applyLayout(m_layout);
}

void frmSoundRecorder::setTransport(bool previous, bool next, bool play, bool stop, bool record)
{
    cmdPrevious->setEnabled(previous);
    cmdNext->setEnabled(next);
    cmdPlay->setEnabled(play);
    cmdStop->setEnabled(stop);
    cmdRecording->setEnabled(record);
}

void frmSoundRecorder::setFileButtons(bool enabled)
{
    for (QPushButton* b : {cmdDelete, cmdSave, cmdSaveAs})
        b->setEnabled(enabled);
}

void frmSoundRecorder::showLength(qint64 ms)
{
    lblLength->setText(SoundRecorderFiles::secondsText(ms));
}

void frmSoundRecorder::showPosition(qint64 ms)
{
    lblPosition->setText(SoundRecorderFiles::secondsText(ms));
}

// Starting a running timer begins its wait anew, so several requests in a row end in one opening,
// with the last m_path.
void frmSoundRecorder::startDeviceStep(int ms)
{
    Timer1->start(ms);
}

// Opens the current file. The old file is closed before the path is tested, so an empty m_path, as
// after deleting the last sound, leaves the device closed.
void frmSoundRecorder::deviceStep()
{
    Timer1->stop();
    const auto failure = attempt([&] {
        if (m_device->isOpen())
            m_device->Close();
        if (m_path.isEmpty())
            return;
        m_device->setUpdateInterval(100);
        // Opening runs with notification off and waiting on; playing and recording set both the
        // other way round.
        m_device->setNotify(false);
        m_device->setWait(true);
        m_device->setShareable(false);
        m_device->setDeviceType(QStringLiteral("WaveAudio"));
        m_device->setFileName(m_path);
        m_device->Open();
        m_device->setFrom(0);
        const qint64 length = m_device->length();
        m_endPoint = length;
        showPosition(m_device->position());
        showLength(length);
        // An empty sound keeps the slider's previous maximum.
        if (length > 0)
            Slider1->setMaximum(int(length));
        Slider1->setValue(0);
        // Previous and Stop keep their state; the others become usable only here, after an opening
        // that did not fail.
        setTransport(cmdPrevious->isEnabled(), true, true, cmdStop->isEnabled(), true);
    });
    if (failure)
        report(QStringLiteral("Timer1_Timer"), *failure);
}

void frmSoundRecorder::cmdPlay_Click()
{
    const auto failure = attempt([&] {
        if (!m_device->isOpen())
            return;
        // Without a sound device the user is told so (68), rather than nothing happening.
        m_device->requireUsable();
        m_device->setFrom(m_device->position());
        // The end point can lie beyond the sound, through Slider2, but never cuts it short: with
        // 2000 ms and a factor of 3 it is 6000, with a smaller m_endPoint it is 2000.
        m_device->setTo(std::max(m_endPoint, m_device->length()));
        m_device->setNotify(true);
        m_device->setWait(false);
        m_device->setUpdateInterval(10);
        m_device->Play();
        setTransport(true, true, false, true, true);
    });
    if (failure)
        report(QStringLiteral("cmdPlay_Click"), *failure);
}

void frmSoundRecorder::cmdRecording_Click()
{
    const auto failure = attempt([&] {
        if (!m_device->isOpen())
            return;
        m_device->requireUsable();
        m_endPoint = m_device->length() * kRecordFactor;
        showLength(m_endPoint);
        m_device->setFrom(m_device->position());
        m_device->setTo(m_endPoint);
        m_device->setNotify(true);
        m_device->setWait(false);
        m_device->setUpdateInterval(10);
        // The slider counts in int while the end point is 64 bits wide. A sound longer than about
        // 7158278 ms, roughly two hours, would overflow after the multiplication by 300.
        Slider1->setMaximum(int(std::min<qint64>(m_endPoint, std::numeric_limits<int>::max())));
        m_device->Record();
        // Set only once Record has returned without a failure; from here on leaving the file
        // brings up the question in changesMayGo or closeEvent.
        m_changed = true;
        setTransport(false, false, true, true, false);
    });
    if (failure)
        report(QStringLiteral("cmdRecording_Click"), *failure);
}

void frmSoundRecorder::cmdStop_Click()
{
    const auto failure = attempt([&] {
        if (!m_device->usable() || !m_device->isOpen())
            return;
        m_device->setNotify(false);
        m_device->setWait(true);
        // Compares with the untranslated text from the table in MMControl1_StatusUpdate; a change
        // of the wording there must be made here too, or the end point is no longer corrected.
        if (m_statusText == QLatin1String("Device is recording.")) {
            // Replaces the generous end point set by cmdRecording_Click with the one reached:
            // stopped after 4.5 seconds, 600000 becomes 4500. The position is read before Stop.
            m_endPoint = m_device->position();
            showLength(m_endPoint);
        }
        m_device->Stop();
        cmdPlay->setEnabled(true);
        cmdRecording->setEnabled(true);
        cmdStop->setEnabled(false);
    });
    if (failure)
        report(QStringLiteral("cmdStop_Click"), *failure);
}

// Works through the slider: its valueChanged signal leads to Slider1_Change, which sets the start
// point and the position label.
void frmSoundRecorder::cmdPrevious_Click()
{
    Slider1->setValue(0);
    cmdNext->setEnabled(true);
}

void frmSoundRecorder::cmdNext_Click()
{
    Slider1->setValue(int(m_device->length()));
    cmdPrevious->setEnabled(true);
}

// Runs for moves by the user and by the Previous and Next buttons. MMControl1_StatusUpdate blocks
// the signal, so the device's own progress does not come back here as a new start point.
void frmSoundRecorder::Slider1_Change(int value)
{
    if (m_device->mode() == WaveAudioDevice::Playing || m_device->mode() == WaveAudioDevice::Recording)
        return; // the slider follows the device then
    m_device->setFrom(value);
    showPosition(value);
}

// The value is a factor, not a time: 5 on a sound of 2000 ms sets the end point to 10000 ms, which
// cmdPlay_Click then plays to.
void frmSoundRecorder::Slider2_Change(int value)
{
    m_endPoint = m_device->length() * value;
    showLength(m_endPoint);
}

// Brings the window in line with the device each time the device reports its status, so it
// overrides the button states that the click handlers set.
void frmSoundRecorder::MMControl1_StatusUpdate()
{
    struct ModeRow
    {
        int mode;
        const char* text;
        bool all; // every transport button; otherwise none but the listed ones
        bool stopOnly;
    };
    // The texts are marked for translation under this class's name, the context in which tr looks
    // them up below. cmdStop_Click compares against the recording text.
    static const ModeRow rows[] = {
        {WaveAudioDevice::NotOpen, QT_TRANSLATE_NOOP("frmSoundRecorder", "Device is not open."), false, false},
        {WaveAudioDevice::Stopped, QT_TRANSLATE_NOOP("frmSoundRecorder", "Device is stopped."), true, false},
        {WaveAudioDevice::Playing, QT_TRANSLATE_NOOP("frmSoundRecorder", "Device is playing."), false, true},
        {WaveAudioDevice::Recording, QT_TRANSLATE_NOOP("frmSoundRecorder", "Device is recording."), false, true},
        {WaveAudioDevice::Seeking, QT_TRANSLATE_NOOP("frmSoundRecorder", "Device is seeking."), false, false},
        {WaveAudioDevice::Paused, QT_TRANSLATE_NOOP("frmSoundRecorder", "Device is paused."), true, false},
        {WaveAudioDevice::Ready, QT_TRANSLATE_NOOP("frmSoundRecorder", "Device is ready."), true, false},
    };
    const int mode = m_device->mode();
    // A mode that is not in the table leaves the status text and the buttons as they were.
    for (const ModeRow& row : rows) {
        if (row.mode != mode)
            continue;
        m_statusText = QLatin1String(row.text);
        // Stopped, paused and ready enable all five buttons, playing and recording only Stop, not
        // open and seeking none.
        setTransport(row.all, row.all, row.all, row.all || row.stopOnly, row.all);
        if (mode == WaveAudioDevice::Stopped)
            m_device->setUpdateInterval(0);
        break;
    }
    const qint64 position = m_device->position();
    showPosition(position);
    // While recording, the label keeps the end point that cmdRecording_Click put there.
    if (mode != WaveAudioDevice::Recording)
        showLength(m_device->length());
    // Without the block, setting the slider in a stopped or paused mode would run Slider1_Change
    // and move the start point.
    const QSignalBlocker still(Slider1);
    // The maximum grows with the position but is not reduced here; a slider left at its old
    // maximum would stick there while the sound runs on.
    if (position > Slider1->maximum())
        Slider1->setMaximum(int(std::min<qint64>(position, std::numeric_limits<int>::max())));
    Slider1->setValue(int(std::min<qint64>(position, std::numeric_limits<int>::max())));
    // The status stays English in m_statusText, which the window asks; the label shows it translated.
    lblCurrentStatus->setText(tr(m_statusText.toUtf8().constData()));
    // A run that ended on a failure of the sound device (none there, or it stopped) is told once.
    if (mode == WaveAudioDevice::Stopped) {
        if (const std::optional<Failure> failure = m_device->takeRunFailure())
            report(QStringLiteral("MMControl1_StatusUpdate"), *failure);
    }
}

// Reads the folder again and selects the file named by m_title, or the first one if there is no
// title. The selection goes on to List1_Click, so a refresh can also open a file.
void frmSoundRecorder::RefreshList1()
{
    const auto failure = attempt([&] {
        m_refreshing = true;
        List1->clear();
        const QStringList names = SoundRecorderFiles::waveFileNames(m_folder);
        List1->addItems(names);
        // Passed to nextNewFileName when cmdNew_Click needs a name, which is why that method
        // refreshes first.
        m_newCount = SoundRecorderFiles::countNewFiles(names);
        int selected = m_title.isEmpty() ? 0 : int(names.indexOf(m_title));
        // No exact match: the name is tried again without regard to case, so a title "Tone.WAV"
        // finds "tone.wav". If several fit, the last one is taken; if none does, the index stays
        // -1.
        if (selected < 0) {
            for (int i = 0; i < names.size(); ++i)
                if (names.at(i).compare(m_title, Qt::CaseInsensitive) == 0)
                    selected = i;
        }
        m_refreshing = false;
        if (selected >= 0 && selected < List1->count()) {
            List1->setCurrentRow(selected);
            // Called directly as well, so the file is handled even if setCurrentRow causes no row
            // change.
            List1_Click();
        } else {
            setFileButtons(false);
        }
    });
    // Repeated outside the attempt, since a failure between the two settings would otherwise leave
    // the list deaf to row changes.
    m_refreshing = false;
    if (failure)
        report(QStringLiteral("RefreshList1"), *failure);
}

// Makes the selected entry the current file and has it opened by the timer. m_path changes only
// after the question about unsaved changes has been settled.
void frmSoundRecorder::List1_Click()
{
    QListWidgetItem* item = List1->currentItem();
    const QString entry = item ? item->text() : QString();
    if (entry.isEmpty()) {
        setFileButtons(false);
        return;
    }
    // The same file again needs no new opening (a refresh selects the file in use) and keeps what
    // was recorded into it; another file first lets the user save a changed one.
    const QString path = joinPath(m_folder, entry);
    const bool same = path == m_path && m_device->isOpen();
    if (!same) {
        // Stays false when saving fails, so a failure counts like Cancel and the changed sound
        // remains loaded.
        bool goOn = false;
        const auto failure = attempt([&] { goOn = changesMayGo(); });
        if (failure)
            report(QStringLiteral("List1_Click"), *failure);
        if (!goOn) {
            // The list already shows the refused entry, so the mark goes back to the file still in
            // use.
            selectCurrentEntry();
            return;
        }
        m_changed = false;
    }
    setWindowTitle(tr("%1 - Wave Sound Recorder").arg(entry));
    setFileButtons(true);
    m_path = path;
    m_title = entry;
    if (!same)
        startDeviceStep(300);
}

// Guarded by m_refreshing, because otherwise the change of row would enter List1_Click again. If
// the title is not in the list, the selection stays where it is.
void frmSoundRecorder::selectCurrentEntry()
{
    m_refreshing = true;
    const QList<QListWidgetItem*> found = List1->findItems(m_title, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (!found.isEmpty())
        List1->setCurrentItem(found.first());
    m_refreshing = false;
}

// Returns true if the current sound may be left. No gives up the changes, Cancel returns false,
// and a failure while saving passes to the caller's attempt with m_changed still set.
bool frmSoundRecorder::changesMayGo()
{
    if (!m_changed || !m_device->isOpen())
        return true;
    const int answer = MsgBox(tr("You are changed current sound file.\nWill you to save changed sound file ?"), vbYesNoCancel, kProductName, this);
    if (answer == vbCancel)
        return false;
    if (answer == vbYes) {
        // Saved into the file it was recorded into, whatever comes next.
        m_device->setNotify(false);
        m_device->setWait(true);
        m_device->Stop();
        m_device->setUpdateInterval(0);
        m_device->Save();
    }
    m_changed = false;
    return true;
}

// Makes a new sound by copying the template under the next free name, then opens it like any other
// file.
void frmSoundRecorder::cmdNew_Click()
{
    const auto failure = attempt([&] {
        if (!changesMayGo())
            return;
        RefreshList1();
        const QString source = programFile(kTemplate);
        if (!QFileInfo::exists(source))
            throw Failure(53, QStringLiteral("The template of a new sound '%1' is missing.").arg(source));
        // The result is not tested here, because a folder that could not be created shows up as a
        // failed copy below.
        QDir().mkpath(m_folder);
        const QString name = SoundRecorderFiles::nextNewFileName(m_folder, m_newCount);
        const QString target = joinPath(m_folder, name);
        // QFile::copy does not overwrite, so an existing file of that name ends in the failure
        // instead of being lost.
        if (!QFile::copy(source, target))
            throw Failure(75, QStringLiteral("The new sound '%1' cannot be written.").arg(target));
        // A copy takes over the permissions of its source; from a read-only template it would be
        // read-only too, and recordings could not be saved into it.
        QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner);
        m_path = target;
        m_title = name;
        // Closed before the refresh: List1_Click takes an open device together with an equal
        // m_path as the file already loaded, and here the device would still hold the old one.
        if (m_device->isOpen())
            m_device->Close();
        RefreshList1();
        startDeviceStep(300);
    });
    if (failure)
        report(QStringLiteral("cmdNew_Click"), *failure);
}

// The folder of the chosen file becomes the folder of the list. A path that is not an existing
// file is dropped without a message, like a cancelled dialog.
void frmSoundRecorder::cmdOpen_Click()
{
    const auto failure = attempt([&] {
        if (!changesMayGo())
            return;
        const QString start = m_folder.isEmpty() ? programFolder() : m_folder;
        const QString title = tr("Open wave sound file.");
        const QString chosen =
            openChooser() ? openChooser()(title, start, QString())
                          : QFileDialog::getOpenFileName(this, title, start, tr("Wave Sound File (*.wav)"));
        if (chosen.isEmpty() || !QFileInfo(chosen).isFile())
            return;
        const QFileInfo file(chosen);
        m_folder = file.absolutePath();
        m_path = file.absoluteFilePath();
        m_title = file.fileName();
        if (m_device->isOpen())
            m_device->Close();
        RefreshList1();
        startDeviceStep(500);
    });
    if (failure)
        report(QStringLiteral("cmdOpen_Click"), *failure);
}

// Returns false if there is nothing that could be saved; the callers then leave without a message.
// On true the device has been stopped, as saving requires here.
bool frmSoundRecorder::stopForSaving()
{
    if (!m_device->usable() || !m_device->isOpen())
        return false;
    m_device->setNotify(false);
    m_device->setWait(true);
    m_device->Stop();
    return true;
}

// Expects a device stopped by stopForSaving and holding the wanted file name. If Save throws,
// m_changed stays set and the question will still come up.
void frmSoundRecorder::saveDevice()
{
    m_device->setUpdateInterval(0);
    m_device->setWait(false);
    m_device->Save();
    m_changed = false;
    RefreshList1();
}

void frmSoundRecorder::cmdSave_Click()
{
    const auto failure = attempt([&] {
        if (!stopForSaving() || m_device->fileName().isEmpty())
            return;
        saveDevice();
    });
    if (failure)
        report(QStringLiteral("cmdSave_Click"), *failure);
}

void frmSoundRecorder::cmdSaveAs_Click()
{
    const auto failure = attempt([&] {
        if (!stopForSaving())
            return;
        const QString start = m_folder.isEmpty() ? programFolder() : m_folder;
        const QString title = tr("Save wave sound file.");
        QString chosen;
        if (saveChooser()) {
            // A chooser gets folder and name separately, while Qt's dialog takes them as one path.
            // The ending is completed only for Qt's dialog.
            chosen = saveChooser()(title, start, m_title);
        } else {
            // Receives the file kind picked in the dialog. "tone" becomes "tone.mp3" or "tone.wav"
            // by it, but "my.song" stays as typed, since "song" already counts as an ending.
            QString filter;
            chosen = QFileDialog::getSaveFileName(this, title, joinPath(start, m_title),
                                                  tr("Wave Sound File (*.wav);;MP3 Sound File (*.mp3)"),
                                                  &filter);
            // A name typed without an ending takes the chosen kind's.
            if (!chosen.isEmpty() && QFileInfo(chosen).suffix().isEmpty())
                chosen += filter.contains(QLatin1String("mp3")) ? QStringLiteral(".mp3") : QStringLiteral(".wav");
        }
        if (chosen.isEmpty())
            return;
        // Path and title change before saveDevice, so that its refresh looks for the new name. If
        // the file lies in the listed folder, List1_Click finds the same path on an open device
        // and does not load it again.
        m_path = chosen;
        m_title = QFileInfo(chosen).fileName();
        m_device->setFileName(chosen);
        saveDevice();
    });
    if (failure)
        report(QStringLiteral("cmdSaveAs_Click"), *failure);
}

// Deletes the entry selected in the list and moves on to the first remaining file.
void frmSoundRecorder::cmdDelete_Click()
{
    const auto failure = attempt([&] {
        // The device lets go of the file before it is removed.
        if (m_device->isOpen()) {
            m_device->setNotify(false);
            m_device->setWait(true);
            m_device->Close();
            setWindowTitle(tr("Wave Sound Recorder."));
        }
        QListWidgetItem* item = List1->currentItem();
        if (item && !QFile::remove(joinPath(m_folder, item->text())))
            throw Failure(75, QStringLiteral("The sound file '%1' cannot be deleted.").arg(item->text()));
        // With no title, RefreshList1 selects row 0. If the folder is now empty, m_path stays
        // empty and the timer step opens nothing.
        m_path.clear();
        m_title.clear();
        RefreshList1();
        startDeviceStep(300);
    });
    if (failure)
        report(QStringLiteral("cmdDelete_Click"), *failure);
}

// Tries the programs in turn; one that is installed but fails to start is passed over. The started
// program is detached and keeps running after this window closes.
void frmSoundRecorder::cmdWinSR_Click()
{
    for (const QString& program : kDesktopRecorders) {
        const QString found = QStandardPaths::findExecutable(program);
        if (!found.isEmpty() && QProcess::startDetached(found, {}))
            return;
    }
    MsgBox(tr("No sound recorder of the desktop is installed (looked for %1).")
               .arg(kDesktopRecorders.join(QStringLiteral(", "))),
           vbOKOnly | vbInformation, globals().applicationTitle, this);
}

void frmSoundRecorder::cmdIncrase_Click()
{
    applyLayout(QStringLiteral("DA"));
}

void frmSoundRecorder::cmdDerase_Click()
{
    applyLayout(QStringLiteral("NE"));
}

// Anything but "NE" counts as "DA", so m_layout holds one of just these two values. Frames are
// placed from top to bottom, without the list and the file buttons in the small layout.
void frmSoundRecorder::applyLayout(const QString& layout)
{
    m_layout = layout == QLatin1String("NE") ? QStringLiteral("NE") : QStringLiteral("DA");
    const bool full = m_layout == QLatin1String("DA");
    lblSoundNames->setVisible(full);
    List1->setVisible(full);
    FrameFile->setVisible(full);
    cmdExit2->setVisible(!full);
    // Measured before the window is resized, with the minimum as a floor: 6270 leaves 6270 - 645 =
    // 5625 twips for the frames.
    const int width = std::max(kMinimumWidth, int(pixelsToTwips(this->width())));
    if (full) {
        move(twipsToPixels(1400), twipsToPixels(10));
        placeInTwips(lblSoundNames, 120, 30, 3000, 300);
        placeInTwips(List1, 120, 330, width - 645, 1700);
        placeInTwips(FrameFile, 120, 2100, width - 645, 1300);
        placeInTwips(FramePosition, 120, 3420, width - 645, 800);
        placeInTwips(Slider1, 120, 4290, width - 645, 400);
        placeInTwips(FrameTransport, 120, 4740, width - 645, 1200);
    } else {
        placeInTwips(FramePosition, 120, 30, width - 645, 800);
        placeInTwips(Slider1, 120, 900, width - 645, 400);
        placeInTwips(FrameTransport, 120, 1410, width - 645, 1200);
    }
    // Lies inside FrameFile, below the second button row that ends at 620 + 375 = 995, and so
    // vanishes with the frame in the small layout.
    placeInTwips(Slider2, 90, 1040, width - 900, 240);
    SaveSetting(kSectionMain, QStringLiteral("SoundRecorderIncrased"), m_layout);
    // The heights are the window's with its title bar, which the window manager draws here.
    setFixedHeight(twipsToPixels((full ? kFullHeight : kSmallHeight) - kTitleBarTwips));
    setMinimumWidth(twipsToPixels(kMinimumWidth));
    if (this->width() < twipsToPixels(kMinimumWidth))
        resize(twipsToPixels(kMinimumWidth), height());
}

// Fits only the widths; tops and heights belong to applyLayout. The 645 must be the same in both,
// or the frames would jump at the first resize.
void frmSoundRecorder::Form_Resize()
{
    if (isMinimized())
        return;
    const int width = int(pixelsToTwips(this->width()));
    for (QWidget* w : std::initializer_list<QWidget*>{List1, FrameFile, FramePosition, FrameTransport, Slider1})
        w->resize(twipsToPixels(width - 645), w->height());
}

void frmSoundRecorder::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    Form_Resize();
}

// Takes over a layout that was stored elsewhere while this window was inactive. An unknown stored
// text is turned into "DA" and saved by applyLayout, so the next activation finds both equal.
void frmSoundRecorder::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        ignoreFailure([&] {
            const QString stored = GetSetting(kSectionMain, QStringLiteral("SoundRecorderIncrased"), kAbsent);
            if (stored != kAbsent && stored != m_layout)
                applyLayout(stored);
        });
    QDialog::changeEvent(event);
}

void frmSoundRecorder::reject()
{
    // Esc closes the window the way its close box does, question included.
    close();
}

void frmSoundRecorder::closeEvent(QCloseEvent* event)
{
    // When the system ends the program, nobody is there to answer.
    if (m_changed && !systemAsksToEnd() && MsgBox(tr("You are changed current sound file.\nWill you to save changed sound file ?"), vbYesNo, kProductName, this) == vbYes) {
        // Yes keeps the window open with the changed sound still loaded, so the user can save it
        // with Save or Save As. No closes without saving.
        event->ignore();
        return;
    }
    // The device may already be closed or have failed; neither may keep the window from closing.
    ignoreFailure([&] {
        m_device->setNotify(false);
        m_device->setWait(true);
        m_device->Stop();
        m_device->Close();
    });
    // An opening still waiting in the timer would otherwise open the device again after it was
    // closed.
    Timer1->stop();
    // Not the dialog's own closing, which would reject (and so close) once more; hiding the window
    // also ends a modal run (from the preview box).
    QWidget::closeEvent(event);
    // The preview box that opened it comes back to its normal window state.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // Only a minimised window is restored; one in another state is left as it is.
        if (w->objectName() == QLatin1String("frmTextToSpeech") && w->isMinimized())
            w->showNormal();
    }
}
