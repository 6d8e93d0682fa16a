/*
 * Drives the settings dialog with real clicks and checks what a control changes at once, what OK
 * stores and what Cancel leaves alone. A test saves the settings it needs, calls start() to build
 * the databases and launch the program, then open() to bring up the dialog and wait until it has
 * filled itself. The order matters, because settings saved later miss whatever the program or the
 * dialog has already read. Results are read back from the settings store, the dictionary table,
 * the tray icon, the captured messages and the open windows. The environment, program and dialog
 * pointer are members shared by the helpers, renewed by init() and taken down by cleanup().
 */
#include "appglobals.h"
#include "database.h"
#include "databaseconnection.h"
#include "databasefixture.h"
#include "exclusivefilelock.h"
#include "frmCheck1.h"
#include "frmFormIcon.h"
#include "frmMiniDictionary.h"
#include "helpviewer.h"
#include "menuitems.h"
#include "openwindows.h"
#include "programfixture.h"
#include "recordset.h"
#include "speechlanguages.h"
#include "testsupport.h"
#include "texttospeech.h"
#include "translationwindows.h"
#include "twips.h"
#include "windows.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QTranslator>
#include <QtTest>

// The settings dialog in the real main program, on a real application database and dictionaries
// made by the project's builder.
class tst_frmcheck1 : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs init() before and cleanup() after each test function, and again for each row of
    // its data, so a row starts with a new environment and no setting from the row before.
    void init();
    void cleanup();
    void presenceBoxesActAtOnce();
    void refillAfterDeletionRunsTheBoxesSteps();
    void cancelShowsTheTrayIconOnlyWhenStored_data();
    void cancelShowsTheTrayIconOnlyWhenStored();
    void autostartEntry_data();
    void autostartEntry();
    void systemWideAutostartLeavesTheEntryAlone();
    void helpList_data();
    void helpList();
    void helpOpensTheTabsPart_data();
    void helpOpensTheTabsPart();
    void withoutNotificationAreaTheDesktopStays();
    void inverseWordsAndDelay();
    void findInflectedForms();
    void distanceWhileMaximised();
    void emptyDictionaryList_data();
    void emptyDictionaryList();
    void noFlaggedRowThenOk();
    void speakSide_data();
    void speakSide();
    void speakSideStaysDataUnderBosnianTexts();
    void automaticVoiceChoice_data();
    void automaticVoiceChoice();
    void deleting_data();
    void deleting();
    void deletingTheDictionaryTheQuickDictionaryReads();
    void translateSelectedText();
    void quickDictionaryFollowsOk_data();
    void quickDictionaryFollowsOk();
    void deletionRemovesOnlyTheDictionaryFile();
    void dictionaryHeldByAnotherProgramIsKept();
    void quickDictionaryAfterDeletingTheOneInUse();
    void okBeforeTheDialogHasFilledItself_data();
    void okBeforeTheDialogHasFilledItself();
    void missingIconFallsBackToTheProgramsOwn_data();
    void missingIconFallsBackToTheProgramsOwn();
    void leavingTheDesktopHidesTheMainWindowAtOk_data();
    void leavingTheDesktopHidesTheMainWindowAtOk();

private:
    void start(const QVector<DictionaryDescription>& registered);
    void open();
    template <typename T>
    T* control(const char* name) const
    {
        // The name is the widget's object name inside the dialog, so renaming a control there
        // breaks the tests that look it up here.
        return requiredChild<T>(m_dialog, name);
    }
    // A missing key comes back as kAbsent, which lets a test tell "never written" from "written as
    // an empty text". Deleting the last dictionary, for example, must leave CurrentDictionary
    // empty.
    QString stored(const QString& key) const { return GetSetting(kSectionMain, key, kAbsent); }
    // A check box is clicked on its box: a wide one does not take a click beyond its text.
    void click(const char* name)
    {
        // QAbstractButton is the common base of check boxes, radio buttons and push buttons, so
        // one helper serves them all. The casts below tell the two kinds with an indicator from
        // the rest.
        auto* button = control<QAbstractButton>(name);
        const bool box = qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button);
        // For a check box or radio button the click lands 8 pixels from the left edge at half
        // height, on the indicator. A push button is hit in its centre.
        QTest::mouseClick(button, Qt::LeftButton, {}, box ? QPoint(8, button->height() / 2) : button->rect().center());
    }
    void clickRow(int row);
    QStringList rows() const;
    QStringList flags();
    // The tray window may not exist at all, which counts as no icon shown.
    bool trayIconShown() const { return trayWindow() && trayWindow()->trayIconShown(); }

    // Members are destroyed in reverse order of declaration, so the environment outlives the
    // message capture and the program even if cleanup() has not reset them.
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<MessageCapture> m_messages;
    std::unique_ptr<Program> m_program;
    // The dialog is owned by the program, not by the test. The guarded pointer turns null when the
    // dialog object is destroyed, and that is what the tests wait for after OK and Cancel.
    QPointer<frmCheck1> m_dialog;
    QStringList m_shortcutWindow; // "shown" / "hidden", as the dialog asked
};

namespace {
// Describes one dictionary. The arguments come as both names and then both short names, while the
// fixture wants each name next to its short name, so the order is changed on the way.
DictionaryDescription pair(const QString& shortName, const QString& mother, const QString& foreign,
                           const QString& motherShort, const QString& foreignShort)
{
    DictionaryDescription d = DatabaseFixture::description(shortName, mother, motherShort, foreign, foreignShort);
    // A known number of records, which noFlaggedRowThenOk() expects to see in the dialog as "14".
    d.countRecords = 14;
    return d;
}

// Constants in one source file are initialised from top to bottom. kThree copies these three
// descriptions, so it has to stay below them.
const DictionaryDescription kEngDeu = pair("Dict_EngDeu", "English", "German", "ENG", "DEU");
// The foreign side gets its own font script, "WE". When this dictionary takes the place of a
// deleted one, the FontScriptFL key shows whether the script was taken over along with the names.
const DictionaryDescription kBosHrv = [] {
    DictionaryDescription d = pair("Dict_BosHrv", "Bosnian", "Croatian", "BOS", "HRV");
    d.fontScriptFL = "WE";
    return d;
}();
const DictionaryDescription kBosDeu = pair("Dict_BosDeu", "Bosnian", "German", "BOS", "DEU");
// The last one is in use.
const QVector<DictionaryDescription> kThree = {kEngDeu, kBosHrv, kBosDeu};
} // namespace

// Runs before the test's own code, so a test can override anything set here, as
// withoutNotificationAreaTheDesktopStays() does with the tray.
void tst_frmcheck1::init()
{
    // The environment has to exist first: tests save settings and write program files through it
    // before they call start().
    m_env = std::make_unique<TestEnvironment>();
    m_messages = std::make_unique<MessageCapture>();
    m_shortcutWindow.clear();
    // In place of the shortcut window, these two openers note down each request to show or hide
    // it. The comma operator appends the word and then makes the lambda return true.
    setWindowOpener("frmStartMenu", [this](const QStringList&) { return m_shortcutWindow << "shown", true; });
    setWindowOpener("frmStartMenu/Hide", [this](const QStringList&) { return m_shortcutWindow << "hidden", true; });
    frmCheck1::registerOpener();
    registerTranslationWindows();
    // A desktop with a notification area, unless a test says otherwise.
    frmCheck1::setTrayAvailability([] { return true; });
}

// Takes everything down from the inside out: windows, program, database connections, message
// capture and finally the environment with its files. It also has to cope with a test that stopped
// at a failed check and left its windows open.
void tst_frmcheck1::cleanup()
{
    // After OK or Cancel the pointer is already null, and deleting null does nothing.
    delete m_dialog;
    if (QWidget* quick = findOpenWindow("frmMiniDictionary"))
        delete quick;
    // The windows are gone by now, so the program is not taken down underneath a dialog that still
    // uses it.
    m_program.reset();
    DisKonekcijaNaExternuBazuPodataka();
    DisKonekcijaNaBazuPodataka();
    // The function installed by init() or by the test is static state of the dialog class and
    // would otherwise last beyond this test.
    frmCheck1::setTrayAvailability(nullptr);
    m_messages.reset();
    m_env.reset();
}

// Builds the program folder and starts the program in it. The last entry of the list becomes the
// dictionary in use, so with kThree that is Bosnian / German. An empty list gives an application
// database without dictionaries and an empty current name.
void tst_frmcheck1::start(const QVector<DictionaryDescription>& registered)
{
    const QString folder = m_env->programFolder();
    DatabaseFixture::writeCompanionAndConfiguration(folder);
    // Every dictionary file gets the same sample words. The tests tell dictionaries apart by name,
    // languages and flags, not by content.
    for (const DictionaryDescription& d : registered)
        DatabaseFixture::buildDictionary(folder, DatabaseFixture::samplePairs(), d.shortName);
    DatabaseFixture::buildApplicationDatabase(folder, true, registered);
    if (!registered.isEmpty())
        DictionaryBuilder::saveCurrentDictionarySettings(registered.last());
    addDictionary(true, registered.isEmpty() ? QString() : registered.last().shortName);
    // The program itself, so that an autostart entry has something to start.
    QFile program(m_env->writeProgramFile("Morvala", "#!/bin/sh\n"));
    // The execute bit is added to the permissions the file already has, which makes it a program
    // its owner can start.
    program.setPermissions(program.permissions() | QFileDevice::ExeOwner);
    // The program starts last, when the databases and settings it reads are in place. A tray icon
    // stored as "Yes" is already on show when start() returns.
    m_program = std::make_unique<Program>(*m_env);
    QVERIFY(m_program->running);
}

// Opens the dialog the way the menu does. The dialog fills itself from a timer after it appears,
// so its controls hold the stored values only once Timer1 has stopped.
// okBeforeTheDialogHasFilledItself() goes without this helper because it needs the time before
// that.
void tst_frmcheck1::open()
{
    m_program->main()->mnuSettingsApplicationBehaviour_Click();
    m_dialog = frmCheck1::instance();
    QVERIFY(m_dialog);
    QTRY_VERIFY(!control<QTimer>("Timer1")->isActive());
}

// Rows count in the order of the list, which differs from the order of kThree. With all three
// registered, row 0 is Bosnian / Croatian, row 1 Bosnian / German and row 2 English / German.
void tst_frmcheck1::clickRow(int row)
{
    // The list is on the third tab, which must be in front for the row to be laid out and take the
    // click. The dialog stays on this tab afterwards, where the tests then press the delete and
    // speak buttons.
    control<QTabWidget>("SSTab1")->setCurrentIndex(2);
    auto* list = control<QListWidget>("List1");
    // Mouse events of an item view belong to its viewport, and visualItemRect() gives the row in
    // the viewport's coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    QCOMPARE(list->currentRow(), row);
}

// The texts in list order, without the blanks around them. The three spaces on either side of the
// arrow are inside the text and remain.
QStringList tst_frmcheck1::rows() const
{
    QStringList result;
    auto* list = control<QListWidget>("List1");
    for (int i = 0; i < list->count(); ++i)
        result << list->item(i)->text().trimmed();
    return result;
}

// "short name:flag" of the rows, in the table's order.
QStringList tst_frmcheck1::flags()
{
    // Opens the application database just for this read and closes it again, so no connection is
    // left over for the dialog or the next step. "DA" marks the dictionary in use and "NE" the
    // others.
    KonekcijaNaBazuPodataka(globals().applicationDatabaseState);
    const QStringList result = DatabaseFixture::describedDictionaries(*applicationDatabase());
    DisKonekcijaNaBazuPodataka();
    return result;
}

void tst_frmcheck1::presenceBoxesActAtOnce()
{
    // Both other surfaces start switched on, so the two clicks below take them away one after the
    // other and leave the desktop as the last one.
    SaveSetting(kSectionMain, "SwowIconInTray", "Yes");
    SaveSetting(kSectionMain, "AppIconInSysTrey", "Yes");
    start(kThree);
    open();
    QVERIFY(trayIconShown());
    click("chkAppIconInSysTrey");
    // Checked without waiting: the icon has to be gone by the time the click returns.
    QVERIFY(!trayIconShown());
    click("chkSgowInTray");
    // Shortcut and tray off: the desktop stays, checked and fixed; nothing can hide the main window.
    QVERIFY(control<QCheckBox>("chkVisible")->isChecked());
    // Fixed means disabled: with the tray and the shortcut both off, unchecking this box would
    // leave the program nowhere to be reached.
    QVERIFY(!control<QCheckBox>("chkVisible")->isEnabled());
    QVERIFY(!m_program->main()->action("MoveAppInTrey")->isEnabled());
    QVERIFY(!m_program->main()->action("mnuFileVisible")->isEnabled());
    QVERIFY(!m_program->main()->action("mnuFileVisible")->isChecked());
    // The last request counts, as earlier steps may have asked for the window to be shown.
    QCOMPARE(m_shortcutWindow.last(), QString("hidden"));
    // Nothing is stored before OK.
    QCOMPARE(stored("AppIconInSysTrey"), QString("Yes"));

    click("cmdOk");
    // Waits for the dialog object to be destroyed, so whatever OK does on the way out is finished
    // before the store is read.
    QTRY_VERIFY(!m_dialog);
    QCOMPARE(stored("AppIconInSysTrey"), QString("No"));
    QCOMPARE(stored("SwowIconInTray"), QString("No"));
    QCOMPARE(stored("ApplicationVisible"), QString("Y"));
    QVERIFY(!trayIconShown());
    // isVisibleTo() asks whether the toolbar itself is switched on within its window, whatever the
    // state of the window on the screen.
    QVERIFY(m_program->main()->toolbar()->isVisibleTo(m_program->main()));
}

// The refill after a deletion takes the boxes back to their stored states; what a click on a box
// did at once (the tray icon, the shortcut window) is undone with it, so the boxes and the program
// agree.
void tst_frmcheck1::refillAfterDeletionRunsTheBoxesSteps()
{
    // Both surfaces are stored as off, so the clicks below switch on two things that the refill
    // then has to take back.
    SaveSetting(kSectionMain, "SwowIconInTray", "No");
    SaveSetting(kSectionMain, "AppIconInSysTrey", "No");
    start(kThree);
    open();
    QVERIFY(!trayIconShown());
    click("chkAppIconInSysTrey");
    click("chkSgowInTray");
    QVERIFY(trayIconShown());
    QCOMPARE(m_shortcutWindow.last(), QString("shown"));

    // Row 2 is English / German, which is not in use. The deletion causes a refill without also
    // changing the current dictionary.
    clickRow(2);
    // The answer has to be queued before the click, because the question is asked and answered
    // while the click is still being handled.
    m_messages->answerNext(vbYes);
    click("cmdDelDict");
    // The deletion starts Timer1 again, and its stop marks the end of the refill, just as at the
    // opening.
    QTRY_VERIFY(!control<QTimer>("Timer1")->isActive());
    QCOMPARE(rows().size(), 2);
    QVERIFY(!control<QCheckBox>("chkAppIconInSysTrey")->isChecked());
    QVERIFY(!control<QCheckBox>("chkSgowInTray")->isChecked());
    QVERIFY(!trayIconShown());
    QCOMPARE(m_shortcutWindow.last(), QString("hidden"));
}

void tst_frmcheck1::cancelShowsTheTrayIconOnlyWhenStored_data()
{
    QTest::addColumn<QString>("storedTray");
    QTest::newRow("stored Yes") << "Yes";
    QTest::newRow("stored No") << "No";
}

// The click reverses the stored state at once and Cancel has to reverse it back. With "No" stored
// the icon appears and goes again; with "Yes" it goes and returns. The store keeps its value in
// both rows.
void tst_frmcheck1::cancelShowsTheTrayIconOnlyWhenStored()
{
    QFETCH(QString, storedTray);
    SaveSetting(kSectionMain, "AppIconInSysTrey", storedTray);
    start(kThree);
    open();
    click("chkAppIconInSysTrey");
    QCOMPARE(trayIconShown(), storedTray == "No");
    click("cmdCancel");
    QTRY_VERIFY(!m_dialog);
    QCOMPARE(trayIconShown(), storedTray == "Yes");
    QCOMPARE(stored("AppIconInSysTrey"), storedTray);
}

void tst_frmcheck1::autostartEntry_data()
{
    // The state wanted after OK. The test stores the opposite first, so one click on the box
    // reaches it.
    QTest::addColumn<bool>("on");
    QTest::newRow("Yes") << true;
    QTest::newRow("No") << false;
}

void tst_frmcheck1::autostartEntry()
{
    QFETCH(bool, on);
    SaveSetting(kSectionMain, "ApplicationAutoStartUpOnBoot", on ? "No" : "Yes");
    start(kThree);
    open();
    QVERIFY(control<QCheckBox>("chkAutostart")->isEnabled());
    click("chkAutostart");
    click("cmdOk");
    QTRY_VERIFY(!m_dialog);
    QCOMPARE(stored("ApplicationAutoStartUpOnBoot"), QString(on ? "Yes" : "No"));
    // The entry is looked for in the environment's own configuration folder, so the test does not
    // touch the autostart folder of the person running it.
    QFile entry(m_env->configHome() + "/autostart/Morvala.desktop");
    QVERIFY(entry.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(entry.readAll());
    const QString program = m_env->programFolder() + "/Morvala";
    if (on) {
        // The path is expected in quotes, which keep it one argument even if the folder name
        // contains a space.
        QVERIFY2(text.contains("Exec=\"" + program + "\""), qPrintable(text));
        QVERIFY(!text.contains("Hidden=true"));
    } else {
        // Kept, starting nothing.
        QVERIFY2(text.contains("Hidden=true"), qPrintable(text));
        QVERIFY(text.contains("X-Morvala-Data=help"));
    }
}

// With an autostart entry for the program in a system-wide folder, the dialog shows the box
// checked but fixed. OK must then leave both the user's own entry and the stored setting as they
// were.
void tst_frmcheck1::systemWideAutostartLeavesTheEntryAlone()
{
    QTemporaryDir system;
    QVERIFY(QDir().mkpath(system.filePath("autostart")));
    QFile shared(system.filePath("autostart/morvala.desktop"));
    QVERIFY(shared.open(QIODevice::WriteOnly));
    shared.write("[Desktop Entry]\nType=Application\nExec=/opt/morvala/Morvala\n");
    shared.close();
    // Points the system-wide configuration folders at the temporary one. This has to be in place
    // before the dialog opens and decides whether the box can be clicked.
    ScopedEnv dirs("XDG_CONFIG_DIRS", system.path().toLocal8Bit());
    const QString own = m_env->configHome() + "/autostart/Morvala.desktop";
    QVERIFY(QDir().mkpath(m_env->configHome() + "/autostart"));
    QFile mine(own);
    QVERIFY(mine.open(QIODevice::WriteOnly));
    // A text the program would not write itself, so any rewriting of the file shows in the
    // comparison at the end.
    mine.write("[Desktop Entry]\nName=mine\n");
    mine.close();
    SaveSetting(kSectionMain, "ApplicationAutoStartUpOnBoot", "Yes");

    start(kThree);
    open();
    QVERIFY(!control<QCheckBox>("chkAutostart")->isEnabled());
    QVERIFY(control<QCheckBox>("chkAutostart")->isChecked());
    click("cmdOk");
    QTRY_VERIFY(!m_dialog);
    QVERIFY(mine.open(QIODevice::ReadOnly));
    QCOMPARE(mine.readAll(), QByteArray("[Desktop Entry]\nName=mine\n"));
    QCOMPARE(stored("ApplicationAutoStartUpOnBoot"), QString("Yes"));
}

void tst_frmcheck1::helpList_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("no help file") << QStringList{} << QStringList{};
    // The list shows names without their ending, in alphabetical order, and accepts the ending in
    // capitals: English.chm and Bosanski.CHM become "Bosanski", "English".
    QTest::newRow("two help files") << QStringList{"English.chm", "Bosanski.CHM"} << QStringList{"Bosanski", "English"};
}

void tst_frmcheck1::helpList()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, listed);
    for (const QString& name : files)
        m_env->writeProgramFile(name, "not read here");
    // Without help files the key is left out on purpose, so the test can see that OK does not
    // create it.
    if (!files.isEmpty())
        SaveSetting(kSectionMain, "LastUsedHelp", "English.chm");
    start(kThree);
    // Remembered after the start and before the dialog, to show that OK without a choice of help
    // file leaves the global value alone.
    const QString helpBefore = globals().helpFile;
    open();
    auto* combo = control<QComboBox>("Combo1");
    QStringList shown;
    for (int i = 0; i < combo->count(); ++i)
        shown << combo->itemText(i);
    QCOMPARE(shown, listed);
    if (files.isEmpty()) {
        click("cmdOk");
        QTRY_VERIFY(!m_dialog);
        QCOMPARE(globals().helpFile, helpBefore);
        QCOMPARE(stored("LastUsedHelp"), kAbsent);
        return;
    }
    QCOMPARE(combo->currentText(), QString("English"));
    // A pick takes effect at once; OK stores it under the file's own name.
    combo->setCurrentIndex(0);
    // Setting the index from code does not emit activated(), which Qt keeps for a choice made by
    // the user. The test emits it itself so that the dialog reacts as to a real pick.
    emit combo->activated(0);
    QCOMPARE(globals().helpFile, m_env->programFolder() + "/Bosanski.CHM");
    // The pick already works in the running program, while the store still names the old file
    // until OK.
    QCOMPARE(stored("LastUsedHelp"), QString("English.chm"));
    click("cmdOk");
    QTRY_VERIFY(!m_dialog);
    QCOMPARE(stored("LastUsedHelp"), QString("Bosanski.CHM"));
}

void tst_frmcheck1::helpOpensTheTabsPart_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("anchor");
    QTest::newRow("General") << 0 << "General";
    QTest::newRow("Word order") << 1 << "WordOrder";
    QTest::newRow("Dictionaries") << 2 << "Dictionaries";
}

// The help opens on the settings page at the part that belongs to the tab in front, so the anchor
// has to follow the tab index.
void tst_frmcheck1::helpOpensTheTabsPart()
{
    QFETCH(int, tab);
    QFETCH(QString, anchor);
    // This test needs a help file that can really be read, unlike helpList(), where the file's
    // name is enough.
    copyCompiledHelp(*m_env, "English.chm");
    SaveSetting(kSectionMain, "LastUsedHelp", "English.chm");
    start(kThree);
    open();
    control<QTabWidget>("SSTab1")->setCurrentIndex(tab);
    click("cmdHelp");
    HelpViewer* viewer = HelpViewer::instance();
    QVERIFY(viewer);
    QCOMPARE(viewer->currentTopic(), QString("/ApplicationSettings.htm"));
    QCOMPARE(viewer->currentAnchor(), anchor);
    // cleanup() does not look after the viewer, so it is deleted here and the next row gets a new
    // one.
    delete viewer;
}

void tst_frmcheck1::withoutNotificationAreaTheDesktopStays()
{
    // Overrides what init() installed, and has to come before the dialog opens.
    frmCheck1::setTrayAvailability([] { return false; });
    SaveSetting(kSectionMain, "AppIconInSysTrey", "Yes");
    start(kThree);
    open();
    // The shortcut is off and the tray cannot be seen, so this click would remove the last visible
    // surface. The dialog has to take it back and say why, in exactly one message.
    click("chkVisible");
    // Only the tray would be left, and nobody could see it.
    QVERIFY(control<QCheckBox>("chkVisible")->isChecked());
    QVERIFY(!control<QCheckBox>("chkVisible")->isEnabled());
    QVERIFY(!control<QCheckBox>("chkSgowInTray")->isChecked());
    QCOMPARE(m_messages->messages().size(), 1);
    QVERIFY(m_messages->messages().first().text.contains("no notification area"));
    click("cmdOk");
    QTRY_VERIFY(!m_dialog);
    QCOMPARE(stored("ApplicationVisible"), QString("Y"));
}

void tst_frmcheck1::inverseWordsAndDelay()
{
    start(kThree);
    open();
    auto* inverse = control<QSlider>("Slider2");
    // triggerAction() moves the slider as a key press would, with the same signals, so the
    // dialog's own handling runs.
    inverse->triggerAction(QAbstractSlider::SliderToMaximum);
    QTRY_COMPARE(control<QLabel>("lblInverseWords")->text(), QString("200"));
    auto* delay = control<QSlider>("Slider1");
    delay->triggerAction(QAbstractSlider::SliderToMinimum);
    QCOMPARE(control<QLabel>("lblRemainderTime")->text(), QString("4"));
    click("cmdOk");
    QTRY_VERIFY(!m_dialog);
    // The label shows ten times what is stored: 200 on the dialog is 20 in the setting and in the
    // global value. The delay further down has no such factor and is 4 in all places.
    QCOMPARE(stored("InverseWordsCount"), QString("20"));
    QCOMPARE(globals().inverseWordsCount, 20);
    QCOMPARE(stored("MyTime"), QString("4"));
    QCOMPARE(globals().clipboardPollTenths, 4);
}

void tst_frmcheck1::findInflectedForms()
{
    start(kThree);
    // Absent: on, and written so.
    open();
    auto* box = control<QCheckBox>("chkFindInflectedForms");
    QCOMPARE(box->text(), QString("Find inflected forms"));
    // The box has to share its parent with the autocomplete box on the first tab, so it sits in
    // the same group and not just on the same page.
    QCOMPARE(box->parentWidget(), control<QTabWidget>("SSTab1")->widget(0)->findChild<QCheckBox*>("chkAutocompleteWord")->parentWidget());
    QVERIFY(box->isChecked());
    // Opening the dialog is enough to write the default when the key is missing; no OK is needed.
    QCOMPARE(stored("FindInflectedForms"), QString("Yes"));
    box->click();
    click("cmdOk");
    QTRY_VERIFY(!m_dialog);
    QCOMPARE(stored("FindInflectedForms"), QString("No"));
    // Read back unchecked; Cancel writes nothing.
    open();
    box = control<QCheckBox>("chkFindInflectedForms");
    QVERIFY(!box->isChecked());
    // The box is checked now, so a "No" in the store after Cancel shows that the change was
    // dropped.
    box->click();
    click("cmdCancel");
    QTRY_VERIFY(!m_dialog);
    QCOMPARE(stored("FindInflectedForms"), QString("No"));
}

// "Translate selected text" on the first tab: off when the setting is missing (and "No" written),
// stored by OK, shown again by the next opening.
void tst_frmcheck1::translateSelectedText()
{
    start(kThree);
    open();
    auto* box = control<QCheckBox>("chkTranslateSelection");
    QCOMPARE(box->text(), QString("Translate selected text"));
    QVERIFY(control<QTabWidget>("SSTab1")->widget(0)->isAncestorOf(box));
    QVERIFY(!box->isChecked());
    QCOMPARE(stored("TranslateSelection"), QString("No"));
    click("chkTranslateSelection");
    QCOMPARE(stored("TranslateSelection"), QString("No")); // written by OK only
    click("cmdOk");
    QTRY_VERIFY(!m_dialog);
    QCOMPARE(stored("TranslateSelection"), QString("Yes"));
    open();
    QVERIFY(control<QCheckBox>("chkTranslateSelection")->isChecked());
    // The way back is tested as well: a "Yes" written by OK must be replaced by "No", not merely
    // stay absent.
    click("chkTranslateSelection");
    click("cmdOk");
    QTRY_VERIFY(!m_dialog);
    QCOMPARE(stored("TranslateSelection"), QString("No"));
}

// The two scroll bars set how much larger than the dialog's frame the main window is. A maximised
// window cannot take such a size, so the first change has to bring it back to normal.
void tst_frmcheck1::distanceWhileMaximised()
{
    start(kThree);
    open();
    MDIForm1* main = m_program->main();
    // The window system may maximise the window with a delay, so the test waits for it. The way
    // back below is expected at once.
    main->showMaximized();
    QTRY_VERIFY(main->isMaximized());
    control<QScrollBar>("VScroll1")->setValue(300);
    QVERIFY(!main->isMaximized());
    const QWidget* frame = m_dialog->parentWidget();
    QCOMPARE(control<QLineEdit>("txtHeightDistance")->text(), QString("300"));
    // The distances are in twips and widget sizes in pixels, so the frame is converted to twips,
    // the fixed 910 and the chosen 300 are added, and the sum is converted back once. Converting
    // the parts separately could round to another pixel. The width works the same way with 200 and
    // 150.
    QCOMPARE(main->height(), twipsToPixels(pixelsToTwips(frame->height()) + 910 + 300));
    control<QScrollBar>("VScroll2")->setValue(150);
    QCOMPARE(main->width(), twipsToPixels(pixelsToTwips(frame->width()) + 200 + 150));
    QCOMPARE(globals().extraFrameHeight, 300.0f);
    click("cmdOk");
    QTRY_VERIFY(!m_dialog);
    QCOMPARE(stored("HeightOBP"), QString("300"));
    QCOMPARE(stored("WidthOBP"), QString("150"));
}

void tst_frmcheck1::emptyDictionaryList_data()
{
    // Whether the table has rows that the dialog leaves out, or no rows at all. Both must end in
    // the same empty dialog.
    QTest::addColumn<bool>("hidden");
    QTest::newRow("empty table") << false;
    QTest::newRow("every row hidden") << true;
}

void tst_frmcheck1::emptyDictionaryList()
{
    QFETCH(bool, hidden);
    // A help file exists, so an empty help list at the end means the list was not filled, and not
    // that there was nothing to put in it.
    m_env->writeProgramFile("English.chm", "not read here");
    start(hidden ? kThree : QVector<DictionaryDescription>{});
    if (hidden) {
        KonekcijaNaBazuPodataka(globals().applicationDatabaseState);
        // A blank icon name hides a dictionary from the list though its row is still in the table.
        applicationDatabase()->execute("UPDATE DictionaryLanguages SET DictionaryIcon = ' '");
        DisKonekcijaNaBazuPodataka();
    }
    open();
    QCOMPARE(control<QListWidget>("List1")->count(), 0);
    QVERIFY(!control<QPushButton>("cmdDelDict")->isEnabled());
    QVERIFY(!control<QPushButton>("cmdColumnSpeak")->isEnabled());
    QVERIFY(control<QPushButton>("cmdColumnSpeak")->text().isEmpty());
    QVERIFY(!control<QCheckBox>("chkASTTS")->isEnabled());
    QVERIFY(!control<QCheckBox>("chkASTTS")->isChecked());
    QCOMPARE(stored("PathNameCurrentTrayIcon"), m_env->programFolder() + "/XXX_XXXv14r28.ico");
    // The opening ends there: the help list stays empty.
    QCOMPARE(control<QComboBox>("Combo1")->count(), 0);
    QVERIFY(m_messages->messages().isEmpty());
}

// Covers a table in which no dictionary is marked as in use. The dialog then opens without a
// selection, and the user's click followed by OK has to set the flag and the settings that depend
// on it.
void tst_frmcheck1::noFlaggedRowThenOk()
{
    start(kThree);
    KonekcijaNaBazuPodataka(globals().applicationDatabaseState);
    // start() has marked the last dictionary, so the mark is removed here, after the start and
    // before the dialog reads the table.
    applicationDatabase()->execute("UPDATE DictionaryLanguages SET LastSelected = 'NE'");
    DisKonekcijaNaBazuPodataka();
    open();
    QCOMPARE(rows(), QStringList({"Bosnian   <=>   Croatian", "Bosnian   <=>   German", "English   <=>   German"}));
    QCOMPARE(control<QListWidget>("List1")->currentRow(), -1);
    QVERIFY(!control<QPushButton>("cmdDelDict")->isEnabled());
    clickRow(2);
    QCOMPARE(control<QLabel>("lblSelectedDictionary")->text(), QString("English   <=>   German"));
    QCOMPARE(control<QLabel>("lblRecords")->text(), QString("14"));
    QVERIFY(control<QPushButton>("cmdDelDict")->isEnabled());
    // optBiH stands for translating from the mother language and optEng for translating from the
    // foreign one, whatever the languages are. For English / German, optBiH therefore reads
    // English to German.
    QCOMPARE(control<QRadioButton>("optBiH")->text(), QString("Translate English word to German word"));
    QCOMPARE(control<QRadioButton>("optEng")->text(), QString("Translate German word to English word"));
    click("cmdOk");
    QTRY_VERIFY(!m_dialog);
    // The flags come in table order and not in list order, so English / German is first here
    // though it was row 2 in the list.
    QCOMPARE(flags(), QStringList({"Dict_EngDeu:DA", "Dict_BosHrv:NE", "Dict_BosDeu:NE"}));
    QCOMPARE(stored("CurrentDictionary"), QString("Dict_EngDeu"));
    QCOMPARE(stored("LastUsedMotherLanguage"), QString("English"));
    QCOMPARE(stored("LastSnUsedForeignLanguage"), QString("DEU"));
    QVERIFY(stored("PathNameCurrentTrayIcon").endsWith("/PathDictIcons/ENG_DEUv14r28.ico"));
}

void tst_frmcheck1::speakSide_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("captions"); // the caption at opening, then after each click
    QTest::addColumn<bool>("clickable");
    // English and German can be spoken here, Bosnian and Croatian cannot. Row 1, Bosnian / German,
    // can therefore speak the right side alone and leaves nothing to switch.
    QTest::newRow("only the foreign language") << 1 << QStringList{"RIGHT"} << false;
    QTest::newRow("neither language") << 0 << QStringList{""} << false;
    // The caption stays what the dictionary in use at the opening gave it until the first click.
    QTest::newRow("both languages") << 2 << QStringList{"RIGHT", "RIGHT", "LEFT", "RIGHT"} << true;
}

void tst_frmcheck1::speakSide()
{
    QFETCH(int, row);
    QFETCH(QStringList, captions);
    QFETCH(bool, clickable);
    start(kThree);
    open();
    clickRow(row);
    auto* button = control<QPushButton>("cmdColumnSpeak");
    // The first caption is compared before any click. The rows with one caption stop here, as the
    // loop below then has nothing to go through.
    QCOMPARE(button->text(), captions.first());
    QCOMPARE(button->isEnabled(), clickable);
    // With no language to speak, the box for automatic speech has to be unchecked as well.
    if (captions.first().isEmpty() && !clickable)
        QVERIFY(!control<QCheckBox>("chkASTTS")->isChecked());
    // For English / German the first click gives "RIGHT" again, the second "LEFT" and the third
    // "RIGHT". The caption is compared with the store each time, so a click is stored without
    // waiting for OK.
    for (const QString& caption : captions.mid(1)) {
        click("cmdColumnSpeak");
        QCOMPARE(button->text(), caption);
        QCOMPARE(stored("SelectedColumnSpeakCaption"), caption);
        // "LEFT" is the mother language and "RIGHT" the foreign one, here English and German.
        QCOMPARE(control<QLabel>("lblSelectedTTSlang")->text(), QString(caption == "LEFT" ? "English" : "German"));
    }
}

// The button shows the spoken side in the user's language; the side itself stays "LEFT" or
// "RIGHT" in the dialog and in the settings, which the speaking windows compare.
void tst_frmcheck1::speakSideStaysDataUnderBosnianTexts()
{
    QTranslator bosnian;
    QVERIFY(bosnian.load(QStringLiteral(MORVALA_BOSNIAN_QM)));
    // Installed before the start, so the texts the program and the dialog set up are already
    // looked up in Bosnian.
    QCoreApplication::installTranslator(&bosnian);
    // Removes the translator even when a failed check returns early. The later tests compare
    // English texts and would fail with it still installed.
    const auto removeTranslation = qScopeGuard([&] { QCoreApplication::removeTranslator(&bosnian); });
    start(kThree);
    open();
    clickRow(2);
    auto* button = control<QPushButton>("cmdColumnSpeak");
    QCOMPARE(button->text(), QString("DESNO"));
    // Two clicks are needed to reach the left side, since the first one after choosing the row
    // gives the right side again, as in speakSide().
    click("cmdColumnSpeak");
    click("cmdColumnSpeak");
    QCOMPARE(button->text(), QString("LIJEVO"));
    QCOMPARE(stored("SelectedColumnSpeakCaption"), QString("LEFT"));
    QCOMPARE(control<QLabel>("lblSelectedTTSlang")->text(), QString("English"));
    click("cmdOk");
    QTRY_VERIFY(!m_dialog);
    QCOMPARE(stored("SelectedColumnSpeakCaption"), QString("LEFT"));

    // Opened again, the stored side is shown translated and speaks the same language.
    open();
    clickRow(2);
    button = control<QPushButton>("cmdColumnSpeak");
    QCOMPARE(button->text(), QString("LIJEVO"));
    QCOMPARE(control<QLabel>("lblSelectedTTSlang")->text(), QString("English"));

    // A script chosen on the Word order tab is named in Bosnian and kept by its code.
    auto* scripts = control<QListWidget>("List2");
    // Finds the row by the script's code, because the list shows translated names. The rows of
    // List2 follow the order of fontScriptList(), so the position in one is the row in the other.
    const int central = int(std::find_if(fontScriptList().begin(), fontScriptList().end(),
                                         [](const FontScriptEntry& e) { return e.code == "CE"; }) -
                            fontScriptList().begin());
    // Selecting a row that is already current emits no signal. Another row is chosen first, row 1
    // if the wanted one is 0 and otherwise row 0, so the next line is a real change.
    scripts->setCurrentRow(central == 0 ? 1 : 0);
    scripts->setCurrentRow(central);
    QCOMPARE(control<QLabel>("lblCharsetML")->text(), QString("Srednjoevropsko"));
    QCOMPARE(globals().fontScriptML, QString("CE"));
}

void tst_frmcheck1::automaticVoiceChoice_data()
{
    QTest::addColumn<bool>("speech");
    QTest::newRow("speech available") << true;
    QTest::newRow("KompatibilnostMuzKartice No") << false;
}

// OK has to pick a voice for the spoken language when none is stored, and must leave the voice
// settings alone when speech is switched off.
void tst_frmcheck1::automaticVoiceChoice()
{
    QFETCH(bool, speech);
    start(kThree);
    // 1031 is the Windows language number for German. The voice's mode number depends on the
    // speech engine, so it is asked for and not written into the test.
    const int german = modeForLanguage(*TextToSpeech::create(), 1031);
    SaveSetting(kSectionMain, "KompatibilnostMuzKartice", speech ? "Yes" : "No");
    // The voice already has a speed set by the user but no pitch set here. OK must keep the 300
    // and fill in the default pitch.
    SaveSetting(kSectionMain, QString("SpeedVoiceOfMode%1").arg(german), "300");
    SaveSetting(kSectionMain, "ASTTS", "Y");
    // Both keys are removed so that whatever stands there afterwards was written by the dialog.
    DeleteSetting(kSectionMain, "CurrentModeVoice");
    DeleteSetting(kSectionMain, "CurrentLangID");
    open();
    clickRow(1); // Bosnian <=> German: the German side is spoken
    QCOMPARE(control<QPushButton>("cmdColumnSpeak")->text(), QString("RIGHT"));
    click("cmdOk");
    QTRY_VERIFY(!m_dialog);
    QCOMPARE(stored("ASTTS"), QString("Y"));
    QCOMPARE(stored("SelectedColumnSpeakCaption"), QString("RIGHT"));
    // Without speech no voice may be stored, though the automatic speech setting and the spoken
    // side checked above still are.
    if (!speech) {
        QCOMPARE(stored("CurrentModeVoice"), kAbsent);
        return;
    }
    QCOMPARE(stored("CurrentModeVoice"), QString::number(german));
    QCOMPARE(stored("CurrentLangID"), QString("1031"));
    // The voice's tuned speed stays what the user made it.
    QCOMPARE(stored(QString("SpeedVoiceOfMode%1").arg(german)), QString("300"));
    QCOMPARE(stored(QString("PitchVoiceOfMode%1").arg(german)), QString::number(TextToSpeech::kDefaultPitch));
}

void tst_frmcheck1::deleting_data()
{
    QTest::addColumn<int>("registered"); // the last ones of kThree
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("current"); // CurrentDictionary afterwards
    QTest::addColumn<QStringList>("listed");
    // Row 1 is Bosnian / German, the dictionary in use. After its deletion Bosnian / Croatian
    // takes over.
    QTest::newRow("the one in use, others remain")
        << 3 << 1 << "Dict_BosHrv" << QStringList{"Bosnian   <=>   Croatian", "English   <=>   German"};
    QTest::newRow("one not in use") << 3 << 2 << "Dict_BosDeu"
                                    << QStringList{"Bosnian   <=>   Croatian", "Bosnian   <=>   German"};
    QTest::newRow("the last one") << 1 << 0 << "" << QStringList{};
}

void tst_frmcheck1::deleting()
{
    QFETCH(int, registered);
    QFETCH(int, row);
    QFETCH(QString, current);
    QFETCH(QStringList, listed);
    m_env->writeProgramFile("English.chm", "not read here");
    // Keeps the last entries of kThree: 3 registered starts at index 0 and takes them all, 1
    // starts at index 2 and takes Bosnian / German alone.
    start(kThree.mid(3 - registered));
    open();
    clickRow(row);
    // Row 2 is English / German. Row 1 of the full list and row 0 of the list with one entry are
    // both Bosnian / German.
    const QString deleted = row == 2 ? "Dict_EngDeu" : "Dict_BosDeu";
    m_messages->answerNext(vbYes);
    click("cmdDelDict");
    QCOMPARE(m_messages->messages().last().text,
             QString("Are you sure you want to delete '%1' dictionary? ")
                 .arg(row == 2 ? "English / German" : "Bosnian / German"));
    QTRY_VERIFY(!control<QTimer>("Timer1")->isActive());
    QVERIFY(!QFile::exists(m_env->programFolder() + "/" + deleted + ".mdb"));
    // Deleting one dictionary must leave the files of the others, and below also the application
    // database, which lies in the same folder with the same ending.
    for (const DictionaryDescription& d : kThree.mid(3 - registered)) {
        if (d.shortName != deleted)
            QVERIFY(QFile::exists(m_env->programFolder() + "/" + d.shortName + ".mdb"));
    }
    QVERIFY(QFile::exists(m_env->programFolder() + "/Morvala.mdb"));
    QCOMPARE(stored("CurrentDictionary"), current);
    // Every key names the dictionary now in use (none: empty names).
    DictionaryDescription inUse;
    // If no dictionary is left, nothing matches and the description keeps its empty names, which
    // are then the expected values.
    for (const DictionaryDescription& d : kThree)
        if (d.shortName == current)
            inUse = d;
    QCOMPARE(stored("LastUsedMotherLanguage"), inUse.motherLanguage);
    QCOMPARE(stored("LastUsedForeignLanguage"), inUse.foreignLanguage);
    QCOMPARE(stored("LastSnUsedMotherLanguage"), inUse.motherShort);
    QCOMPARE(stored("LastSnUsedForeignLanguage"), inUse.foreignShort);
    // The font scripts are compared only when a dictionary took over, since without one there is
    // no description to compare them with.
    if (!current.isEmpty()) {
        QCOMPARE(stored("FontScriptML"), inUse.fontScriptML);
        QCOMPARE(stored("FontScriptFL"), inUse.fontScriptFL);
    }
    QCOMPARE(rows(), listed);
    // The refill starts from empty lists: every entry once.
    QCOMPARE(control<QListWidget>("List2")->count(), int(fontScriptList().size()));
    QCOMPARE(control<QListWidget>("List3")->count(), int(fontScriptList().size()));
    // The dialog stops filling itself when no dictionary is left, so the help list stays empty
    // although English.chm exists. Otherwise it holds that one file.
    QCOMPARE(control<QComboBox>("Combo1")->count(), listed.isEmpty() ? 0 : 1);
    if (!current.isEmpty())
        QCOMPARE(control<QLabel>("lblSelectedDictionary")->text().isEmpty(), false);
}

void tst_frmcheck1::deletingTheDictionaryTheQuickDictionaryReads()
{
    start(kThree);
    PrepareDatabaseCredentials();
    QVERIFY(openQuickDictionary());
    auto* quick = frmMiniDictionary::instance();
    QTRY_VERIFY(quick->wordSetReady());
    // Makes sure the connection to the dictionary is really open. Without it the deletion below
    // would not show that the window lets go of the file.
    QVERIFY(dictionaryDatabase());
    open();
    // Row 1 is Bosnian / German, which is in use and therefore the one the Quick Dictionary is
    // reading.
    clickRow(1);
    m_messages->answerNext(vbYes);
    click("cmdDelDict");
    QTRY_VERIFY(!control<QTimer>("Timer1")->isActive());
    // The window let go of the dictionary before its file went.
    QTRY_VERIFY(!findOpenWindow("frmMiniDictionary"));
    QVERIFY(!dictionaryDatabase());
    QVERIFY(!QFile::exists(m_env->programFolder() + "/Dict_BosDeu.mdb"));
    QCOMPARE(stored("CurrentDictionary"), QString("Dict_BosHrv"));
}

void tst_frmcheck1::quickDictionaryFollowsOk_data()
{
    // The object name of the control to click. The test also takes the tab from it: names
    // beginning with "opt" are on the second tab.
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("reopened");
    QTest::addColumn<QString>("order");
    QTest::newRow("another order") << "optAscending" << true << "Asc";
    QTest::newRow("nothing it reads") << "chkAutocompleteWord" << false << "Desc";
    // The window reads this one whenever the selection could matter: it stays open.
    QTest::newRow("translate selected text") << "chkTranslateSelection" << false << "Desc";
    // The forms are read with the word set: the window opens anew with them.
    QTest::newRow("find inflected forms") << "chkFindInflectedForms" << true << "Desc";
}

void tst_frmcheck1::quickDictionaryFollowsOk()
{
    QFETCH(QString, change);
    QFETCH(bool, reopened);
    QFETCH(QString, order);
    // Starts from descending order, so choosing ascending is a real change and the other rows must
    // leave "Desc" in the store.
    SaveSetting(kSectionMain, "NacinSortiranja", "Desc");
    start(kThree);
    PrepareDatabaseCredentials();
    QVERIFY(openQuickDictionary());
    // The guarded pointer notices when this very window is destroyed, so a replacement is not
    // mistaken for it.
    QPointer<frmMiniDictionary> quick = frmMiniDictionary::instance();
    QTRY_VERIFY(quick->wordSetReady());
    open();
    if (change.startsWith("opt"))
        control<QTabWidget>("SSTab1")->setCurrentIndex(1);
    click(qPrintable(change));
    click("cmdOk");
    QTRY_VERIFY(!m_dialog);
    if (reopened) {
        // The old window goes and a new one reads the new order.
        QTRY_VERIFY(!quick);
        QVERIFY(frmMiniDictionary::instance());
        QTRY_VERIFY(frmMiniDictionary::instance()->wordSetReady());
    } else {
        // Staying open cannot be waited for as an event. A short time with the event loop running
        // gives an unwanted reopening the chance to happen before the same window is looked for.
        QTest::qWait(100);
        QVERIFY(quick);
        QCOMPARE(frmMiniDictionary::instance(), quick.data());
    }
    QCOMPARE(stored("NacinSortiranja"), order);
}

void tst_frmcheck1::deletionRemovesOnlyTheDictionaryFile()
{
    start(kThree);
    // Rows a hand or a broken installation left: a short name that leaves the program folder, and a
    // dictionary whose file is gone. Both are listed so that the user can delete them.
    KonekcijaNaBazuPodataka(globals().applicationDatabaseState);
    // Joined to the program folder and the file ending, this name leads to Morvala.mdb one folder
    // up. The file placed there below must survive the deletion of the row.
    applicationDatabase()->execute("UPDATE DictionaryLanguages SET SkracDictionaryName = '../Morvala' "
                                   "WHERE SkracDictionaryName = 'Dict_EngDeu'");
    DisKonekcijaNaBazuPodataka();
    QFile::remove(m_env->programFolder() + "/Dict_BosHrv.mdb");
    const QString outside = QFileInfo(m_env->programFolder() + "/../Morvala.mdb").absoluteFilePath();
    QFile bait(outside);
    QVERIFY(bait.open(QIODevice::WriteOnly));
    bait.close();
    open();
    QCOMPARE(rows().size(), 3);
    // The higher row goes first, because deleting row 0 would move the others up. Row 2 is the one
    // with the changed short name and row 0 the one whose file is missing, and both have to leave
    // the list.
    for (int row : {2, 0}) {
        clickRow(row);
        m_messages->answerNext(vbYes);
        click("cmdDelDict");
        QTRY_VERIFY(!control<QTimer>("Timer1")->isActive());
    }
    QCOMPARE(rows(), QStringList({"Bosnian   <=>   German"}));
    QVERIFY(QFile::exists(outside));
    QVERIFY(QFile::exists(m_env->programFolder() + "/Morvala.mdb"));
    QVERIFY(QFile::exists(m_env->programFolder() + "/Dict_BosDeu.mdb"));
    // The file lies outside the program folder, so the test removes it itself.
    QFile::remove(outside);
}

// When the file cannot be had for deletion, the dialog reports it and keeps everything: the file,
// the row in the list and the flags in the table.
void tst_frmcheck1::dictionaryHeldByAnotherProgramIsKept()
{
    start(kThree);
    // Stands for the other program. The lock is held until the test function ends, so it covers
    // the whole attempt to delete.
    ExclusiveFileLock other;
    QCOMPARE(other.acquire(m_env->programFolder() + "/Dict_EngDeu.mdb", false), ExclusiveFileLock::Outcome::Locked);
    open();
    clickRow(2);
    m_messages->answerNext(vbYes);
    click("cmdDelDict");
    QTRY_VERIFY(!control<QTimer>("Timer1")->isActive());
    // The question comes first and the failure after it, so the last message has to be the report.
    QVERIFY(m_messages->messages().last().text.startsWith("The dictionary could not be deleted."));
    QVERIFY(QFile::exists(m_env->programFolder() + "/Dict_EngDeu.mdb"));
    QCOMPARE(rows().size(), 3);
    QCOMPARE(flags(), QStringList({"Dict_EngDeu:NE", "Dict_BosHrv:NE", "Dict_BosDeu:DA"}));
}

void tst_frmcheck1::quickDictionaryAfterDeletingTheOneInUse()
{
    start(kThree);
    PrepareDatabaseCredentials();
    open();
    clickRow(1); // Bosnian <=> German, in use
    m_messages->answerNext(vbYes);
    click("cmdDelDict");
    QTRY_VERIFY(!control<QTimer>("Timer1")->isActive());
    // Cancel does not bring the dictionary back: the deletion and the change to the next one took
    // effect when the question was answered.
    click("cmdCancel");
    QTRY_VERIFY(!m_dialog);
    // The Quick Dictionary names, and reads, the dictionary that took its place.
    QVERIFY(openQuickDictionary());
    auto* quick = frmMiniDictionary::instance();
    QTRY_VERIFY(quick->wordSetReady());
    QCOMPARE(quick->windowTitle(), QString("Quick Dictionary >>     BOS / HRV"));
    // optEng names the foreign language and optBiH the mother language, so for Bosnian / Croatian
    // they read Croatian and Bosnian.
    QCOMPARE(shownCaption(quick->findChild<QRadioButton*>("optEng")->text()), QString("Translate Croatian word"));
    QCOMPARE(shownCaption(quick->findChild<QRadioButton*>("optBiH")->text()), QString("Translate Bosnian word"));
    // "WE" is set on Bosnian / Croatian alone among the three, so the font script was taken over
    // together with the names.
    QCOMPARE(stored("FontScriptFL"), QString("WE"));
}

void tst_frmcheck1::okBeforeTheDialogHasFilledItself_data()
{
    QTest::addColumn<bool>("afterDeletion");
    QTest::newRow("at the opening") << false;
    QTest::newRow("while it fills itself again after a deletion") << true;
}

void tst_frmcheck1::okBeforeTheDialogHasFilledItself()
{
    QFETCH(bool, afterDeletion);
    // Settings with real values, so if OK saved controls that are still unfilled, the comparison
    // of the store could show a change.
    SaveSetting(kSectionMain, "NacinSortiranja", "Asc");
    SaveSetting(kSectionMain, "AutoCompleteWord", "Yes");
    start(kThree);
    // The steps of open() without its wait at the end, because the dialog must still be unfilled
    // when OK is pressed.
    m_program->main()->mnuSettingsApplicationBehaviour_Click();
    m_dialog = frmCheck1::instance();
    QVERIFY(m_dialog);
    if (afterDeletion) {
        // The first filling has to finish before there is a row to click. The deletion then starts
        // the second one, which is left running.
        QTRY_VERIFY(!control<QTimer>("Timer1")->isActive());
        clickRow(2); // English <=> German, not in use
        m_messages->answerNext(vbYes);
        click("cmdDelDict");
    }
    // Guards the point of the test: if the timer had already stopped, OK would act on a filled
    // dialog and show nothing new.
    QVERIFY(control<QTimer>("Timer1")->isActive());
    // OK closes the application database, which records it scrambled at rest (BK); nothing else.
    auto store = [this] {
        QMap<QString, QString> keys = m_env->storedSettings();
        keys.remove("BK");
        return keys;
    };
    // Taken after the deletion, whose own changes to the store are meant to stay, and right before
    // OK.
    const QMap<QString, QString> before = store();
    click("cmdOk");
    QTRY_VERIFY(!m_dialog);
    // Nothing it had not loaded is written: the store and the dictionary in use stay.
    QCOMPARE(store(), before);
    QCOMPARE(stored("CurrentDictionary"), QString("Dict_BosDeu"));
    // The table is checked too. Bosnian / German keeps its mark in both rows, and English / German
    // is missing only where it was deleted.
    QCOMPARE(flags(), afterDeletion ? QStringList({"Dict_BosHrv:NE", "Dict_BosDeu:DA"})
                                    : QStringList({"Dict_EngDeu:NE", "Dict_BosHrv:NE", "Dict_BosDeu:DA"}));
}

void tst_frmcheck1::missingIconFallsBackToTheProgramsOwn_data()
{
    QTest::addColumn<bool>("ownIconFile");
    QTest::newRow("the program folder's icon") << true;
    QTest::newRow("no icon file at all") << false;
}

// When the dictionary's icon file is missing, the tray has to show the program's own icon, both
// after the click on the row and after OK.
void tst_frmcheck1::missingIconFallsBackToTheProgramsOwn()
{
    QFETCH(bool, ownIconFile);
    const QString source = QString(qgetenv("MORVALA_SOURCE_DIR")) + "/data/icons/XXX_XXXv14r28.ico";
    // The file is copied into the program folder for the first row alone. In the second row there
    // is none there, yet the same picture is expected.
    if (ownIconFile)
        m_env->writeProgramFile("XXX_XXXv14r28.ico", [&] {
            QFile f(source);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }());
    const QImage own = QIcon(source).pixmap(16, 16).toImage();
    // Without this check two empty images would compare as equal and the test would pass with no
    // icon at all.
    QVERIFY(!own.isNull());
    SaveSetting(kSectionMain, "AppIconInSysTrey", "Yes");
    SaveSetting(kSectionMain, "ApplicationVisible", "N");
    start(kThree);
    QVERIFY(trayIconShown());
    open();
    // The English <=> German pack shipped no icon: its icon file is missing.
    clickRow(2);
    // Confirms that the dictionary's icon is really missing, since otherwise the fallback would
    // not be used.
    QVERIFY(!QFile::exists(m_env->programFolder() + "/PathDictIcons/ENG_DEUv14r28.ico"));
    QVERIFY(trayIconShown());
    // The icons are drawn at 16 by 16 and compared as pictures, because two icon objects cannot be
    // compared directly.
    QCOMPARE(trayWindow()->trayRecord().hIcon.pixmap(16, 16).toImage(), own);
    click("cmdOk");
    QTRY_VERIFY(!m_dialog);
    QVERIFY(trayIconShown());
    QCOMPARE(trayWindow()->trayRecord().hIcon.pixmap(16, 16).toImage(), own);
    // The store keeps naming the dictionary's own icon, which shows once it is there.
    QVERIFY(stored("PathNameCurrentTrayIcon").endsWith("/PathDictIcons/ENG_DEUv14r28.ico"));
}

void tst_frmcheck1::leavingTheDesktopHidesTheMainWindowAtOk_data()
{
    QTest::addColumn<QString>("kept"); // the surface left: its store key
    QTest::newRow("tray only") << "AppIconInSysTrey";
    QTest::newRow("shortcut window only") << "SwowIconInTray";
}

void tst_frmcheck1::leavingTheDesktopHidesTheMainWindowAtOk()
{
    QFETCH(QString, kept);
    // One other surface has to be on, or the dialog would not let the desktop box be unchecked.
    SaveSetting(kSectionMain, kept, "Yes");
    start(kThree);
    MDIForm1* main = m_program->main();
    QVERIFY(main->isVisible());
    open();
    click("chkVisible");
    QVERIFY(!control<QCheckBox>("chkVisible")->isChecked());
    // Nothing changes before OK.
    QVERIFY(main->isVisible());
    click("cmdOk");
    QTRY_VERIFY(!m_dialog);
    QCOMPARE(stored("ApplicationVisible"), QString("N"));
    // The window may go shortly after the dialog has closed, so its disappearance is waited for.
    QTRY_VERIFY(!main->isVisible());
    // The tray icon shows only if the tray was the surface kept. With the shortcut window kept, no
    // icon may appear.
    QCOMPARE(trayIconShown(), kept == "AppIconInSysTrey");
    // "Basic screen" brings it back.
    main->mnuHideMenuBasicScreen_Click();
    QVERIFY(main->isVisible());
}

// Unlike the guiless main of a test without windows, this one creates a QApplication, which the
// dialog's widgets need. The generated file below it is included because the test class is
// declared in this source file and not in a header.
QTEST_MAIN(tst_frmcheck1)
#include "tst_frmcheck1.moc"
