/*
 * Starts the main program inside the test process and checks what a user would find: stored
 * settings, window place, menus, toolbar, tray record, messages, error log and the databases. A
 * test prepares a TestEnvironment with settings and files first, because constructing Started runs
 * the whole start-up at once. After that it inspects the main form, the tray form and the captured
 * messages, and often closes the window to see what is written back. Settings, the current folder
 * and globals() are shared state, so preparation has to come before the start. The second-copy
 * test instead launches the built program as a separate process.
 */
#include "MDIForm1.h"
#include "Module1.h"
#include "appglobals.h"
#include "databaseconnection.h"
#include "databasefixture.h"
#include "frmFormIcon.h"
#include "menuitems.h"
#include "registry.h"
#include "startup.h"
#include "settings.h"
#include "singleinstance.h"
#include "testsupport.h"
#include "twips.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <QScreen>
#include <QToolBar>
#include <QtTest>

namespace {
// A start of the main program in the environment's program folder, as the program itself does it.
// The companion file is in place, as in every installation, unless a test takes it away.
struct Started
{
    // Held by reference, so the environment has to be declared before the start and outlive it.
    TestEnvironment& env;
    // Members are initialised in the order they are declared. The capture therefore already exists
    // when Main() runs below, and a message shown during start-up is recorded instead of waiting
    // for a click.
    MessageCapture messages;
    Module1 module;
    // The result of Main(): false when start-up ended early, as after a failure or a missing
    // speech engine. It stays true when no window was loaded because no surface is switched on.
    bool running;

    // The initialiser list does all the work: prepare() sets up the folder, the module is built
    // from the path it returns, and Main() runs last. When the constructor returns, start-up is
    // over, so anything that must react during it has to be set up beforehand.
    explicit Started(TestEnvironment& e, bool withCompanion = true)
        : env(e), module(prepare(e, withCompanion)), running(module.Main())
    {
    }

    // Static because it runs while the object is still being built. It returns the path of the
    // program without creating a file there, and the stored AppExeName "Morvala" matches the last
    // part of that path.
    static QString prepare(TestEnvironment& e, bool withCompanion)
    {
        // QFile::copy does not overwrite, and its result is not checked. If the copy fails, the
        // test sees the message about the missing companion file.
        if (withCompanion)
            QFile::copy(QString(qgetenv("MORVALA_BIN_DIR")) + "/SPCHAPI", e.programFolder() + "/SPCHAPI");
        // The current folder belongs to the whole process, so it is set anew for each start and
        // stays in force after the test.
        QDir::setCurrent(e.programFolder());
        return e.programFolder() + "/Morvala";
    }
};

QByteArray fileContent(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}
} // namespace

class tst_mainwindow : public QObject
{
    Q_OBJECT
private slots:
    void firstStartWritesExactlyTheKeys();
    void menusAndToolbar();
    void menusAnswerTheKeyboard();
    void savedPlaceRestored();
    void savedPlaceKeptOnScreen_data();
    void savedPlaceKeptOnScreen();
    void closingSavesPlaceUnlessMinimised_data();
    void closingSavesPlaceUnlessMinimised();
    void exitClosesEveryWindow();
    void dictionaryCommandsFollowCurrentDictionary_data();
    void dictionaryCommandsFollowCurrentDictionary();
    void surfaces_data();
    void surfaces();
    void trayRecordFilledFromCurrentIcon();
    void startupFailureIsShownAndEnds();
    void unreadableSettingsAreKeptAsideAndTold();
    void secondCopyEndsSilently();
    void secondStartBringsTheRunningCopyForward();
    void missingSpeechEngineEndsAfterInstallWindow();
    void missingCompanionFileIsToldAndStartGoesOn();
    void closingDisconnectsAndScramblesApplicationDatabase();
    void firstStartTakesTheDictionariesInItsFolder();
};

void tst_mainwindow::firstStartWritesExactlyTheKeys()
{
    TestEnvironment env;
    env.writeProgramFile("XXX_XXXv14r28.ico");
    Started s(env);
    QVERIFY(s.running);
    const QMap<QString, QString> keys = env.storedSettings();
    // The complete set of seventeen keys. An extra key fails the comparison just as a missing one
    // does, so a new setting written at start-up has to be added here.
    const QStringList expected = {"TekuciPathPrograma", "ApplicationState", "AppExeName", "HeightOBP", "WidthOBP",
                                  "MyTime", "InverseWordsCount", "FontScriptML", "FontScriptFL", "ApplicationVisible",
                                  "AppIconInSysTrey", "SwowIconInTray", "MDIFormLeft", "MDIFormTop", "MDIFormHeight",
                                  "MDIFormWidth", "JezikZaPrikaz"};
    // QMap returns its keys sorted, so a copy of the expected list is sorted too and can stay in
    // any order above.
    QCOMPARE(QStringList(keys.keys()), [&] { QStringList l = expected; l.sort(); return l; }());
    QCOMPARE(keys["TekuciPathPrograma"], env.programFolder());
    QCOMPARE(keys["ApplicationState"], QString("RUN"));
    QCOMPARE(keys["AppExeName"], QString("Morvala"));
    QCOMPARE(keys["MDIFormHeight"], QString("7440"));
    QCOMPARE(keys["MDIFormWidth"], QString("6960"));
    QCOMPARE(keys["JezikZaPrikaz"], QString("Foreign language"));
    QCOMPARE(keys["ApplicationVisible"], QString("Y"));
    QCOMPARE(keys["AppIconInSysTrey"], QString("No"));
    QCOMPARE(keys["SwowIconInTray"], QString("No"));

    MDIForm1* w = s.module.mainForm();
    QVERIFY(w && w->isVisible());
    QCOMPARE(w->windowTitle(), QString("Morvala."));
    // At 15 twips to the pixel, 6960 by 7440 twips is a window of 464 by 496 pixels.
    QCOMPARE(w->size(), QSize(twipsToPixels(6960), twipsToPixels(7440)));
    QVERIFY(!s.module.trayForm()->trayIconShown());
    QVERIFY(!s.module.trayForm()->isVisible());
    // With the main window as the only surface the Visible command is disabled; surfaces() covers
    // the combinations in which it is enabled.
    QVERIFY(!w->action("mnuFileVisible")->isEnabled());
    QCOMPARE(globals().applicationTitle, QString("Morvala - version: 14.28.1757."));
    QVERIFY(QFileInfo(env.programFolder() + "/PathDictIcons/XXX_XXXv14r28.ico").isFile());
    QVERIFY(env.errorLogLines().isEmpty());
    QVERIFY(s.messages.messages().isEmpty());
}

void tst_mainwindow::menusAndToolbar()
{
    TestEnvironment env;
    Started s(env);
    MDIForm1* w = s.module.mainForm();

    struct Item { const char* name; const char* caption; bool enabled; bool visible; bool checked; };
    // Captions are written without the keyboard marker. The actions' own texts contain an
    // ampersand, which menusAnswerTheKeyboard() relies on, and shownCaption() gives the text as
    // displayed.
    const Item items[] = {
        {"mnuFileOpenDisplayDictionary", "Master Dictionary", true, true, false},
        {"mnuFileOpenDisplayMiniDictionary", "Quick Dictionary", true, true, false},
        {"mnuFileTextToSpeech", "Text to Speech preview box", true, true, false},
        {"mnuFileVisible", "Visible", false, true, true},
        {"mnuFileAddDictFromCD", "Add new dictionary", true, true, false},
        {"mnuFileExit", "Exit", true, true, false},
        {"mnuSettingsApplicationBehaviour", "Application settings", true, true, false},
        {"mnuSettingsVoiceBehaviour", "Speech output settings", true, true, false},
        {"mnuHelpContents", "Contents", true, true, false},
        {"mnuHelpSearchOnHelp", "Search on Help", false, false, false}, // hidden, so it cannot be triggered
        {"mnuHelpAbout", "About", true, true, false},
    };
    // The action's name is passed as the failure text, since otherwise a failing check would not
    // tell which row of the table it came from.
    for (const Item& i : items) {
        QAction* a = w->action(i.name);
        QVERIFY2(a, i.name);
        QCOMPARE(shownCaption(a), QString(i.caption));
        QVERIFY2(a->isEnabled() == i.enabled, i.name);
        QVERIFY2(a->isVisible() == i.visible, i.name);
        QVERIFY2(a->isChecked() == i.checked, i.name);
    }
    // The menu bar shows three menus; the tray menu is not among them.
    QStringList titles;
    for (QAction* a : w->menuBar()->actions())
        titles << shownCaption(a);
    QCOMPARE(titles, (QStringList{"File", "Settings", "Help"}));

    // The tray menu: a separator between every two items, Settings with its two sub-items.
    QStringList tray;
    for (QAction* a : w->hideMenu()->actions())
        tray << (a->isSeparator() ? QString("-") : a->objectName());
    // Eight items with seven separators between them, so none stands at either end. The order is
    // part of the check.
    QCOMPARE(tray, (QStringList{"mnuHideMenuAbout", "-", "mnuHideMenuHelp", "-", "mnuHideMenuBasicScreen", "-",
                                "mnuHideMenuWaveSoundRecorder", "-", "mnuHideMenuSettings", "-",
                                "mnuHideMenuMasterDictionary", "-", "mnuHideMenuMorvala", "-", "mnuHideMenuExit"}));
    QMenu* traySettings = w->action("mnuHideMenuSettings")->menu();
    QVERIFY(traySettings);
    QCOMPARE(traySettings->actions().at(0)->objectName(), QString("mnuHideMenuApplicationSettings"));
    QCOMPARE(shownCaption(traySettings->actions().at(1)), QString("Speech output settings"));
    QCOMPARE(shownCaption(w->action("mnuHideMenuMorvala")), QString("Quick Dictionary"));

    // Eighteen toolbar entries; buttons by key with their tooltips at their positions.
    const QList<QAction*> entries = w->toolbarEntries();
    QCOMPARE(entries.size(), 18);
    // Positions count from 1, so position 11 is entry 10 of the list. The eight positions named
    // here are buttons and the other ten have to be separators, which means that inserting an
    // entry shifts every later key.
    const QMap<int, QPair<QString, QString>> buttons = {
        {1, {"Exit", "Exit."}},
        {4, {"CheckDictionary", "Application settings."}},
        {6, {"CheckVoice", "Speech output settings."}},
        {9, {"MoveAppInTrey", "Visible."}},
        {11, {"Rijecnik", "Master Dictionary."}},
        {13, {"HelpContents", "Help."}},
        {15, {"Internet", "Microsoft Internet Explorer."}},
        {18, {"HelpAbout", "About the application."}},
    };
    for (int pos = 1; pos <= 18; ++pos) {
        QAction* e = entries[pos - 1];
        if (!buttons.contains(pos)) {
            QVERIFY2(e->isSeparator(), qPrintable(QString::number(pos)));
            continue;
        }
        QCOMPARE(e->data().toString(), buttons[pos].first);
        QCOMPARE(e->toolTip(), buttons[pos].second);
    }
}

// Every menu and every entry has its own letter: Alt and that letter reach it from the keyboard.
void tst_mainwindow::menusAnswerTheKeyboard()
{
    TestEnvironment env;
    Started s(env);
    MDIForm1* w = s.module.mainForm();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const QList<QMenu*> menus = w->findChildren<QMenu*>();
    // A lower bound, so that the loop below cannot pass merely because no menus were found.
    QVERIFY(menus.size() >= 4);
    for (QWidget* container : QList<QWidget*>{w->menuBar()} + QList<QWidget*>(menus.begin(), menus.end())) {
        // A new set for each container: a letter may be used again in another menu, but not twice
        // within the same one.
        QSet<QChar> letters;
        for (QAction* a : container->actions()) {
            if (a->isSeparator())
                continue;
            const int mark = a->text().indexOf('&');
            // An ampersand at the very end marks no letter. This check also keeps the at(mark + 1)
            // below inside the text.
            QVERIFY2(mark >= 0 && mark + 1 < a->text().size(), qPrintable(a->text()));
            // Folded to one case because the keyboard does not distinguish them: "&Exit" and
            // "&exit" would compete for the same key.
            const QChar letter = a->text().at(mark + 1).toCaseFolded();
            QVERIFY2(!letters.contains(letter), qPrintable(container->objectName() + ": " + a->text()));
            letters.insert(letter);
        }
    }
    // Alt+F opens the File menu.
    QMenu* file = w->findChild<QMenu*>("mnuFile");
    QVERIFY(file);
    w->activateWindow();
    QTest::keyClick(w, Qt::Key_F, Qt::AltModifier);
    QTRY_VERIFY(file->isVisible());
    file->close();
    // The menu has to be gone before F10 is pressed, or the next check would be met by the menu
    // that Alt+F opened.
    QTRY_VERIFY(!file->isVisible());
    // F10 opens the first menu too.
    QTest::keyClick(w, Qt::Key_F10);
    QTRY_VERIFY(file->isVisible());
    file->close();
}

void tst_mainwindow::savedPlaceRestored()
{
    TestEnvironment env;
    // At 15 twips to the pixel, 1500 and 750 become the position 100, 50, and 9000 by 6000 becomes
    // a size of 600 by 400 pixels. The values are saved before the start because the window takes
    // its place during it.
    SaveSetting(kSectionMain, "MDIFormLeft", "1500");
    SaveSetting(kSectionMain, "MDIFormTop", "750");
    SaveSetting(kSectionMain, "MDIFormWidth", "9000");
    SaveSetting(kSectionMain, "MDIFormHeight", "6000");
    SaveSetting(kSectionMain, "JezikZaPrikaz", "  Mother language ");
    Started s(env);
    MDIForm1* w = s.module.mainForm();
    QCOMPARE(w->pos(), QPoint(100, 50));
    QCOMPARE(w->size(), QSize(600, 400));
    // The start trims the stored text and writes it back, so the setting itself changes and not
    // just the value in use.
    QCOMPARE(env.storedSettings().value("JezikZaPrikaz"), QString("Mother language"));
}

void tst_mainwindow::savedPlaceKeptOnScreen_data()
{
    // Twips of an earlier session on a larger screen: left, top, width, height.
    QTest::addColumn<QStringList>("place");
    // In pixels, the left edge would be at 2000, far beyond a screen 800 wide, while the size of
    // 600 by 400 would fit.
    QTest::newRow("right of the screen") << QStringList{"30000", "750", "9000", "6000"};
    // About 1333 pixels to the left of the screen and 600 above it, so the whole window would be
    // out of sight.
    QTest::newRow("above and left of it") << QStringList{"-20000", "-9000", "9000", "6000"};
    // The position is fine but the size is 1294 by 923 pixels, so moving the window is not enough
    // and it has to shrink.
    QTest::newRow("larger than the screen") << QStringList{"0", "0", "19410", "13845"};
    // Both at once: position 3000, 3000 and a size of about 2667 by 2667 pixels.
    QTest::newRow("larger and off it") << QStringList{"45000", "45000", "40000", "40000"};
}

// The offscreen platform's screen is 800 by 600 pixels: a place stored on a larger screen comes
// back onto this one, whole.
void tst_mainwindow::savedPlaceKeptOnScreen()
{
    QFETCH(QStringList, place);
    TestEnvironment env;
    SaveSetting(kSectionMain, "MDIFormLeft", place.at(0));
    SaveSetting(kSectionMain, "MDIFormTop", place.at(1));
    SaveSetting(kSectionMain, "MDIFormWidth", place.at(2));
    SaveSetting(kSectionMain, "MDIFormHeight", place.at(3));
    Started s(env);
    MDIForm1* w = s.module.mainForm();
    QVERIFY(w->isVisible());
    // The frame geometry includes title bar and borders, so a window whose contents fit while its
    // frame sticks out would fail here.
    QVERIFY(w->screen()->availableGeometry().contains(w->frameGeometry()));
}

void tst_mainwindow::closingSavesPlaceUnlessMinimised_data()
{
    QTest::addColumn<bool>("minimised");
    QTest::newRow("normal: place saved") << false;
    QTest::newRow("minimised: saved place kept") << true;
}

void tst_mainwindow::closingSavesPlaceUnlessMinimised()
{
    QFETCH(bool, minimised);
    TestEnvironment env;
    // Only left and top are seeded. Width and height come from the defaults that start-up writes,
    // which is where the 6960 expected in the minimised case comes from.
    SaveSetting(kSectionMain, "MDIFormLeft", "300");
    SaveSetting(kSectionMain, "MDIFormTop", "450");
    Started s(env);
    MDIForm1* w = s.module.mainForm();
    // Moved and resized in both cases, so the minimised case has a changed place that must not
    // reach the settings: had it been saved, left would be 600 instead of 300.
    w->move(40, 60);
    w->resize(500, 420);
    if (minimised)
        w->setWindowState(Qt::WindowMinimized);
    QVERIFY(w->close());
    const QMap<QString, QString> keys = env.storedSettings();
    // The state is written in both cases; being minimised holds back the place alone.
    QCOMPARE(keys["ApplicationState"], QString("CLOSED"));
    if (minimised) {
        QCOMPARE(keys["MDIFormLeft"], QString("300"));
        QCOMPARE(keys["MDIFormTop"], QString("450"));
        QCOMPARE(keys["MDIFormWidth"], QString("6960"));
    } else {
        // Pixels times 15: 40 and 60 become 600 and 900, and 500 by 420 becomes 7500 by 6300.
        QCOMPARE(keys["MDIFormLeft"], QString("600"));
        QCOMPARE(keys["MDIFormTop"], QString("900"));
        QCOMPARE(keys["MDIFormWidth"], QString("7500"));
        QCOMPARE(keys["MDIFormHeight"], QString("6300"));
    }
}

void tst_mainwindow::exitClosesEveryWindow()
{
    TestEnvironment env;
    env.writeProgramFile("XXX_XXXv14r28.ico");
    SaveSetting(kSectionMain, "AppIconInSysTrey", "Yes");
    Started s(env);
    MDIForm1* w = s.module.mainForm();

    // A child window, and a Quick Dictionary whose clipboard timers run.
    QMdiSubWindow* child = w->mdiArea()->addSubWindow(new QWidget);
    child->show();
    // A plain widget is enough to play the Quick Dictionary, since it is recognised by its object
    // name. The same holds for its timer.
    auto* mini = new QWidget;
    mini->setObjectName("frmMiniDictionary");
    auto* timer1 = new QTimer(mini);
    timer1->setObjectName("Timer1");
    timer1->start(2000);
    // Becomes null when the widget is destroyed. The test never deletes the widget itself, because
    // leaving through Exit is expected to do so.
    QPointer<QWidget> miniGuard(mini);
    mini->show();
    // A top-level window without a special name: it has to be closed too, but is not destroyed, so
    // the test deletes it at the end.
    auto* other = new QWidget;
    other->show();

    w->action("mnuFileExit")->trigger();
    QVERIFY(!w->isVisible());
    QVERIFY(w->mdiArea()->subWindowList().isEmpty());
    QVERIFY(!other->isVisible());
    QVERIFY(!s.module.trayForm()->trayIconShown());
    QTRY_VERIFY(miniGuard.isNull()); // released after closing
    QCOMPARE(env.storedSettings().value("ApplicationState"), QString("CLOSED"));
    delete other;
}

void tst_mainwindow::dictionaryCommandsFollowCurrentDictionary_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<bool>("enabled");
    // The marker "<absent>" belongs to this test and is never stored. A missing key leaves the
    // commands enabled, while a key that is there but empty disables them.
    QTest::newRow("absent") << "<absent>" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("named") << "Dict_BsDe" << true;
}

void tst_mainwindow::dictionaryCommandsFollowCurrentDictionary()
{
    QFETCH(QString, current);
    QFETCH(bool, enabled);
    TestEnvironment env;
    if (current != "<absent>")
        SaveSetting(kSectionMain, "CurrentDictionary", current);
    Started s(env);
    MDIForm1* w = s.module.mainForm();
    // The last name is the key of a toolbar button, so action() is used here for menu entries and
    // toolbar buttons alike.
    for (const char* name : {"mnuFileOpenDisplayDictionary", "mnuFileOpenDisplayMiniDictionary", "mnuFileTextToSpeech",
                             "mnuHideMenuMasterDictionary", "mnuHideMenuMorvala", "Rijecnik"})
        QVERIFY2(w->action(name)->isEnabled() == enabled, name);
    // Index 7 is position 8 in the numbering of menusAndToolbar(), a separator just before the
    // "MoveAppInTrey" button. It is expected to switch together with the dictionary commands.
    QVERIFY(w->toolbarEntries().at(7)->isEnabled() == enabled);
    // Commands that do not need a dictionary stay as they were.
    QVERIFY(w->action("mnuSettingsVoiceBehaviour")->isEnabled());
    QVERIFY(w->action("mnuFileExit")->isEnabled());
}

void tst_mainwindow::surfaces_data()
{
    QTest::addColumn<QString>("visible");
    QTest::addColumn<QString>("tray");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<bool>("mainLoaded");
    QTest::addColumn<bool>("mainShown");
    QTest::addColumn<bool>("visibleEnabled");
    // The Visible command is enabled when another surface is switched on besides, or instead of,
    // the main window. With "Y", "No", "No" there is none, so it is disabled.
    QTest::newRow("main window only") << "Y" << "No" << "No" << true << true << false;
    // The offscreen platform has no notification area: a tray-only start shows the main window.
    QTest::newRow("tray only, no notification area: main shown") << "N" << "Yes" << "No" << true << true << true;
    // The main form is loaded but stays hidden, which is why being loaded and being shown are
    // separate columns.
    QTest::newRow("shortcut only") << "N" << "No" << "Yes" << true << false << true;
    // No main form is created, yet Main() still reports success. The last column is not looked at
    // in this row, because the test returns once it finds no form.
    QTest::newRow("nothing switched on") << "N" << "No" << "No" << false << false << false;
    // The comparison respects case, so "y", "yes" and "YES" all count as switched off and the
    // outcome equals the row above.
    QTest::newRow("switches are exact words") << "y" << "yes" << "YES" << false << false << false;
}

void tst_mainwindow::surfaces()
{
    QFETCH(QString, visible);
    QFETCH(QString, tray);
    QFETCH(QString, shortcut);
    QFETCH(bool, mainLoaded);
    QFETCH(bool, mainShown);
    QFETCH(bool, visibleEnabled);
    TestEnvironment env;
    SaveSetting(kSectionMain, "ApplicationVisible", visible);
    SaveSetting(kSectionMain, "AppIconInSysTrey", tray);
    SaveSetting(kSectionMain, "SwowIconInTray", shortcut);
    Started s(env);
    QVERIFY(s.running);
    MDIForm1* w = s.module.mainForm();
    QCOMPARE(w != nullptr, mainLoaded);
    if (!w)
        return;
    QCOMPARE(w->isVisible(), mainShown);
    QCOMPARE(w->action("mnuFileVisible")->isEnabled(), visibleEnabled);
    // Without a dictionary in use both language names are shown as XXX.
    QCOMPARE(s.module.trayForm()->trayRecord().szTip, QString("Morvala Current langs: XXX / XXX"));
}

void tst_mainwindow::trayRecordFilledFromCurrentIcon()
{
    TestEnvironment env;
    // The real icon file is needed, because the last two checks ask for a picture that can
    // actually be drawn from it.
    QFile::copy(QString(qgetenv("MORVALA_SOURCE_DIR")) + "/data/icons/XXX_XXXv14r28.ico",
                env.programFolder() + "/XXX_XXXv14r28.ico");
    // The fixed text "Morvala Current langs: " takes 23 characters, so fifty letters alone bring
    // the tip to 73 and " / Bosnian" to 83. That forces the cut to the 64 checked below.
    SaveSetting(kSectionMain, "LastUsedForeignLanguage", QString(50, 'G'));
    SaveSetting(kSectionMain, "LastUsedMotherLanguage", "Bosnian");
    Started s(env);
    const NotifyIconData& r = s.module.trayForm()->trayRecord();
    QCOMPARE(r.cbSize, 88);
    QCOMPARE(r.uID, 1);
    QCOMPARE(r.uFlags, 7);
    QCOMPARE(r.uCallbackMessage, 512);
    QCOMPARE(r.hWnd, static_cast<QWidget*>(s.module.trayForm()));
    QCOMPARE(r.szTip.size(), 64);
    QVERIFY(!r.hIcon.isNull());
    QVERIFY(!r.hIcon.pixmap(32, 32).isNull());
}

void tst_mainwindow::startupFailureIsShownAndEnds()
{
    TestEnvironment env;
    // The settings store cannot be written: start-up logs the failure under its location, says
    // why it cannot start and ends, rather than running with nothing shown and the lock held.
    QFile blocker(env.configHome() + "/MorvalaV14M28R17");
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Started s(env);
    QVERIFY(!s.running);
    QCOMPARE(s.module.exitCode(), 1);
    QCOMPARE(s.messages.messages().size(), 1);
    const ShownMessage& shown = s.messages.messages().first();
    QVERIFY2(shown.text.startsWith("Morvala cannot start.") && shown.text.contains(settingsFilePath()) &&
                 shown.text.contains("Error number: 75"),
             qPrintable(shown.text));
    QCOMPARE(shown.icon, int(vbCritical));
    // Either outcome is accepted: the form was never created, or it exists but was not shown.
    QVERIFY(!s.module.mainForm() || !s.module.mainForm()->isVisible());
    const QStringList log = env.errorLogLines();
    QCOMPARE(log.size(), 1);
    // The log line has to carry the quoted location followed by the same error number, 75, that
    // the user was shown.
    QVERIFY2(log[0].contains(",\"Module1    Public Sub Main\",75,"), qPrintable(log[0]));
    // The next start is not kept away.
    SingleInstanceLock next("Morvala");
    QVERIFY(next.tryLock());
}

void tst_mainwindow::unreadableSettingsAreKeptAsideAndTold()
{
    TestEnvironment env;
    // The folder is made first because opening a file for writing does not create missing folders.
    QDir().mkpath(env.configHome() + "/MorvalaV14M28R17");
    QByteArray garbage;
    // A fixed pattern gives the same bytes in every run: 7, 138, 13 and so on. As 131 is odd, all
    // 256 byte values occur, eight times each, including zero and those above 127.
    for (int i = 0; i < 2048; ++i)
        garbage.append(char((i * 131 + 7) % 256));
    QFile file(settingsFilePath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(garbage);
    file.close();
    Started s(env);
    QVERIFY(s.running);
    QVERIFY(s.module.mainForm() && s.module.mainForm()->isVisible());
    QCOMPARE(s.messages.messages().size(), 1);
    QVERIFY2(s.messages.messages().first().text.contains(".unreadable-"), qPrintable(s.messages.messages().first().text));
    const QStringList aside = QDir(env.configHome() + "/MorvalaV14M28R17").entryList({"*.unreadable-*"}, QDir::Files);
    QCOMPARE(aside.size(), 1);
    // Compared byte for byte: the unreadable file is set aside unchanged, so nothing in it is lost
    // when a new settings file is begun.
    QCOMPARE(fileContent(env.configHome() + "/MorvalaV14M28R17/" + aside.first()), garbage);
    QCOMPARE(env.storedSettings().value("ApplicationState"), QString("RUN"));
}

// A second start changes nothing but brings the running copy's window to the front: the Quick
// Dictionary when it is open, else the main window.
void tst_mainwindow::secondStartBringsTheRunningCopyForward()
{
    TestEnvironment env;
    Started s(env);
    QVERIFY(s.running);
    MDIForm1* w = s.module.mainForm();
    w->showMinimized();
    QTRY_VERIFY(w->isMinimized());
    SingleInstanceLock second("Morvala");
    // The running copy holds the lock even against a second object in the same process, which lets
    // this test play both sides without launching another program.
    QVERIFY(!second.tryLock());
    QVERIFY(second.askOwnerToComeForward());
    // The request is handled by the event loop of the running copy, so the result has to be waited
    // for.
    QTRY_VERIFY(!w->isMinimized());
    QTRY_COMPARE(QApplication::activeWindow(), w);

    QWidget quick;
    quick.setObjectName("frmMiniDictionary");
    quick.show();
    QWidget other;
    other.show();
    // Another window takes the focus first. Otherwise the Quick Dictionary, just shown, could
    // already be active and the last check would prove nothing.
    other.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &other);
    QVERIFY(second.askOwnerToComeForward());
    QTRY_COMPARE(QApplication::activeWindow(), &quick);
}

void tst_mainwindow::secondCopyEndsSilently()
{
    TestEnvironment env;
    SaveSetting(kSectionMain, "ApplicationState", "RUN");
    // Read after the setting is saved, so any byte that the second copy changes in the settings
    // file shows up below.
    const QByteArray before = fileContent(settingsFilePath());
    SingleInstanceLock running("Morvala"); // the first copy
    QVERIFY(running.tryLock());

    QProcess second;
    // The child process gets the environment of the test, so it works on the same settings and
    // meets the lock held here.
    second.setEnvironment(env.processEnvironment());
    second.setWorkingDirectory(env.programFolder());
    second.start(QString(qgetenv("MORVALA_BIN_DIR")) + "/Morvala");
    QVERIFY(second.waitForFinished(20000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(second.readAllStandardError(), QByteArray());
    QCOMPARE(fileContent(settingsFilePath()), before);
    QVERIFY(!QFile::exists(env.programFolder() + "/AudioText"));
}

void tst_mainwindow::missingSpeechEngineEndsAfterInstallWindow()
{
    TestEnvironment env;
    env.writeProgramFile("EngInstTxtToSpch.txt", "Speech components are missing.");
    // A dictionary registered a Bosnian engine that was never installed.
    SaveSetting(kSectionMain, "Lang1", "BOS");
    SaveSetting(kSectionMain, "LangKeyName1", "eSpeakNG_bs");
    SaveSetting(kSectionMain, "LangDisplayName1", "eSpeak NG Bosnian voice");
    QString shownCaption;
    QTimer closer;
    // Main() blocks inside the modal window while Started is being constructed. The timer must
    // therefore be running before that, and it clicks Cancel from within the window's own event
    // loop.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // Ticks that come before the window is up, or while another modal window is showing, are
        // skipped and the timer tries again 50 milliseconds later.
        if (!modal || modal->objectName() != "frmInstallSpeech")
            return;
        // Stopped before the click, so a later tick cannot press the button a second time.
        closer.stop();
        shownCaption = modal->windowTitle();
        QTest::mouseClick(modal->findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
    });
    closer.start(50);
    Started s(env);
    QVERIFY(!s.running);
    QVERIFY(!shownCaption.isEmpty());
    QVERIFY(!s.module.mainForm());
    QCOMPARE(env.storedSettings().value("ApplicationState"), QString("RUN"));
    // Start-up ended before its later steps.
    QVERIFY(!env.storedSettings().contains("MyTime"));
}

void tst_mainwindow::missingCompanionFileIsToldAndStartGoesOn()
{
    TestEnvironment env;
    Started s(env, false);
    QVERIFY(s.running);
    QCOMPARE(s.messages.messages().size(), 1);
    QCOMPARE(s.messages.messages()[0].text, QString("SPCHAPI.EXE need to be in the application folder."));
    QVERIFY(s.module.mainForm() && s.module.mainForm()->isVisible());
    // This key is missing when start-up ends early, as in the test above, so its presence shows
    // that the later steps ran.
    QVERIFY(env.storedSettings().contains("MyTime"));
}

void tst_mainwindow::closingDisconnectsAndScramblesApplicationDatabase()
{
    TestEnvironment env;
    DatabaseFixture::writeCompanionAndConfiguration(env.programFolder());
    DatabaseFixture::buildApplicationDatabase(env.programFolder());
    SaveSetting(kSectionMain, "BK", "DA");
    // The fixture has already put the companion file in place, so Started must not copy it; the
    // empty message list confirms that it was found.
    Started s(env, false);
    QVERIFY(s.messages.messages().isEmpty());

    // A window connects the application database; the file lies plain while it is in use.
    KonekcijaNaBazuPodataka(globals().applicationDatabaseState);
    QCOMPARE(globals().applicationDatabaseState, AppDatabaseState::Connected);
    // BK follows the state of the database file: "NE" while it lies plain and in use, "DA" once it
    // is scrambled again. Closing has to set it back, as checked below.
    QCOMPARE(GetSetting(kSectionMain, "BK", kAbsent), QString("NE"));

    QVERIFY(s.module.mainForm()->close());
    QCOMPARE(globals().applicationDatabaseState, AppDatabaseState::Disconnected);
    QCOMPARE(GetSetting(kSectionMain, "BK", kAbsent), QString("DA"));
    QVERIFY(QFileInfo(env.programFolder() + "/CMorvala.mdb").isFile());
    QCOMPARE(GetSetting(kSectionMain, "ApplicationState", kAbsent), QString("CLOSED"));
    QVERIFY(env.errorLogLines().isEmpty());
}

void tst_mainwindow::firstStartTakesTheDictionariesInItsFolder()
{
    TestEnvironment env;
    const QString folder = env.programFolder();
    DatabaseFixture::writeCompanionAndConfiguration(folder);
    DatabaseFixture::buildApplicationDatabase(folder);
    const QString icons = QString(qgetenv("MORVALA_SOURCE_DIR")) + "/data/icons/";
    for (const char* icon : {"XXX_XXXv14r28.ico", "BOS_DEUv14r28.ico"})
        QVERIFY(QFile::copy(icons + icon, folder + "/" + icon));
    // Two dictionaries lie in the folder, as a copied program folder has them, and one that is
    // no dictionary. No installer and no registration ran.
    auto withGermanVoice = [](DictionaryDescription d) {
        d.keyNameOfTTSFL = "eSpeakNG_de";
        d.displayNameOfTTSFL = "eSpeak NG German voice";
        return d;
    };
    const QVector<WordPair> pairs = DatabaseFixture::samplePairs();
    // The Croatian dictionary is built first although "Dict_BosDeu" comes first by name. Choosing
    // by order of creation would therefore pick the wrong one.
    for (const DictionaryDescription& d :
         {withGermanVoice(DatabaseFixture::description("Dict_HrvDeu", "Croatian", "HRV", "German", "DEU")),
          withGermanVoice(DatabaseFixture::description("Dict_BosDeu"))})
        DictionaryBuilder::buildDictionary(folder + "/" + d.shortName + ".mdb", d, pairs,
                                           DatabaseFixture::kDictionaryPassword);
    env.writeProgramFile("Dict_Broken.mdb", "not a database");
    // Registers the voice that both dictionaries name as installed. Without it the start could end
    // at the install window, as in missingSpeechEngineEndsAfterInstallWindow().
    Registry::setValue(RegistryHive::LocalMachine, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\eSpeakNG_de",
                       "DisplayName", "eSpeak NG German voice");

    {
        Started s(env, false);
        QVERIFY(s.running);
        QVERIFY(s.messages.messages().isEmpty());
        // The first by name is the one in use, with every key of it; the other is listed.
        const QMap<QString, QString> keys = env.storedSettings();
        QCOMPARE(keys["CurrentDictionary"], QString("Dict_BosDeu"));
        QCOMPARE(keys["LastUsedMotherLanguage"], QString("Bosnian"));
        QCOMPARE(keys["LastUsedForeignLanguage"], QString("German"));
        QCOMPARE(keys["LastSnUsedMotherLanguage"], QString("BOS"));
        QCOMPARE(keys["LastSnUsedForeignLanguage"], QString("DEU"));
        QVERIFY(!noDictionaryAdded());
        MDIForm1* w = s.module.mainForm();
        QVERIFY(w->action("mnuFileOpenDisplayMiniDictionary")->isEnabled());
        QVERIFY(w->action("mnuFileOpenDisplayDictionary")->isEnabled());
        QCOMPARE(s.module.trayForm()->trayRecord().szTip, QString("Morvala Current langs: German / Bosnian"));
        QCOMPARE(globals().currentIcon, folder + "/PathDictIcons/BOS_DEUv14r28.ico");
        // Connected only to read the list of dictionaries, where "DA" marks the one in use and
        // "NE" the other. It is disconnected again before the window is closed.
        KonekcijaNaBazuPodataka(globals().applicationDatabaseState);
        QCOMPARE(DatabaseFixture::describedDictionaries(*applicationDatabase()),
                 QStringList({"Dict_HrvDeu:NE", "Dict_BosDeu:DA"}));
        DisKonekcijaNaBazuPodataka();
        // The file that is no dictionary stays where it is, named in the log.
        QVERIFY(QFile::exists(folder + "/Dict_Broken.mdb"));
        const QStringList log = env.errorLogLines();
        QCOMPARE(log.size(), 1);
        QVERIFY2(log.first().contains("Module1    Public Sub Main") && log.first().contains("Dict_Broken.mdb"),
                 qPrintable(log.first()));
        QVERIFY(w->close());
    }

    // The user chooses another dictionary; the next start leaves the choice alone.
    SaveSetting(kSectionMain, "CurrentDictionary", "Dict_HrvDeu");
    {
        Started s(env, false);
        QVERIFY(s.running);
        QCOMPARE(env.storedSettings().value("CurrentDictionary"), QString("Dict_HrvDeu"));
        QVERIFY(s.module.mainForm()->close());
    }
}

QTEST_MAIN(tst_mainwindow)
#include "tst_mainwindow.moc"
