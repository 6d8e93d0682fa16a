/*
 * Runs the small dictionary window: a text that is copied, typed or picked from the history goes
 * into one input box, and the box's change signal has it translated and shown. Start-up is spread
 * over timers: Form_Load starts Timer5, which opens the databases and the word set and selects the
 * direction, and then Timer3 prepares the voice. From then on Timer1 and the clipboard's change
 * signals drive the watcher, which is stopped around several longer operations. The translation,
 * its suggestions and the history live in m_state, while the text being translated is shared with
 * other windows through quickDictionaryValues(). Unloading stops the timers first and releases the
 * engine before the word set and the connections.
 */
#include "frmMiniDictionary.h"

#include "appglobals.h"
#include "copiedtext.h"
#include "databaseconnection.h"
#include "dictionarybuilder.h"
#include "dictionarywordlookup.h"
#include "errorlog.h"
#include "inflectedformssetting.h"
#include "failurepolicy.h"
#include "fontscript.h"
#include "helpviewer.h"
#include "menuitems.h"
#include "messagebox.h"
#include "openwindows.h"
#include "phraselengthlimit.h"
#include "settings.h"
#include "sharedvalues.h"
#include "speakabletext.h"
#include "speechlanguages.h"
#include "texttospeech.h"
#include "twips.h"
#include "twipsgeometry.h"
#include "voicesetup.h"
#include "windowopeners.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStyle>
#include <QTextBlock>
#include <QTimer>
#include <QWindow>

namespace {
// Sizes are in twips, 1440 to the inch. At 96 dots per inch 15 twips make one pixel, so the full
// window of 4035 by 6900 is 269 by 460 pixels.
constexpr int kFullWidthTwips = 4035;
constexpr int kFullHeightTwips = 6900;
// The input box spans 660 to 1260, so the compact height leaves its upper 300 twips in view.
constexpr int kCompactHeightTwips = 960;
// The history list starts at 30, so with this height it ends at 6359 and covers the controls down
// to the bottom row.
constexpr int kHistoryMinimumHeightTwips = 6329;
// Used twice in a row, for Timer5 and then for Timer3, so the voice is set up 600 ms after loading
// at the earliest.
constexpr int kStartupDelayMs = 300;
constexpr int kClipboardPauseMs = 3000;
constexpr int kInverseEndMs = 2500;
constexpr int kClipboardRetries = 3;    // failures to open the clipboard tried again at once
// Together with the 3 immediate retries: failures 1 to 3 are tried again at once, 4 to 7 pause the
// watcher for 3 seconds, and the next one is shown.
constexpr int kClipboardFailureCap = 7; // after this many the user is told
constexpr int kCopyRetriesOnOtherFailures = 3;
constexpr long kInvalidExpression = 3077;
constexpr long kUnknownField = 3070;

const QString kWindowName = QStringLiteral("frmMiniDictionary");
const QString kHelpTopic = QStringLiteral("Morvala.htm");
const QString kInProgress = QStringLiteral("InProgress");
// Kept in the "tag" property of cmdIncrase while the window is compact; resizeEvent reads it to
// know that the small size is wanted.
const QString kCompactTag = QStringLiteral("Aktivan");
// The macro just marks the text for the translation tools; tr() looks it up where it is shown. The
// context must stay equal to the class name, or that lookup finds nothing.
const char* const kBackgroundClipboardNote =
    QT_TRANSLATE_NOOP("frmMiniDictionary", "Wayland: text copied in other programs is seen only while this window is active.");

// Puts Qt's clipboard behind the ClipboardAccess interface, so that setClipboardAccess can swap in
// another source without a change to the watcher.
class DesktopClipboard : public ClipboardAccess
{
public:
    bool hasText() override
    {
        // The clipboard may hand out no data object, hence the null check before it is asked for
        // text.
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        return data && data->hasText();
    }
    QString text() override { return QGuiApplication::clipboard()->text(); }
    void setText(const QString& text) override { QGuiApplication::clipboard()->setText(text); }
    QString selectedText() override
    {
        // Where the platform has no mouse selection the result is empty, which watchClipboard
        // takes as nothing selected.
        QClipboard* clipboard = QGuiApplication::clipboard();
        return clipboard->supportsSelection() ? clipboard->text(QClipboard::Selection) : QString();
    }
    bool ownedHere(CopySource source) override
    {
        // Tells whether this program itself put the text there. The watcher passes the answer on
        // to m_watch together with the text.
        QClipboard* clipboard = QGuiApplication::clipboard();
        return source == CopySource::Clipboard ? clipboard->ownsClipboard() : clipboard->ownsSelection();
    }
};

// Returns a reference to the one shared pointer, so that setClipboardAccess can replace what it
// holds. The desktop clipboard is put in on the first call.
std::shared_ptr<ClipboardAccess>& clipboardAccess()
{
    static std::shared_ptr<ClipboardAccess> access = std::make_shared<DesktopClipboard>();
    return access;
}

// Holds the open window, or null. The reference lets the constructor register the window and lets
// unloading clear the entry.
frmMiniDictionary*& openWindow()
{
    static frmMiniDictionary* window = nullptr;
    return window;
}

// What the autocomplete mode button's caption means; a click changes it.
QString directionTip(const QString& caption)
{
    if (caption == QLatin1String("M"))
        return QCoreApplication::translate(
            "frmMiniDictionary", "Autocomplete lists words that contain the text (M). Click to change how it matches.");
    if (caption == QLatin1String("R"))
        return QCoreApplication::translate(
            "frmMiniDictionary", "Autocomplete lists words that end with the text (R). Click to change how it matches.");
    // A caption other than M or R ends up here. L is the caption the button is created with.
    return QCoreApplication::translate(
        "frmMiniDictionary", "Autocomplete lists words that begin with the text (L). Click to change how it matches.");
}

// The routine's name brings its own leading blank: " Timer1_Timer" gives "frmMiniDictionary
// Timer1_Timer" in the log.
QString location(const QString& routine)
{
    return kWindowName + routine;
}

QString errorText(const Failure& failure)
{
    return QCoreApplication::translate("frmMiniDictionary", "Error number : %1 = Error description : %2")
        .arg(failure.number())
        .arg(failure.description());
}

// Turns tenths of a second into milliseconds: a setting of 5 gives 500. A setting of 0 stays 0,
// which restartClipboardWatcher takes as switched off.
int pollInterval()
{
    return globals().clipboardPollTenths * 100;
}

// Off by default: nothing about the selection is read then.
bool translateSelectionSetting()
{
    return settingOrDefault(kTranslateSelectionKey, kTranslateSelectionDefault) == QLatin1String("Yes");
}
} // namespace

frmMiniDictionary::frmMiniDictionary(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(kWindowName);
    // Closing also deletes the window, so the code that opens it with new keeps no pointer to
    // free.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Quick Dictionary"));
    // The controls come before Form_Load, which clears txtPrevod and starts Timer5; both are made
    // here.
    createControls();
    openWindow() = this;
    Form_Load();
}

frmMiniDictionary::~frmMiniDictionary()
{
    // A window deleted without having been closed still saves its place and lets go of its
    // databases. After a normal close m_unloaded is already set and nothing is done twice.
    if (!m_unloaded)
        Form_Unload();
    // Deletion follows the close with a delay, and a new window may have registered itself in
    // between. The comparison keeps this destructor from clearing the newer window's entry.
    if (openWindow() == this)
        openWindow() = nullptr;
}

frmMiniDictionary* frmMiniDictionary::instance()
{
    return openWindow();
}

// A null pointer brings the desktop clipboard back. The access is shared by the class, not kept in
// one window.
void frmMiniDictionary::setClipboardAccess(std::shared_ptr<ClipboardAccess> access)
{
    clipboardAccess() = access ? std::move(access) : desktopClipboard();
}

std::shared_ptr<ClipboardAccess> frmMiniDictionary::desktopClipboard()
{
    return std::make_shared<DesktopClipboard>();
}

void frmMiniDictionary::registerOpener()
{
    // Opening shows the window that exists, or makes one without a parent, which then owns itself
    // through its delete-on-close attribute.
    setWindowOpener(kWindowName, [](const QStringList&) {
        frmMiniDictionary* window = instance();
        if (!window)
            window = new frmMiniDictionary;
        window->show();
        window->raise();
        window->activateWindow();
        return true;
    });
    // Clears the shared text and leaves the window's input box alone, so it works with no window
    // open as well.
    setWindowOpener(QStringLiteral("frmMiniDictionary/ClearText"), [](const QStringList&) {
        quickDictionaryValues().currentText.clear();
        return true;
    });
    // The result false tells the caller that no window was open to take the new voice; none is
    // opened for it.
    setWindowOpener(QStringLiteral("frmMiniDictionary/SetNewModeVoice"), [](const QStringList&) {
        if (frmMiniDictionary* window = instance()) {
            window->SetNewModeVoice();
            return true;
        }
        return false;
    });
    // As with the voice, an open window rereads its dictionary and false reports that there was
    // none.
    setWindowOpener(QStringLiteral("frmMiniDictionary/Refresh"), [](const QStringList&) {
        if (frmMiniDictionary* window = instance()) {
            window->RefreshDynasetPodataka();
            return true;
        }
        return false;
    });
}

void frmMiniDictionary::createControls()
{
    auto button = [this](const char* name, const QString& caption, const QString& tip = QString()) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(tip);
        // Tab reaches the button but a mouse click does not give it the focus, so typing can go on
        // in the input box after a click.
        b->setFocusPolicy(Qt::TabFocus);
        return b;
    };
    auto picture = [&](const char* name, QStyle::StandardPixmap pixmap, const QString& tip = QString()) {
        QPushButton* b = button(name, QString(), tip);
        b->setIcon(style()->standardIcon(pixmap));
        return b;
    };
    auto check = [this](const char* name, const QString& caption) {
        auto* c = new QCheckBox(caption, this);
        c->setObjectName(QLatin1String(name));
        return c;
    };

    optBiH = new QRadioButton(tr("Translate Bosnian word"), this);
    optBiH->setObjectName(QStringLiteral("optBiH"));
    optEng = new QRadioButton(tr("Translate German word"), this);
    optEng->setObjectName(QStringLiteral("optEng"));
    chkSorted = button("chkSorted", tr("Unsorted"), tr("Display unsorted History finded words."));
    // A push button that stays down: chkSorted_Click reads its checked state to choose between the
    // sorted and the unsorted history.
    chkSorted->setCheckable(true);

    txtPrebac = new QPlainTextEdit(this);
    txtPrebac->setObjectName(QStringLiteral("txtPrebac"));
    txtPrebac->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtPrebac->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtPrebac->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab leaves the box instead of writing a tab character into the text to be translated.
    txtPrebac->setTabChangesFocus(true);
    cmdPreviewTextToSpeech = button("cmdPreviewTextToSpeech", QStringLiteral("P"),
                                    tr("Preview: open the text-to-speech box with this text."));
    cmdAutoComplete = button("cmdAutoComplete", QString(),
                             tr("Autocomplete: list the dictionary's words for the selected text "
                                "(or press End, or double-click the text)."));
    cmdFind = picture("cmdFind", QStyle::SP_DialogOpenButton,
                      tr("Copy text context from Clipboard to left upper textbox (or press CTRL key)."));

    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    cmdPrevodNaLJevo = picture("cmdPrevodNaLJevo", QStyle::SP_ArrowLeft,
                               tr("Translate the word before this one in the copied text."));
    cmdPrevodNaDesno = picture("cmdPrevodNaDesno", QStyle::SP_ArrowRight,
                               tr("Translate the word after this one in the copied text."));
    cmdTextToSpeech = picture("cmdTextToSpeech", QStyle::SP_MediaPlay,
                              tr("Speak the text (or tap Shift in the text box)."));
    cmdStopSpeech = picture("cmdStopSpeech", QStyle::SP_MediaStop, tr("Stop speaking."));

    cmdBack = button("cmdBack", QStringLiteral("B"), tr("Back"));
    cmdForward = button("cmdForward", QStringLiteral("F"), tr("Forwar"));
    cmdInverse = button("cmdInverse", QStringLiteral("I"), tr("Inverse"));
    cmdAddNewWord = button("cmdAddNewWord", QStringLiteral("A"), tr("Add a new word to the dictionary."));
    cmdDirection = button("cmdDirection", QStringLiteral("L"));
    cmdDirection->setToolTip(directionTip(cmdDirection->text()));
    cmdClearChois = button("cmdClearChois", QStringLiteral("C"), tr("Clear"));
    chkStay = check("chkStay", tr("Stay"));
    chkDontCopy = check("chkDontCopy", tr("Dont Copy"));
    chkSpeak = check("chkSpeak", tr("Speak"));
    chkWord = check("chkWord", tr("Text"));

    txtPrevod = new QPlainTextEdit(this);
    txtPrevod->setObjectName(QStringLiteral("txtPrevod"));
    txtPrevod->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtPrevod->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtPrevod->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtPrevod->setReadOnly(true);
    txtPrevod->setTabChangesFocus(true);
    txtPrevod->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    cmdExit = picture("cmdExit", QStyle::SP_DialogCloseButton, tr("Close the Quick Dictionary."));
    cmdChois = button("cmdChois", tr("Chois"),
                      tr("Choose from the words looked up so far (or press Ctrl+Shift in the text box)."));
    cmdDecrase = button("cmdDecrase", tr("Decr."), tr("Make the window small."));
    cmdIncrase = button("cmdIncrase", tr("Incrase"), tr("Make the window full size again."));
    // Not placed below with the others: cmdDecrase_Click gives it its place when the window turns
    // compact.
    cmdIncrase->hide();
    cmdHelp = button("cmdHelp", tr("Help"), tr("Help on the Quick Dictionary (F1)."));

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->hide();
    lblWordsInLesson = new QLabel(this);
    lblWordsInLesson->setObjectName(QStringLiteral("lblWordsInLesson"));
    lblWordsInLesson->hide();
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));

    lstHistory = new QListWidget(this);
    lstHistory->setObjectName(QStringLiteral("lstHistory"));
    lstHistory->hide();

    // Places in twips, as the window has always been laid out.
    // The directions reach to the sort button: a language name in a translated caption needs the room.
    placeInTwips(optBiH, 110, 30, 2560, 300);
    placeInTwips(optEng, 110, 330, 2560, 300);
    // The direction buttons end at 110 + 2560 = 2670, so this one at 2700 is just clear of them. A
    // wider caption there needs this place moved too.
    placeInTwips(chkSorted, 2700, 60, 1100, 375);
    placeInTwips(txtPrebac, 110, 660, 3150, 600);
    placeInTwips(cmdAutoComplete, 3270, 660, 180, 600);
    placeInTwips(cmdFind, 3460, 660, 420, 600);
    placeInTwips(Text2, 110, 1290, 1800, 330);
    placeInTwips(Text1, 1920, 1290, 1960, 330);
    placeInTwips(cmdPrevodNaLJevo, 110, 1650, 420, 375);
    placeInTwips(cmdPrevodNaDesno, 540, 1650, 420, 375);
    placeInTwips(cmdTextToSpeech, 970, 1650, 420, 375);
    placeInTwips(cmdStopSpeech, 1400, 1650, 420, 375);
    placeInTwips(cmdPreviewTextToSpeech, 1830, 1650, 420, 375);
    placeInTwips(cmdBack, 2260, 1650, 400, 375);
    placeInTwips(cmdForward, 2670, 1650, 400, 375);
    placeInTwips(cmdInverse, 3080, 1650, 400, 375);
    placeInTwips(cmdAddNewWord, 3490, 1650, 390, 375);
    placeInTwips(chkStay, 110, 2060, 900, 300);
    placeInTwips(chkDontCopy, 1010, 2060, 1300, 300);
    placeInTwips(chkSpeak, 2310, 2060, 900, 300);
    placeInTwips(cmdDirection, 3220, 2040, 320, 330);
    placeInTwips(cmdClearChois, 3550, 2040, 330, 330);
    placeInTwips(txtPrevod, 110, 2400, 3770, 3000);
    // This caption shares its row with the counter and the progress bar. cmdInverse_Click hides it
    // while they are shown, and Timer4_Timer changes them back.
    placeInTwips(Label1, 110, 5430, 3770, 300);
    placeInTwips(lblWordsInLesson, 110, 5430, 800, 300);
    placeInTwips(ProgressBar1, 920, 5430, 2960, 300);
    placeInTwips(chkWord, 110, 5770, 900, 375);
    placeInTwips(cmdChois, 1010, 5770, 700, 375);
    placeInTwips(cmdDecrase, 1720, 5770, 700, 375);
    placeInTwips(cmdHelp, 2430, 5770, 700, 375);
    placeInTwips(cmdExit, 3140, 5770, 740, 375);

    auto timer = [this](const char* name, bool once) {
        auto* t = new QTimer(this);
        t->setObjectName(QLatin1String(name));
        t->setSingleShot(once);
        return t;
    };
    // Timer1 repeats until it is stopped, as the clipboard poll needs. The other four fire once
    // per start.
    Timer1 = timer("Timer1", false);
    Timer2 = timer("Timer2", true);
    Timer3 = timer("Timer3", true);
    Timer4 = timer("Timer4", true);
    Timer5 = timer("Timer5", true);

    connect(Timer5, &QTimer::timeout, this, &frmMiniDictionary::Timer5_Timer);
    connect(Timer3, &QTimer::timeout, this, &frmMiniDictionary::Timer3_Timer);
    connect(Timer1, &QTimer::timeout, this, &frmMiniDictionary::Timer1_Timer);
    connect(Timer2, &QTimer::timeout, this, &frmMiniDictionary::restartClipboardWatcher);
    connect(Timer4, &QTimer::timeout, this, &frmMiniDictionary::Timer4_Timer);

    // The connection on which translating rests: text set by the program raises the signal just as
    // typing does, so setInputText needs no separate call to translate.
    connect(txtPrebac, &QPlainTextEdit::textChanged, this, &frmMiniDictionary::txtPrebac_Change);
    // Bound to clicked, not toggled: applyDirection checks these buttons from code, and that must
    // not clear the history and translate a second time.
    connect(optBiH, &QRadioButton::clicked, this, [this] { directionClicked(true); });
    connect(optEng, &QRadioButton::clicked, this, [this] { directionClicked(false); });
    connect(chkSorted, &QPushButton::clicked, this, &frmMiniDictionary::chkSorted_Click);
    connect(cmdFind, &QPushButton::clicked, this, &frmMiniDictionary::cmdFind_Click);
    connect(cmdAutoComplete, &QPushButton::clicked, this, &frmMiniDictionary::openAutoCompleteList);
    // The walker holds the text last copied, not what is typed in the box. An empty answer leaves
    // the box as it is.
    connect(cmdPrevodNaDesno, &QPushButton::clicked, this, [this] {
        const QString text = m_walker->GetTextFromLeftToRight();
        if (!text.isEmpty())
            setInputText(text);
        txtPrebac->setFocus();
    });
    // The counterpart to the left. When the walker has nothing more to give, the caret goes to the
    // start of the box instead.
    connect(cmdPrevodNaLJevo, &QPushButton::clicked, this, [this] {
        const QString text = m_walker->GetTextFromRightToLeft();
        if (!text.isEmpty()) {
            setInputText(text);
        } else {
            QTextCursor cursor = txtPrebac->textCursor();
            cursor.movePosition(QTextCursor::Start);
            txtPrebac->setTextCursor(cursor);
        }
        txtPrebac->setFocus();
    });
    connect(cmdTextToSpeech, &QPushButton::clicked, this, &frmMiniDictionary::cmdTextToSpeech_Click);
    connect(cmdStopSpeech, &QPushButton::clicked, this, &frmMiniDictionary::cmdStopSpeech_Click);
    connect(cmdBack, &QPushButton::clicked, this, &frmMiniDictionary::cmdBack_Click);
    connect(cmdForward, &QPushButton::clicked, this, &frmMiniDictionary::cmdForward_Click);
    connect(cmdInverse, &QPushButton::clicked, this, &frmMiniDictionary::cmdInverse_Click);
    connect(cmdAddNewWord, &QPushButton::clicked, this, &frmMiniDictionary::cmdAddNewWord_Click);
    connect(cmdDirection, &QPushButton::clicked, this, &frmMiniDictionary::cmdDirection_Click);
    connect(cmdClearChois, &QPushButton::clicked, this, &frmMiniDictionary::cmdClearChois_Click);
    connect(cmdPreviewTextToSpeech, &QPushButton::clicked, this, &frmMiniDictionary::cmdPreviewTextToSpeech_Click);
    connect(cmdChois, &QPushButton::clicked, this, &frmMiniDictionary::cmdChois_Click);
    connect(cmdDecrase, &QPushButton::clicked, this, &frmMiniDictionary::cmdDecrase_Click);
    connect(cmdIncrase, &QPushButton::clicked, this, &frmMiniDictionary::cmdIncrase_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmMiniDictionary::cmdHelp_Click);
    // Marks the close as the program's own, so that closeEvent records ByProgram as its reason.
    connect(cmdExit, &QPushButton::clicked, this, [this] {
        m_closedByProgram = true;
        close();
    });
    // Bound to toggled, so that uncheckStay, which clears the box from code, also takes the window
    // out of its stay-on-top state.
    connect(chkStay, &QCheckBox::toggled, this, &frmMiniDictionary::chkStay_Click);
    // These two options are read at the moment a text arrives, so a click has nothing to do but
    // give the focus back to the input box.
    for (QCheckBox* box : {chkDontCopy, chkSpeak})
        connect(box, &QCheckBox::clicked, txtPrebac, [this] { txtPrebac->setFocus(); });

    // A change of the clipboard (or of the selection) runs the watcher at once; Timer1's poll stays
    // for desktops that do not tell.
    QClipboard* desktopClipboard = QGuiApplication::clipboard();
    connect(desktopClipboard, &QClipboard::dataChanged, this, [this] { copiedTextChanged(CopySource::Clipboard); });
    connect(desktopClipboard, &QClipboard::selectionChanged, this,
            [this] { copiedTextChanged(CopySource::Selection); });

    // The box and its viewport are both watched because Qt sends the keys to the widget itself and
    // the mouse to its viewport.
    txtPrebac->installEventFilter(this);
    txtPrebac->viewport()->installEventFilter(this);
    lstHistory->installEventFilter(this);
    lstHistory->viewport()->installEventFilter(this);
    txtPrevod->viewport()->installEventFilter(this);

    // Tab goes through the window as it is laid out: row by row, left to right.
    const QList<QWidget*> order{optBiH, chkSorted, optEng, txtPrebac, cmdAutoComplete, cmdFind, Text2, Text1,
                                cmdPrevodNaLJevo, cmdPrevodNaDesno, cmdTextToSpeech, cmdStopSpeech,
                                cmdPreviewTextToSpeech, cmdBack, cmdForward, cmdInverse, cmdAddNewWord, chkStay,
                                chkDontCopy, chkSpeak, cmdDirection, cmdClearChois, txtPrevod, chkWord, cmdChois,
                                cmdDecrase, cmdIncrase, cmdHelp, cmdExit};
    // setTabOrder links two widgets at a time, so the chain is built from neighbours: first to
    // second, second to third and so on.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
    markOptions();

    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    help->setObjectName(QStringLiteral("helpKey"));
    connect(help, &QShortcut::activated, this, &frmMiniDictionary::cmdHelp_Click);

    // The history saved as word pairs (Ctrl+S, and the history list's context menu).
    m_saveHistory = new HistorySaveCommand(
        this, lstHistory, m_state,
        {[this]() -> WordLookup* { return m_wordSet.get(); }, [this] { return direction(); },
         [this] { Timer1->stop(); }, [this] { restartClipboardWatcher(); }});
}

// The options answer Alt and a letter: a direction the first free letter of its language's name.
void frmMiniDictionary::markOptions()
{
    // Finds where the language's name begins in the caption. In "Translate %1 word" that is
    // position 10, so "Translate German word" is searched from the G. A translation that puts the
    // name elsewhere moves the start with it.
    const int languageAt = int(tr("Translate %1 word").indexOf(QLatin1String("%1")));
    giveMnemonics({optBiH, optEng, chkStay, chkDontCopy, chkSpeak, chkWord}, {languageAt, languageAt});
}

// Opening.
void frmMiniDictionary::Form_Load()
{
    // Both helpers exist before a timer can fire: the arrow buttons and showCopiedText use the
    // walker without checking it, and Inverse does the same with its record list.
    m_walker = std::make_unique<pamText>();
    m_inverseRecords = std::make_unique<Crswrds>();
    if (!globals().currentIcon.isEmpty())
        setWindowIcon(QIcon(globals().currentIcon));
    resize(twipsToPixels(kFullWidthTwips), twipsToPixels(kFullHeightTwips));

    const QString left = GetSetting(kSectionMain, QStringLiteral("MiniDictLeft"), kAbsent);
    const QString top = GetSetting(kSectionMain, QStringLiteral("MiniDictTop"), kAbsent);
    // Unless both coordinates were saved, the place the window has now is stored and nothing is
    // moved.
    if (left == kAbsent || top == kAbsent) {
        SaveSetting(kSectionMain, QStringLiteral("MiniDictLeft"), singleToSetting(pixelsToTwips(x())));
        SaveSetting(kSectionMain, QStringLiteral("MiniDictTop"), singleToSetting(pixelsToTwips(y())));
    } else {
        move(twipsToPixels(settingToSingle(left, float(pixelsToTwips(x())))),
             twipsToPixels(settingToSingle(top, float(pixelsToTwips(y())))));
    }
    // The saved place may come from another arrangement of screens, so it is checked after the
    // move.
    keepOnScreen(this);

    txtPrevod->clear();
    QuickDictionaryValues& shared = quickDictionaryValues();
    shared.currentText = shared.currentText.toLower();
    shared.tableName = GetSetting(kSectionMain, QStringLiteral("CurrentDictionary"), kAbsent);
    // The databases are opened from the event loop, so the window can be shown first. Until this
    // timer has fired, watchClipboard takes no text.
    Timer5->start(kStartupDelayMs);
}

// The start-up step: the databases, the captions, the word set and the direction in force.
void frmMiniDictionary::Timer5_Timer()
{
    Timer5->stop();
    logAndLeave(location(QStringLiteral(" Timer5_Timer")), [&] {
        KonekcijaNaBazuPodataka(globals().applicationDatabaseState);
        if (globals().applicationDatabaseState != AppDatabaseState::Connected) {
            // The window has no dictionary then: the user learns why once, and typing shows nothing
            // rather than a failure for every keystroke.
            if (const auto cause = lastApplicationConnectFailure())
                MsgBox(connectionFailureText(*cause), vbExclamation, globals().applicationTitle, this);
            // Leaves the lambda, not the routine, so Timer3 is still started and the voice is set
            // up without a dictionary.
            return;
        }
        {
            const QString foreign = GetSetting(kSectionMain, QStringLiteral("LastUsedForeignLanguage"), kAbsent);
            const QString mother = GetSetting(kSectionMain, QStringLiteral("LastUsedMotherLanguage"), kAbsent);
            const QString motherShort = GetSetting(kSectionMain, QStringLiteral("LastSnUsedMotherLanguage"), kAbsent);
            const QString foreignShort = GetSetting(kSectionMain, QStringLiteral("LastSnUsedForeignLanguage"), kAbsent);
            // The voice set-up finds the speech language from `CurrentLangID` or from this name.
            voiceValues().foreignLanguage = foreign;

            setWindowTitle(tr("Quick Dictionary >>     %1 / %2").arg(motherShort, foreignShort));
            optBiH->setText(tr("Translate %1 word").arg(mother));
            optEng->setText(tr("Translate %1 word").arg(foreign));
            // The new captions have replaced the ones marked while the controls were made, so the
            // Alt letters are given out again.
            markOptions();

            // The limit belongs to the direction that is about to be selected below, so that the
            // searched column's longest entry bounds the walk.
            const bool mothersSide =
                GetSetting(kSectionMain, QStringLiteral("JezikZaPrikaz"), kAbsent).trimmed() == kMotherLanguageSide;
            // A failure here is logged and start-up goes on with the limit the window already had.
            const auto limit = attempt([&] {
                m_phraseLengthLimit = loadPhraseLengthLimit(
                    openDatabaseOf(applicationDatabase()), mothersSide ? Direction::MotherToForeign : Direction::ForeignToMother,
                    foreign, mother);
            });
            if (limit)
                WriteErrorLog(location(QStringLiteral(" Timer5_Timer")), *limit);

            // Read before openWordSet, which hands the sort order to the word lookup. Without a
            // saved setting the order is ascending.
            m_descending = settingOrDefault(QStringLiteral("NacinSortiranja"), QStringLiteral("Asc")) ==
                           QStringLiteral("Desc");
            // CurrentDictionary is a name of the program folder, never a path to follow.
            QString file;
            // Two ways end without a word set: an unusable dictionary name, which is shown to the
            // user, and a connection that does not answer "OK". m_engine then stays null and
            // Prevodjenje returns at once.
            if (const auto invalid =
                    attempt([&] { file = DictionaryBuilder::dictionaryFile(quickDictionaryValues().tableName); })) {
                WriteErrorLog(location(QStringLiteral(" Timer5_Timer")), *invalid);
                MsgBox(connectionFailureText(*invalid), vbExclamation, globals().applicationTitle, this);
            } else if (KonekcijaNaExternuBazuPodataka(file) == QStringLiteral("OK")) {
                openWordSet();
            }

            // Comes last because it translates what is already in the box, for which the engine
            // and its limit must be in place.
            selectDirection(mothersSide);
        }
    });
    // The voice follows as a step of its own, so the window handles events between opening the
    // dictionary and setting up speech.
    Timer3->start(kStartupDelayMs);
}

// Builds everything a translation needs from the current dictionary connection. It runs at
// start-up, after a word was added and on a refresh, so the phrase limit, sort order and table
// name must be up to date before the call.
void frmMiniDictionary::openWordSet()
{
    m_wordSet = std::make_unique<DictionaryWordLookup>(dictionaryDatabase(), quickDictionaryValues().tableName,
                                                       m_descending);
    // The engine is built on this very word set, so a new word set needs a new engine, and the new
    // engine has to be given the phrase limit and the word forms again.
    m_engine = std::make_unique<TranslationEngine>(*m_wordSet);
    m_engine->setPhraseLengthLimit(m_phraseLengthLimit);
    // The language data is read when a word first needs it, not here.
    m_forms = inflectedFormsOf(dictionaryDatabase(), location(QStringLiteral("  Sub Prevodjenje")));
    // Without form data for this dictionary the engine is used without it.
    if (m_forms)
        m_engine->setDictionaryForms(m_forms->source());
}

int frmMiniDictionary::phraseLengthLimit() const
{
    return m_phraseLengthLimit;
}

// The speech step: this window's own engine in the voice of the foreign language.
void frmMiniDictionary::Timer3_Timer()
{
    Timer3->stop();
    SetNewModeVoice();
    // Comes after the voice set-up, which writes its caption into Label1: the note keeps that
    // caption to put it back later.
    noteWhatThePlatformHides();
    txtPrebac->setFocus();
    // A window that the window manager never activated would otherwise never watch the clipboard.
    if (!Timer1->isActive())
        restartClipboardWatcher();
}

void frmMiniDictionary::SetNewModeVoice()
{
    // Without an engine the speak button is hidden and the rest of the window works on.
    if (!setUpVoice(m_speech, location(QStringLiteral(" SetNewModeVoice")))) {
        cmdTextToSpeech->hide();
        return;
    }
    // Without a voice of the language the engine keeps its default voice; naming that one would
    // tell the user of a voice that was never chosen.
    const int mode = m_speech->CurrentMode();
    // Modes are counted from 1, so 0 or a number above ModeCount names no voice and the caption is
    // cleared.
    if (voiceValues().modeTaken && mode >= 1 && mode <= m_speech->ModeCount())
        Label1->setText(tr("Voice languge: %1").arg(GetTtsNameLanguageOfLangID(m_speech->LanguageID(mode))));
    else
        Label1->clear();
    // The button is disabled while sound is playing and comes back when the audio stops or the
    // text is done. Form_Unload reads the disabled button as speech in progress.
    connect(m_speech.get(), &TextToSpeech::AudioStart, cmdTextToSpeech, [this] { cmdTextToSpeech->setEnabled(false); });
    connect(m_speech.get(), &TextToSpeech::AudioStop, cmdTextToSpeech, [this] { cmdTextToSpeech->setEnabled(true); });
    connect(m_speech.get(), &TextToSpeech::TextDataDone, cmdTextToSpeech, [this] { cmdTextToSpeech->setEnabled(true); });
}

void frmMiniDictionary::changeEvent(QEvent* event)
{
    // This event arrives both when the window gains the activation and when it loses it;
    // isActiveWindow tells the two apart.
    if (event->type() == QEvent::ActivationChange) {
        if (isActiveWindow())
            restartClipboardWatcher();
        // A click in another window is a click outside the history list: it closes, and the
        // translation is what the window shows when it comes back.
        else if (lstHistory->isVisible())
            hideHistoryList();
    }
    QWidget::changeEvent(event);
}

void frmMiniDictionary::restartClipboardWatcher()
{
    // A watcher with no interval was a switched-off timer; a QTimer at 0 would fire on every pass
    // of the event loop instead.
    const int interval = pollInterval();
    if (interval <= 0) {
        Timer1->stop();
        return;
    }
    // Starting a running timer begins its interval anew, so the next tick is a full interval away
    // from this call.
    Timer1->start(interval);
}

// The clipboard watcher. Opening the clipboard can fail while another program holds it: a few
// failures are tried again at once, more pause the watcher, and only a long run of them is shown.
void frmMiniDictionary::Timer1_Timer()
{
    if (Timer1->interval() == 0)
        return;
    // No source named means that the clipboard is looked at first and then the selection.
    runWatcher(std::nullopt);
}

// A change signal runs the same watcher as a tick, and only while the watcher runs: it is paused
// around the modal dialogs, Inverse and after clipboard failures, and off with a poll interval of 0.
void frmMiniDictionary::copiedTextChanged(CopySource source)
{
    if (!Timer1->isActive())
        return;
    runWatcher(source);
}

// Runs the watcher once and decides what a failure leads to. The failure count is a member, so it
// carries over from one tick to the next.
void frmMiniDictionary::runWatcher(std::optional<CopySource> only)
{
    for (;;) {
        const auto failure = attempt([&] { watchClipboard(only); });
        if (!failure)
            return;
        // With the limits 3 and 7: counts 1 to 3 go round the loop again, counts 4 to 7 stop
        // Timer1 and let Timer2 start it again after 3 seconds. At 7 the condition no longer holds
        // and the failure is reported below.
        if (failure->number() == FailureCode::CannotOpenClipboard && m_watcherFailures < kClipboardFailureCap) {
            ++m_watcherFailures;
            if (m_watcherFailures <= kClipboardRetries)
                continue;
            Timer1->stop();
            Timer2->start(kClipboardPauseMs);
            return;
        }
        // Passed over without log or message; the next tick tries again.
        if (failure->number() == FailureCode::InvalidProcedureCall)
            return;
        // Clearing Stay first takes the window out of its stay-on-top state before the message box
        // opens.
        uncheckStay();
        WriteErrorLog(location(QStringLiteral(" Timer1_Timer")), *failure);
        MsgBox(QString::number(failure->number()) + QLatin1Char(' ') + failure->description(), vbOKOnly,
               QString(), this);
        // Once the user has been told, the count starts over with immediate retries.
        if (m_watcherFailures >= kClipboardFailureCap)
            m_watcherFailures = 0;
        return;
    }
}

void frmMiniDictionary::watchClipboard(std::optional<CopySource> only)
{
    // Before the start-up step has opened the word set, a text would only fail to translate; it
    // waits for the next tick.
    if (Timer5->isActive())
        return;
    ClipboardAccess& clipboard = *clipboardAccess();
    QuickDictionaryValues& shared = quickDictionaryValues();
    std::optional<QString> taken;
    // The clipboard has precedence: the selection is asked below just when nothing was taken here.
    // A change signal names its source and skips the other one.
    if (!only || *only == CopySource::Clipboard) {
        if (clipboard.hasText()) {
            // With Dont Copy checked the clipboard's text is not read; what is offered is the
            // current text, which txtPrebac_Change keeps equal to the trimmed content of the box.
            if (chkDontCopy->isChecked()) {
                taken = m_watch.offerInputBox(shared.currentText);
            } else {
                // The shared text is overwritten on each such look, also when m_watch then
                // declines the text. Code that means the text in the box must therefore read the
                // box again.
                shared.currentText = clipboard.text();
                taken = m_watch.offer(CopySource::Clipboard, shared.currentText,
                                      clipboard.ownedHere(CopySource::Clipboard));
            }
        }
    }
    // The selection is left alone while Dont Copy is checked or the setting is off.
    if (!taken && (!only || *only == CopySource::Selection) && !chkDontCopy->isChecked() && translateSelectionSetting()) {
        const QString selected = clipboard.selectedText();
        if (!selected.isEmpty()) {
            taken = m_watch.offer(CopySource::Selection, selected, clipboard.ownedHere(CopySource::Selection));
            // Unlike the clipboard's text, a selection becomes the current text just when it is
            // taken.
            if (taken)
                shared.currentText = *taken;
        }
    }
    if (taken)
        showCopiedText(*taken);
}

// Brings a newly copied text in front of the user. The text must be in the box before it is
// spoken, because cmdTextToSpeech_Click reads the box.
void frmMiniDictionary::showCopiedText(const QString& copied)
{
    bringToFront();
    const QString text = oneLineText(copied);
    // A new text is shown with its translation, never under the history list.
    if (lstHistory->isVisible())
        hideHistoryList();
    // The background note gives way to the voice caption kept under it. The reset makes this
    // happen once.
    if (m_captionUnderNote) {
        Label1->setText(*m_captionUnderNote);
        m_captionUnderNote.reset();
    }
    setInputText(text);
    txtPrebac->setFocus();
    if (chkSpeak->isChecked())
        cmdTextToSpeech_Click();
    // The arrow buttons walk through the words of this text from now on.
    m_walker->setValue(text);
    // bringToFront made the window topmost. With Stay checked it remains so; otherwise the hint is
    // dropped again.
    if (chkStay->isChecked())
        activateWindow();
    else
        leaveTopmostBand();
    // Sent last, when the translation is already on show.
    emit copiedTextShown(text);
}

// Where the platform lets no program see what another one copies while it is in the background
// (Wayland), the window says so once rather than waiting in silence; the note gives way to the
// voice caption when the first text arrives.
void frmMiniDictionary::noteWhatThePlatformHides()
{
    // The second condition keeps a repeated call from storing the note itself as the caption to be
    // restored.
    if (platformSeesOtherProgramsClipboard(QGuiApplication::platformName()) || m_captionUnderNote)
        return;
    m_captionUnderNote = Label1->text();
    Label1->setText(tr(kBackgroundClipboardNote));
    Label1->setToolTip(tr(kBackgroundClipboardNote));
}

bool frmMiniDictionary::isTopmost() const
{
    return m_topmost;
}

// The stay-on-top hint is changed on the native window, so that the window is not hidden and
// shown again as a change of the widget's flags would.
void frmMiniDictionary::setTopmost(bool topmost)
{
    // The state is remembered here as well as set on the window, so isTopmost does not have to ask
    // the platform.
    m_topmost = topmost;
    // Before the native window exists there is no handle. The widget's flag is set then, and
    // nothing visible has to be hidden for it.
    if (QWindow* window = windowHandle())
        window->setFlag(Qt::WindowStaysOnTopHint, topmost);
    else
        setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
}

void frmMiniDictionary::bringToFront()
{
    // The hint comes before the activation: window managers may refuse the activation to a program
    // in the background, and a topmost window is in view even so.
    setTopmost(true);
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

void frmMiniDictionary::leaveTopmostBand()
{
    // Raised after the hint is gone, so that the window stays in front of the ordinary windows
    // instead of dropping behind them.
    setTopmost(false);
    raise();
}

void frmMiniDictionary::uncheckStay()
{
    // If the box was checked, its toggled signal runs chkStay_Click, which also ends the topmost
    // state. If it was clear already, nothing happens.
    chkStay->setChecked(false);
}

void frmMiniDictionary::setInputText(const QString& text)
{
    // The change signal is handled before this call returns, so m_state holds the new translation
    // afterwards. cmdInverse_Click depends on that.
    txtPrebac->setPlainText(text);
}

// Copy: the clipboard's text into the input box.
void frmMiniDictionary::cmdFind_Click()
{
    int otherFailures = 0;
    for (;;) {
        const auto failure = attempt([&] {
            const QString text = oneLineText(clipboardAccess()->text());
            quickDictionaryValues().currentText = text;
            setInputText(text);
        });
        if (!failure)
            return;
        if (failure->number() == FailureCode::CannotOpenClipboard) {
            // Three failures are tried again at once; the fourth is shown and sets the count back
            // to 0.
            if (++m_copyFailures <= kClipboardRetries)
                continue;
            uncheckStay();
            MsgBox(QString::number(failure->number()) + QLatin1Char(' ') + failure->description(), vbOKOnly,
                   QString(), this);
            m_copyFailures = 0;
            return;
        }
        WriteErrorLog(location(QStringLiteral(" cmdFind_Click")), *failure);
        // Other failures are logged one by one. After the fourth within one click the routine
        // gives up without a message.
        if (++otherFailures > kCopyRetriesOnOtherFailures)
            return;
    }
}

void frmMiniDictionary::txtPrebac_Change()
{
    // An empty box goes the same way: the text buttons are switched off and Prevodjenje still
    // runs, so the display follows the box.
    const QString text = txtPrebac->toPlainText().trimmed();
    quickDictionaryValues().currentText = text;
    const bool hasText = !text.isEmpty();
    for (QPushButton* b : {cmdTextToSpeech, cmdStopSpeech, cmdPreviewTextToSpeech, cmdPrevodNaLJevo, cmdPrevodNaDesno})
        b->setEnabled(hasText);
    Prevodjenje();
}

Direction frmMiniDictionary::direction() const
{
    return optBiH->isChecked() ? Direction::MotherToForeign : Direction::ForeignToMother;
}

// Translates the current text in the chosen direction and, if allowed, tries the other one when
// nothing is found. With mayTurn false the direction stays as it is, which is what a user who has
// just picked one expects.
void frmMiniDictionary::Prevodjenje(bool mayTurn)
{
    // Without a word set there is nothing to translate with; opening said why, once.
    if (!m_engine)
        return;
    // Cleared first, so that after a failure the box shows what the engine wrote and not "not
    // found".
    m_missShown = false;
    const auto failure = attempt([&] {
        const TranslationOutcome outcome =
            m_engine->Prevodjenje(quickDictionaryValues().currentText, direction(), m_state);
        // The engine reports a failure in its result. Throwing it lets attempt catch it along with
        // the others and skips the steps below.
        if (outcome.failure)
            throw *outcome.failure;
        const bool found = outcome.found || (mayTurn && translateTheOtherWay());
        if (found)
            quickDictionaryValues().historyCount = m_state.historyCount;
        // An empty text is no miss, so clearing the box does not show "not found".
        m_missShown = !found && !quickDictionaryValues().currentText.trimmed().isEmpty();
        txtPrebac->setFocus();
    });
    // What the engine wrote stays shown, also when it failed on the way.
    showTranslation();
    if (failure)
        handleTranslationFailure(*failure);
}

bool frmMiniDictionary::translateTheOtherWay()
{
    // Inverse walks its list in one direction; it must not turn on the way.
    if (m_inverting || quickDictionaryValues().currentText.trimmed().isEmpty())
        return false;
    // The side that is not selected now.
    const bool mother = !optBiH->isChecked();
    // The try works on a copy, so a miss leaves the first direction's result and suggestions in
    // m_state untouched.
    TranslationState trial = m_state;
    const TranslationOutcome outcome = m_engine->Prevodjenje(
        quickDictionaryValues().currentText, mother ? Direction::MotherToForeign : Direction::ForeignToMother, trial);
    if (outcome.failure)
        throw *outcome.failure;
    if (!outcome.found)
        return false;
    // Accepts the result and moves the direction buttons to match. applyDirection is used because
    // selectDirection would clear the history and translate again.
    m_state = trial;
    applyDirection(mother);
    return true;
}

void frmMiniDictionary::takeSuggestion(int line)
{
    // Line 0 says "not found"; the suggestions follow it.
    if (!m_missShown || line < 1 || line > m_state.suggestions.size())
        return;
    setInputText(m_state.suggestions.at(line - 1));
}

void frmMiniDictionary::handleTranslationFailure(const Failure& failure)
{
    uncheckStay();
    // The first three cases end without a message, so a text the lookup cannot handle does not
    // open a message box while the user types.
    switch (failure.number()) {
    case FailureCode::InvalidProcedureCall:
    case FailureCode::NoCurrentRecord:
    case kUnknownField:
        return;
    case kInvalidExpression:
        // The same clipboard text must not come back through the watcher.
        m_watch.setLastTaken(quickDictionaryValues().currentText);
        return;
    default:
        WriteErrorLog(location(QStringLiteral("  Sub Prevodjenje")), failure);
        MsgBox(errorText(failure), vbOKOnly, QStringLiteral("Morvala"), this);
    }
}

void frmMiniDictionary::showTranslation()
{
    Text2->setText(m_state.Text2);
    Text1->setText(m_state.Text1);
    // The engine separates lines with CR LF; the box shows each as one line break. A miss says so,
    // with the entries nearest in spelling below, each translated by a click.
    txtPrevod->setPlainText(m_missShown ? (QStringList{tr("not found")} + m_state.suggestions).join(QLatin1Char('\n'))
                                        : QString(m_state.txtPrevod).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    txtPrevod->setToolTip(m_missShown && !m_state.suggestions.isEmpty()
                              ? tr("Click a word below \"not found\" to translate it.")
                              : QString());
    // A translation may have added an entry to the history, so the visible list is brought up to
    // date with it.
    refreshHistoryList();
}

void frmMiniDictionary::refreshHistoryList()
{
    // The list is rebuilt just when it differs from m_state: clear() would otherwise lose the
    // current row after a translation that changed nothing in it.
    if (lstHistory->count() == m_state.lstHistory.size()) {
        bool same = true;
        for (int i = 0; same && i < lstHistory->count(); ++i)
            same = lstHistory->item(i)->text() == m_state.lstHistory.at(i);
        if (same)
            return;
    }
    lstHistory->clear();
    lstHistory->addItems(m_state.lstHistory);
}

void frmMiniDictionary::RefreshDynasetPodataka()
{
    logAndLeave(location(QStringLiteral(" RefreshDynasetPodataka")), [&] {
        // Without a dictionary connection the word set in use is kept.
        if (dictionaryDatabase())
            openWordSet();
        // A watcher tick may run inside this call, which is why the current text is set after it
        // and not before.
        QCoreApplication::processEvents();
        // The watcher puts the clipboard's text into the current text on every tick, new or not;
        // what the user sees in the box is what is translated again.
        quickDictionaryValues().currentText = txtPrebac->toPlainText().trimmed();
        Prevodjenje();
    });
}

// Checking the button from code sends no click, so the click's work is called here directly.
void frmMiniDictionary::selectDirection(bool mother)
{
    (mother ? optBiH : optEng)->setChecked(true);
    directionClicked(mother);
}

void frmMiniDictionary::directionClicked(bool mother)
{
    // Picking a direction starts a new history. The automatic turn in translateTheOtherWay does
    // not come through here and keeps it.
    m_state.lstHistory.clear();
    refreshHistoryList();
    quickDictionaryValues().currentText = txtPrebac->toPlainText().trimmed();
    applyDirection(mother);
    // Passes false, so a word found just in the other language does not undo the choice that was
    // made.
    Prevodjenje(false);
}

void frmMiniDictionary::applyDirection(bool mother)
{
    (mother ? optBiH : optEng)->setChecked(true);
    QuickDictionaryValues& shared = quickDictionaryValues();
    shared.displaySide = mother ? kMotherLanguageSide : kForeignLanguageSide;
    // Timer5_Timer reads this setting when the window is next opened, so the last direction is in
    // force again.
    SaveSetting(kSectionMain, QStringLiteral("JezikZaPrikaz"), shared.displaySide);

    const int motherCharset = CharsetOfFontScript(settingOrDefault(QStringLiteral("FontScriptML"), QStringLiteral("CE")));
    const int foreignCharset = CharsetOfFontScript(settingOrDefault(QStringLiteral("FontScriptFL"), QStringLiteral("CE")));
    // The input is in the language being translated and the result in the other: for the mother
    // side the input takes the mother language's charset and the result the foreign one's.
    shared.inputCharset = mother ? motherCharset : foreignCharset;
    shared.resultCharset = mother ? foreignCharset : motherCharset;
    for (QWidget* w : std::initializer_list<QWidget*>{txtPrebac, Text2, Text1, lstHistory})
        w->setProperty("charset", shared.inputCharset);
    txtPrevod->setProperty("charset", shared.resultCharset);
}

// Speaking: the selection, or the whole input, without the characters a voice cannot say.
void frmMiniDictionary::cmdTextToSpeech_Click()
{
    // Off while the text is handed to the engine and on again at the end, also after a failure.
    // The engine's own signals switch it while the sound plays.
    cmdTextToSpeech->setEnabled(false);
    const auto failure = attempt([&] {
        const QTextCursor cursor = txtPrebac->textCursor();
        // Qt separates the lines of a selection with U+2029 and those of the plain text with a
        // line feed, so the two cases differ in their line breaks.
        const QString chosen = cursor.hasSelection() ? cursor.selectedText() : txtPrebac->toPlainText();
        const QString text = speakableText(chosen.trimmed());
        if (!text.isEmpty()) {
            // A text with no engine to speak it is reported as a failure; with no text to speak
            // nothing happens at all.
            if (!m_speech)
                throw objectVariableNotSet();
            m_speech->Speak(text);
        }
    });
    if (failure) {
        WriteErrorLog(location(QStringLiteral(" cmdTextToSpeech_Click")), *failure);
        if (failure->number() != FailureCode::InvalidProcedureCall) {
            uncheckStay();
            MsgBox(failure->description() + QLatin1Char('\n') + QString::number(failure->number()), vbOKOnly,
                   QStringLiteral("Morvala - %1.%2").arg(kVersionMajor).arg(kVersionMinor), this);
        }
    }
    cmdTextToSpeech->setEnabled(true);
}

void frmMiniDictionary::cmdStopSpeech_Click()
{
    ignoreFailure([&] {
        if (m_speech)
            m_speech->StopSpeaking();
    });
}

// History.
void frmMiniDictionary::cmdChois_Click()
{
    Timer1->stop();
    // A list that is already taller than the minimum keeps its height.
    const int height = std::max(int(pixelsToTwips(lstHistory->height())), kHistoryMinimumHeightTwips);
    placeInTwips(lstHistory, 110, 30, 3730, height);
    lstHistory->raise();
    lstHistory->show();
    lstHistory->setFocus();
    // With a current row set, letting go of Ctrl after Ctrl+Shift takes that row; the list's key
    // release in eventFilter does this.
    if (lstHistory->count() > 0)
        lstHistory->setCurrentRow(0);
    restartClipboardWatcher();
}

// The list covers the window; leaving it gives the window back to the input box.
void frmMiniDictionary::hideHistoryList()
{
    lstHistory->hide();
    txtPrebac->setFocus();
}

void frmMiniDictionary::takeHistoryEntry(int index)
{
    // The entry is fetched before the box is set, since setting the box translates and can change
    // the history.
    const QString entry = m_history.Take(index);
    lstHistory->hide();
    setInputText(entry.trimmed());
}

void frmMiniDictionary::deleteHistoryEntry()
{
    const int index = lstHistory->currentRow();
    // No row is selected when the list is empty, and there is nothing to delete then.
    if (index < 0)
        return;
    if (MsgBox(tr("Are you sure to want to delete that selected word ?"), vbYesNo | vbInformation,
               globals().applicationTitle, this) != vbYes)
        return;
    m_history.Remove(index);
    refreshHistoryList();
}

// Back and Forward bring a word back in the direction it was translated in.
void frmMiniDictionary::cmdBack_Click()
{
    // With no earlier entry there is no value and the box stays as it is. The direction is applied
    // before the text because setInputText translates at once.
    if (const auto entry = m_history.Back()) {
        if (const auto d = m_history.direction())
            applyDirection(*d == Direction::MotherToForeign);
        setInputText(*entry);
    }
}

void frmMiniDictionary::cmdForward_Click()
{
    // Forward keeps the same order as Back: direction first, then the text.
    if (const auto entry = m_history.Forward()) {
        if (const auto d = m_history.direction())
            applyDirection(*d == Direction::MotherToForeign);
        setInputText(*entry);
    }
}

void frmMiniDictionary::cmdClearChois_Click()
{
    m_history.Clear();
    refreshHistoryList();
    quickDictionaryValues().historyCount = 0;
    lblWordsInLesson->setText(QStringLiteral("0"));
    // A label has no signal for a changed text, so the check that goes with the counter is called
    // by hand.
    lblWordsInLessonChanged();
    cmdInverse->setEnabled(true);
}

void frmMiniDictionary::chkSorted_Click()
{
    const bool sorted = chkSorted->isChecked();
    chkSorted->setText(sorted ? tr("Sorted") : tr("Unsorted"));
    chkSorted->setToolTip(sorted ? tr("Display sorted History finded words when press button Chois.")
                                 : tr("Display unsorted History finded words when press button Chois."));
    // The history is put in the chosen order first; the visible list is then filled from it again.
    m_history.setSorted(sorted);
    refreshHistoryList();
}

// Inverse: the history becomes the list of its translations, in the other direction.
void frmMiniDictionary::cmdInverse_Click()
{
    // A copied text must not land in the input box while the loop is using it. A stopped Timer1
    // also makes copiedTextChanged ignore the change signals.
    Timer1->stop();
    // Events are processed inside the loop, and a disabled window keeps clicks and keys from
    // reaching the controls meanwhile.
    setEnabled(false);
    cmdInverse->setEnabled(false);
    const QString voiceCaption = Label1->text();
    Label1->hide();
    lblWordsInLesson->setProperty("tag", kInProgress);
    lblWordsInLesson->clear();
    lblWordsInLesson->show();
    ProgressBar1->show();
    m_inverseRecords->Clear();

    // A copy, because the translations made in the loop change the history in m_state.
    const QStringList entries = m_state.lstHistory;
    const int n = int(entries.size());
    // For a single entry the range would be 0 to 0, which Qt shows as a busy bar with no end, so
    // it is left unset.
    if (n > 1)
        ProgressBar1->setRange(0, n - 1);
    // Keeps the starting direction for the end of the run: 1 for the foreign side, which then
    // leads to the mother side, and 0 the other way round.
    const long noted = optEng->isChecked() ? 1 : 0;
    // While this is set, translateTheOtherWay does not turn and closeEvent puts a close off until
    // the loop has stopped.
    m_inverting = true;
    // The program's shutdown may delete the window outright while events run; nothing of it is
    // touched then.
    const QPointer<frmMiniDictionary> self(this);
    for (int k = 0; k < n && !m_closeWhenInverted; ++k) {
        setInputText(QString());
        setInputText(entries.at(k));
        // The added CR ends the last line too. "Haus", CR LF, "Heim" and the added CR give CRs at
        // 4 and 10: the first piece is 0 to 3, the next starts at 4 + 2 = 6 and ends at 9. The
        // search from 12 finds nothing more.
        const QString translations = m_state.txtPrevod + QLatin1Char('\r');
        // Lines end in CR LF; each line after the first starts past the line feed.
        int start = 0;
        for (int cr = translations.indexOf(QLatin1Char('\r')); cr >= 0;
             cr = translations.indexOf(QLatin1Char('\r'), start)) {
            m_inverseRecords->AddNewCrossWord(translations.mid(start, cr - start), k, noted);
            start = cr + 2;
        }
        if (n > 1) {
            ProgressBar1->setValue(k);
            // Lets the progress bar repaint, and also lets in a request to close, which the loop's
            // condition sees at the next step.
            QCoreApplication::processEvents();
            if (!self)
                return;
        }
    }
    m_inverting = false;
    // m_inverting is already cleared, so this close goes through, with the reason kept from the
    // first request.
    if (m_closeWhenInverted) {
        close();
        return;
    }

    // The box is emptied and the old history cleared before the direction changes, so the inverted
    // list starts without leftovers of the run.
    setInputText(QString());
    m_history.Clear();
    selectDirection(noted == 1);
    QStringList words;
    // This list counts from 1 up to and including Count().
    for (long i = 1; i <= m_inverseRecords->Count(); ++i)
        words << m_inverseRecords->GetCrswrd(i)->Rijec();
    m_history.setInverted(words);
    refreshHistoryList();
    quickDictionaryValues().historyCount = m_state.historyCount;

    lblWordsInLesson->setText(QString::number(m_state.historyCount));
    Label1->setText(voiceCaption);
    // The finished count and bar stay in view for 2.5 seconds. cmdInverse is disabled until then,
    // and Timer4_Timer has its state worked out anew.
    Timer4->start(kInverseEndMs);
    restartClipboardWatcher();
    setEnabled(true);
}

void frmMiniDictionary::Timer4_Timer()
{
    Timer4->stop();
    // Must come while the label still holds the count, from which it decides whether Inverse is
    // offered again.
    lblWordsInLessonChanged();
    lblWordsInLesson->setProperty("tag", QString());
    Label1->show();
    ProgressBar1->hide();
    lblWordsInLesson->hide();
    cmdPreviewTextToSpeech->setEnabled(true);
}

// Inverse stays available only while the history is small enough to invert again.
void frmMiniDictionary::lblWordsInLessonChanged()
{
    bool isNumber = false;
    // A text that is no number, such as the empty label, leaves the button as it was. With a
    // setting of 5, up to 50 words keep Inverse available.
    const int words = lblWordsInLesson->text().toInt(&isNumber);
    if (isNumber)
        cmdInverse->setEnabled(globals().inverseWordsCount * 10 >= words);
}

// The watcher keeps running: the preview is not modal and takes the activation, which is what used
// to start the watcher again, so copying a word did nothing until the user clicked back here.
void frmMiniDictionary::cmdPreviewTextToSpeech_Click()
{
    QString text;
    QString tag;
    // In word mode the history becomes one text with a full stop after each entry: "Haus" and
    // "Baum" give "Haus. Baum." An empty history opens the preview with an empty text.
    if (chkWord->isChecked()) {
        if (!m_state.lstHistory.isEmpty())
            text = m_state.lstHistory.join(QStringLiteral(". ")) + QLatin1Char('.');
        tag = QStringLiteral("Words");
    } else {
        text = txtPrebac->toPlainText();
        tag = QStringLiteral("Text");
    }
    openTextToSpeechPreview(tag, text);
}

void frmMiniDictionary::cmdAddNewWord_Click()
{
    const QString proposed = txtPrebac->toPlainText();
    Timer1->stop();
    const int code = quickDictionaryValues().displaySide == kMotherLanguageSide ? 0 : 1;
    // The proposed text is cut to the length of the longest phrase the window looks up. The code
    // is 0 for the mother language's side and 1 for the foreign one's.
    openAddNewWord(proposed.left(m_phraseLengthLimit), code);

    logAndLeave(location(QStringLiteral(" cmdAddNewWord_Click")), [&] {
        if (std::shared_ptr<Database> dictionary = dictionaryDatabase()) {
            // An added entry can be longer than the former limit. The new value has to be read
            // before openWordSet, which gives it to the new engine.
            m_phraseLengthLimit = reloadPhraseLengthLimit(*dictionary, quickDictionaryValues().tableName);
            restartClipboardWatcher();
            openWordSet();
        } else {
            restartClipboardWatcher();
        }
        const bool mother = optBiH->isChecked();
        QRadioButton* option = mother ? optBiH : optEng;
        // Qt does not let the checked button of an exclusive group be unchecked, so the exclusion
        // is lifted for that moment. selectDirection then checks it again and translates the text
        // with the new word set.
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
        selectDirection(mother);
    });
}

void frmMiniDictionary::cmdDirection_Click()
{
    static const char* const kCaptions[] = {"M", "R", "L"};
    // The modes 0, 1 and 2 stand for M, R and L, and from 2 the step wraps round to 0.
    m_autocompleteMode = (m_autocompleteMode + 1) % 3;
    cmdDirection->setText(QLatin1String(kCaptions[m_autocompleteMode]));
    cmdDirection->setToolTip(directionTip(cmdDirection->text()));
}

void frmMiniDictionary::openAutoCompleteList()
{
    if (settingOrDefault(QStringLiteral("AutoCompleteWord"), QStringLiteral("Yes"), kAbsentXX) != QStringLiteral("Yes"))
        return;
    QTextCursor cursor = txtPrebac->textCursor();
    // At least three characters are needed. A shorter selection ends the call; with no selection
    // the whole text is taken if it is long enough, so "ab" opens nothing and "abc" is selected
    // and looked up.
    if (cursor.selectedText().size() <= 2) {
        if (cursor.hasSelection() || txtPrebac->toPlainText().trimmed().size() <= 2)
            return;
        cursor.select(QTextCursor::Document);
        txtPrebac->setTextCursor(cursor);
    }
    Timer1->stop();
    openAutoComplete();
    restartClipboardWatcher();
}

// Compact and full size.
void frmMiniDictionary::cmdDecrase_Click()
{
    // The tag comes before the resize: without it resizeEvent would bring the window back to its
    // full size.
    cmdIncrase->setProperty("tag", kCompactTag);
    resize(width(), twipsToPixels(kCompactHeightTwips));
    for (QWidget* w : std::initializer_list<QWidget*>{optBiH, optEng, chkSorted})
        w->hide();
    // Takes the place of the direction and sort buttons just hidden, and so stays reachable in the
    // compact window.
    placeInTwips(cmdIncrase, 90, 20, 3730, 415);
    cmdIncrase->raise();
    cmdIncrase->show();
}

void frmMiniDictionary::cmdIncrase_Click()
{
    for (QWidget* w : std::initializer_list<QWidget*>{optBiH, optEng, chkSorted})
        w->show();
    cmdIncrase->hide();
    // From here on resizeEvent holds the window to the full size again.
    cmdIncrase->setProperty("tag", QString());
    resize(width(), twipsToPixels(kFullHeightTwips));
    // A compact window near the lower edge of the screen could reach beyond it once it is tall
    // again.
    keepOnScreen(this);
    txtPrebac->setFocus();
}

void frmMiniDictionary::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (cmdIncrase->property("tag").toString() == kCompactTag)
        return;
    const QSize full(twipsToPixels(kFullWidthTwips), twipsToPixels(kFullHeightTwips));
    // The size is put back from the event loop and not inside the resize event. By then the window
    // may have become compact or minimized, so both are checked again. Passing this as context
    // drops the call if the window is gone.
    if (size() != full && !isMinimized())
        QTimer::singleShot(0, this, [this, full] {
            if (cmdIncrase->property("tag").toString() != kCompactTag && !isMinimized())
                resize(full);
        });
}

void frmMiniDictionary::chkStay_Click()
{
    const bool stay = chkStay->isChecked();
    // The preview cannot be opened while Stay is on; clearing Stay gives the button back.
    cmdPreviewTextToSpeech->setEnabled(!stay);
    txtPrebac->setFocus();
    if (stay) {
        setTopmost(true);
        show();
    } else {
        leaveTopmostBand();
    }
}

void frmMiniDictionary::cmdHelp_Click()
{
    ShowHelpTopic(this, globals().helpFile, kHelpTopic);
}

void frmMiniDictionary::mousePressEvent(QMouseEvent* event)
{
    const auto failure = attempt([&] {
        // A click on the bare window counts as a click outside the list. The event is still passed
        // on to the base class afterwards.
        if (lstHistory->isVisible())
            hideHistoryList();
    });
    if (failure) {
        uncheckStay();
        WriteErrorLog(location(QStringLiteral(" Form_Click")), *failure);
        MsgBox(errorText(*failure), vbOKOnly, QStringLiteral("Morvala"), this);
    }
    QWidget::mousePressEvent(event);
}

// Sees the events of the two text boxes and of the history list before they do. Returning false
// lets the widget handle the event as well; true keeps it away.
bool frmMiniDictionary::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtPrevod->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The line under the mouse becomes the index for takeSuggestion. False is returned so that
        // selecting text in the box still works.
        if (mouse->button() == Qt::LeftButton && m_missShown)
            takeSuggestion(txtPrevod->cursorForPosition(mouse->position().toPoint()).blockNumber());
        return false;
    }
    if (watched == txtPrebac || watched == txtPrebac->viewport()) {
        if (event->type() == QEvent::MouseButtonDblClick) {
            // Queued, so that the box first handles the double-click itself and selects the word,
            // which is then the text to complete.
            QMetaObject::invokeMethod(this, &frmMiniDictionary::openAutoCompleteList, Qt::QueuedConnection);
        } else if (event->type() == QEvent::MouseButtonPress) {
            // A mouse click while Shift is held makes it part of a selection and no longer a tap,
            // so nothing is spoken on its release.
            m_inputKeyTap.interrupted();
        } else if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Remembers which keys went down in this box. The release below is acted on just for
            // those.
            if (!key->isAutoRepeat())
                m_keysPressedInInput.insert(key->key());
            m_inputKeyTap.pressed(key->key(), key->modifiers(), key->isAutoRepeat());
            if ((key->modifiers() & Qt::ShiftModifier) && (key->modifiers() & Qt::ControlModifier))
                cmdChois_Click();
        } else if (event->type() == QEvent::KeyRelease) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // A held key sends repeated releases; acting on them would run its command many times
            // over.
            if (key->isAutoRepeat())
                return false;
            // A key pressed elsewhere (Esc that closed the history list or the autocomplete list)
            // is released here when the box has the focus back: that release is no key of the box
            // (Esc would empty it, Shift speak, End open the autocomplete list).
            if (!m_keysPressedInInput.remove(key->key()))
                return true;
            // Asked for each key released here, not just Shift, so that the tap tracking sees the
            // whole sequence.
            const bool tapped = m_inputKeyTap.released(key->key());
            if (key->key() == Qt::Key_Shift) {
                if (tapped)
                    cmdTextToSpeech_Click();
            } else if (key->key() == Qt::Key_Escape) {
                txtPrebac->clear();
                txtPrebac->setFocus();
            } else if (key->key() == Qt::Key_End) {
                openAutoCompleteList();
            }
        }
        return false;
    }
    if (watched == lstHistory->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            // A click below the last entry hits no item, and the row is then -1.
            const int row = lstHistory->row(lstHistory->itemAt(mouse->position().toPoint()));
            if (row >= 0)
                takeHistoryEntry(row);
        }
    } else if (watched == lstHistory && event->type() == QEvent::KeyPress) {
        // An empty list offers nothing to choose, so any key leaves it; Esc leaves any list.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape || lstHistory->count() == 0) {
            hideHistoryList();
            return true;
        }
    } else if (watched == lstHistory && event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Completes the Ctrl+Shift gesture: the list opens with Ctrl held, the arrow keys move the
        // row, and letting go of Ctrl takes it.
        if (key->key() == Qt::Key_Control && lstHistory->currentRow() >= 0)
            takeHistoryEntry(lstHistory->currentRow());
        else if (key->key() == Qt::Key_Delete)
            deleteHistoryEntry();
    }
    return QWidget::eventFilter(watched, event);
}

// Closing.
void frmMiniDictionary::closeEvent(QCloseEvent* event)
{
    // Qt calls a close event spontaneous when it comes from the window system, such as the title
    // bar's button. A call of close() is not spontaneous and counts as the program's.
    const CloseReason reason =
        event->spontaneous() && !m_closedByProgram ? CloseReason::ByUser : CloseReason::ByProgram;
    if (m_inverting) {
        // The loop still works on the word set and the inverse list: it stops at its next step
        // and closes the window then.
        m_closeWhenInverted = reason;
        event->ignore();
        return;
    }
    // A reason kept from a close during Inverse wins over this one, since the second close comes
    // from the loop and not from whoever asked first.
    globals().lastCloseReason = m_closeWhenInverted.value_or(reason);
    Form_Unload();
    QWidget::closeEvent(event);
}

void frmMiniDictionary::Form_Unload()
{
    // Reached from closeEvent and again from the destructor; the flag lets the work be done once.
    if (m_unloaded)
        return;
    m_unloaded = true;
    // Stopped first, so that no tick finds the engine or the walker already released.
    for (QTimer* t : {Timer1, Timer2, Timer3, Timer4, Timer5})
        t->stop();
    const CloseReason reason = globals().lastCloseReason;
    // The steps are wrapped one by one, so a failure in one does not keep the later ones from
    // running.
    ignoreFailure([&] {
        if (reason == CloseReason::ByUser || reason == CloseReason::ByProgram)
            uncheckStay();
    });
    ignoreFailure([&] {
        // The corner of the frame is saved, not that of the content, because move() places the
        // frame as well. Otherwise the window would shift by its title bar at each opening.
        const QPoint place = frameGeometry().topLeft();
        SaveSetting(kSectionMain, QStringLiteral("MiniDictLeft"), singleToSetting(pixelsToTwips(place.x())));
        SaveSetting(kSectionMain, QStringLiteral("MiniDictTop"), singleToSetting(pixelsToTwips(place.y())));
    });
    ignoreFailure([&] {
        // Released in the reverse of the order they depend on each other: the engine first, the
        // word set it was built on last, and both before the connections are closed.
        m_engine.reset();
        m_forms.reset();
        m_wordSet.reset();
    });
    // An open Master Dictionary still reads through both connections; it closes them itself.
    if (!findOpenWindow(QStringLiteral("frmDictionary"))) {
        ignoreFailure([&] { DisKonekcijaNaExternuBazuPodataka(); });
        ignoreFailure([&] { DisKonekcijaNaBazuPodataka(); });
    }
    ignoreFailure([&] { m_walker.reset(); });
    ignoreFailure([&] {
        // A disabled speak button stands for speech in progress; the signals connected in
        // SetNewModeVoice set it that way.
        if (GetSetting(kSectionMain, QStringLiteral("KompatibilnostMuzKartice"), kAbsent) == QStringLiteral("Yes") &&
            !cmdTextToSpeech->isEnabled() && m_speech)
            m_speech->StopSpeaking();
    });
    ignoreFailure([&] {
        if (m_inverseRecords)
            m_inverseRecords->Clear();
        m_inverseRecords.reset();
    });
    ignoreFailure([&] {
        // Speech is stopped before the engine is given up.
        if (m_speech)
            m_speech->StopSpeaking();
        m_speech.reset();
    });
    // Cleared now and not just in the destructor: deletion comes later, and an opening in between
    // must make a new window instead of showing this unloaded one.
    if (openWindow() == this)
        openWindow() = nullptr;
}
