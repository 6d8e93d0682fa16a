/*
 * Speaks the text of an edit box through a text-to-speech engine, either aloud with the spoken
 * words highlighted or into a wave file in the sound folder. The constructor only builds controls
 * and menus; a one-shot timer then reads the settings, fills the font script list and sets up the
 * engine, so handlers must cope with a null engine until then. Buttons and menu items lead to the
 * same handlers. Starting a speech records its offset, mode and cut flag, and the engine's later
 * signals read these to move the highlight and to lock or release the controls.
 */
#include "frmTextToSpeech.h"

#include "appglobals.h"
#include "audiotextfolder.h"
#include "errorlog.h"
#include "failure.h"
#include "failurepolicy.h"
#include "fontscript.h"
#include "helpviewer.h"
#include "menuitems.h"
#include "messages.h"
#include "picturebutton.h"
#include "settings.h"
#include "speakingwindow.h"
#include "speechlanguages.h"
#include "spokenword.h"
#include "texttospeech.h"
#include "twips.h"
#include "twipsgeometry.h"
#include "voicesetup.h"
#include "windowopeners.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTextCursor>
#include <QTimer>

namespace {

const QString kWindowName = QStringLiteral("frmTextToSpeech");
const QString kHelpTopic = QStringLiteral("ModuleTexToSpeech.htm");
constexpr int kMinimumWidthTwips = 7500;
constexpr int kMinimumHeightTwips = 3675;

// The static is created on first use, and the QPointer turns null by itself when the window is
// destroyed, so a reader gets a live window or null.
QPointer<frmTextToSpeech>& openBox()
{
    static QPointer<frmTextToSpeech> box;
    return box;
}

QString location(const QString& procedure)
{
    return kWindowName + QLatin1Char(' ') + procedure;
}

// Gives kAbsent as the default and turns it back into an empty text, so callers see a missing key
// and an empty setting alike.
QString settingOrEmpty(const char* key)
{
    const QString value = GetSetting(kSectionMain, QLatin1String(key), kAbsent);
    return value == kAbsent ? QString() : value;
}

} // namespace

frmTextToSpeech::frmTextToSpeech(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(kWindowName);
    // Closing deletes the window, so code that opens it must not keep a raw pointer past the
    // close; instance() gives null afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Text to Speech preview box."));
    buildControls();
    buildMenus();
    openBox() = this;
    // The minimums of the layout, as a window that will not be made smaller.
    setMinimumSize(twipsToPixels(kMinimumWidthTwips), twipsToPixels(kMinimumHeightTwips));
    resize(twipsToPixels(9000), twipsToPixels(5400));
    // Set-up waits 400 ms after construction. The opener puts its text in before that, while there
    // is no engine yet, so Timer1_Timer works out the button states again once it has one.
    Timer1->start(400);
}

frmTextToSpeech::~frmTextToSpeech()
{
    // Only the window that is registered clears the entry; a newer one that has taken its place
    // stays reachable.
    if (openBox() == this)
        openBox() = nullptr;
}

frmTextToSpeech* frmTextToSpeech::instance()
{
    return openBox();
}

void frmTextToSpeech::registerOpener()
{
    // An open window is reused, its tag and text replaced. With fewer than two arguments both stay
    // as they are, and the window is just brought to the front.
    setWindowOpener(kWindowName, [](const QStringList& arguments) {
        frmTextToSpeech* box = instance();
        if (!box)
            box = new frmTextToSpeech;
        if (arguments.size() >= 2) {
            box->setTag(arguments.at(0));
            box->txtForSpeech->setPlainText(arguments.at(1));
        }
        box->show();
        keepOnScreen(box);
        box->raise();
        box->activateWindow();
        return true;
    });    setWindowOpener(QStringLiteral("frmTextToSpeech/SetCurrentModeVoice"), [](const QStringList&) {
        // Without an open window there is nothing to refresh: one opened later reads the voice
        // settings itself in Timer1_Timer.
        if (frmTextToSpeech* box = instance()) {
            box->voiceSettingsChanged();
            return true;
        }
        return false;
    });
}

// The button row gets its fixed places here; the edit box and Combo1 depend on the window's size
// and get theirs in Form_Resize.
void frmTextToSpeech::buildControls()
{
    auto* client = new QWidget(this);
    setCentralWidget(client);
    txtForSpeech = new QPlainTextEdit(client);
    txtForSpeech->setObjectName(QStringLiteral("txtForSpeech"));
    txtForSpeech->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtForSpeech->hide(); // until the first layout
    Combo1 = new QComboBox(client);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    cmdExit = pictureButton(client, "cmdExit", QStyle::SP_DialogCloseButton, tr("Exit"));
    cmdTextToSpeech = pictureButton(client, "cmdTextToSpeech", QStyle::SP_MediaPlay, tr("Text to speech"));
    cmdStopSpeech = pictureButton(client, "cmdStopSpeech", QStyle::SP_MediaStop, tr("Cut speech"));
    Command7 = pictureButton(client, "Command7", QStyle::SP_MessageBoxQuestion, tr("Help contents"));
    cmdWSR = pictureButton(client, "cmdWSR", QStyle::SP_DriveCDIcon, tr("Wave sound recorder"));
    chkSaveToAudio = new QCheckBox(client);
    chkSaveToAudio->setObjectName(QStringLiteral("chkSaveToAudio"));
    chkSaveToAudio->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    chkSaveToAudio->setToolTip(tr("Save speech to audio file"));
    // Each button is 495 twips wide and the step is 555, which leaves a gap of 60: the six stand
    // at 210, 765, 1320, 1875, 2430 and 2985.
    int left = 210;
    for (QWidget* w : std::initializer_list<QWidget*>{cmdExit, cmdTextToSpeech, cmdStopSpeech, chkSaveToAudio, cmdWSR,
                                                        Command7}) {
        w->setGeometry(twipsToPixels(left), twipsToPixels(120), twipsToPixels(495), twipsToPixels(495));
        left += 555;
    }
    cmdTextToSpeech->setEnabled(false);
    cmdStopSpeech->setEnabled(false);

    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("StatusBar1"));
    setStatusBar(bar);
    m_panel1 = new QLabel(bar);
    m_panel1->setObjectName(QStringLiteral("Panel1"));
    m_panel2 = new QLabel(bar);
    m_panel2->setObjectName(QStringLiteral("Panel2"));
    bar->addWidget(m_panel1, 1);
    bar->addPermanentWidget(m_panel2);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &frmTextToSpeech::Timer1_Timer);
    connect(txtForSpeech, &QPlainTextEdit::textChanged, this, &frmTextToSpeech::txtForSpeech_Change);
    // The activated signal comes only from a choice by the user, not from setCurrentIndex, which
    // is why Timer1_Timer calls Combo1_Click itself.
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdTextToSpeech, &QPushButton::clicked, this, &frmTextToSpeech::cmdTextToSpeech_Click);
    connect(cmdStopSpeech, &QPushButton::clicked, this, &frmTextToSpeech::cmdStopSpeech_Click);
    connect(cmdWSR, &QPushButton::clicked, this, &frmTextToSpeech::cmdWSR_Click);
    connect(Command7, &QPushButton::clicked, this, [this] { ShowHelpTopic(this, globals().helpFile, kHelpTopic); });
    // A click on the check box sets the menu item's check mark to match.
    connect(chkSaveToAudio, &QCheckBox::clicked, this, [this](bool checked) { m_saveToAudio->setChecked(checked); });
}

void frmTextToSpeech::buildMenus()
{
    QMenuBar* bar = menuBar();
    QMenu* file = bar->addMenu(withMnemonic(tr("File"), bar));
    file->setObjectName(QStringLiteral("mnuFile"));
    m_exit = addMenuItem(file, "mnuFileExit", tr("Exit"));
    QMenu* speech = bar->addMenu(withMnemonic(tr("Speech"), bar));
    speech->setObjectName(QStringLiteral("mnuSpeech"));
    m_speak = addMenuItem(speech, "mnuSpeechTextToSpeech", tr("Text to speech"));
    m_cutSpeech = addMenuItem(speech, "mnuSpeechCutSpeech", tr("Cut speech"));
    m_saveToAudio = addMenuItem(speech, "mnuSpeechSaveToAudio", tr("Save speech to audio file"));
    // Must be checkable: a click then flips the mark before triggered is sent, and
    // mnuSpeechSaveToAudio_Click copies the new state.
    m_saveToAudio->setCheckable(true);
    m_recorder = addMenuItem(speech, "mnuSpeechWaveSoundRecorder", tr("Wave sound recorder"));
    QMenu* help = bar->addMenu(withMnemonic(tr("Help"), bar));
    help->setObjectName(QStringLiteral("mnuHelp"));
    m_helpContents = addMenuItem(help, "mnuHelpContents", tr("Help contents"));

    connect(m_exit, &QAction::triggered, this, &QWidget::close);
    connect(m_speak, &QAction::triggered, this, &frmTextToSpeech::cmdTextToSpeech_Click);
    connect(m_cutSpeech, &QAction::triggered, this, &frmTextToSpeech::cmdStopSpeech_Click);
    connect(m_saveToAudio, &QAction::triggered, this, &frmTextToSpeech::mnuSpeechSaveToAudio_Click);
    connect(m_recorder, &QAction::triggered, this, &frmTextToSpeech::cmdWSR_Click);
    connect(m_helpContents, &QAction::triggered, this,
            [this] { ShowHelpTopic(this, globals().helpFile, kHelpTopic); });
}

// Does the set-up the constructor put off. The order matters: the font script is read before the
// list looks it up, and the engine exists before the button states are worked out. A step that
// throws skips those after it.
void frmTextToSpeech::Timer1_Timer()
{
    logAndLeave(location(QStringLiteral("Timer1_Timer")), [&] {
        globals().fontScriptML = settingOrDefault(QStringLiteral("FontScriptML"), QStringLiteral("CE"));
        txtForSpeech->setProperty("charset", CharsetOfFontScript(globals().fontScriptML));
        Combo1->clear();
        for (const FontScriptEntry& entry : fontScriptList())
            Combo1->addItem(entry.code);
        // findText gives -1 for a script that is not in the list; the charset set above then stays
        // and the script's name is not shown in the status bar.
        const int current = Combo1->findText(globals().fontScriptML);
        if (current >= 0) {
            Combo1->setCurrentIndex(current);
            Combo1_Click();
        }
        showWaveCount(AudioTextFolder::CountWaveFiles(globals().audioFolder).count);
        voiceValues().foreignLanguage = settingOrEmpty("LastUsedForeignLanguage");
        setWindowTitle(tr("Text to Speech preview box. Voice language: %1").arg(settingOrEmpty("CurrentVoiceLanguage")));
        if (!globals().currentIcon.isEmpty() && QFileInfo::exists(globals().currentIcon))
            setWindowIcon(QIcon(globals().currentIcon));
        setUpVoice(QStringLiteral("Timer1_Timer"));
        // Text handed over by the opener arrived before the engine, so its own change signal could
        // not enable the speech buttons.
        txtForSpeech_Change();
    });
}

// Connects the engine's signals after each successful set-up. This counts on a new engine object
// each time: on the same object the connections would double and each event would be handled
// twice. AudioStop and TextDataDone share one handler, which must therefore bear being called
// twice for one speech.
void frmTextToSpeech::setUpVoice(const QString& procedure)
{
    if (SetCurrentModeVoice(mLngTextToSpeech, cmdTextToSpeech, cmdStopSpeech, location(procedure))) {
        connect(mLngTextToSpeech.get(), &TextToSpeech::WordPosition, this, &frmTextToSpeech::onWordPosition);
        connect(mLngTextToSpeech.get(), &TextToSpeech::AudioStart, this, &frmTextToSpeech::onAudioStart);
        connect(mLngTextToSpeech.get(), &TextToSpeech::AudioStop, this, &frmTextToSpeech::onAudioDone);
        connect(mLngTextToSpeech.get(), &TextToSpeech::TextDataDone, this, &frmTextToSpeech::onAudioDone);
    }
}

void frmTextToSpeech::voiceSettingsChanged()
{
    logAndLeave(location(QStringLiteral("SetCurrentModeVoice")), [&] {
        // The new engine replaces one that may be speaking; the old one's last events go with it,
        // so the controls are put back to rest here.
        const bool wasSpeaking = mLngTextToSpeech && mLngTextToSpeech->isSpeaking();
        // From here mLngTextToSpeech may point to another engine, so whether the old one was
        // speaking has to be asked before this call.
        setUpVoice(QStringLiteral("SetCurrentModeVoice"));
        if (wasSpeaking)
            onAudioDone();
        setWindowTitle(tr("Text to Speech preview box. Voice language: %1").arg(settingOrEmpty("CurrentVoiceLanguage")));
    });
}

void frmTextToSpeech::showWaveCount(int count)
{
    m_panel1->setText(tr("Count wav audio file(s) in folder AudioText: %n", nullptr, count));
}

void frmTextToSpeech::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

// Places the edit box and the script list from the client area's size in twips. At a client width
// of 9000 the box runs from 210 to 8710 and the list from 6870 to 8770. The lower bound of 1 keeps
// the box's size positive in a very small area. While minimised, the last layout is kept.
void frmTextToSpeech::Form_Resize()
{
    if (isMinimized())
        return;
    // The measures are the client area's: the window's frame, menu bar and status bar, which the
    // first layout counted in its height (2020 twips below the box), are Qt's own here.
    const double width = pixelsToTwips(centralWidget()->width());
    const double clientHeight = pixelsToTwips(centralWidget()->height());
    txtForSpeech->setGeometry(twipsToPixels(210), twipsToPixels(750), std::max(1, twipsToPixels(width - 500)),
                              std::max(1, twipsToPixels(clientHeight - 870)));
    Combo1->setGeometry(twipsToPixels(width - 2130), twipsToPixels(120), twipsToPixels(1900), twipsToPixels(315));
    txtForSpeech->show();
}

// Speaking and cutting both need an engine and text that is more than blanks. Besides text
// changes, this runs after set-up, after a speech and after a cut, when the engine or the button
// states may have changed.
void frmTextToSpeech::txtForSpeech_Change()
{
    const bool text = !txtForSpeech->toPlainText().trimmed().isEmpty();
    cmdTextToSpeech->setEnabled(text && mLngTextToSpeech);
    cmdStopSpeech->setEnabled(text && mLngTextToSpeech);
}

// Takes over the chosen font script. A code without a name leaves the global script untouched and
// puts the edit box back to that script's charset.
void frmTextToSpeech::Combo1_Click()
{
    const QString code = Combo1->currentText();
    const QString name = fontScriptName(code);
    if (name.isEmpty()) {
        txtForSpeech->setProperty("charset", CharsetOfFontScript(globals().fontScriptML));
        return;
    }
    m_panel2->setText(name);
    globals().fontScriptML = code;
    txtForSpeech->setProperty("charset", CharsetOfFontScript(code));
}

// Speaks the selection, or the whole text when the selection is empty or only blanks. The state
// the engine's signals rely on is set before Speak, since they may arrive as soon as it is called.
void frmTextToSpeech::cmdTextToSpeech_Click()
{
    const auto failure = attempt([&] {
        // Lifts the block a previous cut left behind; with it still set, onWordPosition would
        // ignore the words of this speech.
        m_cut = false;
        m_wordCounter = 0;
        if (!mLngTextToSpeech)
            return;
        QTextCursor cursor = txtForSpeech->textCursor();
        QString text = cursor.selectedText().trimmed();
        int start = cursor.selectionStart();
        // Kept untrimmed so that leading blanks can be counted. A selection starting at 5 that
        // reads as two blanks and "Hi" is spoken as "Hi", and its offset in the box becomes 5 + 2
        // = 7.
        QString source = cursor.selectedText();
        if (text.isEmpty()) {
            source = txtForSpeech->toPlainText();
            text = source.trimmed();
            start = 0;
        }
        // The selection's own line ends are U+2029 in a text cursor; the engine and the box mean '\n'.
        text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        // The engine's word positions refer to this exact text, so onWordPosition looks words up
        // here and not in the box, which may be edited meanwhile. Swapping the line ends one
        // character for one keeps the offsets valid.
        m_lastSpokenText = text;
        if (text.isEmpty())
            return;
        // The spoken text starts where its first non-blank character stands in the box.
        m_spokenOffset = start + int(source.indexOf(text.at(0)));
        // Fixed before speaking, because onWordPosition moves the cursor and with it the
        // selection. The growing highlight starts here, or at the top of the box when nothing was
        // selected.
        m_selectionStart = cursor.hasSelection() ? cursor.selectionStart() : 0;
        if (chkSaveToAudio->isChecked()) {
            const QString foreign = settingOrEmpty("LastUsedForeignLanguage");
            const QString mother = settingOrEmpty("LastUsedMotherLanguage");
            AudioTextFolder::WaveFiles files = AudioTextFolder::CountWaveFiles(globals().audioFolder);
            // The folder is also the recorder's: only the box's own files go in the clear-out.
            if (files.count > 10)
                files.count = AudioTextFolder::clearSpokenTextFiles(globals().audioFolder, mother, foreign);
            // Counts the file about to be written as well: with 10 files there is no clear-out and
            // the panel shows 11. With 11 the clear-out runs first and its result replaces the
            // count, while files.highest keeps the value found before it.
            showWaveCount(files.count + 1);
            voiceValues().foreignLanguage = foreign;
            // Must be set before Speak: onAudioStart reads it for the wait cursor and
            // onWordPosition to leave the highlight alone.
            m_savingToFile = true;
            mLngTextToSpeech->setOutputWaveFile(
                AudioTextFolder::nextSpokenTextFile(globals().audioFolder, mother, foreign, files.highest));
            txtForSpeech->setFocus();
            mLngTextToSpeech->Speak(text);
            return;
        }
        m_savingToFile = false;
        // The output is set anew for each speech, since the same engine also serves the runs that
        // write a file.
        mLngTextToSpeech->setOutputWaveFile(QString());
        mLngTextToSpeech->Speak(text);
    });
    if (failure)
        reportFailure(QStringLiteral("cmdTextToSpeech_Click"), failure->number(), failure->description(), true);
}

// Maps the engine's place of a word to the edit box and selects it there. Words reported after a
// cut are dropped, or the highlight would come back after cmdStopSpeech_Click has cleared it.
void frmTextToSpeech::onWordPosition(int position, int)
{
    if (m_cut)
        return;
    const auto failure = attempt([&] {
        ++m_wordCounter;
        // Only a text spoken aloud is followed; one written to a wave file is not.
        if (m_savingToFile)
            return;
        // The engine's own place of the word in the spoken text, which stands in the box from
        // where the spoken text begins.
        const SpokenWord::Span word = SpokenWord::at(m_lastSpokenText, position);
        // A text edited while it is spoken may be shorter than the word's place now.
        const int size = int(txtForSpeech->toPlainText().size());
        // With an offset of 7, a word from 3 to 8 is selected from 10 to 15; if the box now holds
        // only 12 characters, from 10 to 12. Without the limit the cursor would be sent past the
        // end of the text.
        const int start = std::min(size, m_spokenOffset + word.start);
        const int end = std::min(size, m_spokenOffset + word.end);
        QTextCursor cursor = txtForSpeech->textCursor();
        // The tag is the opener's first argument; any value other than "Words" gives the growing
        // highlight.
        if (m_tag == QLatin1String("Words")) {
            // Exactly the spoken word.
            cursor.setPosition(start);
            cursor.setPosition(end, QTextCursor::KeepAnchor);
        } else {
            // The highlight grows through the current word.
            cursor.setPosition(std::min(size, m_selectionStart));
            cursor.setPosition(end, QTextCursor::KeepAnchor);
        }
        txtForSpeech->setTextCursor(cursor);
        txtForSpeech->setFocus();
    });
    // Goes to the log only, since a message box here could interrupt the speech at each word.
    if (failure)
        WriteErrorLog(location(QStringLiteral("mLngTextToSpeech_WordPosition")), *failure);
}

// Leaves out the cut button and its menu item, so that a running speech can still be stopped.
void frmTextToSpeech::setSpeakingControlsEnabled(bool enabled)
{
    for (QWidget* w : std::initializer_list<QWidget*>{cmdExit, chkSaveToAudio, cmdTextToSpeech})
        w->setEnabled(enabled);
    for (QAction* a : {m_exit, m_speak, m_saveToAudio})
        a->setEnabled(enabled);
}

void frmTextToSpeech::onAudioStart()
{
    // Qt stacks override cursors, so each one set needs exactly one restore. The flag keeps a
    // repeated start signal from adding a second.
    if (m_savingToFile && !m_waitCursor) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_waitCursor = true;
    }
    setSpeakingControlsEnabled(false);
}

// Puts the controls back to rest after a speech. It may run twice for one speech, and
// voiceSettingsChanged calls it too; the flag makes sure the cursor is restored once.
void frmTextToSpeech::onAudioDone()
{
    if (m_waitCursor) {
        QApplication::restoreOverrideCursor();
        m_waitCursor = false;
    }
    setSpeakingControlsEnabled(true);
    // Has to follow the general release above, which enables the speak button even when the text
    // is blank by now.
    txtForSpeech_Change();
    txtForSpeech->setFocus();
}

// Guards its steps one by one, so that a failure in one, such as stopping the engine, does not
// keep the highlight from being cleared or the cut flag from being set.
void frmTextToSpeech::cmdStopSpeech_Click()
{
    ignoreFailure([&] { cmdStopSpeech->setEnabled(false); });
    ignoreFailure([&] {
        if (mLngTextToSpeech)
            mLngTextToSpeech->StopSpeaking();
    });
    ignoreFailure([&] {
        // Moving the cursor to 0 without an anchor also drops the selection, and with it the
        // highlight.
        QTextCursor cursor = txtForSpeech->textCursor();
        cursor.setPosition(0);
        txtForSpeech->setTextCursor(cursor);
    });
    m_wordCounter = 0;
    m_cut = true;
    // Works the buttons out again, which enables the cut button once more if there is an engine
    // and text to speak.
    ignoreFailure([&] { txtForSpeech_Change(); });
}

void frmTextToSpeech::mnuSpeechSaveToAudio_Click()
{
    // setChecked does not send clicked, so the check box does not answer by setting the menu item
    // again. The speech handler reads the check box, not the menu item.
    chkSaveToAudio->setChecked(m_saveToAudio->isChecked());
}

void frmTextToSpeech::cmdWSR_Click()
{
    const auto failure = attempt([&] { openWaveSoundRecorder(globals().audioFolder, QString(), true); });
    if (failure)
        reportFailure(QStringLiteral("cmdWSR_Click"), failure->number(), failure->description(), false);
    // Checked after the recorder call, so a box that is minimised by then returns to its normal
    // size.
    if (isMinimized())
        showNormal();
}

// Logs the failure in each case and then shows it, except number 5 while speaking, which stays in
// the log. The speaking flag also picks the wording of the message.
void frmTextToSpeech::reportFailure(const QString& procedure, long number, const QString& description, bool speaking)
{
    WriteErrorLog(location(procedure), Failure(number, description));
    if (speaking && number == 5)
        return;
    MsgBox((speaking ? tr("Error description: %1\nErr number: %2") : tr("Error description: %1\nError Number: %2"))
               .arg(description, QString::number(number)),
           vbOKOnly, globals().applicationTitle, this);
}

// Stops and releases the engine before the window goes. The override cursor belongs to the whole
// application and is restored here, because the engine's closing signal may no longer arrive and
// the wait cursor would outlive the window.
void frmTextToSpeech::closeEvent(QCloseEvent* event)
{
    ignoreFailure([&] {
        if (mLngTextToSpeech)
            mLngTextToSpeech->StopSpeaking();
    });
    if (m_waitCursor) {
        QApplication::restoreOverrideCursor();
        m_waitCursor = false;
    }
    mLngTextToSpeech.reset();
    QMainWindow::closeEvent(event);
}
