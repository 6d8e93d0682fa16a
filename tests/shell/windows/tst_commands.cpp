/*
 * Runs the main window's commands from its menus, toolbar and tray menu, and compares what each
 * one leaves behind: windows opened, messages shown, programs started, toolbar state and stored
 * settings. A test first makes its TestEnvironment, then writes the settings and files that
 * start-up has to find, and only then constructs Program. Captures are made after Program and
 * before the command, so they hold what the command caused. The `_data` functions fill tables
 * whose rows their test reads with QFETCH, one run per row.
 */
#include "appglobals.h"
#include "frmFormIcon.h"
#include "helpviewer.h"
#include "MDIForm1.h"
#include "menuitems.h"
#include "modaldialog.h"
#include "programcapture.h"
#include "programfixture.h"
#include "settings.h"
#include "testsupport.h"
#include "twips.h"
#include "webcapture.h"
#include "windowcapture.h"
#include "windows.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

namespace {
// Names whose opening is recorded by OpenedWindows. "frmMiniDictionary/ClearText" is an entry of
// its own beside "frmMiniDictionary", because the text-to-speech rows expect that exact name.
// frmAbout and frmChois are not listed: the tests further down look into those windows themselves.
const QStringList kWindows = {"frmDictionary",   "frmMiniDictionary", "frmMiniDictionary/ClearText", "frmTextToSpeech",
                              "frmCheckVoice",   "frmCheck1",         "frmSoundRecorder",            "frmStartMenu"};

// Stands in for the windows that live in other parts of the program.
struct OpenedWindows : WindowOpenCapture
{
    OpenedWindows() : WindowOpenCapture(kWindows) {}
};

// Runs a command the way the user does: a menu or tray item is chosen, a toolbar button clicked.
void run(MDIForm1* w, const QString& command)
{
    // Takes everything after the first colon, so "toolbar:Rijecnik" gives "Rijecnik". Of the part
    // before it only "toolbar" makes a difference; "menu" and "tray" both end in trigger().
    const QString name = command.section(':', 1);
    QAction* a = w->action(name);
    // A failed QVERIFY2 marks the test as failed but returns from run() only, so the caller still
    // goes on with its own checks.
    QVERIFY2(a, qPrintable(command));
    // Triggering a disabled action does nothing and gives no error, so without this check a
    // disabled command would look like one that has no effect.
    QVERIFY2(a->isEnabled(), qPrintable(command));
    if (command.startsWith("toolbar:")) {
        // The result is null when the action is not on the toolbar, and the button counts as
        // invisible while the toolbar is hidden. A toolbar command therefore needs the toolbar
        // showing, which matters after commands that hide it.
        QWidget* button = w->toolbar()->widgetForAction(a);
        QVERIFY2(button && button->isVisible(), qPrintable(command));
        QTest::mouseClick(button, Qt::LeftButton);
    } else {
        a->trigger();
    }
}

} // namespace

class tst_commands : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void commandTable_data();
    void commandTable();
    void noDictionaryBranchShowsMessageAndStartsLastInstaller();
    void noDictionaryBranchWithoutKnownInstallerLogsAndOffersTheChooser();
    void trayLeftClick_data();
    void trayLeftClick();
    void trayRightClickPopsMenuWhileHidden();
    void visibleAndBasicScreen_data();
    void visibleAndBasicScreen();
    void helpCommandsOpenTheCompiledHelp_data();
    void helpCommandsOpenTheCompiledHelp();
    void helpWithoutHelpFileOpensNothing();
    void aboutWindow_data();
    void aboutWindow();
    void internetButtonOpensTheWebPage();
    void settingsEntryPointsKeepTheProgramFolder();
    void addNewDictionaryShowsTheChooserModally();
};

// Qt Test calls this after each test and each data row. A viewer left by an earlier help row has
// to go, because helpWithoutHelpFileOpensNothing expects instance() to be null. When no viewer was
// opened the delete acts on null, which C++ allows.
void tst_commands::cleanup()
{
    delete HelpViewer::instance();
}

void tst_commands::commandTable_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("lang1");
    QTest::addColumn<QStringList>("opened");
    QTest::addColumn<bool>("toolbarHidden");

    // `opened` is a comma-separated list in the order of opening, and `toolbarHidden` is the state
    // after the command. `needsDictionary` matters only for the second run of each row, the one
    // without `Lang1`.
    struct Row { const char* command; const char* opened; bool toolbarHidden; bool needsDictionary; };
    const Row rows[] = {
        {"menu:mnuFileOpenDisplayDictionary", "frmDictionary", true, true},
        {"toolbar:Rijecnik", "frmDictionary", true, true},
        {"tray:mnuHideMenuMasterDictionary", "frmDictionary", true, true},
        {"menu:mnuFileOpenDisplayMiniDictionary", "frmMiniDictionary", false, true},
        {"tray:mnuHideMenuMorvala", "frmMiniDictionary", false, true},
        {"menu:mnuSettingsApplicationBehaviour", "frmCheck1", true, true},
        {"toolbar:CheckDictionary", "frmCheck1", true, true},
        {"tray:mnuHideMenuApplicationSettings", "frmCheck1", true, true},
        {"menu:mnuSettingsVoiceBehaviour", "frmCheckVoice", true, false},
        {"toolbar:CheckVoice", "frmCheckVoice", true, false},
        {"tray:mnuHideMenuSpeechOutputSettings", "frmCheckVoice", true, false},
        {"menu:mnuFileTextToSpeech", "frmMiniDictionary/ClearText,frmTextToSpeech", false, false},
        {"tray:mnuHideMenuWaveSoundRecorder", "frmSoundRecorder", false, false},
    };
    for (const Row& r : rows) {
        // "frmMiniDictionary/ClearText,frmTextToSpeech" becomes two names; the slash stays part of
        // the first.
        const QStringList opened = QString(r.opened).split(',');
        // Each of the 13 entries yields two rows, 26 in all. The five entries that need no
        // dictionary expect the same result in both.
        QTest::addRow("%s", r.command) << QString(r.command) << true << opened << r.toolbarHidden;
        // Without `Lang1` the dictionary commands take the no-dictionary branch instead.
        QTest::addRow("%s, no Lang1", r.command)
            << QString(r.command) << false << (r.needsDictionary ? QStringList() : opened)
            << (r.needsDictionary ? false : r.toolbarHidden);
    }
}

void tst_commands::commandTable()
{
    QFETCH(QString, command);
    QFETCH(bool, lang1);
    QFETCH(QStringList, opened);
    QFETCH(bool, toolbarHidden);
    TestEnvironment env;
    // The installer exists and is named in the settings before start-up, so the no-dictionary
    // branch has something to start and writes no error.
    env.writeProgramFile("MorvalaINT", "#!/bin/sh\n");
    SaveSetting(kSectionMain, "LastUsedInstallater", "MorvalaINT.exe");
    addDictionary(lang1);
    Program p(env);
    QVERIFY(p.running);
    OpenedWindows windows;
    ProgramStartCapture starts;
    MessageCapture messages;

    run(p.main(), command);

    QCOMPARE(windows.opened(), opened);
    QCOMPARE(p.main()->toolbar()->isHidden(), toolbarHidden);
    // An empty list marks the rows that take the no-dictionary branch: one message and one started
    // program are expected, against none of either in the other rows. A new row that opens nothing
    // for another reason would be misread here.
    const bool noDictionaryBranch = opened.isEmpty();
    QCOMPARE(messages.messages().size(), noDictionaryBranch ? 1 : 0);
    QCOMPARE(starts.starts().size(), noDictionaryBranch ? 1 : 0);
    // The comparison of opened() above has already returned from the test on a mismatch, so here
    // exactly one window was opened and first() belongs to the recorder.
    if (command.contains("WaveSoundRecorder"))
        QCOMPARE(windows.arguments().first(), QStringList({globals().audioFolder, QString(), QString()}));
    QVERIFY(p.main()->isVisible());
    // This holds for the no-dictionary rows too, because their installer is found. Without one the
    // branch logs a line, as a later test shows.
    QVERIFY(env.errorLogLines().isEmpty());
    QCOMPARE(GetSetting(kSectionMain, "ApplicationState", kAbsent), QString("RUN"));
}

void tst_commands::noDictionaryBranchShowsMessageAndStartsLastInstaller()
{
    TestEnvironment env;
    // The file is written in lower case while the setting says "MorvalaINT.exe". The path returned
    // here is the one the started program must have, so the search has to ignore case and
    // extension and still start the file under its name on disk.
    const QString installer = env.writeProgramFile("morvalaint", "#!/bin/sh\n"); // any letter case
    SaveSetting(kSectionMain, "LastUsedInstallater", "MorvalaINT.exe");
    addDictionary(false, "Dict_BosDeu"); // a dictionary is named, but none was ever added
    Program p(env);
    OpenedWindows windows;
    ProgramStartCapture starts;
    MessageCapture messages;

    run(p.main(), "menu:mnuFileOpenDisplayDictionary");

    QCOMPARE(messages.messages().size(), 1);
    // QCOMPARE leaves the test when the size is not 1, so first() never runs on an empty list.
    const ShownMessage m = messages.messages().first();
    QCOMPARE(m.text, kNoDictionaryText);
    QCOMPARE(m.icon, int(vbExclamation));
    QCOMPARE(m.caption, QString("Morvala - version: 14.28.1757."));
    QCOMPARE(starts.starts().size(), 1);
    QCOMPARE(starts.starts().first().program, installer);
    QVERIFY(starts.starts().first().arguments.isEmpty());
    QVERIFY(windows.opened().isEmpty());
    // The main program keeps running.
    QApplication::processEvents();
    // Pending events have just been handled, so a close that the command had queued would show
    // here.
    QVERIFY(p.main()->isVisible());
    QCOMPARE(GetSetting(kSectionMain, "ApplicationState", kAbsent), QString("RUN"));
    QCOMPARE(GetSetting(kSectionMain, "BackToMorvala", kAbsent), kAbsent);
}

void tst_commands::noDictionaryBranchWithoutKnownInstallerLogsAndOffersTheChooser()
{
    TestEnvironment env;
    addDictionary(false);
    Program p(env);
    ProgramStartCapture starts;
    MessageCapture messages;
    bool chooserShown = false;
    // Registered before the command runs, because the chooser is modal and waits until someone
    // closes it. The handler does that by clicking cmdExit.
    whenWindowShows("frmChois", [&](QWidget* chooser) {
        chooserShown = chooser == QApplication::activeModalWidget();
        chooser->findChild<QPushButton*>("cmdExit")->click();
    });

    run(p.main(), "toolbar:Rijecnik");
    // Waits with the event loop running, so the check holds whether the chooser appears during
    // run() or only after it has returned.
    QTRY_VERIFY(chooserShown);

    QCOMPARE(messages.messages().size(), 1);
    QCOMPARE(messages.messages().first().text, kNoDictionaryText);
    QVERIFY(starts.starts().isEmpty());
    const QStringList log = env.errorLogLines();
    QCOMPARE(log.size(), 1);
    // The commas on both sides of 53 pin the whole field: a line with 530 or 153 would not match.
    QVERIFY2(log.first().contains("\"MDIForm1 Private Sub mnuFileOpenDisplayDictionary_Click\",53,"), qPrintable(log.first()));
}

void tst_commands::trayLeftClick_data()
{
    QTest::addColumn<QString>("currentDictionary");
    QTest::addColumn<bool>("opens");
    QTest::newRow("dictionary named") << "Dict_BosDeu" << true;
    QTest::newRow("CurrentDictionary empty") << "" << false;
}

// Covers the difference from commandTable: with `Lang1` missing, the menu command shows a message,
// while the tray click opens frmMiniDictionary as long as CurrentDictionary is not empty. With an
// empty name nothing opens and no message appears.
void tst_commands::trayLeftClick()
{
    QFETCH(QString, currentDictionary);
    QFETCH(bool, opens);
    TestEnvironment env;
    SaveSetting(kSectionMain, "AppIconInSysTrey", "Yes");
    addDictionary(false, currentDictionary); // `Lang1` absent: the tray does not ask for it
    Program p(env);
    OpenedWindows windows;
    MessageCapture messages;
    // Hands the button message straight to the tray form, so no real click on a desktop tray is
    // needed.
    p.module.trayForm()->trayMessage(kTrayLeftButtonUp);
    QCOMPARE(windows.opened(), opens ? QStringList({"frmMiniDictionary"}) : QStringList());
    QVERIFY(messages.messages().isEmpty());
}

void tst_commands::trayRightClickPopsMenuWhileHidden()
{
    TestEnvironment env;
    SaveSetting(kSectionMain, "AppIconInSysTrey", "Yes");
    Program p(env);
    run(p.main(), "menu:mnuFileVisible");
    QVERIFY(!p.main()->isVisible());
    p.module.trayForm()->trayMessage(kTrayRightButtonUp);
    // Polls because the menu may show only once events are processed.
    QTRY_VERIFY(p.main()->hideMenu()->isVisible());
    // An open popup would stay in front and take input meant for later tests.
    p.main()->hideMenu()->close();
}

void tst_commands::visibleAndBasicScreen_data()
{
    QTest::addColumn<QString>("traySwitch");
    QTest::addColumn<bool>("canHide");
    QTest::newRow("no tray, no shortcut window") << "No" << false;
    QTest::newRow("tray icon") << "Yes" << true;
}

void tst_commands::visibleAndBasicScreen()
{
    QFETCH(QString, traySwitch);
    QFETCH(bool, canHide);
    TestEnvironment env;
    SaveSetting(kSectionMain, "AppIconInSysTrey", traySwitch);
    Program p(env);
    MDIForm1* w = p.main();
    // Checked right after start-up: whether the window may be hidden follows from the tray setting
    // that was stored before Program was made.
    QCOMPARE(w->action("mnuFileVisible")->isEnabled(), canHide);
    // The toolbar's "Visible." button is offered exactly when the menu item is.
    QCOMPARE(w->action("MoveAppInTrey")->isEnabled(), canHide);
    // With hiding disabled, the steps below would fail at once in run(), which demands an enabled
    // action.
    if (!canHide)
        return;

    run(w, "menu:mnuFileVisible");
    QVERIFY(!w->isVisible());
    QVERIFY(w->action("mnuFileVisible")->isChecked()); // the tick stays
    // The window has to come back before the next step, because run() clicks a toolbar button only
    // while it is visible.
    run(w, "tray:mnuHideMenuBasicScreen");
    QVERIFY(w->isVisible());
    run(w, "toolbar:MoveAppInTrey");
    QVERIFY(!w->isVisible());
    run(w, "tray:mnuHideMenuBasicScreen");
    QVERIFY(w->isVisible());
}

void tst_commands::helpCommandsOpenTheCompiledHelp_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("help");
    QTest::addColumn<QString>("topic");
    QTest::newRow("Help > Contents") << "menu:mnuHelpContents" << "English.chm" << "/START.htm";
    QTest::newRow("toolbar Help") << "toolbar:HelpContents" << "English.chm" << "/START.htm";
    QTest::newRow("tray Help") << "tray:mnuHideMenuHelp" << "English.chm" << "/START.htm";
    // The language changes only through the file that is copied into the program folder; command
    // and topic equal those of the first row.
    QTest::newRow("Help > Contents in Bosnian") << "menu:mnuHelpContents" << "Bosanski.chm" << "/START.htm";
}

void tst_commands::helpCommandsOpenTheCompiledHelp()
{
    QFETCH(QString, command);
    QFETCH(QString, help);
    QFETCH(QString, topic);
    TestEnvironment env;
    copyCompiledHelp(env, help);
    Program p(env);
    // If start-up had not found the file, the command below would have nothing to open, so this
    // failure is reported first and by itself.
    QCOMPARE(GetSetting(kSectionMain, "LastUsedHelp", kAbsentXX), help); // found at start-up
    MessageCapture messages;
    run(p.main(), command);
    HelpViewer* viewer = HelpViewer::instance();
    QVERIFY(viewer);
    QVERIFY(viewer->isVisible());
    QCOMPARE(viewer->helpFile(), env.programFolder() + "/" + help);
    QCOMPARE(viewer->currentTopic(), topic);
    QVERIFY(!viewer->browser()->toPlainText().isEmpty());
    // Help leaves the toolbar in place, unlike the About window, which hides it.
    QVERIFY(p.main()->toolbar()->isVisible());
    QVERIFY(messages.messages().isEmpty());
}

void tst_commands::helpWithoutHelpFileOpensNothing()
{
    TestEnvironment env; // no "*.CHM" in the program folder
    Program p(env);
    MessageCapture messages;
    // All three run in one program without restoring anything in between. The toolbar click comes
    // second, so it also shows that the first command left the toolbar visible.
    for (const char* command : {"menu:mnuHelpContents", "toolbar:HelpContents", "tray:mnuHideMenuHelp"})
        run(p.main(), command);
    QVERIFY(!HelpViewer::instance());
    QVERIFY(messages.messages().isEmpty());
    QVERIFY(env.errorLogLines().isEmpty());
    QVERIFY(p.main()->toolbar()->isVisible());
    QCOMPARE(GetSetting(kSectionMain, "LastUsedHelp", kAbsentXX), kAbsentXX);
}

void tst_commands::aboutWindow_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("Help > About") << "menu:mnuHelpAbout";
    QTest::newRow("toolbar About") << "toolbar:HelpAbout";
    QTest::newRow("tray About") << "tray:mnuHideMenuAbout";
}

void tst_commands::aboutWindow()
{
    QFETCH(QString, command);
    TestEnvironment env;
    installWebConfiguration(env);
    // These two values, in twips, enter the size that the main window is expected to take further
    // down.
    SaveSetting(kSectionMain, "WidthOBP", "300");
    SaveSetting(kSectionMain, "HeightOBP", "150");
    Program p(env);
    MDIForm1* w = p.main();
    WebCapture web;

    run(w, command);
    auto* about = w->mdiArea()->findChild<QWidget*>("frmAbout");
    QVERIFY(about);
    QVERIFY(about->isVisible());
    // value(0) gives null for an empty list where an index would be out of range; the next line
    // tests for it.
    QMdiSubWindow* frame = w->mdiArea()->subWindowList().value(0);
    QVERIFY(frame && frame->widget() == about);
    // While it is active its menus take the main window's place: one bar, with its own File menu.
    auto shownMenus = [&] {
        // Reads the menu bar afresh at each call, as it is used both while About is open and after
        // it closes. Actions that are hidden are skipped, so only the menus the user can see
        // count.
        QStringList titles;
        for (QAction* a : w->menuBar()->actions())
            if (a->isVisible())
                titles << shownCaption(a);
        return titles;
    };
    // Activation is awaited first, since the menus are exchanged only while About is the active
    // window.
    QTRY_COMPARE(w->mdiArea()->activeSubWindow(), frame);
    QCOMPARE(shownMenus(), QStringList{"File"});
    QVERIFY(!about->findChild<QMenuBar*>()->isVisible());
    QCOMPARE(about->windowTitle(), QString("About application: Morvala."));
    QVERIFY(w->toolbar()->isHidden());
    QCOMPARE(about->findChild<QLabel*>("Label1")->text(), QString("Application number: 14.28.1757"));
    auto* web4 = about->findChild<QLabel*>("Label4");
    QCOMPARE(web4->text(), QString("www.morvala.example"));
    QCOMPARE(web4->font().pointSizeF(), 16.5);
    QVERIFY(web4->font().bold());
    QCOMPARE(web4->cursor().shape(), Qt::PointingHandCursor);

    // Half a second later the main window fits the About window.
    const QSize before = w->size();
    // 200 ms is well inside the half second, so the size must not have changed yet. This proves
    // that the resize is delayed.
    QTest::qWait(200);
    QCOMPARE(w->size(), before);
    // Width gains 210 plus the stored 300, so 510 twips; height gains 910 plus 150, so 1060. The
    // sum is made in twips and turned into pixels once, because converting the parts separately
    // could round differently.
    const QSize fitted(twipsToPixels(pixelsToTwips(frame->width()) + 210 + 300),
                       twipsToPixels(pixelsToTwips(frame->height()) + 910 + 150));
    QTRY_COMPARE_WITH_TIMEOUT(w->size(), fitted, 1000);
    QCOMPARE(frame->pos(), QPoint(twipsToPixels(5), twipsToPixels(5)));

    QTest::mouseClick(web4, Qt::LeftButton);
    QCOMPARE(web.opened(), QList<QUrl>({QUrl("https://www.morvala.example")}));

    QTest::mouseClick(about->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    // Polls because the subwindow may leave the list only after the click has been handled.
    QTRY_VERIFY(w->mdiArea()->subWindowList().isEmpty());
    QVERIFY(w->toolbar()->isVisible());
    QCOMPARE(shownMenus(), (QStringList{"File", "Settings", "Help"}));
}

void tst_commands::internetButtonOpensTheWebPage()
{
    TestEnvironment env;
    installWebConfiguration(env);
    // A stored address that must have no effect: the page opened below is the same one as in the
    // About window.
    SaveSetting(kSectionMain, "InternetURL", "http://elsewhere.example/");
    Program p(env);
    WebCapture web;
    run(p.main(), "toolbar:Internet");
    QCOMPARE(web.opened(), QList<QUrl>({QUrl("https://www.morvala.example")}));
}

void tst_commands::settingsEntryPointsKeepTheProgramFolder()
{
    TestEnvironment env;
    addDictionary(true);
    Program p(env);
    OpenedWindows windows;
    const QString folder = programFolder();
    // Moves the current directory away from the program folder, so code that took the folder from
    // the current directory would store or return the wrong path.
    QDir::setCurrent(QDir::tempPath());
    for (const char* command :
         {"menu:mnuSettingsApplicationBehaviour", "toolbar:CheckDictionary", "tray:mnuHideMenuApplicationSettings"}) {
        run(p.main(), command);
        QCOMPARE(programFolder(), folder);
        QCOMPARE(GetSetting(kSectionMain, "TekuciPathPrograma", kAbsent), env.programFolder());
        // The command hid the toolbar, and the next one in the list may be a toolbar click, which
        // needs a visible button.
        p.main()->toolbar()->show(); // as the dialog does when it closes
    }
    QCOMPARE(windows.opened(), QStringList({"frmCheck1", "frmCheck1", "frmCheck1"}));
}

void tst_commands::addNewDictionaryShowsTheChooserModally()
{
    TestEnvironment env;
    Program p(env);
    bool modal = false;
    // The handler must be in place before run(), which does not return until the chooser is
    // closed, and only the handler closes it.
    whenWindowShows("frmChois", [&](QWidget* chooser) {
        modal = chooser == QApplication::activeModalWidget() && chooser->isModal();
        chooser->findChild<QPushButton*>("cmdExit")->click();
    });
    run(p.main(), "menu:mnuFileAddDictFromCD"); // returns when the chooser closes
    // No waiting is needed here, unlike in the no-dictionary test, because the handler has
    // finished by the time run() returns.
    QVERIFY(modal);
    QVERIFY(p.main()->isVisible());
}

// Supplies main() with a QApplication. The class with Q_OBJECT is declared in a .cpp, so the moc
// output has to be included below it.
QTEST_MAIN(tst_commands)
#include "tst_commands.moc"
