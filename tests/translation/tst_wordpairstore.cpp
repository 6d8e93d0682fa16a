/*
 * Checks the lookup, insertion and bookkeeping of word pairs against real database files. init()
 * builds a dictionary and the application database that describes it, then connects both through
 * the global connection functions; the tests reach them through dictionary() and application().
 * Pairs live in the dictionary, while the row count and maximum word lengths live in the
 * application database, so the two are checked separately. cleanup() disconnects and discards
 * everything.
 */
#include "appglobals.h"
#include "codetexttable.h"
#include "database.h"
#include "databaseconnection.h"
#include "databasefixture.h"
#include "failure.h"
#include "paths.h"
#include "testsupport.h"
#include "wordpairstore.h"

#include <QtTest>

// The add-new-word dialog's work on the databases, without its window: a dictionary and the
// application database made by the project's builder, opened by the connection operations.
class tst_wordpairstore : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init() and cleanup() around every test and every data row, so an added pair or
    // a changed count never reaches the next one.
    void init();
    void cleanup();
    void wordRows_data();
    void wordRows();
    void pairExists_data();
    void pairExists();
    void addedPairIsFound();
    void dictionaryRowCountAndLengths();
    void unknownDictionaryHasNoRow();
    void tableNameCannotCloseItsBrackets();

private:
    // Both accessors dereference the global connection, so they are valid only between init() and
    // cleanup().
    Database& dictionary() { return *dictionaryDatabase(); }
    Database& application() { return *applicationDatabase(); }

    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<MessageCapture> m_messages;
};

namespace {
// Also the base name of the dictionary file, which init() opens as this name plus ".mdb".
const QString kTable = QStringLiteral("Dict_BosDeu");
// Words repeat on both sides so that a lookup can return several rows. The order, the number of
// pairs and the longest words are all relied on below; changing a pair means checking those
// expectations.
const QVector<WordPair> kPairs = {
    {"kuća", "Haus"}, {"dom", "Haus"}, {"kuća", "Haus (n)"}, {"pas", "Hund"}, {"citat", "\"Zitat\""},
};

QStringList pairsOf(Recordset& rows)
{
    // Relies on column 0 being the mother word and column 1 the foreign one, and leaves the
    // recordset past its last row.
    QStringList out;
    if (rows.recordCount() == 0)
        return out;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        out << rows.value(0).toString() + " = " + rows.value(1).toString();
    return out;
}
} // namespace

void tst_wordpairstore::init()
{
    // The order matters: the environment supplies the folder, the dictionary's description goes
    // into the application database, and credentials are prepared before either database is
    // opened.
    m_env = std::make_unique<TestEnvironment>();
    m_messages = std::make_unique<MessageCapture>();
    CodeTextTable::instance().clear();
    const QString folder = m_env->programFolder();
    DatabaseFixture::writeCompanionAndConfiguration(folder);
    const auto d = DatabaseFixture::buildDictionary(folder, kPairs, kTable);
    DatabaseFixture::buildApplicationDatabase(folder, true, {d});
    PrepareDatabaseCredentials();
    KonekcijaNaBazuPodataka(globals().applicationDatabaseState);
    QCOMPARE(KonekcijaNaExternuBazuPodataka(joinPath(folder, kTable + ".mdb")), QString("OK"));
}

void tst_wordpairstore::cleanup()
{
    // Both connections are closed before the environment that holds their files is released. A
    // message captured during the test makes it fail here.
    DisKonekcijaNaExternuBazuPodataka();
    DisKonekcijaNaBazuPodataka();
    QVERIFY(m_messages->messages().isEmpty());
    m_messages.reset();
    m_env.reset();
}

void tst_wordpairstore::wordRows_data()
{
    QTest::addColumn<bool>("foreign");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QStringList>("expected");
    // The whole field must match, ignoring case: "haus" finds two rows but not "Haus (n)".
    QTest::newRow("foreign, in table order") << true << "haus" << QStringList{"kuća = Haus", "dom = Haus"};
    QTest::newRow("mother, other case") << false << "KUĆA" << QStringList{"kuća = Haus", "kuća = Haus (n)"};
    QTest::newRow("quotation marks literal") << true << "\"zitat\"" << QStringList{"citat = \"Zitat\""};
    // Taken as a pattern, "Hau*" would match three rows; the word is compared literally, so none
    // is found.
    QTest::newRow("a wildcard is no wildcard") << true << "Hau*" << QStringList{};
    QTest::newRow("empty word") << true << "" << QStringList{};
}

void tst_wordpairstore::wordRows()
{
    QFETCH(bool, foreign);
    QFETCH(QString, word);
    QFETCH(QStringList, expected);
    const auto rows = WordPairStore::openWordRows(dictionary(), kTable, foreign, word, LookupCodeText(78921));
    QCOMPARE(pairsOf(*rows), expected);
    // The rows must be writable because addPair() inserts through this same recordset.
    QVERIFY(rows->updatable());
    QCOMPARE(rows->fieldName(0), QString("Mother Words"));
    QCOMPARE(rows->fieldName(1), QString("Foreign Words"));
}

void tst_wordpairstore::pairExists_data()
{
    QTest::addColumn<QString>("mother");
    QTest::addColumn<QString>("foreign");
    QTest::addColumn<bool>("exists");
    QTest::newRow("same") << "dom" << "Haus" << true;
    QTest::newRow("other letter case") << "DOM" << "haus" << true;
    // Both words are in the table, but in different rows; the two conditions must hold for one
    // row.
    QTest::newRow("other pair of known words") << "pas" << "Haus" << false;
    QTest::newRow("quotation marks") << "citat" << "\"zitat\"" << true;
    // Pasted between quotation marks, this text would turn the condition into "dom" OR "1"="1",
    // which holds for every row. It must be compared as one plain value and find nothing.
    QTest::newRow("quote that would end a literal") << "dom\" OR \"1\"=\"1" << "Haus" << false;
}

void tst_wordpairstore::pairExists()
{
    QFETCH(QString, mother);
    QFETCH(QString, foreign);
    QFETCH(bool, exists);
    QCOMPARE(WordPairStore::pairExists(dictionary(), kTable, mother, foreign), exists);
}

void tst_wordpairstore::addedPairIsFound()
{
    const auto rows = WordPairStore::openWordRows(dictionary(), kTable, true, "haus");
    WordPairStore::addPair(*rows, "kućica", "haus");
    rows->close();
    QVERIFY(WordPairStore::pairExists(dictionary(), kTable, "Kućica", "Haus"));
    QCOMPARE(WordPairStore::countPairs(dictionary(), kTable), long(kPairs.size() + 1));
    // A fresh recordset shows "haus" in table order: kuća, dom, then the added kućica. Positions
    // count from 0, so the new pair is at 2.
    const auto shown = WordPairStore::openWordRows(dictionary(), kTable, true, "haus");
    QVERIFY(WordPairStore::moveToPair(*shown, "kućica", "haus"));
    QCOMPARE(shown->absolutePosition(), 2L);
    // A failed search must leave the current row where it was.
    QVERIFY(!WordPairStore::moveToPair(*shown, "pas", "haus"));
    QCOMPARE(shown->absolutePosition(), 2L);
}

void tst_wordpairstore::dictionaryRowCountAndLengths()
{
    auto row = WordPairStore::openDictionaryRow(application(), kTable);
    QCOMPARE(row->recordCount(), 1L);
    QCOMPARE(row->value("MaxLengthFL").toInt(), 8); // "Haus (n)"
    QCOMPARE(row->value("MaxLengthML").toInt(), 5); // "citat"
    // The number is stored as given, not counted: the table holds only five pairs.
    WordPairStore::storeCount(*row, 12345);
    // Each length is raised on its own: "hundeausstellung" lifts the foreign maximum from 8 to 16,
    // while "abc" with 3 stays below the mother maximum of 5.
    WordPairStore::raiseMaxLengths(*row, "abc", "hundeausstellung");  // only the foreign one is longer
    WordPairStore::raiseMaxLengths(*row, "ab", "x");                  // nothing is longer: no change
    row->close();
    // Opened again so that the values come from the database and not from the recordset that wrote
    // them.
    row = WordPairStore::openDictionaryRow(application(), kTable);
    QCOMPARE(row->value("CountRecords").toInt(), 12345);
    QCOMPARE(row->value("MaxLengthFL").toInt(), 16);
    QCOMPARE(row->value("MaxLengthML").toInt(), 5);
}

void tst_wordpairstore::unknownDictionaryHasNoRow()
{
    // An unknown name ends in a failure rather than an empty recordset, so callers need not test
    // for a missing row.
    const auto failure = attempt([&] { WordPairStore::openDictionaryRow(application(), "Dict_Other"); });
    QVERIFY(failure);
    QCOMPARE(failure->number(), 3021L);
}

void tst_wordpairstore::tableNameCannotCloseItsBrackets()
{
    // Put between square brackets, this name would read as two complete statements, the second
    // emptying the table. All three operations must refuse it with the same failure number.
    const QString table = kTable + "]; DELETE * FROM [" + kTable;
    for (auto body : std::initializer_list<std::function<void()>>{
             [&] { WordPairStore::openWordRows(dictionary(), table, true, "haus"); },
             [&] { WordPairStore::pairExists(dictionary(), table, "dom", "Haus"); },
             [&] { WordPairStore::countPairs(dictionary(), table); }}) {
        const auto failure = attempt(body);
        QVERIFY(failure);
        QCOMPARE(failure->number(), 3078L);
    }
    // The unchanged count proves that no part of the name was run as a deletion.
    QCOMPARE(WordPairStore::countPairs(dictionary(), kTable), long(kPairs.size()));
}

QTEST_GUILESS_MAIN(tst_wordpairstore)
#include "tst_wordpairstore.moc"
