#include "appglobals.h"
#include "database.h"
#include "databaseconnection.h"
#include "frmAddNewWord.h"
#include "helpviewer.h"
#include "modaldialog.h"
#include "quickdictionarystandin.h"
#include "settings.h"
#include "windowopeners.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTabBar>
#include <QTabWidget>
#include <QScreen>
#include <QWindow>
#include <QtTest>

// The add-new-word dialog on the offscreen platform, over a real dictionary made by the project's
// builder and the application database that describes it.
class tst_frmaddnewword : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void knownWordListsItsRows_data();
    void knownWordListsItsRows();
    void unknownWordLeavesBothBoxesEmpty();
    void boxesKeepWhatIsTyped();
    void atMostFiftyCharacters_data();
    void atMostFiftyCharacters();
    void duplicatePairIsRefused_data();
    void duplicatePairIsRefused();
    void newPairIsStoredAndShownSelected();
    void countRecordsOnClosing_data();
    void countRecordsOnClosing();
    void longerWordRaisesTheLengthLimit();
    void openerShowsTheDialogModally();
    void helpOpensItsTopic();
    void noDictionaryIsReported();
    void applicationDatabaseNotConnected();

private:
    std::unique_ptr<frmAddNewWord> makeDialog(const QString& word, int language);
    static QStringList rows(QTableView* grid);

    // Created after m_messages and dropped before it, so that messages are captured during the
    // whole life of the window and its databases.
    std::unique_ptr<QuickDictionaryStandIn> m_quick;
    std::unique_ptr<MessageCapture> m_messages;
};

namespace {
// The pairs overlap on purpose of the lookups: "Haus" has two mother words and "kuća" two foreign
// ones, while "Haus (n)" and "Hausaufgabe" only begin with "Haus" and must not be listed for it.
// The longest foreign entry has 13 characters and the longest mother entries have 6, which the
// test of the length limit builds on.
const QVector<WordPair> kPairs = {
    {"kuća", "Haus"}, {"dom", "Haus"}, {"kuća", "Haus (n)"}, {"pas", "Hund"},
    {"Ćevapi", "Grillröllchen"}, {"citat", "\"Zitat\""}, {"zadaća", "Hausaufgabe"},
};

// Types the text as keys; letters beyond Latin-1 have no key of the test's keyboard and are
// inserted as typed text is.
void type(QLineEdit* box, const QString& text)
{
    box->setFocus();
    for (const QChar c : text) {
        // The split lies at 0x80, so "ö" is inserted just like "ć". insert works at the cursor,
        // which keeps the order: "Kućica" is typed as "Ku", gets its "ć" inserted and goes on with
        // "ica".
        if (c.unicode() < 0x80)
            QTest::keyClicks(box, QString(c));
        else
            box->insert(QString(c));
    }
}

} // namespace

void tst_frmaddnewword::initTestCase()
{
    // Once is enough for the whole run; openAddNewWord is used by one of the tests below.
    frmAddNewWord::registerOpener();
}

void tst_frmaddnewword::init()
{
    m_messages = std::make_unique<MessageCapture>();
    m_quick = std::make_unique<QuickDictionaryStandIn>(kPairs);
    // A failure here makes QtTest skip the test function, so no test runs against a dictionary
    // that is not open.
    QVERIFY(m_quick->connected());
}

void tst_frmaddnewword::cleanup()
{
    m_quick.reset();
    m_messages.reset();
}

// The word is handed over before the dialog is shown, so its boxes and rows are prepared by the
// time a test reads them. The dialog is not modal here, which lets the test go on at once; the
// caller owns it.
std::unique_ptr<frmAddNewWord> tst_frmaddnewword::makeDialog(const QString& word, int language)
{
    auto dialog = std::make_unique<frmAddNewWord>();
    dialog->WordForAdding(word, language);
    dialog->show();
    return dialog;
}

// Gives each row as "mother = foreign" from columns 0 and 1, in the model's order, so a comparison
// with the result checks the order too.
QStringList tst_frmaddnewword::rows(QTableView* grid)
{
    QStringList out;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        out << grid->model()->index(row, 0).data().toString() + " = " + grid->model()->index(row, 1).data().toString();
    return out;
}

void tst_frmaddnewword::knownWordListsItsRows_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("expected");
    // The proposed word is shown as it came, trimmed; its letter case stays.
    QTest::newRow("foreign word") << " Haus " << 1 << "Haus" << QStringList{"kuća = Haus", "dom = Haus"};
    // Both rows of "kuća" are found from capitals, so the lookup ignores letter case beyond ASCII
    // as well: "Ć" matches "ć".
    QTest::newRow("mother word, other letter case") << "KUĆA" << 0 << "KUĆA"
                                                    << QStringList{"kuća = Haus", "kuća = Haus (n)"};
    QTest::newRow("quotation marks are literal") << "\"Zitat\"" << 1 << "\"Zitat\"" << QStringList{"citat = \"Zitat\""};
}

void tst_frmaddnewword::knownWordListsItsRows()
{
    QFETCH(QString, word);
    QFETCH(int, language);
    QFETCH(QString, shown);
    QFETCH(QStringList, expected);
    // The blanks around the number are part of the test: the width must still be read as 3000. The
    // second width is left unset to see what the dialog does without one.
    SaveSetting(kSectionMain, "DBGridWidth1", " 3000 ");
    auto dialog = makeDialog(word, language);
    QCOMPARE(dialog->windowTitle(), QString("Add new word."));
    QCOMPARE(namedChild<QLabel>(dialog.get(), "Label1")->text(), QString("German word:"));
    QCOMPARE(namedChild<QLabel>(dialog.get(), "Label2")->text(), QString("Bosnian word:"));
    auto* foreign = namedChild<QLineEdit>(dialog.get(), "txtEnglishWord");
    auto* mother = namedChild<QLineEdit>(dialog.get(), "txtBosnianWord");
    // The proposed word goes into the box of its own language, and the opposite box stays empty
    // for the user to fill.
    QLineEdit* searched = language == 1 ? foreign : mother;
    QLineEdit* other = language == 1 ? mother : foreign;
    QCOMPARE(searched->text(), shown);
    QCOMPARE(other->text(), QString());
    auto* grid = namedChild<QTableView>(dialog.get(), "DBGrid1");
    QCOMPARE(rows(grid), expected);
    QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), QString("Bosnian Words"));
    QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(), QString("German Words"));
    // A stored width is divided by 15 to give pixels: 3000 becomes 200, and the 2200 used for the
    // unset second column becomes 146.67, rounded to 147.
    QCOMPARE(grid->columnWidth(0), 3000 / 15);
    QCOMPARE(grid->columnWidth(1), qRound(2200 / 15.0));
    // The test did not write this setting, so finding 2200 shows that the dialog stored its
    // default.
    QCOMPARE(GetSetting(kSectionMain, "DBGridWidth2", kAbsent), QString("2200"));
    auto* add = namedChild<QPushButton>(dialog.get(), "cmdAddNewWord");
    // The button needs text in both boxes. The searched one is filled already, so a single "x" in
    // the other enables the button and deleting it disables the button again.
    QVERIFY(!add->isEnabled());
    type(other, "x");
    QVERIFY(add->isEnabled());
    QTest::keyClick(other, Qt::Key_Backspace);
    QVERIFY(!add->isEnabled());
    QTRY_COMPARE(mother->property("charset").toInt(), 238); // "CE"
    // Checks the model's indexes, parents and counts against each other when constructed and
    // reports a contradiction as a test failure.
    QAbstractItemModelTester tester(grid->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(m_messages->messages().isEmpty());
}

// A word that has no rows is not proposed: its own box stays empty too, unlike that of a known
// word. This is an ordinary result, so neither a message nor a log line may come of it.
void tst_frmaddnewword::unknownWordLeavesBothBoxesEmpty()
{
    auto dialog = makeDialog("Xylofon", 1);
    QCOMPARE(namedChild<QLineEdit>(dialog.get(), "txtEnglishWord")->text(), QString());
    QCOMPARE(namedChild<QLineEdit>(dialog.get(), "txtBosnianWord")->text(), QString());
    QVERIFY(!namedChild<QPushButton>(dialog.get(), "cmdAddNewWord")->isEnabled());
    QCOMPARE(namedChild<QTableView>(dialog.get(), "DBGrid1")->model()->rowCount(), 0);
    QVERIFY(m_messages->messages().isEmpty());
    QVERIFY(m_quick->environment().errorLogLines().isEmpty());
}

// Phrases and German nouns: the boxes keep blanks and capitals as typed, and the pair is stored
// trimmed, in the letter case the user typed.
void tst_frmaddnewword::boxesKeepWhatIsTyped()
{
    // An unknown word gives empty boxes and an empty list to start from.
    auto dialog = makeDialog("Xylofon", 1);
    auto* foreign = namedChild<QLineEdit>(dialog.get(), "txtEnglishWord");
    auto* mother = namedChild<QLineEdit>(dialog.get(), "txtBosnianWord");
    foreign->clear();
    foreign->setFocus();
    QTest::keyClicks(foreign, "Guten Morgen ");
    QCOMPARE(foreign->text(), QString("Guten Morgen "));
    // The text has 13 characters with its last blank, so the cursor stands at the end and was not
    // moved by a rewriting of the text.
    QCOMPARE(foreign->cursorPosition(), 13);
    // Pasting brings the text in as one piece instead of key by key, here with blanks on both
    // sides.
    QApplication::clipboard()->setText("  Dobro Jutro ");
    mother->setFocus();
    mother->paste();
    QCOMPARE(mother->text(), QString("  Dobro Jutro "));
    QTest::mouseClick(namedChild<QPushButton>(dialog.get(), "cmdAddNewWord"), Qt::LeftButton);
    // value(0) gives an empty message when there is none, where first() on an empty list would not
    // be allowed.
    QVERIFY2(m_messages->messages().isEmpty(), qPrintable(m_messages->messages().value(0).text));
    QCOMPARE(m_quick->pairsStored("Dobro Jutro", "Guten Morgen"), 1L);
    QVERIFY(rows(namedChild<QTableView>(dialog.get(), "DBGrid1")).contains("Dobro Jutro = Guten Morgen"));
}

// A word over fifty characters is shown whole and refused with a message that says why, never cut
// and stored cut.
void tst_frmaddnewword::atMostFiftyCharacters_data()
{
    QTest::addColumn<QString>("box");
    QTest::newRow("foreign") << "txtEnglishWord";
    QTest::newRow("mother") << "txtBosnianWord";
}

void tst_frmaddnewword::atMostFiftyCharacters()
{
    QFETCH(QString, box);
    auto dialog = makeDialog("Haus", 1);
    // Both boxes get new words that are short enough, so the length of the one replaced below is
    // the only reason left for a refusal.
    namedChild<QLineEdit>(dialog.get(), "txtEnglishWord")->setText("Hut");
    namedChild<QLineEdit>(dialog.get(), "txtBosnianWord")->setText("šešir");
    auto* edit = namedChild<QLineEdit>(dialog.get(), qPrintable(box));
    edit->clear();
    edit->setFocus();
    QTest::keyClicks(edit, QString(51, 'a'));
    // The box takes the 51st character as well; the limit is applied when the pair is added.
    QCOMPARE(edit->text(), QString(51, 'a'));
    QTest::mouseClick(namedChild<QPushButton>(dialog.get(), "cmdAddNewWord"), Qt::LeftButton);
    QCOMPARE(m_messages->messages().size(), 1);
    QVERIFY(m_messages->messages().first().text.contains("has 51 characters"));
    // The pair is looked for as it would have been stored: the long word in the box under test,
    // the short one in the other.
    QCOMPARE(box == "txtEnglishWord" ? m_quick->pairsStored("šešir", QString(51, 'a'))
                                     : m_quick->pairsStored(QString(51, 'a'), "Hut"),
             0L);
    // The mark stays empty as long as nothing was added; after an addition it is "DA".
    QCOMPARE(dialog->changedMark(), QString());
}

void tst_frmaddnewword::duplicatePairIsRefused_data()
{
    // word and language open the dialog and other is typed into the opposite box; mother and
    // foreign name the stored pair that this must run into.
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("other");
    QTest::addColumn<QString>("mother");
    QTest::addColumn<QString>("foreign");
    QTest::newRow("same pair") << "Haus" << 1 << "dom" << "dom" << "Haus";
    QTest::newRow("stored in other letter case") << "Ćevapi" << 0 << "GRILLRÖLLCHEN" << "Ćevapi" << "Grillröllchen";
    // The searched box changed after the rows were read: the check still sees the pair.
    QTest::newRow("pair not among the rows shown") << "Haus" << 1 << "pas" << "pas" << "Hund";
}

void tst_frmaddnewword::duplicatePairIsRefused()
{
    QFETCH(QString, word);
    QFETCH(int, language);
    QFETCH(QString, other);
    QFETCH(QString, mother);
    QFETCH(QString, foreign);
    auto dialog = makeDialog(word, language);
    auto* otherBox = namedChild<QLineEdit>(dialog.get(), language == 1 ? "txtBosnianWord" : "txtEnglishWord");
    auto* searchedBox = namedChild<QLineEdit>(dialog.get(), language == 1 ? "txtEnglishWord" : "txtBosnianWord");
    // In the last data row this turns "Haus" into "Hund" while the list still shows the rows of
    // "Haus". With "pas" typed beside it the pair exists in the table but not in the list, so a
    // check of the listed rows alone would miss it.
    searchedBox->setText(language == 1 ? foreign : mother);
    type(otherBox, other);
    auto* add = namedChild<QPushButton>(dialog.get(), "cmdAddNewWord");
    QVERIFY(add->isEnabled());
    QTest::mouseClick(add, Qt::LeftButton);
    QCOMPARE(m_messages->messages().size(), 1);
    const ShownMessage message = m_messages->messages().first();
    QCOMPARE(message.text, QString("Operation of adding a new record is aborted.\r\n\r\nModule found record you typped."));
    QCOMPARE(message.icon, int(vbInformation));
    // Exactly one row means that the pair was neither added a second time nor removed.
    QCOMPARE(m_quick->pairsStored(mother, foreign), 1L);
    QCOMPARE(dialog->changedMark(), QString());
}

void tst_frmaddnewword::newPairIsStoredAndShownSelected()
{
    auto dialog = makeDialog("Haus", 1);
    auto* mother = namedChild<QLineEdit>(dialog.get(), "txtBosnianWord");
    // The box of the foreign word still holds "Haus" from the opening, so the mother word
    // completes the pair.
    type(mother, "Kućica");
    QTest::mouseClick(namedChild<QPushButton>(dialog.get(), "cmdAddNewWord"), Qt::LeftButton);
    QVERIFY(m_messages->messages().isEmpty());
    // Asked in small letters on purpose: the engine's equality ignores case, while the list below
    // shows the pair as it was typed.
    QCOMPARE(m_quick->pairsStored("kućica", "haus"), 1L);
    QCOMPARE(dialog->changedMark(), QString("DA"));
    auto* grid = namedChild<QTableView>(dialog.get(), "DBGrid1");
    // The new pair comes after the two that were there, which makes it row 2. The parentheses
    // around the list keep the macro from splitting it at its commas.
    QCOMPARE(rows(grid), (QStringList{"kuća = Haus", "dom = Haus", "Kućica = Haus"}));
    const QModelIndexList selected = grid->selectionModel()->selectedRows();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.first().row(), 2);
    // Selection and current index are separate in Qt, so both are checked.
    QCOMPARE(grid->currentIndex().row(), 2);
}

void tst_frmaddnewword::countRecordsOnClosing_data()
{
    QTest::addColumn<bool>("add");
    QTest::addColumn<QString>("closing");
    QTest::newRow("after one addition, Exit") << true << "Exit";
    QTest::newRow("after one addition, window closed") << true << "close";
    QTest::newRow("without an addition") << false << "Exit";
}

// The count is written on closing and only after an addition. With one addition 999 must become 7
// + 1 = 8, by the Exit button and by closing the window alike; without one 999 must stay, even
// though it differs from the table.
void tst_frmaddnewword::countRecordsOnClosing()
{
    QFETCH(bool, add);
    QFETCH(QString, closing);
    // A count that is not the table's, so that a write shows.
    applicationDatabase()->execute("UPDATE DictionaryLanguages SET CountRecords = 999", dbFailOnError);
    auto dialog = makeDialog("Hund", 1);
    if (add) {
        auto* mother = namedChild<QLineEdit>(dialog.get(), "txtBosnianWord");
        type(mother, "pseto");
        QTest::mouseClick(namedChild<QPushButton>(dialog.get(), "cmdAddNewWord"), Qt::LeftButton);
    }
    if (closing == "Exit")
        QTest::mouseClick(namedChild<QPushButton>(dialog.get(), "cmdCancel"), Qt::LeftButton);
    else
        dialog->close();
    QVERIFY(!dialog->isVisible());
    QCOMPARE(m_quick->describedCount(), add ? long(kPairs.size() + 1) : 999L);
    QVERIFY(m_messages->messages().isEmpty());
}

void tst_frmaddnewword::longerWordRaisesTheLengthLimit()
{
    // Read before the addition, to show further down that the limit really rose.
    const long before = m_quick->describedMaxLength(true);
    auto dialog = makeDialog("Hund", 1);
    auto* foreign = namedChild<QLineEdit>(dialog.get(), "txtEnglishWord");
    auto* mother = namedChild<QLineEdit>(dialog.get(), "txtBosnianWord");
    // This word has 31 characters, more than the 13 of the longest foreign entry so far.
    foreign->setText("hundeausstellung im freien park");
    mother->setText("izložba");
    QTest::mouseClick(namedChild<QPushButton>(dialog.get(), "cmdAddNewWord"), Qt::LeftButton);
    // Read while the dialog is still open, so the limits have to be written with the addition and
    // not on closing.
    QCOMPARE(m_quick->describedMaxLength(true), 31L);
    QVERIFY(before < 31);
    QCOMPARE(m_quick->describedMaxLength(false), 7L); // "izložba" is the longest mother entry now
}

void tst_frmaddnewword::openerShowsTheDialogModally()
{
    QString shown;
    bool modal = false;
    // Set up before the opener is called, because a modal dialog holds the caller until it is
    // closed; the handler looks at it and closes it from inside that wait.
    whenWindowShows("frmAddNewWord", [&](QWidget* w) {
        modal = w->isModal();
        shown = w->findChild<QLineEdit*>("txtBosnianWord")->text();
        QTest::mouseClick(w->findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
    });
    // The opener reports that the dialog was shown, so it gives true although the user cancelled.
    QVERIFY(openAddNewWord("Pas", 0));
    QVERIFY(modal);
    QCOMPARE(shown, QString("Pas"));
}

void tst_frmaddnewword::helpOpensItsTopic()
{
    // A shared value that outlives the dialog; the end of the test clears it again.
    globals().helpFile = QDir(QStringLiteral(MORVALA_HELP_DIR)).filePath("English.chm");
    auto dialog = makeDialog("Haus", 1);
    // Modal, as the Quick Dictionary opens it.
    dialog->hide();
    // Qt applies a changed modality only when the window is shown anew, hence the hiding before
    // and the showing after.
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
    QTRY_COMPARE(QApplication::activeModalWidget(), dialog.get());
    QTest::mouseClick(namedChild<QPushButton>(dialog.get(), "cmdHelp"), Qt::LeftButton);
    HelpViewer* viewer = HelpViewer::instance();
    QVERIFY(viewer);
    QCOMPARE(viewer->currentTopic(), QString("/ModuleAddNewWord.htm"));
    // The click below goes to the native window, which has to be on the screen by then.
    QVERIFY(QTest::qWaitForWindowExposed(viewer));
    // The help window takes clicks while the dialog is open: a click through the window system
    // (which drops what a modal dialog blocks) switches its navigation tab.
    auto* tabs = viewer->findChild<QTabWidget*>("tabNavigation");
    // Picks a tab that is not the current one, so that the click has a visible effect.
    const int other = tabs->currentIndex() == 0 ? 1 : 0;
    // The middle of the tab is converted from the tab bar's coordinates to the viewer's, since the
    // click is sent to the viewer's window.
    const QPoint at = tabs->tabBar()->mapTo(viewer, tabs->tabBar()->tabRect(other).center());
    QTest::mouseClick(viewer->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    QTRY_COMPARE(tabs->currentIndex(), other);
    // And it lies wholly on the screen.
    QVERIFY(viewer->screen()->availableGeometry().contains(viewer->frameGeometry()));
    // When the dialog is done the help window stays, a window of its own.
    QTest::mouseClick(namedChild<QPushButton>(dialog.get(), "cmdCancel"), Qt::LeftButton);
    // A widget is destroyed together with its parent, so the help window can outlast the dialog
    // only once it has none.
    QTRY_VERIFY(!viewer->parentWidget());
    viewer->close();
    globals().helpFile.clear();
}

void tst_frmaddnewword::noDictionaryIsReported()
{
    // The connection is closed before the dialog gets its word, so the lookup is the step that
    // fails.
    DisKonekcijaNaExternuBazuPodataka();
    auto dialog = makeDialog("Haus", 1);
    QCOMPARE(m_messages->messages().size(), 1);
    const ShownMessage message = m_messages->messages().first();
    // The text between the two ends is the error's description, which is shown on a failure but
    // not compared.
    QVERIFY2(message.text.startsWith("Error description: ") && message.text.endsWith("\r\nError Number: 91"),
             qPrintable(message.text));
    QCOMPARE(message.caption, QString("Morvala"));
    const QStringList log = m_quick->environment().errorLogLines();
    // One failure gives one message and one log line, and the line names the procedure where it
    // happened.
    QCOMPARE(log.size(), 1);
    QVERIFY2(log.first().contains("\"frmAddNewWord Public Sub WordForAdding\",91,"), qPrintable(log.first()));
}

void tst_frmaddnewword::applicationDatabaseNotConnected()
{
    // Here the dictionary stays open and the other connection is missing. Unlike a missing
    // dictionary this is not reported: the dialog stays empty with its button disabled.
    DisKonekcijaNaBazuPodataka();
    auto dialog = makeDialog("Haus", 1);
    // The labels are set first; without the application database the preparation stops there.
    QCOMPARE(namedChild<QLabel>(dialog.get(), "Label1")->text(), QString("German word:"));
    QCOMPARE(namedChild<QLineEdit>(dialog.get(), "txtEnglishWord")->text(), QString());
    QCOMPARE(namedChild<QTableView>(dialog.get(), "DBGrid1")->model()->rowCount(), 0);
    QVERIFY(!namedChild<QPushButton>(dialog.get(), "cmdAddNewWord")->isEnabled());
    QVERIFY(m_messages->messages().isEmpty());
    // Exit still has to close the dialog in this half-prepared state.
    QTest::mouseClick(namedChild<QPushButton>(dialog.get(), "cmdCancel"), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
}

QTEST_MAIN(tst_frmaddnewword)
#include "tst_frmaddnewword.moc"
