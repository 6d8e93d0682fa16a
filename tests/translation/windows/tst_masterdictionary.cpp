/*
 * Tests the Master Dictionary inside a real main window by pressing its buttons and keys and
 * reading back the grid, the record set, the stored settings and the database files. init() builds
 * a dictionary from pairs() and an application database that lists it, open() shows the window and
 * waits for its record set, and closeWindow() closes it through its MDI subwindow. pairsInFile()
 * and storedCountRecords() open the databases themselves, so they run after the window is closed.
 * Message boxes end in m_messages, which also gives prepared answers, and several tests put a
 * counter in place of the Quick Dictionary's refresh to see when a change is reported.
 */
#include "appglobals.h"
#include "database.h"
#include "databaseconnection.h"
#include "databasefixture.h"
#include "databaseschema.h"
#include "dbengine.h"
#include "dictionarygridmodel.h"
#include "frmDictionary.h"
#include "helpviewer.h"
#include "MDIForm1.h"
#include "frmMiniDictionary.h"
#include "menuitems.h"
#include "modaldialog.h"
#include "recordset.h"
#include "settings.h"
#include "testsupport.h"
#include "texttospeech.h"
#include "twips.h"
#include "windowopeners.h"
#include "workspace.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>
#include <QRadioButton>
#include <QTableView>
#include <QToolBar>
#include <QtTest>

namespace {

// Expected caption of the message boxes. It is built during static initialisation, before
// QTEST_MAIN creates the application object, so buildApplicationTitle() has to work without one.
const QString kTitle = buildApplicationTitle();
const QString kLastFound = QStringLiteral("It's last founded record.");

// Sorted by mother words ascending: dom, kuća, kućica, kućni, pas, ulica, zagrada.
QVector<WordPair> pairs()
{
    // The pairs are stored out of order, so that a sort check cannot pass by storage order alone.
    // Three mother words share the beginning "kuć" for the repeated finds, "Haus (n)" has a
    // bracket to cut and "Klammer)" has a closing bracket without an opening one. Many tests count
    // on exactly these seven rows.
    return {{"pas", "Hund"},     {"kućni", "häuslich"},  {"dom", "Heim"},        {"kuća", "Haus (n)"},
            {"ulica", "Straße"}, {"kućica", "Häuschen"}, {"zagrada", "Klammer)"}};
}

// A word pair of the file as it is on disk, read after the window let go of it.
QVector<WordPair> pairsInFile(const QString& folder)
{
    // A workspace of its own keeps this reading apart from the window's connection, so the result
    // shows what reached the file and not what the window holds in memory.
    auto workspace = DBEngine::instance().createWorkspace("wrkCheck", "admin", QString());
    auto db = workspace->openDatabase(folder + "/Dict_BosDeu.mdb", false, true,
                                      ";pwd=" + DatabaseFixture::kDictionaryPassword);
    // The query has no ORDER BY, so callers look pairs up with containsPair() or count them, and
    // do not rely on positions.
    auto rows =
        db->openRecordset("SELECT [Mother Words], [Foreign Words] FROM [Dict_BosDeu]", dbOpenSnapshot);
    QVector<WordPair> found;
    for (long i = 0; i < rows->recordCount(); ++i)
        found.append({rows->valueAt(i, 0).toString(), rows->valueAt(i, 1).toString()});
    // Closed from the inside out: the record set before its database, the database before its
    // workspace.
    rows->close();
    db->close();
    workspace->close();
    return found;
}

bool containsPair(const QVector<WordPair>& all, const QString& mother, const QString& foreign)
{
    // Both words have to stand in the same row and match exactly, letter case included. After kuća
    // is changed from "Haus (n)" to "Hütte", the pair kuća and "Haus (n)" is therefore no longer
    // found, although both words could still exist in other rows.
    return std::any_of(all.begin(), all.end(),
                       [&](const WordPair& p) { return p.mother == mother && p.foreign == foreign; });
}

} // namespace

class tst_masterdictionary : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opensInTheMainWindow();
    void keptOnScreen_data();
    void keptOnScreen();
    void f1OpensTheTopicOfTheActiveWindow();
    void findWithPattern();
    void historyIsNotDuplicated();
    void typingRestartsTheSearch();
    void historySortingOnAndOff();
    void findBoxKeys();
    void ctrlAsAModifierKeepsTheFindBox_data();
    void ctrlAsAModifierKeepsTheFindBox();
    void sortSideAndOrder();
    void eachColumnSortsInItsLanguage();
    void navigation();
    void speechWord_data();
    void speechWord();
    void pointedCell();
    void emptyCellIsNotSaved_data();
    void emptyCellIsNotSaved();
    void editSavedAndSeenByQuickDictionary();
    void addedRowIsStored();
    void tooLongTextIsRefused();
    void directGridEdit();
    void resizeMinimum();
    void countRecordsAfterDelete_data();
    void countRecordsAfterDelete();
    void deleteRepositions();
    void colorsAndFonts();
    void exportsEveryPairToATsvFile();
    void toolTips();
    void previewWithHistory();
    void closingSavesPlace();
    void speaksTheCurrentWord();
    void voiceLabelNamesATakenVoiceOnly();
    void connectionsStayForTheQuickDictionary();
    void closingTheMainWindowAfterAnEdit();
    void itsMenusTakeTheMainWindowsPlace();
    void browsingGridReadsAndScrolls();
    void lookupsAnswerWhileBothWindowsAreOpenAndAnEditIsSaved();

private:
    void open(const QString& sortOrder = "Asc");
    void find(const QString& text);
    void closeWindow();
    QLineEdit* findBox() const { return m_window->findChild<QLineEdit*>("txtFindCE"); }
    QLineEdit* speechBox() const { return m_window->findChild<QLineEdit*>("lblTextToSppech"); }
    QPushButton* button(const char* name) const { return m_window->findChild<QPushButton*>(name); }
    QStringList historyEntries() const;
    // Counted from zero: with nine rows in the set the last one gives 8.
    long currentRow() const { return m_window->recordset()->absolutePosition(); }
    // Column 0 holds the mother word and column 1 the foreign word, whichever side the window
    // sorts by.
    QString currentMother() const { return m_window->recordset()->value(0).toString(); }
    long storedCountRecords();

    // The environment owns the folder and the settings the other members work on, so cleanup()
    // resets it last.
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<MessageCapture> m_messages;
    std::unique_ptr<MDIForm1> m_main;
    // Becomes null by itself when the window is deleted. closeWindow() waits for that, and
    // cleanup() uses it to tell whether a test left the window open.
    QPointer<frmDictionary> m_window;
    // Describes the dictionary built by init(). Its short name is the key by which
    // storedCountRecords() finds the row in the application database.
    DictionaryDescription m_description;
};

void tst_masterdictionary::init()
{
    m_env = std::make_unique<TestEnvironment>();
    m_messages = std::make_unique<MessageCapture>();
    const QString folder = m_env->programFolder();
    DatabaseFixture::writeCompanionAndConfiguration(folder);
    // The dictionary comes first because the description it returns is what the application
    // database and the current settings are filled from below.
    m_description = DatabaseFixture::buildDictionary(folder, pairs());
    // A count that differs from the table, so that an update shows.
    m_description.countRecords = 999;
    DatabaseFixture::buildApplicationDatabase(folder, true, {m_description});
    DictionaryBuilder::saveCurrentDictionarySettings(m_description);
    // The connection state is global to the process and a previous test leaves it as Disconnected,
    // so it is put back to make every test begin like a freshly started program.
    globals().applicationDatabaseState = AppDatabaseState::NeverConnected;
    PrepareDatabaseCredentials();
    m_main = std::make_unique<MDIForm1>();
    m_main->show();
    frmDictionary::registerOpener();
}

void tst_masterdictionary::cleanup()
{
    // A window still open is closed in the regular way while the main window, the message capture
    // and the environment exist, as closing writes settings and may write the word count.
    if (m_window)
        closeWindow();
    // The openers set by the tests capture local variables by reference. They are removed here so
    // that a later test cannot call into variables that no longer exist.
    setWindowOpener("frmMiniDictionary/Refresh", nullptr);
    setWindowOpener("frmTextToSpeech", nullptr);
    m_main.reset();
    m_messages.reset();
    m_env.reset();
}

// Opens the window with the given sort order and returns once it can be used. The checks in here
// return from open() only, so after a failure the calling test still runs on.
void tst_masterdictionary::open(const QString& sortOrder)
{
    // Stored before the window is opened, because the window takes its order from this setting
    // while it opens.
    SaveSetting(kSectionMain, "NacinSortiranja", sortOrder);
    // Hidden by the test itself. opensInTheMainWindow() relies on this when it expects the toolbar
    // to be visible again after the window has closed.
    m_main->toolbar()->hide();
    QVERIFY(openMasterDictionary());
    m_window = frmDictionary::instance();
    QVERIFY(m_window);
    // The record set may arrive after openMasterDictionary() has returned, so the event loop is
    // run until it is there. Timer1 has to have stopped as well, or the tests would work on a
    // window that is still starting.
    QTRY_VERIFY(m_window->recordset());
    QTRY_VERIFY(!m_window->findChild<QTimer*>("Timer1")->isActive());
}

// Closes the window through the subwindow around it, as its close box does. close() returns false
// if the window refuses. The deletion takes place later in the event loop, so the method waits
// until m_window is null; only then may a test read the files or open the window again.
void tst_masterdictionary::closeWindow()
{
    auto* sub = qobject_cast<QMdiSubWindow*>(m_window->parentWidget());
    QVERIFY(sub);
    QVERIFY(sub->close());
    QTRY_VERIFY(!m_window);
}

// Leaves the box alone when it already holds the text, so that calling this again with the same
// text continues from the current row like another press of the button. A changed text would count
// as a new search.
void tst_masterdictionary::find(const QString& text)
{
    if (findBox()->text() != text)
        findBox()->setText(text);
    QTest::mouseClick(button("cmdFind"), Qt::LeftButton);
}

// The entries from top to bottom as the box shows them, so that a comparison also covers their
// order.
QStringList tst_masterdictionary::historyEntries() const
{
    auto* box = m_window->findChild<QComboBox*>("cmbHistory");
    QStringList entries;
    for (int i = 0; i < box->count(); ++i)
        entries << box->itemText(i);
    return entries;
}

// Reads the word count that the application database holds for the test dictionary. The method
// makes the connection and takes it down again, so it must not run while the window still needs
// that connection. A result of 999 is the value init() stored and means that nothing updated it.
long tst_masterdictionary::storedCountRecords()
{
    KonekcijaNaBazuPodataka(globals().applicationDatabaseState);
    auto row = applicationDatabase()->openRecordset(
        "SELECT CountRecords FROM DictionaryLanguages WHERE SkracDictionaryName = ?", dbOpenSnapshot, 0,
        {m_description.shortName});
    const long count = row->value(0).toLongLong();
    row->close();
    DisKonekcijaNaBazuPodataka();
    return count;
}

void tst_masterdictionary::keptOnScreen_data()
{
    // Twips stored by an earlier session: left, top, width, height.
    QTest::addColumn<QStringList>("place");
    // A twip is a twentieth of a point, so at 96 dots per inch 15 of them make a pixel. The first
    // row then asks for 1294 by 923 pixels, the second for a corner 2000 pixels to the right, and
    // the third combines a negative left edge with a size of about 2667 pixels each way.
    QTest::newRow("larger than the screen") << QStringList{"5", "5", "19410", "13845"};
    QTest::newRow("placed off the workspace") << QStringList{"30000", "20000", "6000", "6525"};
    QTest::newRow("both") << QStringList{"-9000", "45000", "40000", "40000"};
}

// The main window grows around the Master Dictionary only as far as the screen's free area: the
// window, the main window and both close buttons stay in view, and the size it keeps is one that
// fits next time too.
void tst_masterdictionary::keptOnScreen()
{
    QFETCH(QStringList, place);
    // The place has to be in the settings before open(), since the window reads it while opening.
    SaveSetting(kSectionMain, "MasterDictionaryLeft", place.at(0));
    SaveSetting(kSectionMain, "MasterDictionaryTop", place.at(1));
    SaveSetting(kSectionMain, "MasterDictionaryWidth", place.at(2));
    SaveSetting(kSectionMain, "MasterDictionaryHeight", place.at(3));
    open("Desc");
    auto* sub = qobject_cast<QMdiSubWindow*>(m_window->parentWidget());
    QVERIFY(sub);
    const QRect screen = m_main->screen()->availableGeometry();
    // frameGeometry() includes the title bar and the borders, so this also covers the main
    // window's close button.
    QVERIFY(screen.contains(m_main->frameGeometry()));
    // The subwindow's geometry is relative to the viewport, so the two rectangles can be compared
    // directly. Its final place may come only after further events, hence the waiting form.
    QTRY_VERIFY(m_main->mdiArea()->viewport()->rect().contains(sub->geometry()));

    closeWindow();
    // Read after closing, because closing is what writes the size that the next opening will use.
    const QMap<QString, QString> stored = m_env->storedSettings();
    QVERIFY(twipsToPixels(stored.value("MasterDictionaryWidth").toDouble()) <= screen.width());
    QVERIFY(twipsToPixels(stored.value("MasterDictionaryHeight").toDouble()) <= screen.height());
}

// F1 in the main window opens the help of the window the user is in: the Master Dictionary's
// topic while it is in front, the main window's own topic without a window in the workspace.
void tst_masterdictionary::f1OpensTheTopicOfTheActiveWindow()
{
    globals().helpFile = QDir(QStringLiteral(MORVALA_HELP_DIR)).filePath("English.chm");
    m_main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
    QTest::keyClick(m_main.get(), Qt::Key_F1);
    QVERIFY(HelpViewer::instance());
    QCOMPARE(HelpViewer::instance()->currentTopic(), QString("/START.htm"));
    // Without this the second F1 could find the old viewer, and its topic would not prove that a
    // new one was chosen.
    delete HelpViewer::instance();

    open("Desc");
    m_main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
    // The key goes to the widget with the focus, as a real key press would, and from there has to
    // find its way up. The main window takes it only when nothing has the focus.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : m_main.get(), Qt::Key_F1);
    QVERIFY(HelpViewer::instance());
    QCOMPARE(HelpViewer::instance()->currentTopic(), QString("/MasterDictionary.htm"));
    delete HelpViewer::instance();
    // The help file is a global value and would otherwise carry over into the following tests.
    globals().helpFile.clear();
}

void tst_masterdictionary::opensInTheMainWindow()
{
    open("XXX"); // an absent order: "Desc" is saved
    auto* sub = qobject_cast<QMdiSubWindow*>(m_window->parentWidget());
    QVERIFY(sub);
    QCOMPARE(sub->mdiArea(), m_main->mdiArea());
    QCOMPARE(m_window->windowTitle(), QString("Master Dictionary >>    Bosnian / German    language."));
    QCOMPARE(m_window->findChild<QRadioButton*>("optBiH")->text(), QString("BOS words"));
    QCOMPARE(m_window->findChild<QRadioButton*>("optEng")->text(), QString("DEU words"));
    QVERIFY(m_window->findChild<QRadioButton*>("optBiH")->isChecked());
    QCOMPARE(button("cmdDESC")->text(), QString("D"));
    QCOMPARE(button("cmdFind")->toolTip(), QString("Find record."));
    QCOMPARE(button("cmdEnabledDbgrid1")->toolTip(), QString("Add blank new record"));
    QVERIFY(button("cmdFind")->isDefault());

    // No place was stored before, so the values below are the defaults. They are in the settings
    // already while the window is open, not only after it closes.
    const QMap<QString, QString> stored = m_env->storedSettings();
    QCOMPARE(stored.value("MasterDictionaryLeft"), QString("5"));
    QCOMPARE(stored.value("MasterDictionaryTop"), QString("5"));
    QCOMPARE(stored.value("MasterDictionaryHeight"), QString("6525"));
    QCOMPARE(stored.value("MasterDictionaryWidth"), QString("6000"));
    QCOMPARE(stored.value("NacinSortiranja"), QString("Desc"));
    QCOMPARE(stored.value("optBiH"), QString("Y"));
    QCOMPARE(stored.value("DBGridWidth1"), QString("2200"));
    QCOMPARE(stored.value("DBGridWidth2"), QString("2200"));
    QVERIFY(stored.contains("DBGrid1FontName"));
    QVERIFY(stored.contains("DBGrid1BackColor"));

    // The grid: both columns, every row, the largest mother word first, captions and widths.
    auto* grid = m_window->findChild<QTableView*>("DBGrid1");
    QVERIFY(!m_window->gridEditable() && grid->isEnabled());
    QCOMPARE(grid->model()->rowCount(), pairs().size());
    QCOMPARE(grid->model()->data(grid->model()->index(0, 0)).toString(), QString("zagrada"));
    QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), QString("Bosnian"));
    QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(), QString("German"));
    QCOMPARE(grid->columnWidth(0), twipsToPixels(2200));
    QCOMPARE(grid->property("charset").toInt(), 238);
    QCOMPARE(grid->currentIndex().row(), 0);
    QCOMPARE(speechBox()->text(), QString("zagrada"));
    // From here until the end of the test this watches the model and reports broken row, column or
    // index rules as test failures.
    QAbstractItemModelTester tester(grid->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);

    // The main window fits around it and its toolbar comes back when it closes.
    QCOMPARE(m_main->width(), twipsToPixels(pixelsToTwips(sub->width()) + 210 + globals().extraFrameWidth));
    QCOMPARE(m_main->height(),
             twipsToPixels(pixelsToTwips(sub->height()) + 910 + globals().extraFrameHeight));
    // One instance: opening again brings the same window.
    QVERIFY(openMasterDictionary());
    QCOMPARE(frmDictionary::instance(), m_window.data());
    QCOMPARE(m_main->mdiArea()->subWindowList().size(), 1);
    closeWindow();
    QVERIFY(m_main->toolbar()->isVisible());
    QVERIFY(m_messages->messages().isEmpty());
    QVERIFY(m_env->errorLogLines().isEmpty());
}

// A find stops at the next match after the current row and counts the hits in findRepeatCount().
// With "Kuć*" the ascending order gives kuća, kućica and kućni; the fourth press finds nothing
// more, reports it and sets the count back to 0, so the fifth press begins again with kuća.
void tst_masterdictionary::findWithPattern()
{
    open();
    find("Kuć*");
    QCOMPARE(currentMother(), QString("kuća"));
    QCOMPARE(speechBox()->text(), QString("kuća"));
    QCOMPARE(m_window->findRepeatCount(), 1);
    find("Kuć*");
    QCOMPARE(currentMother(), QString("kućica"));
    find("Kuć*");
    QCOMPARE(currentMother(), QString("kućni"));
    QVERIFY(m_messages->messages().isEmpty());
    // Past the last: the message, the row stays, and the next press starts from the top.
    find("Kuć*");
    QCOMPARE(m_messages->messages().size(), 1);
    QCOMPARE(m_messages->messages().at(0).text, kLastFound);
    QCOMPARE(m_messages->messages().at(0).caption, kTitle);
    QCOMPARE(m_messages->messages().at(0).icon, int(vbInformation));
    QCOMPARE(currentMother(), QString("kućni"));
    QCOMPARE(m_window->findRepeatCount(), 0);
    find("Kuć*");
    QCOMPARE(currentMother(), QString("kuća"));
    // '?' is one character; a text without wildcards finds only equal entries, letter case ignored.
    find("?om");
    QCOMPARE(currentMother(), QString("dom"));
    find("ULICA");
    QCOMPARE(currentMother(), QString("ulica"));
    // Without the asterisk this matches no whole entry, although three words begin with it. It
    // brings the second message and leaves the row on ulica.
    find("kuć");
    QCOMPARE(m_messages->messages().size(), 2);
    QCOMPARE(currentMother(), QString("ulica"));
    QVERIFY(button("cmdFind")->isEnabled());
    // A widget has the keyboard focus only in an active window, so the focus is required only if
    // the test window could become active.
    QVERIFY(findBox()->hasFocus() || !m_window->isActiveWindow());
    QVERIFY(m_env->errorLogLines().isEmpty());
}

void tst_masterdictionary::historyIsNotDuplicated()
{
    open();
    find("kuć*");
    find("kuć*");
    find("kuć*");
    find("kuć*"); // nothing more: not added
    QCOMPARE(historyEntries(), QStringList{"kuć*"});
    // The entry goes into the history in small letters, and repeating an older search adds
    // nothing, so two entries remain.
    find("PAS");
    find("kuć*");
    QCOMPARE(historyEntries(), (QStringList{"kuć*", "pas"}));
    // Choosing an entry puts it into the find box.
    auto* box = m_window->findChild<QComboBox*>("cmbHistory");
    box->setCurrentIndex(1);
    // setCurrentIndex() changes the choice without emitting activated(), which Qt sends only for a
    // choice made by the user, so the test emits it.
    emit box->activated(1);
    QCOMPARE(findBox()->text(), QString("pas"));
}

void tst_masterdictionary::typingRestartsTheSearch()
{
    open();
    find("kuć*");
    find("kuć*");
    QCOMPARE(currentMother(), QString("kućica"));
    // Removing the asterisk and typing it again leaves the same text as before. The search still
    // starts over, because the typing itself sets the count back to 0; otherwise the next hit
    // would be kućni and not kuća.
    QTest::keyClick(findBox(), Qt::Key_End);
    QTest::keyClick(findBox(), Qt::Key_Backspace);
    QCOMPARE(m_window->findRepeatCount(), 0);
    QTest::keyClicks(findBox(), "*");
    find(findBox()->text());
    QCOMPARE(currentMother(), QString("kuća"));
}

// While sorting is on, the hidden box keeps the entries in the order they were searched; switching
// it off brings that order back and empties the hidden box. Three rounds show that no round leaves
// anything behind for the next one.
void tst_masterdictionary::historySortingOnAndOff()
{
    open();
    for (const char* text : {"ulica", "pas", "kuć*", "dom"})
        find(text);
    const QStringList searched = {"ulica", "pas", "kuć*", "dom"};
    QCOMPARE(historyEntries(), searched);
    QAction* on = m_window->findChild<QAction*>("mnuSortingOn");
    QAction* off = m_window->findChild<QAction*>("mnuSortingOff");
    auto* temp = m_window->findChild<QComboBox*>("cmbTempNotVisible");
    QVERIFY(!temp->isVisible());
    for (int round = 0; round < 3; ++round) {
        on->trigger();
        QCOMPARE(historyEntries(), (QStringList{"dom", "kuć*", "pas", "ulica"}));
        QCOMPARE(temp->count(), 4);
        QVERIFY(on->isChecked() && !off->isChecked());
        // A second switching on must not copy the sorted list over the kept order, or switching
        // off would restore the alphabetical one.
        if (round == 1)
            on->trigger(); // twice on: still the order from before
        off->trigger();
        QCOMPARE(historyEntries(), searched);
        QCOMPARE(temp->count(), 0);
        QVERIFY(off->isChecked() && !on->isChecked());
    }
}

void tst_masterdictionary::findBoxKeys()
{
    open();
    find("pas");
    find("dom");
    findBox()->setText("ulica");
    // A click of Ctrl alone is a press and a release with nothing in between. It empties the find
    // box but leaves the history, which still has its two entries.
    QTest::keyClick(findBox(), Qt::Key_Control);
    QVERIFY(findBox()->text().isEmpty());
    QCOMPARE(historyEntries().size(), 2);
    findBox()->setText("ulica");
    // Only the release is sent, so this key acts when it is let go. Unlike Ctrl it clears the
    // history together with the find box.
    QTest::keyRelease(findBox(), Qt::Key_F8);
    QVERIFY(findBox()->text().isEmpty());
    QVERIFY(historyEntries().isEmpty());
    // Enter in the find box searches (the default button).
    QTest::keyClicks(findBox(), "ulica");
    QTest::keyClick(findBox(), Qt::Key_Return);
    QCOMPARE(currentMother(), QString("ulica"));
}

// Ctrl empties the find box only when it is pressed and released alone; with another key it is a
// modifier, as everywhere.
void tst_masterdictionary::ctrlAsAModifierKeepsTheFindBox_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("expected");
    // setText() leaves the cursor at the end of the text, so the pasted word is appended to kuća.
    // The other two shortcuts do not change the text.
    QTest::newRow("Ctrl+V pastes") << int(Qt::Key_V) << "kućaHund";
    QTest::newRow("Ctrl+A selects") << int(Qt::Key_A) << "kuća";
    QTest::newRow("Ctrl+C copies") << int(Qt::Key_C) << "kuća";
}

void tst_masterdictionary::ctrlAsAModifierKeepsTheFindBox()
{
    QFETCH(int, key);
    QFETCH(QString, expected);
    open();
    QGuiApplication::clipboard()->setText("Hund");
    findBox()->setText("kuća");
    // With a modifier given, keyClick() also sends the press and the release of Ctrl around the
    // key. The find box therefore sees Ctrl go down, V pressed and Ctrl released, and that last
    // release must not empty it.
    QTest::keyClick(findBox(), Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(findBox()->text(), expected);
    // Ctrl tapped alone still empties the box.
    QTest::keyClick(findBox(), Qt::Key_Control);
    QVERIFY(findBox()->text().isEmpty());
}

void tst_masterdictionary::sortSideAndOrder()
{
    open();
    auto* grid = m_window->findChild<QTableView*>("DBGrid1");
    // The button shows the order in use, A for ascending and D for descending, and not the one a
    // click would bring.
    QCOMPARE(button("cmdDESC")->text(), QString("A"));
    QTest::mouseClick(button("cmdDESC"), Qt::LeftButton);
    QCOMPARE(button("cmdDESC")->text(), QString("D"));
    QCOMPARE(m_window->sortOrder(), QString("Desc"));
    QCOMPARE(grid->model()->data(grid->model()->index(0, 0)).toString(), QString("zagrada"));
    QTest::mouseClick(m_window->findChild<QRadioButton*>("optEng"), Qt::LeftButton);
    // The sort side changes while the order stays descending, so the foreign column now begins
    // with its largest word and the speech box follows to the new first row.
    QCOMPARE(m_window->sortSide(), QString("N"));
    QCOMPARE(grid->model()->data(grid->model()->index(0, 1)).toString(), QString("Straße"));
    QCOMPARE(speechBox()->text(), QString("Straße"));
    QTest::mouseClick(button("cmdDESC"), Qt::LeftButton);
    QCOMPARE(grid->model()->data(grid->model()->index(0, 1)).toString(), QString("Haus (n)"));
    // The grid shows "Haus (n)" but the speech box leaves out the bracket and the blank before it.
    QCOMPARE(speechBox()->text(), QString("Haus"));
    // The find follows the sort side's column.
    find("häus*");
    QCOMPARE(m_window->recordset()->value(1).toString(), QString("Häuschen"));
    QVERIFY(button("cmdDESC")->isEnabled() && button("cmdExit")->isEnabled());
}

void tst_masterdictionary::eachColumnSortsInItsLanguage()
{
    // A dictionary from before the order indexes: the window makes them as it opens.
    const QString folder = m_env->programFolder();
    // The file init() built is replaced by one with words chosen for their sort order. This has to
    // happen before open(), while no connection holds the file.
    QVERIFY(QFile::remove(folder + "/Dict_BosDeu.mdb"));
    const QStringList bosnian = {"cijena", "čovjek", "ćup", "dan", "džep", "đak", "ljubav", "nož", "njiva", "zvati",
                                 "žuriti"};
    const QStringList german = {"Apfel", "Äpfel", "Arzt", "Strasse", "Straße", "Straßenbahn", "Strauch", "Tür",
                                "Tür (f)", "Zug", "Zürich"};
    QVector<WordPair> words;
    // The mother words go in backwards. For the German words 7 and 11 have no common divisor, so
    // (i * 7) % 11 runs through 0, 7, 3, 10, 6 and so on and takes each word exactly once, in an
    // order that is neither sorted nor reversed.
    for (int i = 0; i < bosnian.size(); ++i)
        words.append({bosnian.at(bosnian.size() - 1 - i), german.at((i * 7) % german.size())});
    DatabaseFixture::buildDictionary(folder, words);
    {
        auto workspace = DBEngine::instance().createWorkspace("wrkOld", "admin", QString());
        auto db = workspace->openDatabase(folder + "/Dict_BosDeu.mdb", false, false,
                                          ";pwd=" + DatabaseFixture::kDictionaryPassword);
        // One index for each column is dropped, "bs" for the mother words and "de" for the foreign
        // ones, so that the file looks like one made without them.
        for (const bool foreign : {false, true})
            db->execute(QStringLiteral("DROP INDEX [%1]")
                            .arg(DatabaseSchema::sortIndexName("Dict_BosDeu", foreign, foreign ? "de" : "bs")));
        // Closed before the window opens the same file, since the window has to be able to write
        // the indexes into it.
        db->close();
        workspace->close();
    }
    open("Asc");
    auto* grid = m_window->findChild<QTableView*>("DBGrid1");
    // Collects a column from top to bottom as the grid shows it. Empty cells are left out, so what
    // is compared is the order of the words.
    auto columnShown = [&](int column) {
        QStringList shown;
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            shown << grid->model()->data(grid->model()->index(row, column)).toString();
        shown.removeAll(QString());
        return shown;
    };
    QCOMPARE(m_window->columnLocale(0), QString("bs"));
    QCOMPARE(m_window->columnLocale(1), QString("de"));
    QCOMPARE(columnShown(0), bosnian);
    QTest::mouseClick(m_window->findChild<QRadioButton*>("optEng"), Qt::LeftButton);
    QCOMPARE(columnShown(1), german);
    QTest::mouseClick(button("cmdDESC"), Qt::LeftButton);
    QCOMPARE(columnShown(1), QStringList(german.crbegin(), german.crend()));
    // The find walks the language's order too.
    find("stra*");
    QCOMPARE(m_window->recordset()->value(1).toString(), QString("Strauch"));
    find("stra*");
    QCOMPARE(m_window->recordset()->value(1).toString(), QString("Straßenbahn"));
    // Back to the mother words, and one more click turns descending into ascending again.
    QTest::mouseClick(m_window->findChild<QRadioButton*>("optBiH"), Qt::LeftButton);
    QTest::mouseClick(button("cmdDESC"), Qt::LeftButton);
    findBox()->clear();
    find("ž*");
    QCOMPARE(currentMother(), QString("žuriti"));
    // žuriti belongs after zvati and is the last of eleven rows, index 10. A comparison by plain
    // letter codes alone would not prove the order of the other accented words, which
    // columnShown() covers above.
    QCOMPARE(grid->currentIndex().row(), bosnian.size() - 1);
    QVERIFY(m_messages->messages().isEmpty());
    closeWindow();
    // The indexes are in the file now.
    auto workspace = DBEngine::instance().createWorkspace("wrkNew", "admin", QString());
    auto db = workspace->openDatabase(folder + "/Dict_BosDeu.mdb", false, true,
                                      ";pwd=" + DatabaseFixture::kDictionaryPassword);
    // The list of indexes is read from SQLite's own catalogue through a new connection, so it
    // shows what the window left in the file.
    const auto indexes = db->openRecordset("SELECT name FROM sqlite_master WHERE type = 'index'", dbOpenSnapshot);
    QStringList names;
    for (; !indexes->eof(); indexes->moveNext())
        names << indexes->value(0).toString();
    QVERIFY2(names.contains(DatabaseSchema::sortIndexName("Dict_BosDeu", false, "bs")), qPrintable(names.join(' ')));
    QVERIFY(names.contains(DatabaseSchema::sortIndexName("Dict_BosDeu", true, "de")));
    db->close();
    workspace->close();
}

void tst_masterdictionary::navigation()
{
    open();
    // The seven rows run from dom at index 0 to zagrada at index 6, so one step back from the last
    // lands on ulica at index 5, and the grid's current row has to move with the record set.
    QTest::mouseClick(button("cmdLastRecord"), Qt::LeftButton);
    QCOMPARE(currentMother(), QString("zagrada"));
    QTest::mouseClick(button("cmdPreviousRecord"), Qt::LeftButton);
    QCOMPARE(currentMother(), QString("ulica"));
    QCOMPARE(m_window->findChild<QTableView*>("DBGrid1")->currentIndex().row(), 5);
    QTest::mouseClick(button("cmdFirstRecord"), Qt::LeftButton);
    QCOMPARE(currentMother(), QString("dom"));
    QTest::mouseClick(button("cmdNextRecord"), Qt::LeftButton);
    QCOMPARE(currentMother(), QString("kuća"));
    // Before the first row nothing is current; one more step back is no failure.
    QTest::mouseClick(button("cmdPreviousRecord"), Qt::LeftButton);
    QTest::mouseClick(button("cmdPreviousRecord"), Qt::LeftButton);
    QVERIFY(m_window->recordset()->bof());
    QTest::mouseClick(button("cmdPreviousRecord"), Qt::LeftButton);
    QVERIFY(m_messages->messages().isEmpty());
    QCOMPARE(speechBox()->text(), QString("dom")); // the last row that was current
    QVERIFY(button("cmdPreviousRecord")->isEnabled());
}

void tst_masterdictionary::speechWord_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("shown");
    QTest::newRow("cut before the bracket") << "haus (n)"
                                            << "Haus";
    // Only an opening bracket cuts the word. A closing one alone is part of the text and stays.
    QTest::newRow("no opening bracket") << "klammer)"
                                        << "Klammer)";
}

void tst_masterdictionary::speechWord()
{
    QFETCH(QString, pattern);
    QFETCH(QString, shown);
    open();
    QTest::mouseClick(m_window->findChild<QRadioButton*>("optEng"), Qt::LeftButton);
    // The patterns are in small letters while the stored words begin with capitals, so the find
    // has to ignore letter case to reach the row at all.
    find(pattern);
    QCOMPARE(speechBox()->text(), shown);
}

void tst_masterdictionary::pointedCell()
{
    open();
    auto* grid = m_window->findChild<QTableView*>("DBGrid1");
    QVERIFY(!m_window->gridEditable() && grid->isEnabled());
    // Row 1 (kuća) in the foreign column holds "Haus (n)": the pointer shows it as spoken.
    const QRect cell = grid->visualRect(grid->model()->index(1, 1));
    // The move may be delivered by the event loop later, so the result is waited for.
    QTest::mouseMove(grid->viewport(), cell.center());
    QTRY_COMPARE(speechBox()->text(), QString("Haus"));
    const QRect mother = grid->visualRect(grid->model()->index(2, 0));
    QTest::mouseMove(grid->viewport(), mother.center());
    QTRY_COMPARE(speechBox()->text(), QString("kućica"));
    // Below the last row there is no cell: nothing changes.
    QTest::mouseMove(grid->viewport(), QPoint(5, grid->viewport()->height() - 2));
    // A change that must not come gives nothing to wait for, so the event loop gets a short time
    // in which a wrong change would show.
    QTest::qWait(50);
    QCOMPARE(speechBox()->text(), QString("kućica"));
}

void tst_masterdictionary::emptyCellIsNotSaved_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("Undo record") << "cmdUndo";
    QTest::newRow("Add blank new record") << "cmdAddEmptyRecord";
}

// Runs the same steps for the edit button and the add button. The first press opens the row for
// editing and the second ends it; as one of the two words is empty by then, the change is dropped
// without a message, a refresh or a new word count.
void tst_masterdictionary::emptyCellIsNotSaved()
{
    QFETCH(QString, button);
    // Stays at 0 unless the window reports a change to the Quick Dictionary.
    int refreshed = 0;
    setWindowOpener("frmMiniDictionary/Refresh", [&](const QStringList&) { return ++refreshed, true; });
    open();
    find("pas");
    // The local button holds the name from the data row and hides the method of the same name, so
    // the method is called through this.
    QPushButton* toggle = this->button(button.toLatin1().constData());
    QTest::mouseClick(toggle, Qt::LeftButton);
    // The mark reads "NE" while a row is being edited and "DA" again after the second press.
    QCOMPARE(m_window->gridMode(), QString("NE"));
    auto* grid = m_window->findChild<QTableView*>("DBGrid1");
    QVERIFY(m_window->gridEditable() && grid->isEnabled());
    QVERIFY(findBox()->isReadOnly());
    QVERIFY(!this->button("cmdFirstRecord")->isEnabled());
    // This is the row of pas for the edit button and the new blank row at the end for the add
    // button.
    const int row = grid->currentIndex().row();
    // One cell emptied (edit) or left blank (new row).
    QVERIFY(grid->model()->setData(grid->model()->index(row, 0), "novi"));
    QVERIFY(grid->model()->setData(grid->model()->index(row, 1), ""));
    QTest::mouseClick(toggle, Qt::LeftButton);
    QCOMPARE(m_window->gridMode(), QString("DA"));
    QVERIFY(!m_window->gridEditable() && grid->isEnabled());
    QVERIFY(!findBox()->isReadOnly());
    QVERIFY(this->button("cmdFirstRecord")->isEnabled());
    QCOMPARE(m_window->editKind(), QString("Edit"));
    // Seven rows again: the blank row is gone, and an edited row was never counted twice.
    QCOMPARE(grid->model()->rowCount(), pairs().size());
    QCOMPARE(refreshed, 0);
    QVERIFY(m_messages->messages().isEmpty());
    closeWindow();
    const QVector<WordPair> stored = pairsInFile(m_env->programFolder());
    QCOMPARE(stored.size(), pairs().size());
    QVERIFY(containsPair(stored, "pas", "Hund"));
    QVERIFY(!containsPair(stored, "novi", ""));
    QCOMPARE(storedCountRecords(), 999L);
}

void tst_masterdictionary::editSavedAndSeenByQuickDictionary()
{
    QStringList seen;
    int refreshed = 0;
    // The opener runs inside the save, so its query shows whether the new word can already be read
    // at the moment the change is reported. If the report came before the write, seen would stay
    // empty.
    setWindowOpener("frmMiniDictionary/Refresh", [&](const QStringList&) {
        ++refreshed;
        // What an open Quick Dictionary would see when it runs its word set again.
        auto rows = dictionaryDatabase()->openRecordset(
            "SELECT [Mother Words] FROM [Dict_BosDeu] WHERE [Foreign Words] = ?", dbOpenSnapshot, 0,
            {"Hütte"});
        if (rows->recordCount() > 0)
            seen << rows->value(0).toString();
        return true;
    });
    open();
    find("kuća");
    QTest::mouseClick(button("cmdUndo"), Qt::LeftButton);
    // Both frames are locked while the row is open, so that the user cannot move to another row in
    // the middle of an edit.
    QVERIFY(!m_window->findChild<QWidget*>("Frame1")->isEnabled());
    QVERIFY(!m_window->findChild<QWidget*>("Frame3")->isEnabled());
    auto* grid = m_window->findChild<QTableView*>("DBGrid1");
    const int row = grid->currentIndex().row();
    QVERIFY(grid->model()->setData(grid->model()->index(row, 1), "Hütte"));
    QCOMPARE(refreshed, 0); // held until the second press
    QTest::mouseClick(button("cmdUndo"), Qt::LeftButton);
    QCOMPARE(refreshed, 1);
    // The refresh came once, and the query in the opener already found the edited row.
    QCOMPARE(seen, QStringList{"kuća"});
    QCOMPARE(m_window->recordset()->value(1).toString(), QString("Hütte"));
    // An edit leaves the mark empty because the number of rows is the same, and the stored count
    // stays at 999. An added row sets the mark to "DA" and brings a new count on closing.
    QCOMPARE(m_window->changedMark(), QString());
    QVERIFY(m_messages->messages().isEmpty());
    closeWindow();
    const QVector<WordPair> stored = pairsInFile(m_env->programFolder());
    QVERIFY(containsPair(stored, "kuća", "Hütte"));
    QVERIFY(!containsPair(stored, "kuća", "Haus (n)"));
    QCOMPARE(stored.size(), pairs().size());
    QCOMPARE(storedCountRecords(), 999L); // no row came or went
}

void tst_masterdictionary::addedRowIsStored()
{
    int refreshed = 0;
    setWindowOpener("frmMiniDictionary/Refresh", [&](const QStringList&) { return ++refreshed, true; });
    open();
    // The first press adds a blank row behind the seven existing ones, which gives it index 7, and
    // makes it current. The second press stores it.
    QTest::mouseClick(button("cmdAddEmptyRecord"), Qt::LeftButton);
    QCOMPARE(m_window->editKind(), QString("Append"));
    auto* grid = m_window->findChild<QTableView*>("DBGrid1");
    QCOMPARE(grid->model()->rowCount(), pairs().size() + 1);
    QCOMPARE(grid->currentIndex().row(), pairs().size());
    QVERIFY(!button("cmdUndo")->isEnabled() && !button("cmdDelete")->isEnabled());
    QVERIFY(grid->model()->setData(grid->model()->index(pairs().size(), 0), "mačka"));
    QVERIFY(grid->model()->setData(grid->model()->index(pairs().size(), 1), "Katze"));
    QTest::mouseClick(button("cmdAddEmptyRecord"), Qt::LeftButton);
    QCOMPARE(m_window->editKind(), QString("Edit"));
    QCOMPARE(m_window->changedMark(), QString("DA"));
    QCOMPARE(refreshed, 1);
    QCOMPARE(grid->model()->rowCount(), pairs().size() + 1);
    QVERIFY(m_messages->messages().isEmpty());
    // The new row comes at the end of the set, out of its order; a find still meets it there.
    QTest::mouseClick(button("cmdAddEmptyRecord"), Qt::LeftButton);
    QVERIFY(grid->model()->setData(grid->model()->index(pairs().size() + 1, 0), "kućerak"));
    QVERIFY(grid->model()->setData(grid->model()->index(pairs().size() + 1, 1), "Häuslein"));
    QTest::mouseClick(button("cmdAddEmptyRecord"), Qt::LeftButton);
    // The first three hits come from the sorted part of the set. The fourth is the word just
    // added, which would stand before kućica if the rows were sorted again.
    for (const char* expected : {"kuća", "kućica", "kućni", "kućerak"}) {
        find("kuć*");
        QCOMPARE(currentMother(), QString(expected));
    }
    QCOMPARE(currentRow(), long(pairs().size() + 1));
    QVERIFY(m_messages->messages().isEmpty());
    closeWindow();
    QVERIFY(containsPair(pairsInFile(m_env->programFolder()), "mačka", "Katze"));
    // Seven rows and two new ones give 9, written when the window closed.
    QCOMPARE(storedCountRecords(), long(pairs().size() + 2));
}

void tst_masterdictionary::tooLongTextIsRefused()
{
    open();
    QTest::mouseClick(button("cmdAddEmptyRecord"), Qt::LeftButton);
    auto* grid = m_window->findChild<QTableView*>("DBGrid1");
    // 300 characters are more than the column takes; directGridEdit() shows that 256 are already
    // too many.
    const QString tooLong(300, QChar(u'ž'));
    // setData() accepts the text, because in this mode the row is only pending. The length is
    // refused at the second press, when the row is stored.
    QVERIFY(grid->model()->setData(grid->model()->index(pairs().size(), 0), tooLong));
    QVERIFY(grid->model()->setData(grid->model()->index(pairs().size(), 1), "lang"));
    QTest::mouseClick(button("cmdAddEmptyRecord"), Qt::LeftButton);
    QCOMPARE(m_messages->messages().size(), 1);
    QCOMPARE(m_messages->messages().at(0).text, QString("The field is too small to accept the amount of data "
                                                        "you attempted to add. Try inserting or pasting "
                                                        "less data."));
    QCOMPARE(m_messages->messages().at(0).caption, kTitle);
    // The grid is loaded again, without the pending row.
    QCOMPARE(grid->model()->rowCount(), pairs().size());
    QCOMPARE(m_window->recordset()->editMode(), dbEditNone);
    QCOMPARE(m_window->changedMark(), QString());
    // The same through an edit of a stored row.
    find("pas");
    QTest::mouseClick(button("cmdUndo"), Qt::LeftButton);
    QVERIFY(grid->model()->setData(grid->model()->index(grid->currentIndex().row(), 1), tooLong));
    QTest::mouseClick(button("cmdUndo"), Qt::LeftButton);
    QCOMPARE(m_messages->messages().size(), 2);
    closeWindow();
    const QVector<WordPair> stored = pairsInFile(m_env->programFolder());
    QCOMPARE(stored.size(), pairs().size());
    // The refused edit left the stored pair as it was, and no row was added.
    QVERIFY(containsPair(stored, "pas", "Hund"));
    QVERIFY(m_env->errorLogLines().isEmpty());
}

// In this mode a cell is written as soon as it is changed, without a second press. One accepted
// cell therefore means one refresh at once, and a text that does not fit makes setData() itself
// return false.
void tst_masterdictionary::directGridEdit()
{
    int refreshed = 0;
    setWindowOpener("frmMiniDictionary/Refresh", [&](const QStringList&) { return ++refreshed, true; });
    open();
    auto* grid = m_window->findChild<QTableView*>("DBGrid1");
    QVERIFY(!(grid->model()->flags(grid->model()->index(0, 0)) & Qt::ItemIsEditable));
    QTest::mouseClick(button("cmdEnabledDbgrid1"), Qt::LeftButton);
    QVERIFY(m_window->gridEditable() && grid->isEnabled());
    QVERIFY(!button("cmdFind")->isEnabled() && !button("cmdUndo")->isEnabled());
    QVERIFY(grid->model()->setData(grid->model()->index(0, 1), "Wohnung"));
    QCOMPARE(refreshed, 1);
    // A text too long for the column: the message, nothing stored.
    QVERIFY(!grid->model()->setData(grid->model()->index(0, 1), QString(256, 'x')));
    QCOMPARE(m_messages->messages().size(), 1);
    QTest::mouseClick(button("cmdEnabledDbgrid1"), Qt::LeftButton);
    QVERIFY(!m_window->gridEditable() && grid->isEnabled());
    QVERIFY(button("cmdFind")->isEnabled());
    closeWindow();
    // The first cell edit was kept, and the refused one after it did not replace it.
    QVERIFY(containsPair(pairsInFile(m_env->programFolder()), "dom", "Wohnung"));
}

void tst_masterdictionary::resizeMinimum()
{
    open();
    auto* sub = qobject_cast<QMdiSubWindow*>(m_window->parentWidget());
    sub->resize(twipsToPixels(3000), twipsToPixels(2000));
    // The window corrects its size after the resize, so the smallest size of 6000 by 4405 twips is
    // waited for.
    QTRY_VERIFY(pixelsToTwips(sub->width()) >= 6000 && pixelsToTwips(sub->height()) >= 4405);
    QCOMPARE(sub->width(), twipsToPixels(6000));
    // One pixel is allowed for the rounding from twips to pixels and back.
    QVERIFY(sub->height() <= twipsToPixels(4405) + 1);
    // Only the width too small: the height stays.
    sub->resize(twipsToPixels(5000), twipsToPixels(8000));
    QTRY_COMPARE(sub->width(), twipsToPixels(6000));
    QCOMPARE(sub->height(), twipsToPixels(8000));
    // A size above the minimum lays the controls out.
    sub->resize(twipsToPixels(9000), twipsToPixels(8000));
    auto* grid = m_window->findChild<QTableView*>("DBGrid1");
    // The layout follows the window's size with fixed differences. At 9000 by 8000 twips the grid
    // is 8460 wide and 4500 high, the frame starts at 6480, the find box is 4500 wide and the
    // voice label stands at 7050.
    QTRY_COMPARE(grid->width(), twipsToPixels(9000 - 540));
    QCOMPARE(grid->height(), twipsToPixels(8000 - 3500));
    QCOMPARE(m_window->findChild<QWidget*>("Frame1")->x(), twipsToPixels(9000 - 2520));
    QCOMPARE(m_window->findChild<QWidget*>("txtFindCE")->width(), twipsToPixels(9000 - 4500));
    QCOMPARE(m_window->findChild<QWidget*>("lblLanguageVoice")->y(), twipsToPixels(8000 - 950));
}

void tst_masterdictionary::countRecordsAfterDelete_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<long>("count");
    // A deletion writes the real number of rows, 6, over the stored 999. Answering No leaves the
    // 999 untouched.
    QTest::newRow("deleted") << int(vbYes) << long(pairs().size() - 1);
    QTest::newRow("not deleted") << int(vbNo) << 999L;
}

void tst_masterdictionary::countRecordsAfterDelete()
{
    QFETCH(int, answer);
    QFETCH(long, count);
    open();
    find("pas");
    // The answer has to be ready before the click, because the question is asked and answered
    // while the click is still being handled.
    m_messages->answerNext(answer);
    QTest::mouseClick(button("cmdDelete"), Qt::LeftButton);
    QCOMPARE(m_messages->messages().size(), 1);
    QCOMPARE(m_messages->messages().at(0).text, QString("Are you sure you want to delete this record ?"));
    QCOMPARE(m_messages->messages().at(0).buttons, int(vbYesNo));
    QCOMPARE(m_messages->messages().at(0).icon, int(vbInformation));
    QCOMPARE(m_messages->messages().at(0).caption, kTitle);
    closeWindow();
    QCOMPARE(storedCountRecords(), count);
    QCOMPARE(containsPair(pairsInFile(m_env->programFolder()), "pas", "Hund"), answer == vbNo);
}

void tst_masterdictionary::deleteRepositions()
{
    open();
    find("kućica");
    m_messages->answerNext(vbYes);
    QTest::mouseClick(button("cmdDelete"), Qt::LeftButton);
    // The set was kuća, kućica, kućni at this point, so the row after the deleted one becomes
    // current.
    QCOMPARE(currentMother(), QString("kućni")); // the row that followed
    QCOMPARE(m_window->findChild<QTableView*>("DBGrid1")->model()->rowCount(), pairs().size() - 1);
    QVERIFY(m_window->isEnabled());
    // Now the last row, zagrada, is deleted. No row follows it, so the window has to step back to
    // ulica.
    QTest::mouseClick(button("cmdLastRecord"), Qt::LeftButton);
    m_messages->answerNext(vbYes);
    QTest::mouseClick(button("cmdDelete"), Qt::LeftButton);
    QCOMPARE(currentMother(), QString("ulica")); // past the end: one back
    QCOMPARE(m_messages->messages().size(), 2);
}

void tst_masterdictionary::exportsEveryPairToATsvFile()
{
    open();
    const QString file = m_env->root() + "/export.tsv";
    QString title;
    // Registered before the menu entry is triggered, since trigger() does not return until the
    // dialog is closed and the lambda is what closes it.
    whenWindowShows("dlgExportTsv", [&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        title = dialog->windowTitle();
        // Typed into the name box, as a user does: selectFile() leaves the box alone while it has the
        // keyboard focus, which it has once the dialog is active.
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        QVERIFY(name);
        name->setText(file);
        QCOMPARE(dialog->selectedFiles().value(0), file);
        // accept() is protected in QFileDialog, so it is called by its name as a slot.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    m_window->findChild<QAction*>("mnuFileExportTsv")->trigger();
    QCOMPARE(title, QString("Export to a TSV file"));
    QCOMPARE(m_window->findChild<QAction*>("mnuFileExportTsv")->text().remove('&'), QString("Export to a TSV file…"));
    QFile exported(file);
    QVERIFY(exported.open(QIODevice::ReadOnly));
    QStringList lines = QString::fromUtf8(exported.readAll()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.takeFirst(), QString("Mother Words\tForeign Words"));
    // Both lists are sorted, so the test covers which pairs are written and not the order of the
    // lines. The heading was taken off before, or it would be sorted in among the words.
    lines.sort();
    QStringList expected;
    for (const WordPair& p : pairs())
        expected << p.mother + '\t' + p.foreign;
    expected.sort();
    QCOMPARE(lines, expected);
    // What the builder reads back is what the dictionary holds.
    QCOMPARE(DictionaryBuilder::readWordPairs(file).size(), pairs().size());
    // The pattern asks for at least one more character after the name. It finds a leftover such as
    // export.tsv.tmp, hidden or not, but not the finished file.
    QVERIFY(QDir(m_env->root()).entryList({"export.tsv?*"}, QDir::Files | QDir::Hidden).isEmpty());
    QVERIFY(m_env->errorLogLines().isEmpty());

    // Cancelled: nothing is written.
    QFile::remove(file);
    whenWindowShows("dlgExportTsv", [](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    m_window->findChild<QAction*>("mnuFileExportTsv")->trigger();
    QVERIFY(!QFile::exists(file));
}

void tst_masterdictionary::colorsAndFonts()
{
    open();
    auto* grid = m_window->findChild<QTableView*>("DBGrid1");
    whenWindowShows("CommonDialog1", [](QWidget* w) {
        auto* dialog = qobject_cast<QColorDialog*>(w);
        dialog->setCurrentColor(QColor(0x10, 0x20, 0x30));
        dialog->accept();
    });
    m_window->findChild<QAction*>("mnuSettingsColorsBackColor")->trigger();
    QCOMPARE(grid->palette().color(QPalette::Base), QColor(0x10, 0x20, 0x30));
    // The colour is stored as one number with red in the lowest byte: 16 + 32 * 256 + 48 * 65536
    // gives 3153936.
    QCOMPARE(m_env->storedSettings().value("DBGrid1BackColor"),
             QString::number(0x10 + 0x20 * 256 + 0x30 * 65536));
    // Cancelled: nothing changes, nothing is said.
    const QString foreBefore = m_env->storedSettings().value("DBGrid1ForeColor");
    whenWindowShows("CommonDialog1", [](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    m_window->findChild<QAction*>("mnuSettingsColorsForeColor")->trigger();
    QCOMPARE(m_env->storedSettings().value("DBGrid1ForeColor"), foreBefore);
    whenWindowShows("CommonDialog1", [](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    m_window->findChild<QAction*>("mnuSettingsFonts")->trigger();

    whenWindowShows("CommonDialog1", [](QWidget* w) {
        // The test starts from the font the dialog shows and changes only the size and the
        // underline, so the other properties keep the values that the checks below compare.
        auto* dialog = qobject_cast<QFontDialog*>(w);
        QFont font = dialog->currentFont();
        font.setPointSize(17);
        font.setUnderline(true);
        dialog->setCurrentFont(font);
        dialog->accept();
    });
    m_window->findChild<QAction*>("mnuSettingsFonts")->trigger();
    QCOMPARE(grid->font().pointSize(), 17);
    const QMap<QString, QString> stored = m_env->storedSettings();
    QCOMPARE(stored.value("DBGrid1FontSize"), QString("17"));
    // The style list of the dialog decides whether a bold face exists; what is saved is what shows.
    QCOMPARE(stored.value("DBGrid1FontBold"), QString(grid->font().bold() ? "True" : "False"));
    // Compared with the grid's own font and not with a fixed name, because the fonts differ from
    // one machine to another.
    QCOMPARE(stored.value("DBGrid1FontName"), grid->font().family());
    QCOMPARE(stored.value("DBGrid1FontUnderline"), QString("True"));
    QCOMPARE(stored.value("DBGrid1FontItalic"), QString("False"));
    QVERIFY(m_messages->messages().isEmpty());
    QVERIFY(m_env->errorLogLines().isEmpty());

    // The next opening applies them.
    closeWindow();
    // The settings are the only link between the two windows, so this shows that the stored values
    // are read back and applied.
    open();
    QCOMPARE(m_window->findChild<QTableView*>("DBGrid1")->font().pointSize(), 17);
    QVERIFY(m_window->findChild<QTableView*>("DBGrid1")->font().underline());
    QCOMPARE(m_window->findChild<QTableView*>("DBGrid1")->palette().color(QPalette::Base),
             QColor(0x10, 0x20, 0x30));
}

void tst_masterdictionary::toolTips()
{
    SaveSetting(kSectionToolTipText, "cmdFind", "Suche");
    SaveSetting(kSectionToolTipText, "cmdExit", "X"); // the marker keeps the design text
    open();
    QCOMPARE(button("cmdFind")->toolTip(), QString("Suche"));
    // The stored "X" does not become the tooltip. When the window closes, the design text "Exit"
    // is written in its place.
    QCOMPARE(button("cmdExit")->toolTip(), QString("Exit"));
    // The menu's switch only moves its check mark.
    QAction* on = m_window->findChild<QAction*>("mnuSettingsToolTipOn");
    QAction* off = m_window->findChild<QAction*>("mnuSettingsToolTipOff");
    QVERIFY(on->isChecked() && !off->isChecked());
    off->trigger();
    QVERIFY(!on->isChecked() && off->isChecked());
    QCOMPARE(button("cmdFind")->toolTip(), QString("Suche"));
    on->trigger();
    QVERIFY(on->isChecked() && !off->isChecked());
    // Changed while the window is open, to show that closing stores the current tooltips and not
    // those read at the start.
    button("cmdLastRecord")->setToolTip("Zadnji");
    closeWindow();
    const QMap<QString, QString> stored = m_env->storedSettings(kSectionToolTipText);
    QCOMPARE(stored.value("cmdFind"), QString("Suche"));
    QCOMPARE(stored.value("cmdExit"), QString("Exit"));
    QCOMPARE(stored.value("cmdLastRecord"), QString("Zadnji"));
    QCOMPARE(stored.value("cmdEnabledDbgrid1"), QString("Add blank new record"));
    QVERIFY(!stored.contains("cmdDESC")); // no tooltip, nothing saved
}

void tst_masterdictionary::previewWithHistory()
{
    QStringList arguments;
    // Takes the place of the speech window: it keeps the arguments and returns true, as an opener
    // that succeeded.
    setWindowOpener("frmTextToSpeech", [&](const QStringList& a) { return arguments = a, true; });
    open();
    find("pas");
    find("dom");
    QTest::mouseClick(button("Command5"), Qt::LeftButton);
    // With an empty find box or not, the text is made of the history: each entry in the order
    // searched, followed by a full stop, with a blank between them.
    QCOMPARE(arguments, (QStringList{"Words", "pas. dom."}));
}

void tst_masterdictionary::closingSavesPlace()
{
    open();
    auto* sub = qobject_cast<QMdiSubWindow*>(m_window->parentWidget());
    // The numbers can be divided by 15, so at 96 dots per inch they are whole pixels, for example
    // 300 twips are 20, and come back from the settings unchanged.
    sub->move(twipsToPixels(300), twipsToPixels(450));
    sub->resize(twipsToPixels(7500), twipsToPixels(6000));
    m_window->findChild<QTableView*>("DBGrid1")->setColumnWidth(0, twipsToPixels(3000));
    closeWindow();
    const QMap<QString, QString> stored = m_env->storedSettings();
    QCOMPARE(stored.value("MasterDictionaryLeft"), QString("300"));
    QCOMPARE(stored.value("MasterDictionaryTop"), QString("450"));
    QCOMPARE(stored.value("MasterDictionaryWidth"), QString("7500"));
    QCOMPARE(stored.value("MasterDictionaryHeight"), QString("6000"));
    QCOMPARE(stored.value("DBGridWidth1"), QString("3000"));
    QCOMPARE(globals().lastCloseReason, CloseReason::None);
    // With no Quick Dictionary open, closing this window takes down both connections.
    // connectionsStayForTheQuickDictionary() covers the other case.
    QCOMPARE(globals().dictionaryDatabaseState, QString("NN"));
    QCOMPARE(globals().applicationDatabaseState, AppDatabaseState::Disconnected);
    // Opened again, it comes back there.
    open();
    sub = qobject_cast<QMdiSubWindow*>(m_window->parentWidget());
    QCOMPARE(sub->pos(), QPoint(twipsToPixels(300), twipsToPixels(450)));
    QCOMPARE(m_window->findChild<QTableView*>("DBGrid1")->columnWidth(0), twipsToPixels(3000));
}

// A language no voice speaks: the engine keeps its default voice, and the label names none.
void tst_masterdictionary::voiceLabelNamesATakenVoiceOnly()
{
    SaveSetting(kSectionMain, "CurrentLangID", "1");
    open();
    if (!m_window->speechEngine())
        QSKIP("eSpeak NG has no voice data on this machine");
    QTRY_VERIFY(!m_window->findChild<QTimer*>("Timer1")->isActive());
    QCOMPARE(m_window->findChild<QLabel*>("lblLanguageVoice")->text(), QString());
}

void tst_masterdictionary::speaksTheCurrentWord()
{
    open();
    TextToSpeech* engine = m_window->speechEngine();
    if (!engine)
        QSKIP("eSpeak NG has no voice data on this machine");
    // The voice of the dictionary's foreign language.
    QCOMPARE(m_window->findChild<QLabel*>("lblLanguageVoice")->text(), QString("German"));
    QPushButton* speak = button("cmdTextToSpeech");
    QVERIFY(speak->isVisible() && speak->isEnabled());
    find("kuća");
    // The spies have to exist before the key is pressed, or the first start could be missed.
    QSignalSpy started(engine, &TextToSpeech::AudioStart);
    QSignalSpy stopped(engine, &TextToSpeech::AudioStop);
    // Shift tapped in the find box speaks the current word, just as the button does further below.
    QTest::keyClick(findBox(), Qt::Key_Shift);
    QTRY_COMPARE(started.count(), 1);
    QTRY_COMPARE(stopped.count(), 1);
    // The button has to be free again before it is clicked, since a click on a disabled button
    // does nothing.
    QTRY_VERIFY(speak->isEnabled());
    QVERIFY(!engine->lastSpeakFailure());
    QTest::mouseClick(speak, Qt::LeftButton);
    QTRY_COMPARE(stopped.count(), 2);
}

void tst_masterdictionary::connectionsStayForTheQuickDictionary()
{
    // A Quick Dictionary is open: it reads through the same connections after this window closes.
    QWidget quickDictionary;
    // A plain widget with this object name, once shown, is enough for the closing window to take
    // the Quick Dictionary as open.
    quickDictionary.setObjectName("frmMiniDictionary");
    quickDictionary.show();
    open();
    closeWindow();
    QCOMPARE(globals().dictionaryDatabaseState, QString("OK"));
    QCOMPARE(globals().applicationDatabaseState, AppDatabaseState::Connected);
    QVERIFY(dictionaryDatabase()->openRecordset("SELECT * FROM [Dict_BosDeu]")->recordCount() ==
            pairs().size());
    quickDictionary.close();
    // The window left both connections open on purpose for the other one, so the test has to close
    // them before the environment removes the files.
    DisKonekcijaNaExternuBazuPodataka();
    DisKonekcijaNaBazuPodataka();
}

// The main window's close box with an edited Master Dictionary inside: the program ends normally, the
// word count reaches the application database and the program is recorded as closed.
void tst_masterdictionary::closingTheMainWindowAfterAnEdit()
{
    // Closing the main window ends the program, so the steps run in a child process that calls
    // this same function. The parent starts it, checks that it neither crashed nor returned an
    // error, and leaves; its output is shown if the check fails.
    if (!isChildRun()) {
        const ChildRun run = runTestFunctionInChild("closingTheMainWindowAfterAnEdit");
        QVERIFY2(!run.crashed && run.exitCode == 0, qPrintable(run.output));
        return;
    }
    open();
    auto* grid = m_window->findChild<QTableView*>("DBGrid1");
    QTest::mouseClick(button("cmdAddEmptyRecord"), Qt::LeftButton);
    QVERIFY(grid->model()->setData(grid->model()->index(pairs().size(), 0), "mačka"));
    QVERIFY(grid->model()->setData(grid->model()->index(pairs().size(), 1), "Katze"));
    QTest::mouseClick(button("cmdAddEmptyRecord"), Qt::LeftButton);
    QCOMPARE(m_window->changedMark(), QString("DA"));
    QVERIFY(m_main->close());
    QTRY_VERIFY(!m_window);
    QCOMPARE(GetSetting(kSectionMain, "ApplicationState", kAbsent), QString("CLOSED"));
    QCOMPARE(globals().applicationDatabaseState, AppDatabaseState::Disconnected);
    // The added row makes it 8. The count could be written only if the inner window finished its
    // closing before the application database was disconnected.
    QCOMPARE(storedCountRecords(), long(pairs().size() + 1));
    QVERIFY(m_messages->messages().isEmpty());
}

// One menu bar: while the Master Dictionary is the active window, its menus stand in the main
// window's bar instead of the main window's own, and its own bar is not shown.
void tst_masterdictionary::itsMenusTakeTheMainWindowsPlace()
{
    // Looks only at visible entries, since the main window's own menus may stay in the bar while
    // hidden.
    auto shownMenus = [&] {
        QStringList titles;
        for (QAction* a : m_main->menuBar()->actions())
            if (a->isVisible())
                titles << shownCaption(a);
        return titles;
    };
    const QStringList own = shownMenus();
    QCOMPARE(own, (QStringList{"File", "Settings", "Help"}));
    open();
    QTRY_COMPARE(m_main->mdiArea()->activeSubWindow(), qobject_cast<QMdiSubWindow*>(m_window->parentWidget()));
    QStringList childMenus;
    for (QAction* a : m_window->menuBar()->actions())
        childMenus << shownCaption(a);
    QCOMPARE(shownMenus(), childMenus);
    QVERIFY(!m_window->menuBar()->isVisible());
    // Its entries work from the main window's bar, also from the keyboard.
    QVERIFY(m_main->menuBar()->actions().contains(m_window->menuBar()->actions().first()));
    QMenu* childFile = m_window->menuBar()->actions().first()->menu();
    m_main->activateWindow();
    // The key is sent to the main window, and the File menu that opens has to be the one of the
    // inner window.
    QTest::keyClick(m_main.get(), Qt::Key_F, Qt::AltModifier);
    QTRY_VERIFY(childFile->isVisible());
    childFile->close();
    closeWindow();
    QTRY_COMPARE(shownMenus(), own);
}

// While browsing the grid is read-only, not disabled: full-contrast colours (the palette's normal
// ones are what a first opening stores), the mouse wheel scrolls it, no key opens an editor, and
// its columns share the width when the window grows.
void tst_masterdictionary::browsingGridReadsAndScrolls()
{
    open();
    auto* grid = m_window->findChild<QTableView*>("DBGrid1");
    QVERIFY(grid->isEnabled() && !m_window->gridEditable());
    const QPalette normal = QApplication::palette(grid);
    const auto stored = m_env->storedSettings();
    // The text colour is packed as red + green * 256 + blue * 65536, taken from the active group
    // of the palette and not from the paler disabled one.
    QCOMPARE(stored.value("DBGrid1ForeColor").toLongLong(),
             qlonglong(normal.color(QPalette::Active, QPalette::Text).red() +
                       normal.color(QPalette::Active, QPalette::Text).green() * 256 +
                       normal.color(QPalette::Active, QPalette::Text).blue() * 65536));
    QCOMPARE(grid->palette().color(QPalette::Text), normal.color(QPalette::Active, QPalette::Text));

    // Few rows in view: the wheel moves the grid.
    m_window->parentWidget()->resize(m_window->parentWidget()->width(), twipsToPixels(5200));
    QTRY_VERIFY(grid->verticalScrollBar()->maximum() > 0);
    const QPoint inside = grid->viewport()->rect().center();
    // An angle of -120 is one notch of the wheel towards the user, which scrolls down.
    QWheelEvent wheel(inside, grid->viewport()->mapToGlobal(inside), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid->viewport(), &wheel);
    QVERIFY(grid->verticalScrollBar()->value() > 0);

    // A key on a cell opens no editor while browsing.
    grid->setCurrentIndex(grid->model()->index(0, 0));
    const QString first0 = grid->model()->data(grid->model()->index(0, 0)).toString();
    QTest::keyClick(grid, Qt::Key_X);
    // An editor opened by the key would be a line edit inside the grid.
    QVERIFY(!grid->findChild<QLineEdit*>());
    QCOMPARE(grid->model()->data(grid->model()->index(0, 0)).toString(), first0);

    // Growing the window: both columns take their share, and between them they fill the grid.
    const int first = grid->columnWidth(0), second = grid->columnWidth(1);
    m_window->parentWidget()->resize(m_window->parentWidget()->width() + 300, m_window->parentWidget()->height());
    QTRY_VERIFY(grid->columnWidth(0) > first && grid->columnWidth(1) > second);
    QCOMPARE(grid->columnWidth(0) + grid->columnWidth(1), grid->viewport()->width());
    // Checks that the columns kept their proportion, without dividing. Widths of 200 and 100 that
    // become 301 and 149 give 301 * 100 - 149 * 200 = 300, just within 200 + 100, so the limit
    // allows a pixel of rounding.
    QVERIFY(std::abs(grid->columnWidth(0) * second - grid->columnWidth(1) * first) <= first + second);
    qobject_cast<QMdiSubWindow*>(m_window->parentWidget())->showMaximized();
    QTRY_COMPARE(grid->columnWidth(0) + grid->columnWidth(1), grid->viewport()->width());
}

// 500 MorvalaLookup processes, twenty at a time, while the Quick Dictionary and the Master
// Dictionary have the dictionary open and an edit is saved in the grid: every look-up answers, and
// once the edit is saved every look-up finds the edited word.
void tst_masterdictionary::lookupsAnswerWhileBothWindowsAreOpenAndAnEditIsSaved()
{
    // The look-up processes run outside this program and share its settings through the
    // environment, so the program folder is stored where they can read it.
    SaveSetting(kSectionMain, "TekuciPathPrograma", m_env->programFolder());
    frmMiniDictionary::registerOpener();
    QVERIFY(openQuickDictionary());
    QPointer<frmMiniDictionary> quick = frmMiniDictionary::instance();
    QTRY_VERIFY(quick && quick->wordSetReady());
    open();
    QVERIFY(m_messages->messages().isEmpty());

    constexpr int kAtOnce = 20;
    constexpr int kInAll = 500;
    constexpr int kEditAfter = 150; // look-ups finished before the edit is saved
    // One running process with the word it was given. afterTheSave is noted when the process
    // starts, because only a look-up started after the save must find the edited word.
    struct LookUp
    {
        std::unique_ptr<QProcess> process;
        QString word;
        bool afterTheSave = false;
    };
    std::vector<LookUp> running;
    int started = 0, finished = 0, answered = 0, editedFound = 0, editedAsked = 0;
    bool saved = false;
    QStringList failures;
    while (finished < kInAll) {
        // Fills the gap left by finished processes, so that twenty stay at work until all 500 have
        // been started.
        while (started < kInAll && int(running.size()) < kAtOnce) {
            LookUp l;
            // Every third look-up asks for the word the edit brings in.
            l.word = started % 3 == 2 ? QStringLiteral("Hütte") : QStringLiteral("Hund");
            l.afterTheSave = saved;
            l.process = std::make_unique<QProcess>();
            l.process->setEnvironment(m_env->processEnvironment());
            l.process->start(DatabaseFixture::binary(QStringLiteral("MorvalaLookup")), {l.word});
            ++started;
            running.push_back(std::move(l));
        }
        // Lets both windows handle their events for up to 20 milliseconds; without it they would
        // stand still while the processes run.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        for (auto it = running.begin(); it != running.end();) {
            QProcess& p = *it->process;
            // A wait of zero only asks whether the process has ended, so one slow look-up does not
            // hold up the others.
            if (p.state() != QProcess::NotRunning && !p.waitForFinished(0)) {
                ++it;
                continue;
            }
            ++finished;
            const QString out = QString::fromUtf8(p.readAllStandardOutput());
            const bool found = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
            const bool notFound = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 1;
            // Exit code 0 means found and 1 not found. "Hund" has to be found with exactly this
            // output. "Hütte" may be missing if the look-up began before the save, even when it
            // ended after it, as it may have read either state.
            if (it->word == QLatin1String("Hund") ? found && out == "found: Hund\nrest: \npas\n"
                                                  : found || (notFound && !it->afterTheSave))
                ++answered;
            else if (failures.size() < 5)
                failures << it->word + ": " + QString::number(p.exitCode()) + " " + out +
                                QString::fromUtf8(p.readAllStandardError());
            if (it->afterTheSave && it->word != QLatin1String("Hund")) {
                ++editedAsked;
                if (found && out == "found: Hütte\nrest: \nkuća\n")
                    ++editedFound;
            }
            // erase() returns the element after the removed one, so the loop must not advance the
            // iterator itself here.
            it = running.erase(it);
        }
        // Happens once, and without waiting for the look-ups still running, so that the write
        // meets readers that have the file open.
        if (!saved && finished >= kEditAfter) {
            // The edit, saved in the grid as the user makes it.
            find("kuća");
            QTest::mouseClick(button("cmdUndo"), Qt::LeftButton);
            auto* grid = m_window->findChild<QTableView*>("DBGrid1");
            QVERIFY(grid->model()->setData(grid->model()->index(grid->currentIndex().row(), 1), "Hütte"));
            QTest::mouseClick(button("cmdUndo"), Qt::LeftButton);
            QCOMPARE(m_window->recordset()->value(1).toString(), QString("Hütte"));
            saved = true;
        }
    }
    QVERIFY2(answered == kInAll, qPrintable(QString::number(answered) + " of 500; " + failures.join(" | ")));
    // Guards against a run in which the edited word was hardly asked for. At most 169 look-ups
    // have started when the edit is saved, so at least 331 follow, and about 110 of them ask for
    // it.
    QVERIFY(editedAsked > 50);
    QCOMPARE(editedFound, editedAsked);
    QVERIFY(m_messages->messages().isEmpty());
    // Both windows still read and translate.
    QVERIFY(quick);
    // The Quick Dictionary was open during the edit and has to know the new word without being
    // opened again.
    quick->findChild<QPlainTextEdit*>("txtPrebac")->setPlainText("Hütte");
    QCOMPARE(quick->findChild<QPlainTextEdit*>("txtPrevod")->toPlainText(), QString("kuća"));
    quick->close();
}

QTEST_MAIN(tst_masterdictionary)
#include "tst_masterdictionary.moc"
