/*
 * Opens the autocomplete list on text selected in an input box and checks which entries it finds,
 * how a choice replaces the selection, and how it closes, refuses, reports errors and copes with
 * long lists. Each test builds m_quick itself, since the pairs and the displayed side differ
 * between tests. makeList then sets up the selection and the mode and shows the list without
 * blocking; mode L matches the beginning of an entry, R its end and M any place in it. Entries
 * arrive after the list is shown, so tests poll a count before they read rows.
 */
#include "autocompletelist.h"
#include "autocompletesearch.h"
#include "databaseconnection.h"
#include "databasefixture.h"
#include "frmAutoComplete.h"
#include "modaldialog.h"
#include "quickdictionarystandin.h"
#include "recordset.h"
#include "sharedvalues.h"
#include "windowopeners.h"

#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTextEdit>
#include <QtTest>

// The autocomplete list on the offscreen platform, over a stand-in Quick Dictionary and a real
// dictionary made by the project's builder.
class tst_frmautocomplete : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void listsEntries_data();
    void listsEntries();
    void nothingFound();
    void choosingReplacesTheSelection();
    void closingWithoutAChoice_data();
    void closingWithoutAChoice();
    void openerShowsTheListModally();
    void openerRefusesShortSelections_data();
    void openerRefusesShortSelections();
    void noDictionaryIsReported();
    void longListFillsAsItScrolls();
    void longBeginningStartsAtItsText();

private:
    std::unique_ptr<frmAutoComplete> makeList(const QString& text, const QString& mode, int from = 0, int length = -1);
    static QStringList entries(QTableView* grid);

    std::unique_ptr<QuickDictionaryStandIn> m_quick;
    std::unique_ptr<MessageCapture> m_messages;
};

namespace {
// "Haus" and "Hausaufgabe" stand in two pairs each, so a list that repeated an entry for every
// pair would be noticed.
const QVector<WordPair> kPairs = {
    {"kuća", "Haus"},          {"dom", "Haus"},           {"kuća", "Haus (n)"},    {"domaća zadaća", "Hausaufgabe"},
    {"zadaća", "Hausaufgabe"}, {"domaćica", "Hausfrau"},  {"pas", "Hund"},         {"kraj", "Graus"},
    {"miš", "Maus"},           {"van", "aus"},            {"citat", "\"Zitat\""},  {"ćup", "Krug"},
};

} // namespace

void tst_frmautocomplete::initTestCase()
{
    // Once is enough for the whole run; the tests that call openAutoComplete need it.
    frmAutoComplete::registerOpener();
}

void tst_frmautocomplete::init()
{
    m_messages = std::make_unique<MessageCapture>();
}

void tst_frmautocomplete::cleanup()
{
    m_quick.reset();
    m_messages.reset();
}

std::unique_ptr<frmAutoComplete> tst_frmautocomplete::makeList(const QString& text, const QString& mode, int from,
                                                              int length)
{
    // Selection and mode are put in place first, because the list is constructed from them.
    m_quick->select(text, from, length);
    m_quick->cmdDirection()->setText(mode);
    auto list = std::make_unique<frmAutoComplete>(m_quick->txtPrebac(), mode, m_quick->window());
    list->show();
    return list;
}

// Reads column 0 of the rows the model holds at this moment; for a list that is filled in pieces,
// that is the part loaded so far.
QStringList tst_frmautocomplete::entries(QTableView* grid)
{
    QStringList out;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        out << grid->model()->index(row, 0).data().toString();
    return out;
}

void tst_frmautocomplete::listsEntries_data()
{
    QTest::addColumn<QString>("side");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("expected");
    // Five pairs have a foreign word beginning with "Haus" and "Hausaufgabe" counts once, as does
    // "Haus", which leaves four entries.
    QTest::newRow("'Hau' in mode L: each entry once, ascending")
        << "Foreign language" << "L" << "Hau" << "German Words"
        << QStringList{"Haus", "Haus (n)", "Hausaufgabe", "Hausfrau"};
    QTest::newRow("'aus' in mode M: every entry containing it")
        << "Foreign language" << "M" << "aus" << "German Words"
        << QStringList{"aus", "Graus", "Haus", "Haus (n)", "Hausaufgabe", "Hausfrau", "Maus"};
    // "Haus (n)" ends with "aus" by its bare word.
    QTest::newRow("'aus' in mode R") << "Foreign language" << "R" << "aus" << "German Words"
                                     << QStringList{"aus", "Graus", "Haus", "Haus (n)", "Maus"};
    // "Hausaufgabe" drops out because its "aus" is followed by "a".
    QTest::newRow("upper case finds lower case") << "Foreign language" << "M" << "AUSF" << "German Words"
                                                 << QStringList{"Hausfrau"};
    QTest::newRow("a double quotation mark is literal") << "Foreign language" << "L" << "\"zit" << "German Words"
                                                        << QStringList{"\"Zitat\""};
    // "domaćica" is left out: it has "aći" where the text asks for "aća".
    QTest::newRow("mother side, mode R") << "Mother language" << "R" << "aća" << "Bosnian Words"
                                         << QStringList{"domaća zadaća", "zadaća"};
}

void tst_frmautocomplete::listsEntries()
{
    QFETCH(QString, side);
    QFETCH(QString, mode);
    QFETCH(QString, text);
    QFETCH(QString, caption);
    QFETCH(QStringList, expected);
    m_quick = std::make_unique<QuickDictionaryStandIn>(kPairs, side);
    QVERIFY(m_quick->connected());
    auto list = makeList(text, mode);
    QCOMPARE(list->windowTitle(), QString("Autocomplete word."));
    QCOMPARE(namedChild<QLabel>(list.get(), "Label2")->text(), QString("Founded words:"));
    auto* count = namedChild<QLabel>(list.get(), "lblCount");
    auto* grid = namedChild<QTableView>(list.get(), "DBGrid1");
    // No events have been processed since the list was shown, so the search has not delivered yet.
    // The next line lets them run until the final count appears, and after that the rows can be
    // compared.
    QCOMPARE(count->text(), QString("0"));
    QTRY_COMPARE(count->text(), QString::number(expected.size()));
    QCOMPARE(entries(grid), expected);
    QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), caption);
    QCOMPARE(grid->property("charset").toInt(), 238);
    // This box is for an empty result and must stay hidden when entries were found.
    QVERIFY(!namedChild<QTextEdit>(list.get(), "Text1")->isVisible());
    // Checks the model's consistency when constructed and reports a contradiction as a test
    // failure.
    QAbstractItemModelTester tester(grid->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(m_messages->messages().isEmpty());
}

void tst_frmautocomplete::nothingFound()
{
    m_quick = std::make_unique<QuickDictionaryStandIn>(kPairs);
    auto list = makeList("xyz", "M");
    auto* text1 = namedChild<QTextEdit>(list.get(), "Text1");
    auto* grid = namedChild<QTableView>(list.get(), "DBGrid1");
    QTRY_VERIFY(text1->isVisible());
    // The first line of the text is cut off before the comparison; without a line break, indexOf
    // gives -1 and the whole text would be compared.
    QCOMPARE(text1->toPlainText().mid(text1->toPlainText().indexOf('\n') + 1),
             QString("Not found \nrecord for \nautocomplete \noperation.\n"));
    QVERIFY(text1->isReadOnly());
    QCOMPARE(namedChild<QLabel>(list.get(), "lblCount")->text(), QString("0"));
    QCOMPARE(grid->model()->rowCount(), 0);
    // The column keeps its heading even when there are no rows.
    QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), QString("German Words"));
    QVERIFY(m_messages->messages().isEmpty());
    QVERIFY(m_quick->environment().errorLogLines().isEmpty());
}

void tst_frmautocomplete::choosingReplacesTheSelection()
{
    m_quick = std::make_unique<QuickDictionaryStandIn>(kPairs);
    // Position 4 and length 3 select "Hau" in the middle, with text on both sides that must
    // survive the choice.
    auto list = makeList("Das Hau ist", "L", 4, 3);
    QCOMPARE(list->selectedText(), QString("Hau"));
    // The search works with small letters, while the selection is remembered as it was.
    QCOMPARE(list->searchText(), QString("hau"));
    auto* grid = namedChild<QTableView>(list.get(), "DBGrid1");
    QTRY_COMPARE(grid->model()->rowCount(), 4);
    // The entries are "Haus", "Haus (n)", "Hausaufgabe" and "Hausfrau", so row 2 is the third.
    const QModelIndex chosen = grid->model()->index(2, 0);
    QCOMPARE(chosen.data().toString(), QString("Hausaufgabe"));
    // visualRect is given in the viewport's coordinates, so the click goes to the viewport and not
    // to the table itself.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(chosen).center());
    QCOMPARE(m_quick->txtPrebac()->toPlainText(), QString("Das Hausaufgabe ist"));
    QVERIFY(!list->isVisible());
    // The list is closed but not destroyed, so its result can still be read.
    QCOMPARE(list->result(), int(QDialog::Accepted));
}

void tst_frmautocomplete::closingWithoutAChoice_data()
{
    // Holds the objectName of what is clicked; the Esc case clicks nothing and presses the key
    // instead.
    QTest::addColumn<QString>("clicked");
    QTest::newRow("the window itself") << "frmAutoComplete";
    QTest::newRow("the not-found box") << "Text1";
    QTest::newRow("the count") << "lblCount";
    QTest::newRow("its label") << "Label2";
    QTest::newRow("Esc") << "";
}

void tst_frmautocomplete::closingWithoutAChoice()
{
    QFETCH(QString, clicked);
    m_quick = std::make_unique<QuickDictionaryStandIn>(kPairs);
    auto list = makeList("Hau", "L");
    auto* grid = namedChild<QTableView>(list.get(), "DBGrid1");
    // Waits for the entries, so that the list is closed with something in it to choose.
    QTRY_COMPARE(grid->model()->rowCount(), 4);
    if (clicked.isEmpty()) {
        QTest::keyClick(list.get(), Qt::Key_Escape);
    } else if (clicked == "frmAutoComplete") {
        // Two pixels from the left and lower edges, to hit the window's own surface and not a
        // control on it.
        QTest::mouseClick(list.get(), Qt::LeftButton, {}, QPoint(2, list->height() - 2));
    } else if (clicked == "Text1") {
        auto* text1 = namedChild<QTextEdit>(list.get(), "Text1");
        text1->show(); // it shows when nothing was found
        QTest::mouseClick(text1->viewport(), Qt::LeftButton, {}, text1->viewport()->rect().center());
    } else {
        auto* label = namedChild<QLabel>(list.get(), qPrintable(clicked));
        QTest::mouseClick(label, Qt::LeftButton, {}, label->rect().center());
    }
    QVERIFY(!list->isVisible());
    QCOMPARE(list->result(), int(QDialog::Rejected));
    QCOMPARE(m_quick->txtPrebac()->toPlainText(), QString("Hau"));
    // The selection is still there as well, not just the text.
    QCOMPARE(m_quick->txtPrebac()->textCursor().selectedText(), QString("Hau"));
}

void tst_frmautocomplete::openerShowsTheListModally()
{
    m_quick = std::make_unique<QuickDictionaryStandIn>(kPairs);
    // "Ich sehe " takes positions 0 to 8, so 9 and 3 select "Mau", which in mode M fits "Maus"
    // alone.
    m_quick->select("Ich sehe Mau", 9, 3);
    m_quick->cmdDirection()->setText("M");
    bool wasModal = false;
    // Set up before the opener is called, because the modal list holds the caller until it is
    // closed; the handler makes the choice from inside that wait.
    whenWindowShows("frmAutoComplete", [&](QWidget* w) {
        wasModal = w->isModal() && w->parentWidget() == m_quick->window();
        auto* grid = w->findChild<QTableView*>("DBGrid1");
        QTRY_COMPARE(grid->model()->rowCount(), 1);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 0)).center());
    });
    // The opener gives true when the list was shown.
    QVERIFY(openAutoComplete());
    QVERIFY(wasModal);
    QCOMPARE(m_quick->txtPrebac()->toPlainText(), QString("Ich sehe Maus"));
}

// The length of the selection counts, not that of the text: two, one and no characters are
// refused, while the three of "Mau" in the test above are enough.
void tst_frmautocomplete::openerRefusesShortSelections_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("length");
    QTest::newRow("two characters") << "Ha" << 0 << 2;
    QTest::newRow("one of a longer text") << "Haus" << 0 << 1;
    QTest::newRow("nothing selected") << "Haus" << 2 << 0;
}

void tst_frmautocomplete::openerRefusesShortSelections()
{
    QFETCH(QString, text);
    QFETCH(int, from);
    QFETCH(int, length);
    m_quick = std::make_unique<QuickDictionaryStandIn>(kPairs);
    m_quick->select(text, from, length);
    bool shown = false;
    whenWindowShows("frmAutoComplete", [&](QWidget* w) {
        shown = true;
        // Closes a list that appears against expectation, so that a modal one does not hold the
        // test forever.
        w->close();
    }, 300);
    QVERIFY(!openAutoComplete());
    // Waits a little longer than the 300 given to the handler, so that a list appearing late is
    // noticed too.
    QTest::qWait(350);
    QVERIFY(!shown);
    QCOMPARE(m_quick->txtPrebac()->toPlainText(), text);
}

void tst_frmautocomplete::noDictionaryIsReported()
{
    m_quick = std::make_unique<QuickDictionaryStandIn>(kPairs);
    DisKonekcijaNaExternuBazuPodataka();
    auto list = makeList("Hau", "L");
    // The search runs after the list is shown, so its message has to be waited for.
    QTRY_COMPARE(m_messages->messages().size(), 1);
    QVERIFY(m_messages->messages().first().text.startsWith("Error number : 91 = Error description : "));
    const QStringList log = m_quick->environment().errorLogLines();
    QCOMPARE(log.size(), 1);
    QVERIFY2(log.first().contains("\"frmAutoComplete AutocompleteEnglish\",91,"), qPrintable(log.first()));
    // After the failure the count stays at its starting value.
    QCOMPARE(namedChild<QLabel>(list.get(), "lblCount")->text(), QString("0"));
}

void tst_frmautocomplete::longListFillsAsItScrolls()
{
    // More entries than are sorted at once: the list walks the column's order index.
    m_quick = std::make_unique<QuickDictionaryStandIn>(DatabaseFixture::longListPairs(26000));
    QVERIFY(m_quick->connected());
    QStringList expected;
    {
        // The expected entries come from the search itself, asked in small letters as the list
        // would ask. The inner block releases the database and the rows before the list is opened.
        auto db = dictionaryDatabase();
        QVERIFY(db);
        const auto rows = AutoCompleteSearch::AutocompleteEnglish(*db, quickDictionaryValues().tableName, "ung",
                                                                  AutoCompleteSearch::pattern("ung", "M"));
        for (; !rows->eof(); rows->moveNext())
            expected << rows->value(0).toString();
    }
    // Guards the premise of the test: with too few entries the list would not be filled in pieces.
    QVERIFY(expected.size() > 20000);
    auto list = makeList("Ung", "M");
    auto* grid = namedChild<QTableView>(list.get(), "DBGrid1");
    auto* count = namedChild<QLabel>(list.get(), "lblCount");
    // The first screenful comes with the search, in the language's order.
    QTRY_VERIFY(grid->model()->rowCount() >= 64);
    // Taken once, since the number of rows grows as the list is scrolled; the rows so far must be
    // the beginning of the full list.
    const int first = grid->model()->rowCount();
    QCOMPARE(entries(grid), expected.mid(0, first));
    // Stays alive while rows are added, so the insertions during scrolling are checked as well.
    QAbstractItemModelTester tester(grid->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Scrolled to its end, the list holds every entry, and the count shows.
    QTRY_VERIFY_WITH_TIMEOUT((grid->scrollToBottom(), count->text() == QString::number(expected.size())), 60000);
    QCOMPARE(grid->model()->rowCount(), expected.size());
    QCOMPARE(entries(grid), expected);
    // A row deep in the list is chosen like the first.
    const QModelIndex chosen = grid->model()->index(expected.size() - 3, 0);
    // A row outside the visible part has no place to click, so it is scrolled into view first.
    grid->scrollTo(chosen);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(chosen).center());
    // The whole text "Ung" was selected, so the chosen entry is all that remains in the box.
    QCOMPARE(m_quick->txtPrebac()->toPlainText(), expected.at(expected.size() - 3));
    QCOMPARE(list->result(), int(QDialog::Accepted));
    QVERIFY(m_messages->messages().isEmpty());
}

// More entries begin with the text than are sorted at once, and they sort near the end of the
// alphabet: the list walks the order index from the text on, not from the first entry (on a
// million pairs, the first rows took seconds to come).
void tst_frmautocomplete::longBeginningStartsAtItsText()
{
    QVector<WordPair> pairs;
    // Gives 42,000 pairs with one mother word: 21,000 from "Zug0" to "Zug20999" and as many
    // beginning with "Anfang", which sort before them.
    for (int i = 0; i < 21000; ++i) {
        pairs.append({QStringLiteral("riječ"), QStringLiteral("Zug%1").arg(i)});
        pairs.append({QStringLiteral("riječ"), QStringLiteral("Anfang%1").arg(i)});
    }
    m_quick = std::make_unique<QuickDictionaryStandIn>(pairs);
    QVERIFY(m_quick->connected());
    auto list = makeList("zug", "L");
    auto* grid = namedChild<QTableView>(list.get(), "DBGrid1");
    QTRY_VERIFY(grid->model()->rowCount() >= 64);
    // The first row must already be a match, the lowest of the "Zug" entries.
    QCOMPARE(grid->model()->index(0, 0).data().toString(), QStringLiteral("Zug0"));
    // The two questions below are asked of the list's own model class, so the table's general
    // model pointer is converted; a null result means another model is in use.
    auto* model = qobject_cast<AutoCompleteList*>(grid->model());
    QVERIFY(model);
    QVERIFY(model->walksOrderIndex());
    // Not one of the 21,000 entries before "Z" was read for the first screenful.
    QVERIFY2(model->rowsRead() < 21000, qPrintable(QString::number(model->rowsRead())));
    auto* count = namedChild<QLabel>(list.get(), "lblCount");
    // Each poll first scrolls to the end, which brings in more rows, and then compares the count;
    // the comma joins both steps and the outer parentheses keep the macro from splitting them. The
    // count appears once the last entry is in.
    QTRY_VERIFY_WITH_TIMEOUT((grid->scrollToBottom(), count->text() == QStringLiteral("21000")), 60000);
}

QTEST_MAIN(tst_frmautocomplete)
#include "tst_frmautocomplete.moc"
