/*
 * Starts the program with a prepared settings store, works the shortcut window (frmStartMenu) with
 * simulated mouse clicks, and checks what the user sees and what was stored. Most tests follow one
 * path: build a TestEnvironment, write settings, construct Program, act through callEntry() or
 * click(), then compare windows, captured messages and program starts, stored settings and the
 * error log. Settings that start-up has to see must therefore be written before Program is
 * constructed, and the captures must exist before the click whose effects they record. The
 * shortcut window and the help viewer are reached through their instance() functions, so cleanup()
 * deletes both to keep one test from leaking into the next.
 */
#include "appglobals.h"
#include "frmStartMenu.h"
#include "helpviewer.h"
#include "MDIForm1.h"
#include "modaldialog.h"
#include "programcapture.h"
#include "programends.h"
#include "programfixture.h"
#include "settings.h"
#include "testsupport.h"
#include "twips.h"
#include "windowcapture.h"
#include "windowopeners.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFrame>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QScreen>
#include <QtTest>

namespace {
// The windows of other parts that the shortcut window calls.
const QStringList kCalledWindows = {"frmDictionary", "frmMiniDictionary", "frmCheck1", "frmCheckVoice"};

// The shown message is compared with this character for character, so its spelling and the space
// after the line break are part of the check.
const QString kHelpNeedsDictionaryText =
    "Before use Help for application 'Morvala' you have to add a dictionary and other required components with "
    "application for it.\n Application: 'Morvala' will start apropriate application for add new dictionary and other "
    "required componenets.";

// Returns null while no shortcut window exists, which the opener test relies on. Look the window
// up again after a step that may close it, or hold it in a QPointer.
frmStartMenu* shortcutWindow()
{
    return frmStartMenu::instance();
}

// Finds a child of the shortcut window by object name and type. With no window, no such name or
// another widget type it logs a warning and returns null, so a renamed control shows up by name in
// the test output.
template <typename T>
T* control(const char* name)
{
    T* found = shortcutWindow() ? shortcutWindow()->findChild<T*>(name) : nullptr;
    if (!found)
        qWarning("no control %s", name);
    return found;
}

QListWidget* list()
{
    return control<QListWidget>("List1");
}

// Sends a real left click to the button's centre, so the button's own signal path runs. If the
// click opens a modal dialog, this returns after the dialog is closed, so whatever answers the
// dialog must be set up first.
void click(const char* button)
{
    QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton);
}

// The user brings the window back from the taskbar.
void restore()
{
    shortcutWindow()->showNormal();
    // Lets the pending show, move and resize events arrive now, so that geometry read or stored
    // afterwards belongs to the restored window.
    QApplication::processEvents();
}

// The user restores the window, selects the entry (-1: none) and presses "Call selected module".
void callEntry(int index)
{
    restore();
    // An entry selected by an earlier call would otherwise still be selected when index is -1.
    list()->clearSelection();
    if (index >= 0) {
        QListWidgetItem* item = list()->item(index);
        // The rectangle used for the click is in viewport coordinates, so the item has to be
        // scrolled into view first or the click would land outside the visible list.
        list()->scrollToItem(item);
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualItemRect(item).center());
        // Proves that the click selected exactly the wanted entry before the call button acts on
        // the selection.
        QCOMPARE(list()->selectedItems(), QList<QListWidgetItem*>{item});
    }
    click("cmdCall");
}

// Start-up with the shortcut window switched on and the main window hidden, as a user who works from
// the shortcut window has it.
void switchShortcutWindowOn()
{
    // Call this before constructing Program, since start-up decides by these values which windows
    // show. The key is spelled "SwowIconInTray" and has to stay so to match.
    SaveSetting(kSectionMain, "SwowIconInTray", "Yes");
    SaveSetting(kSectionMain, "ApplicationVisible", "N");
}

// The window's place and size in twips, with fractions cut off. At 15 twips to a pixel a window at
// 60, 45 gives 900, 675.
QRect twipsGeometry(const QWidget* w)
{
    return QRect(int(pixelsToTwips(w->x())), int(pixelsToTwips(w->y())), int(pixelsToTwips(w->width())),
                 int(pixelsToTwips(w->height())));
}

// Answers the common dialogs that show while it lives, in order; one more than expected is
// cancelled and counted.
class CommonDialogAnswers
{
public:
    using Answer = std::function<void(QDialog*)>;
    explicit CommonDialogAnswers(QList<Answer> answers) : m_answers(std::move(answers))
    {
        // The timer is a member and the sender of this connection, so the lambda cannot run after
        // the object it captured is gone.
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<QDialog*>(w);
                // An answered dialog is hidden by accept() or reject(), so the visibility test
                // keeps a later tick from answering it a second time. The object name keeps other
                // dialogs out.
                if (!dialog || !dialog->isVisible() || dialog->objectName() != "CommonDialog1")
                    continue;
                // Every dialog's title is noted before it is answered, unexpected ones included,
                // so titles() gives the full sequence.
                m_titles << dialog->windowTitle();
                if (m_answers.isEmpty()) {
                    ++m_unexpected;
                    // Rejecting keeps an extra dialog from blocking the test for good; the count
                    // lets the test fail on it afterwards.
                    dialog->reject();
                } else {
                    // The answer is taken off the list before it runs, so a further dialog that
                    // shows meanwhile would get the next answer, not this one again.
                    m_answers.takeFirst()(dialog);
                }
            }
        });
        m_timer.start(20);
    }
    const QStringList& titles() const { return m_titles; }
    int unexpected() const { return m_unexpected; }

private:
    QTimer m_timer;
    QList<Answer> m_answers;
    QStringList m_titles;
    int m_unexpected = 0;
};

// Builds an answer that picks the given colour. If shownFirst is given, it receives the colour the
// dialog opened with; the pointer is kept in the answer, so its target must outlive the dialog.
CommonDialogAnswers::Answer chooseColor(const QColor& color, QColor* shownFirst = nullptr)
{
    return [=](QDialog* d) {
        auto* dialog = qobject_cast<QColorDialog*>(d);
        // On a wrong dialog type this leaves the lambda and marks the test as failed, but the
        // dialog stays open for the next tick to deal with.
        QVERIFY(dialog);
        if (shownFirst)
            *shownFirst = dialog->currentColor();
        dialog->setCurrentColor(color);
        dialog->accept();
    };
}

// A plain function with the signature of an Answer, so it can stand in an answer list as it is.
void cancel(QDialog* d)
{
    d->reject();
}
} // namespace

// QtTest runs the private slots as tests. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row; initTestCase() runs once at the start and cleanup()
// after every test and every row.
class tst_frmstartmenu : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void opensMinimisedWithEveryControl();
    void callsTheSelectedModule_data();
    void callsTheSelectedModule();
    void callsThatOnlyMinimise_data();
    void callsThatOnlyMinimise();
    void aboutComesInTheMainWindow();
    void helpOpensTheWindowsTopic_data();
    void helpOpensTheWindowsTopic();
    void exitClosesEveryWindowAndUnloads();
    void doubleClickCallsTheEntry();
    void noDictionaryHandsOverToTheInstaller_data();
    void noDictionaryHandsOverToTheInstaller();
    void installerThatCannotStartIsLoggedAndTheChooserOffered();
    void handOffEndsEvenWhenTheStoreCannotBeWritten();
    void cancelledDialogsChangeNothing_data();
    void cancelledDialogsChangeNothing();
    void chosenBackColorShownAndSaved();
    void chosenFontAndTextColorShownAndSaved_data();
    void chosenFontAndTextColorShownAndSaved();
    void storedLookAppliedWithFractionalSizeRounded_data();
    void storedLookAppliedWithFractionalSizeRounded();
    void savedPlaceIsWhereTheWindowComesBack();
    void minimisedWindowNeverSavesItsPlace();
    void resizeLaysOutTheControls_data();
    void resizeLaysOutTheControls();
    void neverTooSmallForItsCaptions();
    void failuresAreLoggedUnderTheRoutine_data();
    void failuresAreLoggedUnderTheRoutine();
    void openerBringsTheWindowBackAndHides();
};

void tst_frmstartmenu::initTestCase()
{
    frmStartMenu::registerOpener();
}

// Runs after a failed test as well. The test's local Program and TestEnvironment are already
// destroyed by then, and deleting a null pointer does nothing, so tests that closed the window
// themselves need no special care.
void tst_frmstartmenu::cleanup()
{
    delete shortcutWindow();
    delete HelpViewer::instance();
}

void tst_frmstartmenu::opensMinimisedWithEveryControl()
{
    TestEnvironment env;
    switchShortcutWindowOn();
    // Start-up happens in this constructor, so the settings above must already be in the store.
    Program p(env);
    QVERIFY(p.running);
    frmStartMenu* w = shortcutWindow();
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QVERIFY(w->isMinimized());
    QVERIFY(!w->parentWidget()); // a window of its own on the taskbar
    QCOMPARE(w->windowTitle(), QString("Morvala shortcut."));
    QVERIFY(w->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));

    QStringList entries;
    for (int i = 0; i < list()->count(); ++i)
        entries << list()->item(i)->text();
    // Texts are compared exactly, "Basic sreen" included. The empty eighth entry is a real item
    // and shifts "Exit application" to index 8.
    QCOMPARE(entries, QStringList({"Master Dictionary", "Quick Dictionary", "Basic sreen", "Application settings",
                                   "Speech output settings", "About", "Help", "", "Exit application"}));
    QCOMPARE(list()->palette().color(QPalette::Base), QColor(Qt::white));
    QCOMPARE(list()->palette().color(QPalette::Text), QColor(Qt::black));

    auto* frame = control<QFrame>("Frame1");
    QCOMPARE(frame->frameShape(), QFrame::NoFrame);
    const QList<std::pair<const char*, QString>> buttons = {
        {"cmdCall", "Call selected module"}, {"cmdHelp", "Hep"}, {"cmdFonts", "F"}, {"cmdColors", "C"},
        {"cmdMinimize", "Minimize"}};
    for (const auto& [name, caption] : buttons) {
        auto* b = control<QPushButton>(name);
        QCOMPARE(b->text(), caption);
        // The buttons have to be children of the frame, because the layout places them in the
        // frame's coordinates and moves them with it.
        QCOMPARE(b->parentWidget(), frame);
    }
    QVERIFY(control<QPushButton>("cmdCall")->font().bold());
    QVERIFY(!control<QPushButton>("cmdHelp")->font().bold());
    auto* timer = control<QTimer>("Timer1");
    // The timer belongs to the hand-over to the installer: it stands still until an installer has
    // been started and then lets 500 ms pass before the program ends.
    QVERIFY(!timer->isActive());
    QCOMPARE(timer->interval(), 500);
    // QRect::bottom() is the last row inside the list, so the frame may start there at the
    // earliest and cannot cover more than that one row.
    QVERIFY(frame->y() >= list()->geometry().bottom());

    // The first opening saved its place and its list's look from what the window has.
    const QMap<QString, QString> stored = env.storedSettings();
    // Sizes are stored in twips, so the pixel size is converted before comparing.
    QCOMPARE(stored.value("StartMenuWidth").toDouble(), pixelsToTwips(w->width()));
    QCOMPARE(stored.value("StartMenuHeight").toDouble(), pixelsToTwips(w->height()));
    QVERIFY(stored.contains("StartMenuLeft") && stored.contains("StartMenuTop"));
    // The place saved is one on the screen where the window comes back to, never the 0, 0 of a
    // window the system has not placed yet: the middle of the screen's free area.
    const QRect saved(QPoint(twipsToPixels(stored.value("StartMenuLeft").toDouble()),
                             twipsToPixels(stored.value("StartMenuTop").toDouble())),
                      w->size());
    QVERIFY(saved.topLeft() != QPoint(0, 0));
    // The whole window must lie within the free area, not just its corner, so taskbars and panels
    // do not cover it.
    QVERIFY(w->screen()->availableGeometry().contains(saved));
    // Halving odd widths and converting to twips and back can shift the centre by a pixel, hence
    // the tolerance of 1.
    QVERIFY(qAbs(saved.center().x() - w->screen()->availableGeometry().center().x()) <= 1);
    restore();
    // The window has been minimised until now; restoring it shows that the saved place is the one
    // really used.
    QCOMPARE(w->pos(), saved.topLeft());
    // QFontInfo gives the family that is really drawn, which can differ from the one the font
    // object asks for.
    QCOMPARE(stored.value("List1FontName"), QFontInfo(list()->font()).family());
    QCOMPARE(stored.value("List1FontSize").toInt(), list()->font().pointSize());
    QCOMPARE(stored.value("List1FontBold"), QString("False"));
    QCOMPARE(stored.value("List1ForeColor"), QString("0"));
    // Colours are stored as decimal numbers: 16777215 is 0xFFFFFF, white, and 0 is black.
    QCOMPARE(stored.value("List1BackColor"), QString("16777215"));
    QVERIFY(env.errorLogLines().isEmpty());
}

void tst_frmstartmenu::callsTheSelectedModule_data()
{
    // The toolbar column says whether the toolbar is switched on, not whether it can be seen:
    // "Quick Dictionary" leaves it on although the main window around it stays hidden.
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("opened");
    QTest::addColumn<bool>("mainShown");
    QTest::addColumn<bool>("toolbarShown");
    QTest::addColumn<bool>("shortcutShown");
    QTest::newRow("Master Dictionary") << 0 << QStringList{"frmDictionary"} << true << false << true;
    QTest::newRow("Quick Dictionary") << 1 << QStringList{"frmMiniDictionary"} << false << true << false;
    QTest::newRow("Basic sreen") << 2 << QStringList() << true << true << true;
    QTest::newRow("Application settings") << 3 << QStringList{"frmCheck1"} << true << false << true;
    QTest::newRow("Speech output settings") << 4 << QStringList{"frmCheckVoice"} << true << false << true;
}

void tst_frmstartmenu::callsTheSelectedModule()
{
    QFETCH(int, index);
    QFETCH(QStringList, opened);
    QFETCH(bool, mainShown);
    QFETCH(bool, toolbarShown);
    QFETCH(bool, shortcutShown);
    TestEnvironment env;
    switchShortcutWindowOn();
    addDictionary(true);
    Program p(env);
    // Created after start-up, so windows opened by starting the program are not counted among
    // those opened by the call.
    WindowOpenCapture windows(kCalledWindows);
    ProgramStartCapture starts;
    MessageCapture messages;
    // A child window was open in the main window; the main window's calls show it alone.
    p.main()->mdiArea()->addSubWindow(new QWidget)->show();

    callEntry(index);

    QCOMPARE(windows.opened(), opened);
    QCOMPARE(p.main()->isVisible(), mainShown);
    // isVisible() is false for a child of a hidden window, while isHidden() tells whether the
    // toolbar itself was hidden. For "Quick Dictionary" both are expected to be false: the toolbar
    // is on, but its window is not shown.
    QCOMPARE(p.main()->toolbar()->isVisible(), toolbarShown && mainShown);
    QCOMPARE(p.main()->toolbar()->isHidden(), !toolbarShown);
    // Closing child windows may be finished by a later event, so this keeps the event loop running
    // until the list is empty or the wait runs out.
    if (mainShown)
        QTRY_VERIFY(p.main()->mdiArea()->subWindowList().isEmpty());
    QCOMPARE(shortcutWindow()->isVisible(), shortcutShown);
    // Holds for the hidden window too, because hiding keeps the minimised state. That is why it
    // comes back minimised when shown again.
    QVERIFY(shortcutWindow()->isMinimized());
    QVERIFY(messages.messages().isEmpty());
    QVERIFY(starts.starts().isEmpty());
    QVERIFY(env.errorLogLines().isEmpty());
}

void tst_frmstartmenu::callsThatOnlyMinimise_data()
{
    // Index -1 stands for no selection. The rows come in pairs with and without an added
    // dictionary where it matters that the result is the same in both cases.
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("lang1");
    QTest::addColumn<QString>("currentDictionary");
    QTest::newRow("Master Dictionary, CurrentDictionary empty") << 0 << true << "";
    QTest::newRow("Quick Dictionary, CurrentDictionary empty") << 1 << true << "";
    // The current dictionary decides before the no-dictionary branch is reached.
    QTest::newRow("Master Dictionary, none added, none current") << 0 << false << "";
    QTest::newRow("Quick Dictionary, none added, none current") << 1 << false << "";
    QTest::newRow("the empty line") << 7 << true << "Dict_BosDeu";
    QTest::newRow("the empty line, none added") << 7 << false << "Dict_BosDeu";
    QTest::newRow("nothing selected") << -1 << true << "Dict_BosDeu";
}

void tst_frmstartmenu::callsThatOnlyMinimise()
{
    QFETCH(int, index);
    QFETCH(bool, lang1);
    QFETCH(QString, currentDictionary);
    TestEnvironment env;
    switchShortcutWindowOn();
    addDictionary(lang1, currentDictionary);
    Program p(env);
    WindowOpenCapture windows(kCalledWindows);
    ProgramStartCapture starts;
    MessageCapture messages;
    ProgramEnds ends;
    restore();
    // Taken after restore(), so anything stored by bringing the window back is not mistaken for an
    // effect of the call. The call itself must leave the store exactly as it was.
    const QMap<QString, QString> before = env.storedSettings();

    callEntry(index);
    // Timer1 waits 500 ms, so a hand-over started by mistake would have ended the program within
    // these 600 ms and shown up in ends.
    QTest::qWait(600); // longer than a hand-off would wait

    QVERIFY(shortcutWindow()->isVisible());
    QVERIFY(shortcutWindow()->isMinimized());
    QVERIFY(windows.opened().isEmpty());
    QVERIFY(!p.main()->isVisible());
    QVERIFY(!HelpViewer::instance());
    QVERIFY(messages.messages().isEmpty());
    QVERIFY(starts.starts().isEmpty());
    QVERIFY(ends.stateAtEnd.isEmpty());
    QCOMPARE(env.storedSettings(), before);
    QVERIFY(env.errorLogLines().isEmpty());
}

void tst_frmstartmenu::aboutComesInTheMainWindow()
{
    TestEnvironment env;
    switchShortcutWindowOn();
    addDictionary(true);
    Program p(env);
    callEntry(5);
    QVERIFY(p.main()->isVisible());
    // Searching below the MDI area, not among the top-level windows, proves that the About window
    // opened inside the main window.
    auto* about = p.main()->mdiArea()->findChild<QWidget*>("frmAbout");
    QVERIFY(about);
    QVERIFY(about->isVisible());
    QVERIFY(p.main()->toolbar()->isHidden());
    QVERIFY(shortcutWindow()->isMinimized());
    QVERIFY(env.errorLogLines().isEmpty());
}

void tst_frmstartmenu::helpOpensTheWindowsTopic_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("helpFile");
    QTest::addColumn<QString>("mentions"); // a caption of the window as the topic names it
    QTest::newRow("Help entry") << "entry" << "English.chm" << "Hep";
    QTest::newRow("Hep button") << "button" << "English.chm" << "Hep";
    // The Bosnian row looks for a caption in that language, so it fails if the English topic is
    // shown instead.
    QTest::newRow("Hep button, Bosnian help") << "button" << "Bosanski.chm" << QString::fromUtf8("Pozovi izabrani modul");
}

void tst_frmstartmenu::helpOpensTheWindowsTopic()
{
    QFETCH(QString, how);
    QFETCH(QString, helpFile);
    QFETCH(QString, mentions);
    TestEnvironment env;
    // The viewer's file is expected in the program folder, so the help file is put there before
    // anything asks for help.
    copyCompiledHelp(env, helpFile);
    switchShortcutWindowOn();
    addDictionary(true);
    Program p(env);
    MessageCapture messages;
    if (how == "entry") {
        callEntry(6);
    } else {
        restore();
        click("cmdHelp");
    }
    HelpViewer* viewer = HelpViewer::instance();
    QVERIFY(viewer);
    QVERIFY(viewer->isVisible());
    QCOMPARE(viewer->helpFile(), env.programFolder() + "/" + helpFile);
    QCOMPARE(viewer->currentTopic(), QString("/Morvalashortcut.htm"));
    QVERIFY(viewer->browser()->toPlainText().contains(mentions));
    QVERIFY(messages.messages().isEmpty());
    // The list entry goes through the call button and minimises the window; the help button leaves
    // it open.
    QCOMPARE(shortcutWindow()->isMinimized(), how == "entry");
}

void tst_frmstartmenu::exitClosesEveryWindowAndUnloads()
{
    TestEnvironment env;
    switchShortcutWindowOn();
    addDictionary(false); // Exit needs no dictionary
    Program p(env);
    ProgramStartCapture starts;
    MessageCapture messages;
    // The window deletes itself on exit, and a plain pointer would be left dangling. QPointer
    // turns null instead, which is what the wait below looks for.
    QPointer<frmStartMenu> w = shortcutWindow();
    // An unrelated top-level window, to show that Exit closes more than the program's own two. It
    // is only closed, not deleted, so the test deletes it at the end.
    auto* other = new QWidget;
    other->show();

    callEntry(8);

    QVERIFY(!p.main()->isVisible());
    QVERIFY(!other->isVisible());
    QTRY_VERIFY(w.isNull()); // released when it closed
    QCOMPARE(env.storedSettings().value("ApplicationState"), QString("CLOSED"));
    QVERIFY(messages.messages().isEmpty());
    QVERIFY(starts.starts().isEmpty());
    delete other;
}

void tst_frmstartmenu::doubleClickCallsTheEntry()
{
    TestEnvironment env;
    switchShortcutWindowOn();
    addDictionary(true);
    Program p(env);
    WindowOpenCapture windows(kCalledWindows);
    restore();
    QListWidgetItem* item = list()->item(4);
    const QPoint at = list()->visualItemRect(item).center();
    // An ordinary click comes first, as it does with a real mouse. The list of opened windows must
    // then hold one entry, so neither this click nor a repeated signal may open a second window.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(windows.opened(), QStringList{"frmCheckVoice"});
    QVERIFY(shortcutWindow()->isMinimized());
}

void tst_frmstartmenu::noDictionaryHandsOverToTheInstaller_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("message");
    // Entries 7 and 8 are left out: the empty line only minimises, and Exit works without a
    // dictionary.
    for (int index : {0, 1, 2, 3, 4, 5, 6})
        QTest::addRow("entry %d", index) << QString("entry:%1").arg(index) << kNoDictionaryText;
    // The help button has a message of its own; the "Help" entry, index 6, shows the same text as
    // the other entries.
    QTest::newRow("Hep button") << "button" << kHelpNeedsDictionaryText;
}

void tst_frmstartmenu::noDictionaryHandsOverToTheInstaller()
{
    QFETCH(QString, how);
    QFETCH(QString, message);
    TestEnvironment env;
    const QString installer = env.writeProgramFile("morvalaint", "#!/bin/sh\n"); // any letter case
    // The setting says "MorvalaINT.exe" and the file is called "morvalaint". The test expects that
    // file to be started, so the ending has to be dropped and letter case ignored.
    SaveSetting(kSectionMain, "LastUsedInstallater", "MorvalaINT.exe");
    switchShortcutWindowOn();
    addDictionary(false); // a dictionary is named, but none was ever added
    Program p(env);
    // Makes sure the state is "RUN" to begin with, so that "CLOSED" below is a change made by the
    // hand-over.
    QCOMPARE(GetSetting(kSectionMain, "ApplicationState", kAbsent), QString("RUN"));
    WindowOpenCapture windows(kCalledWindows);
    MessageCapture messages;
    ProgramEnds ends;
    ProgramStartCapture starts;
    QString stateAtStart;
    QString backAtStart;
    // The settings are read at the moment of the start, because their order matters: "CLOSED" must
    // be stored before the installer starts and "BackToMorvala" only after it. The clock starts
    // here too, so endedAfter counts from the start of the installer.
    starts.onEachStart([&](const ProgramStartCapture::Start&) {
        stateAtStart = GetSetting(kSectionMain, "ApplicationState", kAbsent);
        backAtStart = GetSetting(kSectionMain, "BackToMorvala", kAbsent);
        ends.clock.start();
    });

    if (how == "button") {
        restore();
        click("cmdHelp");
    } else {
        // "entry:3" is cut at the colon, and its second part gives index 3.
        callEntry(how.section(':', 1).toInt());
    }

    QCOMPARE(messages.messages().size(), 1);
    const ShownMessage shown = messages.messages().first();
    QCOMPARE(shown.text, message);
    QCOMPARE(shown.icon, int(vbExclamation));
    QCOMPARE(shown.caption, QString("Morvala - version: 14.28.1757."));
    // Exactly one start without arguments; a second one would mean that the call went on after the
    // hand-over.
    QCOMPARE(starts.starts().size(), 1);
    QCOMPARE(starts.starts().first().program, installer);
    QVERIFY(starts.starts().first().arguments.isEmpty());
    // The installers refuse to work while the program is recorded as running.
    QCOMPARE(stateAtStart, QString("CLOSED"));
    QCOMPARE(backAtStart, kAbsent);
    QVERIFY(windows.opened().isEmpty());
    QVERIFY(!HelpViewer::instance());
    // The call has returned and the program still runs; from here on the timer decides when it
    // ends.
    QVERIFY(shortcutWindow()->findChild<QTimer*>("Timer1")->isActive());

    // Half a second after the installer started the program ends, without the main window's unload.
    QTest::qWait(300);
    // After 300 of the 500 ms the program must not have ended yet.
    QVERIFY(ends.stateAtEnd.isEmpty());
    QTRY_COMPARE(ends.stateAtEnd.size(), 1);
    // A coarse Qt timer may fire up to 5 percent early, and 500 - 25 = 475.
    QVERIFY2(ends.endedAfter >= 475, qPrintable(QString::number(ends.endedAfter)));
    QCOMPARE(ends.stateAtEnd.first(), QString("CLOSED"));
    QCOMPARE(GetSetting(kSectionMain, "BackToMorvala", kAbsent), QString("Y"));
    // The timer must stop after firing once, or the program would be ended again every half
    // second.
    QVERIFY(!shortcutWindow()->findChild<QTimer*>("Timer1")->isActive());
    QVERIFY(env.errorLogLines().isEmpty());
}

void tst_frmstartmenu::installerThatCannotStartIsLoggedAndTheChooserOffered()
{
    TestEnvironment env; // no installer has been used yet
    switchShortcutWindowOn();
    addDictionary(false);
    Program p(env);
    MessageCapture messages;
    ProgramStartCapture starts;
    ProgramEnds ends;
    bool chooserShown = false;
    // Registered before the call, because the chooser is modal. Its exit button is pressed from
    // here, and the result of the modal check is kept in a variable so the test can check it
    // afterwards.
    whenWindowShows("frmChois", [&](QWidget* chooser) {
        chooserShown = chooser == QApplication::activeModalWidget();
        chooser->findChild<QPushButton*>("cmdExit")->click();
    });

    callEntry(3);
    QTRY_VERIFY(chooserShown);
    // Longer than the timer's 500 ms, so a wrongly started countdown would be noticed by the
    // checks on ends and on the state.
    QTest::qWait(600);

    QCOMPARE(messages.messages().size(), 1);
    QCOMPARE(messages.messages().first().text, kNoDictionaryText);
    QVERIFY(starts.starts().isEmpty());
    QVERIFY(ends.stateAtEnd.isEmpty());
    QVERIFY(!shortcutWindow()->findChild<QTimer*>("Timer1")->isActive());
    // Without a started installer the program goes on running, so the stored state must again say
    // so and no return mark may be left.
    QCOMPARE(GetSetting(kSectionMain, "ApplicationState", kAbsent), QString("RUN"));
    QCOMPARE(GetSetting(kSectionMain, "BackToMorvala", kAbsent), kAbsent);
    const QStringList log = env.errorLogLines();
    QCOMPARE(log.size(), 1);
    // 53 is Visual Basic's "File not found". The log names the routine of the chosen entry, here
    // index 3, "Application settings".
    QVERIFY2(log.first().contains("\"frmStartMenu Private Sub CallApplicationSettings\",53,"), qPrintable(log.first()));
}

void tst_frmstartmenu::handOffEndsEvenWhenTheStoreCannotBeWritten()
{
    // The parent process only starts this same function in a child and judges its exit code and
    // output. The code below runs in the child, where isChildRun() is true.
    if (!isChildRun()) {
        const ChildRun run = runTestFunctionInChild("handOffEndsEvenWhenTheStoreCannotBeWritten");
        QVERIFY2(!run.crashed && run.exitCode == 0, qPrintable(run.output));
        return;
    }
    TestEnvironment env;
    env.writeProgramFile("MorvalaINT", "#!/bin/sh\n");
    SaveSetting(kSectionMain, "LastUsedInstallater", "MorvalaINT.exe");
    switchShortcutWindowOn();
    addDictionary(false);
    Program p(env);
    MessageCapture messages;
    ProgramEnds ends;
    ProgramStartCapture starts;
    // Once the installer runs, the store's folder becomes a file: nothing more can be saved.
    starts.onEachStart([&](const ProgramStartCapture::Start&) {
        const QString folder = env.configHome() + "/MorvalaV14M28R17";
        QVERIFY(QDir(folder).removeRecursively());
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    });

    callEntry(2);
    // Only the start and the end are checked here, since the state and the return mark can no
    // longer be stored or read back.
    QCOMPARE(starts.starts().size(), 1);
    // The installer is already working on the program folder: the program ends all the same.
    QTRY_COMPARE(ends.stateAtEnd.size(), 1);
}

void tst_frmstartmenu::cancelledDialogsChangeNothing_data()
{
    // The titles column lists every dialog expected to show. A text colour dialog after a
    // cancelled font dialog would add a title and raise the unexpected count.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("titles");
    QTest::newRow("colour dialog") << "cmdColors" << QStringList{"Colors."};
    // No text colour is asked for a font that was not chosen.
    QTest::newRow("font dialog") << "cmdFonts" << QStringList{"Fonts."};
}

void tst_frmstartmenu::cancelledDialogsChangeNothing()
{
    QFETCH(QString, button);
    QFETCH(QStringList, titles);
    TestEnvironment env;
    switchShortcutWindowOn();
    Program p(env);
    restore();
    const QFont font = list()->font();
    const QPalette palette = list()->palette();
    // Taken after restore(), so only the cancelled dialog could make the later comparison fail.
    const QMap<QString, QString> before = env.storedSettings();

    CommonDialogAnswers answers({cancel});
    click(qPrintable(button));

    QCOMPARE(answers.titles(), titles);
    QCOMPARE(answers.unexpected(), 0);
    QCOMPARE(list()->font(), font);
    QCOMPARE(list()->palette().color(QPalette::Base), palette.color(QPalette::Base));
    QCOMPARE(list()->palette().color(QPalette::Text), palette.color(QPalette::Text));
    QCOMPARE(env.storedSettings(), before);
    QVERIFY(env.errorLogLines().isEmpty());
}

void tst_frmstartmenu::chosenBackColorShownAndSaved()
{
    TestEnvironment env;
    switchShortcutWindowOn();
    Program p(env);
    restore();
    QColor shownFirst;
    // The colour has three different bytes, so a mix-up of red and blue in the stored number
    // cannot go unnoticed.
    CommonDialogAnswers answers({chooseColor(QColor(0x12, 0x34, 0x56), &shownFirst)});
    click("cmdColors");
    QCOMPARE(answers.titles(), QStringList{"Colors."});
    QCOMPARE(shownFirst, QColor(Qt::white));
    // Qt keeps separate colours for active and inactive windows. Both are checked, or the list
    // could fall back to its old colour when the window loses the focus.
    QCOMPARE(list()->palette().color(QPalette::Active, QPalette::Base), QColor(0x12, 0x34, 0x56));
    QCOMPARE(list()->palette().color(QPalette::Inactive, QPalette::Base), QColor(0x12, 0x34, 0x56));
    // Stored with red in the lowest byte: red 0x12, green 0x34 and blue 0x56 give 0x563412, saved
    // as the decimal text "5649426".
    QCOMPARE(env.storedSettings().value("List1BackColor"), QString::number(0x563412));
    // Choosing a background must leave the stored text colour alone.
    QCOMPARE(env.storedSettings().value("List1ForeColor"), QString("0"));
    QVERIFY(env.errorLogLines().isEmpty());
}

void tst_frmstartmenu::chosenFontAndTextColorShownAndSaved_data()
{
    QTest::addColumn<bool>("colorChosen");
    QTest::newRow("font and text colour") << true;
    QTest::newRow("font, text colour cancelled") << false;
}

void tst_frmstartmenu::chosenFontAndTextColorShownAndSaved()
{
    QFETCH(bool, colorChosen);
    TestEnvironment env;
    switchShortcutWindowOn();
    Program p(env);
    restore();
    // Picks a family, and below it a size, that the list does not have yet, so the check cannot
    // pass without a real change.
    const QString family = QFontInfo(list()->font()).family() == "DejaVu Serif" ? "DejaVu Sans Mono" : "DejaVu Serif";
    // Without this font installed Qt would quietly use another one, and the later failure would be
    // hard to understand.
    QVERIFY(QFontDatabase::hasFamily(family));
    QFont wanted(family);
    wanted.setPointSize(list()->font().pointSize() == 14 ? 16 : 14);
    wanted.setBold(true);
    wanted.setItalic(true);
    wanted.setStrikeOut(true);
    wanted.setUnderline(true);
    QFont shownFont;
    QColor shownColor;
    // Two answers, in the order the dialogs show: first the font, then the text colour. Cancelling
    // the second must still keep the font from the first.
    CommonDialogAnswers answers({[&](QDialog* d) {
                                     auto* dialog = qobject_cast<QFontDialog*>(d);
                                     QVERIFY(dialog);
                                     shownFont = dialog->currentFont();
                                     dialog->setCurrentFont(wanted);
                                     dialog->accept();
                                 },
                                 colorChosen ? chooseColor(Qt::red, &shownColor) : cancel});
    const QFont before = list()->font();
    click("cmdFonts");

    // Both dialogs show in either row; the rows differ only in how the second one is answered.
    QCOMPARE(answers.titles(), QStringList({"Fonts.", "Fonts. Text color."}));
    QCOMPARE(shownFont.family(), before.family());
    QCOMPARE(shownFont.pointSize(), before.pointSize());
    // shownColor is filled only by the answer that chooses a colour; after a cancel it is still
    // invalid.
    if (colorChosen)
        QCOMPARE(shownColor, QColor(Qt::black));
    const QFont font = list()->font();
    QCOMPARE(font.family(), family);
    QCOMPARE(font.pointSize(), wanted.pointSize());
    QVERIFY(font.bold() && font.italic() && font.strikeOut() && font.underline());
    const QColor text = colorChosen ? QColor(Qt::red) : QColor(Qt::black);
    QCOMPARE(list()->palette().color(QPalette::Text), text);
    QCOMPARE(list()->palette().color(QPalette::Base), QColor(Qt::white));

    const QMap<QString, QString> stored = env.storedSettings();
    QCOMPARE(stored.value("List1FontName"), family);
    QCOMPARE(stored.value("List1FontSize"), QString::number(wanted.pointSize()));
    for (const char* key : {"List1FontBold", "List1FontItalic", "List1FontStrikethru", "List1FontUnderline"})
        QCOMPARE(stored.value(key), QString("True"));
    // Red is the lowest byte, so pure red is stored as 255. After a cancelled colour dialog the
    // old black, 0, stays.
    QCOMPARE(stored.value("List1ForeColor"), colorChosen ? QString("255") : QString("0"));
    QCOMPARE(stored.value("List1BackColor"), QString("16777215"));
    QVERIFY(env.errorLogLines().isEmpty());
}

void tst_frmstartmenu::storedLookAppliedWithFractionalSizeRounded_data()
{
    QTest::addColumn<QString>("size");
    QTest::addColumn<int>("shown");
    // Fractions go to the nearest whole point: 10.4 gives 10, 10.6 gives 11 and 9.75 gives 10.
    QTest::newRow("whole") << "12" << 12;
    QTest::newRow("fraction below a half") << "10.4" << 10;
    QTest::newRow("fraction above a half") << "10.6" << 11;
    QTest::newRow("as the first release stored it") << "9.75" << 10;
}

void tst_frmstartmenu::storedLookAppliedWithFractionalSizeRounded()
{
    QFETCH(QString, size);
    QFETCH(int, shown);
    TestEnvironment env;
    switchShortcutWindowOn();
    SaveSetting(kSectionMain, "List1FontName", "DejaVu Serif");
    SaveSetting(kSectionMain, "List1FontSize", size);
    SaveSetting(kSectionMain, "List1FontItalic", "True");
    SaveSetting(kSectionMain, "List1ForeColor", "255");
    SaveSetting(kSectionMain, "List1BackColor", "65535");
    Program p(env);
    const QFont font = list()->font();
    // Compares the fractional size, since pointSize() alone could hide a remaining 9.75 behind a
    // whole number.
    QCOMPARE(font.pointSizeF(), qreal(shown));
    QCOMPARE(font.family(), QString("DejaVu Serif"));
    QVERIFY(font.italic());
    QVERIFY(!font.bold());
    QCOMPARE(list()->palette().color(QPalette::Text), QColor(Qt::red));
    // 65535 is 0x00FFFF: red in the lowest byte and green in the next, which together make yellow.
    QCOMPARE(list()->palette().color(QPalette::Base), QColor(Qt::yellow));
    // The stored text stays as it was.
    QCOMPARE(env.storedSettings().value("List1FontSize"), size);
}

void tst_frmstartmenu::savedPlaceIsWhereTheWindowComesBack()
{
    TestEnvironment env;
    switchShortcutWindowOn();
    SaveSetting(kSectionMain, "StartMenuLeft", "1500");
    SaveSetting(kSectionMain, "StartMenuTop", "750");
    SaveSetting(kSectionMain, "StartMenuWidth", "4500");
    SaveSetting(kSectionMain, "StartMenuHeight", "5250");
    Program p(env);
    QVERIFY(shortcutWindow()->isMinimized());
    restore();
    // 15 twips make a pixel: 1500 and 750 become 100 and 50, and 4500 by 5250 becomes 300 by 350.
    QCOMPARE(shortcutWindow()->pos(), QPoint(100, 50));
    QCOMPARE(shortcutWindow()->size(), QSize(300, 350));
    // Restoring must not change the stored values through rounding on the way to pixels and back.
    QCOMPARE(env.storedSettings().value("StartMenuLeft"), QString("1500"));
    QCOMPARE(env.storedSettings().value("StartMenuHeight"), QString("5250"));
}

void tst_frmstartmenu::minimisedWindowNeverSavesItsPlace()
{
    TestEnvironment env;
    switchShortcutWindowOn();
    // A dictionary is added but none is current, so entry 0 does nothing but minimise; the loop
    // below needs that.
    addDictionary(true, "");
    Program p(env);
    frmStartMenu* w = shortcutWindow();
    const QMap<QString, QString> opened = env.storedSettings();

    // Opened minimised: moved and resized (by the window manager), nothing is saved.
    w->setGeometry(200, 150, 320, 360);
    QApplication::processEvents();
    // The window was moved and resized while minimised, so the whole store must still equal the
    // copy taken after opening.
    QCOMPARE(env.storedSettings(), opened);

    // Restored and moved: saved.
    restore();
    w->move(60, 45);
    QApplication::processEvents();
    QCOMPARE(twipsGeometry(w).topLeft(), QPoint(900, 675));
    QCOMPARE(env.storedSettings().value("StartMenuLeft"), QString("900"));
    QCOMPARE(env.storedSettings().value("StartMenuTop"), QString("675"));
    // The reference for the loop below, taken while the window stands at its saved place.
    const QMap<QString, QString> placed = env.storedSettings();
    const QRect normal = w->geometry();

    // Minimised by its button and by a call, then moved and resized: the saved place stays.
    for (const char* how : {"cmdMinimize", "cmdCall"}) {
        restore();
        if (QString(how) == "cmdCall")
            callEntry(0); // no dictionary is current: only minimises
        else
            click(how);
        QVERIFY(w->isMinimized());
        w->setGeometry(10, 10, 400, 420);
        QApplication::processEvents();
        QCOMPARE(env.storedSettings().value("StartMenuLeft"), placed.value("StartMenuLeft"));
        QCOMPARE(env.storedSettings().value("StartMenuWidth"), placed.value("StartMenuWidth"));
        // Puts the old geometry back while the window is still minimised. Without it the next
        // round would restore the window at 10, 10, and that place could be saved.
        w->setGeometry(normal);
    }
    QVERIFY(env.errorLogLines().isEmpty());
}

void tst_frmstartmenu::resizeLaysOutTheControls_data()
{
    QTest::addColumn<QSize>("size");
    // The designed size of 2910 by 3315 twips is 194 by 221 pixels. Where that is below the
    // window's minimum, the test reckons with the minimum.
    QTest::newRow("as designed or the smallest") << QSize(twipsToPixels(2910), twipsToPixels(3315));
    QTest::newRow("wide and tall") << QSize(420, 600);
    QTest::newRow("wider than tall") << QSize(700, 260);
}

void tst_frmstartmenu::resizeLaysOutTheControls()
{
    QFETCH(QSize, size);
    TestEnvironment env;
    switchShortcutWindowOn();
    Program p(env);
    restore();
    frmStartMenu* w = shortcutWindow();
    w->resize(size);
    QApplication::processEvents();
    // Raises each side separately to at least the minimum, so "wider than tall" may keep its width
    // and still get a greater height.
    const QSize actual = size.expandedTo(w->minimumSize());
    QCOMPARE(w->size(), actual);

    const double width = pixelsToTwips(actual.width());
    const double height = pixelsToTwips(actual.height());
    // The expected values go through the same conversion, so they are rounded alike. For 420 by
    // 600 pixels, 6300 by 9000 twips, the list is 5880 twips or 392 pixels wide, and its height of
    // 7600 twips is no whole number of pixels.
    QCOMPARE(list()->width(), twipsToPixels(width - 420));
    QCOMPARE(list()->height(), twipsToPixels(height - 1400));
    auto* frame = control<QFrame>("Frame1");
    // The frame starts 100 twips below the list's bottom edge, so list and buttons keep a gap at
    // every size.
    QCOMPARE(frame->y(), twipsToPixels(height - 1400 + 100));
    QCOMPARE(frame->width(), twipsToPixels(width - 210));
    // For a width of 420 pixels this is 6300 - 2190 = 4110 twips, or 274 pixels. The fixed part
    // leaves room for the small buttons beside it.
    QCOMPARE(control<QPushButton>("cmdMinimize")->width(), twipsToPixels(width - 2190));
    QCOMPARE(control<QPushButton>("cmdCall")->width(), twipsToPixels(width - 420));
    // Everything inside the window, nothing on top of another.
    QVERIFY(w->rect().contains(frame->geometry()));
    QVERIFY(w->rect().contains(list()->geometry()));
    for (QPushButton* b : frame->findChildren<QPushButton*>())
        QVERIFY2(frame->rect().contains(b->geometry()), qPrintable(b->objectName()));
    QVERIFY(!control<QPushButton>("cmdColors")->geometry().intersects(control<QPushButton>("cmdMinimize")->geometry()));

    // Compared as text, so the size must be stored as a plain number: 420 pixels is "6300".
    QCOMPARE(env.storedSettings().value("StartMenuWidth"), QString::number(width));
    QCOMPARE(env.storedSettings().value("StartMenuHeight"), QString::number(height));
}

void tst_frmstartmenu::neverTooSmallForItsCaptions()
{
    TestEnvironment env;
    switchShortcutWindowOn();
    // 300 twips are only 20 pixels, far too small to use, so the window has to come up at its
    // minimum size instead.
    SaveSetting(kSectionMain, "StartMenuWidth", "300");
    SaveSetting(kSectionMain, "StartMenuHeight", "300");
    Program p(env);
    restore();
    frmStartMenu* w = shortcutWindow();
    QCOMPARE(w->size(), w->minimumSize());
    for (const char* name : {"cmdCall", "cmdMinimize"}) {
        auto* b = control<QPushButton>(name);
        // sizeHint() is the width the button asks for to show its whole caption; for "cmdCall"
        // that includes the bold font.
        QVERIFY2(b->width() >= b->sizeHint().width(), name);
    }
    QVERIFY(list()->height() >= 2 * list()->fontMetrics().height());
    QVERIFY(env.errorLogLines().isEmpty());
}

void tst_frmstartmenu::failuresAreLoggedUnderTheRoutine_data()
{
    // "Quick Dictionary" has no row because it works without a main window, as the opener test
    // shows.
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("location");
    // Without a main window the calls that show something in it fail (91).
    QTest::newRow("Master Dictionary") << 0 << "frmStartMenu Private Sub CallMasterDictionary";
    QTest::newRow("Basic sreen") << 2 << "frmStartMenu Private Sub CallBasicScreen";
    QTest::newRow("Application settings") << 3 << "frmStartMenu Private Sub CallApplicationSettings";
    QTest::newRow("Speech output settings") << 4 << "frmStartMenu Private Sub CallSettingsSpeechOutput";
    QTest::newRow("About") << 5 << "frmStartMenu Private Sub CallAbout";
    QTest::newRow("Exit application") << 8 << "frmStartMenu Private Sub CallExit";
}

void tst_frmstartmenu::failuresAreLoggedUnderTheRoutine()
{
    QFETCH(int, index);
    QFETCH(QString, location);
    TestEnvironment env;
    // With a dictionary added and current, the call gets past the dictionary checks and reaches
    // the part that needs the main window.
    addDictionary(true);
    WindowOpenCapture windows(kCalledWindows);
    openShortcutWindow(); // with no main window
    QVERIFY(shortcutWindow());
    callEntry(index);
    const QStringList log = env.errorLogLines();
    QCOMPARE(log.size(), 1);
    // The quotes and commas around the routine name and number pin down whole fields, so a longer
    // name or number cannot match by chance.
    QVERIFY2(log.first().contains("\"" + location + "\",91,"), qPrintable(log.first()));
    QVERIFY(windows.opened().isEmpty());
    // The window minimises even though the call failed, and no called window was opened before the
    // failure.
    QVERIFY(shortcutWindow()->isMinimized());
}

void tst_frmstartmenu::openerBringsTheWindowBackAndHides()
{
    TestEnvironment env;
    addDictionary(true);
    WindowOpenCapture windows(kCalledWindows);
    hideShortcutWindow(); // none yet: nothing happens
    QVERIFY(!shortcutWindow());

    openShortcutWindow();
    // A QPointer, so that the checks below can tell a hidden window from a deleted one.
    QPointer<frmStartMenu> w = shortcutWindow();
    QVERIFY(w && w->isVisible() && w->isMinimized());
    openShortcutWindow(); // the same window, not a second one
    QCOMPARE(shortcutWindow(), w.data());
    int windowsNamed = 0;
    for (QWidget* top : QApplication::topLevelWidgets())
        windowsNamed += top->objectName() == "frmStartMenu";
    QCOMPARE(windowsNamed, 1);

    // The Quick Dictionary's call hides the window; it comes back as it was when shown again.
    callEntry(1);
    QCOMPARE(windows.opened(), QStringList{"frmMiniDictionary"});
    QVERIFY(!w->isVisible());
    openShortcutWindow();
    QVERIFY(w->isVisible());
    QVERIFY(w->isMinimized());

    // The same again from the restored state: hiding must keep the object, so that the next
    // opening shows the same window.
    restore();
    hideShortcutWindow();
    QVERIFY(!w.isNull());
    QVERIFY(!w->isVisible());
    openShortcutWindow();
    QVERIFY(w->isVisible());
}

// Provides main() with a QApplication, which the widgets need. The moc include below it is
// required because the class with Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(tst_frmstartmenu)
#include "tst_frmstartmenu.moc"
