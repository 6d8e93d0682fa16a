/*
 * Drives the Jet-style access layer (workspace, database, recordset, query) over a real dictionary
 * file and checks both its results and the error numbers it reports. Before each test init()
 * builds a new environment, dictionary, workspace and open database, and cleanup() takes them down
 * in the opposite order, so a test may change or close the file freely. Many tests open the
 * ordered set through words(), move or search in it and compare rows; a change is often confirmed
 * through a second set read anew. Calls that must fail run inside failureOf(), which turns the
 * failure into its number, while planOf() shows how SQLite would run a translated statement.
 */
#include "databasefixture.h"
#include "dbengine.h"
#include "jetsql.h"
#include "sqliteconnection.h"
#include "testsupport.h"

#include <QtTest>

#include <sqlite3.h>

// The access layer over a real dictionary file made by the builder.
class TestRecordset : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnvironment> m_env;
    std::shared_ptr<Workspace> m_workspace;
    // Comes from m_workspace and works on a file inside m_env's folder, which is why cleanup()
    // releases the three in the order database, workspace, environment.
    std::shared_ptr<Database> m_db;

    // Runs the body and gives the number of the failure it raised, or 0 when it raised none, so
    // that success can be compared like any other number. The result is a long, hence the L
    // suffixes and casts in the comparisons.
    static long failureOf(const std::function<void()>& body)
    {
        const auto failure = attempt(body);
        return failure ? failure->number() : 0;
    }

    // The set most tests work on: field 0 is the mother word, field 1 the foreign word, and rows
    // are sorted by the foreign word. Positions expected in the tests count from 0 in this order.
    // The order text goes straight into the statement, so it has to be Asc or Desc.
    std::shared_ptr<Recordset> words(const QString& order = QStringLiteral("Asc"), int options = 0)
    {
        return m_db->openRecordset(QStringLiteral("SELECT * FROM Dict_BosDeu ORDER BY [Foreign Words] %1;").arg(order),
                                   dbOpenDynaset, options);
    }

    // The look-up plan SQLite chooses for a statement as the layer translates it.
    QString planOf(const QString& jet, const QVariantList& values)
    {
        // The values take part in the translation, and what is bound afterwards are the parameters
        // the translated statement reports, not the list passed in.
        const JetSql sql(jet, values);
        sqlite3_stmt* statement = m_db->connection().prepare("EXPLAIN QUERY PLAN " + sql.sql(), SqlContext::Statement);
        m_db->connection().bind(statement, sql.parameters(), SqlContext::Statement);
        QString plan;
        // A plan may have several steps; their detail texts, column 3, are joined one per line so
        // that a test can search them together.
        while (sqlite3_step(statement) == SQLITE_ROW)
            plan += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 3))) + QLatin1Char('\n');
        sqlite3_finalize(statement);
        return plan;
    }

private slots:
    // Qt Test calls this before each test function and again for each data row, so changes made by
    // one row are not seen by the next.
    void init()
    {
        m_env = std::make_unique<TestEnvironment>();
        DatabaseFixture::buildDictionary(m_env->programFolder(), DatabaseFixture::samplePairs());
        m_workspace = DBEngine::instance().createWorkspace(QStringLiteral("wrkTest"), QStringLiteral("admin"), QString());
        m_db = m_workspace->openDatabase(m_env->programFolder() + QStringLiteral("/Dict_BosDeu.mdb"), true, false,
                                         QStringLiteral(";pwd=") + DatabaseFixture::kDictionaryPassword);
    }
    void cleanup()
    {
        // The database goes before its workspace, and the environment last, since the open file
        // lies in its folder.
        m_db.reset();
        m_workspace->close();
        m_workspace.reset();
        m_env.reset();
    }

    // A read transaction covers the statements of one look-up; inside another it leaves that one be.
    void readTransactionOnlyWhenNoneIsOpen()
    {
        SqliteConnection& connection = m_db->connection();
        sqlite3* db = connection.handle();
        // SQLite is in autocommit mode exactly when no transaction is open, so this flag tells
        // whether ReadTransaction began one.
        QVERIFY(sqlite3_get_autocommit(db));
        {
            const ReadTransaction outer(connection);
            QVERIFY(!sqlite3_get_autocommit(db));
            {
                // SQLite refuses a BEGIN inside a transaction, so the inner object must not start
                // one. When it goes out of scope it must not end the outer one either, which the
                // check after the block shows.
                const ReadTransaction inner(connection);
                QCOMPARE(words()->recordCount(), long(DatabaseFixture::samplePairs().size()));
            }
            QVERIFY(!sqlite3_get_autocommit(db));
        }
        QVERIFY(sqlite3_get_autocommit(db));
        // A write after it is not refused for a transaction left open.
        connection.exec("INSERT INTO Dict_BosDeu ([Mother Words], [Foreign Words]) VALUES ('novo', 'neu')");
    }

    void wrongPasswordIs3031()
    {
        // The database from init() is closed first, so that the attempts below open the file anew
        // with their own connect strings.
        m_db->close();
        QCOMPARE(failureOf([&] {
                     m_workspace->openDatabase(m_env->programFolder() + QStringLiteral("/Dict_BosDeu.mdb"), true, false,
                                               QStringLiteral(";pwd=wrong"));
                 }),
                 3031L);
        // The keyword of the connect string is read without regard to case.
        QVERIFY(m_workspace->openDatabase(m_env->programFolder() + QStringLiteral("/Dict_BosDeu.mdb"), true, false,
                                          QStringLiteral(";PWD=") + DatabaseFixture::kDictionaryPassword)
                    ->isOpen());
    }

    void missingFileIs3024()
    {
        QCOMPARE(failureOf([&] { m_workspace->openDatabase(m_env->programFolder() + QStringLiteral("/Dict_None.mdb")); }),
                 3024L);
    }

    void orderedWordSetAndMovesAtBothEnds()
    {
        auto rs = words();
        QCOMPARE(rs->recordCount(), long(DatabaseFixture::samplePairs().size()));
        QVERIFY(!rs->bof());
        QCOMPARE(rs->absolutePosition(), 0L);
        // Ordered by Jet's rules: the quoted word first, then 'Äpfel' among the A words.
        QCOMPARE(rs->value(QStringLiteral("Foreign Words")).toString(), QStringLiteral("\"Zitat\""));
        rs->moveNext();
        QCOMPARE(rs->value(1).toString(), QStringLiteral("Äpfel"));
        // Stepping back from the first row is allowed and leaves the set before it, at position
        // -1. Only there do reading and a further step back fail with 3021.
        rs->moveFirst();
        rs->movePrevious();
        QVERIFY(rs->bof());
        QVERIFY(!rs->eof());
        QCOMPARE(rs->absolutePosition(), -1L);
        QCOMPARE(failureOf([&] { rs->value(0); }), 3021L);
        QCOMPARE(failureOf([&] { rs->movePrevious(); }), 3021L);
        rs->moveLast();
        QCOMPARE(rs->value(1).toString(), QStringLiteral("Wald"));
        // The end behaves the same way: one step past the last row is allowed, while another step
        // or an edit from there is refused.
        rs->moveNext();
        QVERIFY(rs->eof());
        QCOMPARE(failureOf([&] { rs->moveNext(); }), 3021L);
        QCOMPARE(failureOf([&] { rs->edit(); }), 3021L);
        rs->moveFirst();
        // Moves are relative: three rows on from position 0 gives 3. Ten rows back from there
        // would be -7, but the set stops before the first row without a failure.
        rs->move(3);
        QCOMPARE(rs->absolutePosition(), 3L);
        rs->move(-10);
        QVERIFY(rs->bof());
        // An absolute position can be set even from before the first row. One beyond the set, such
        // as 99, fails, unlike a relative move that goes too far.
        rs->setAbsolutePosition(5);
        QCOMPARE(rs->absolutePosition(), 5L);
        QCOMPARE(failureOf([&] { rs->setAbsolutePosition(99); }), 3001L);
    }

    void descendingOrder()
    {
        // Wald, the last word of the ascending set, has to come first here.
        auto rs = words(QStringLiteral("Desc"));
        QCOMPARE(rs->value(1).toString(), QStringLiteral("Wald"));
    }

    void emptyRecordsetIsAtBothEnds()
    {
        // With no rows, both ends are reported at once, and even moveFirst() and moveLast() fail
        // with 3021, so callers have to look at bof() and eof() before moving.
        auto rs = m_db->openRecordset(QStringLiteral("SELECT * FROM Dict_BosDeu WHERE [Foreign Words] = ?"),
                                      dbOpenDynaset, 0, {QStringLiteral("nichts")});
        QVERIFY(rs->bof());
        QVERIFY(rs->eof());
        QCOMPARE(rs->recordCount(), 0L);
        QCOMPARE(failureOf([&] { rs->moveFirst(); }), 3021L);
        QCOMPARE(failureOf([&] { rs->moveLast(); }), 3021L);
        QCOMPARE(failureOf([&] { rs->value(0); }), 3021L);
    }

    void fieldsByIndexAndName()
    {
        auto rs = words();
        QCOMPARE(rs->fieldCount(), 2);
        QCOMPARE(rs->fieldName(0), QStringLiteral("Mother Words"));
        // A field name may be given in brackets and in any letter case.
        QCOMPARE(rs->value(QStringLiteral("[mother words]")), rs->value(0));
        // With two fields, index 2 is the first one out of range; it gives the same number as an
        // unknown name.
        QCOMPARE(failureOf([&] { rs->value(2); }), 3265L);
        QCOMPARE(failureOf([&] { rs->value(QStringLiteral("Nope")); }), 3265L);
    }

    void findByEquality_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("letter case ignored") << QStringLiteral("[Foreign Words]") << QStringLiteral("HUND")
                                             << QStringList{QStringLiteral("pas")};
        QTest::newRow("Ć = ć") << QStringLiteral("[Mother Words]") << QStringLiteral("ćevapi")
                               << QStringList{QStringLiteral("Grillröllchen")};
        QTest::newRow("Ä = ä") << QStringLiteral("[Foreign Words]") << QStringLiteral("äPFEL")
                               << QStringList{QStringLiteral("jabuka")};
        // Both rows hold kuća as the mother word, so their order comes from the set, which sorts
        // Haus before Haus (n).
        QTest::newRow("two translations, in set order")
            << QStringLiteral("[Mother Words]") << QStringLiteral("KUĆA")
            << QStringList{QStringLiteral("Haus"), QStringLiteral("Haus (n)")};
        QTest::newRow("quotes taken literally") << QStringLiteral("[Foreign Words]") << QStringLiteral("\"Zitat\"")
                                                << QStringList{QStringLiteral("citat")};
        // With = a star is an ordinary character, so this finds no row. Under LIKE the same text
        // would match Stern*chen.
        QTest::newRow("asterisk taken literally") << QStringLiteral("[Foreign Words]") << QStringLiteral("Stern*")
                                                  << QStringList{};
        QTest::newRow("question mark taken literally") << QStringLiteral("[Foreign Words]") << QStringLiteral("Frage?")
                                                       << QStringList{QStringLiteral("upitnik")};
        QTest::newRow("apostrophe") << QStringLiteral("[Foreign Words]") << QStringLiteral("o'brien")
                                    << QStringList{QStringLiteral("apostrof")};
        QTest::newRow("no match") << QStringLiteral("[Foreign Words]") << QStringLiteral("Katze") << QStringList{};
    }
    void findByEquality()
    {
        QFETCH(QString, column);
        QFETCH(QString, value);
        QFETCH(QStringList, found);
        auto rs = words();
        rs->moveLast();
        rs->moveFirst();
        const QString criterion = column + QStringLiteral(" = ?");
        // Collects the field on the other side: a search in the mother words notes the foreign
        // ones (field 1), and the reverse (field 0).
        const int other = column.contains(QLatin1String("Mother")) ? 1 : 0;
        QStringList seen;
        // findNext() goes on from the row just found, so each match is noted once, and the loop
        // ends when noMatch() reports that none is left.
        rs->findFirst(criterion, {value});
        while (!rs->noMatch()) {
            seen << rs->value(other).toString();
            rs->findNext(criterion, {value});
        }
        QCOMPARE(seen, found);
    }

    void noMatchKeepsTheCurrentRow()
    {
        auto rs = words();
        rs->setAbsolutePosition(4);
        rs->findFirst(QStringLiteral("[Foreign Words] = ?"), {QStringLiteral("Katze")});
        QVERIFY(rs->noMatch());
        // After a search without a match the set still stands on row 4, so a caller can go on from
        // where it was.
        QCOMPARE(rs->absolutePosition(), 4L);
    }

    void criterionWithQuotedLiteral()
    {
        // The spelling of the older statements: a double-quoted literal with doubled inner quotes.
        auto rs = words();
        // Without the C++ escapes the literal reads """Zitat""": the outer quotes delimit it and
        // each doubled pair inside stands for one, so the word searched for is "Zitat" with its
        // quotes.
        rs->findFirst(QStringLiteral("[Foreign Words] = \"\"\"Zitat\"\"\""));
        QVERIFY(!rs->noMatch());
        QCOMPARE(rs->value(0).toString(), QStringLiteral("citat"));
    }

    void badCriteria_data()
    {
        QTest::addColumn<QString>("criterion");
        QTest::addColumn<int>("number");
        QTest::newRow("not an expression") << QStringLiteral("[Foreign Words] = = ") << 3077;
        // This one is well formed but names a field the set lacks, so it gets a number of its own,
        // while the two broken spellings share 3077.
        QTest::newRow("unknown field") << QStringLiteral("[Fremde Worte] = 'x'") << 3070;
        QTest::newRow("unclosed literal") << QStringLiteral("[Foreign Words] = \"x") << 3077;
    }
    void badCriteria()
    {
        QFETCH(QString, criterion);
        QFETCH(int, number);
        auto rs = words();
        // The data column holds an int and failureOf() gives a long; QCOMPARE wants both sides of
        // one type, hence the cast.
        QCOMPARE(failureOf([&] { rs->findFirst(criterion); }), long(number));
    }

    void likeWithBosnianAndGermanLetters_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("prefix, case ignored") << QStringLiteral("[Foreign Words]") << QStringLiteral("hau*")
                                              << QStringList{QStringLiteral("Haus"), QStringLiteral("Haus (n)"),
                                                             QStringLiteral("Hausaufgabe")};
        // Case is ignored but the accent counts: the pattern finds Ćevapi and ćup, and no word in
        // plain c such as citat.
        QTest::newRow("Ć prefix") << QStringLiteral("[Mother Words]") << QStringLiteral("Ć*")
                                  << QStringList{QStringLiteral("Ćevapi"), QStringLiteral("ćup")};
        QTest::newRow("ä inside") << QStringLiteral("[Foreign Words]") << QStringLiteral("*Ä*")
                                  << QStringList{QStringLiteral("Äpfel")};
        // The question mark stands for exactly one character, here ß.
        QTest::newRow("ß") << QStringLiteral("[Foreign Words]") << QStringLiteral("STRA?E")
                           << QStringList{QStringLiteral("Straße")};
        // A pattern without wildcards has to match the whole word, so Haus (n) and Hausaufgabe are
        // left out.
        QTest::newRow("no wildcard is equality") << QStringLiteral("[Foreign Words]") << QStringLiteral("haus")
                                                 << QStringList{QStringLiteral("Haus")};
        // A star in brackets is the character itself, while the one after it is the wildcard, so
        // "stern[*]*" asks for words that begin with "stern*".
        QTest::newRow("literal star") << QStringLiteral("[Foreign Words]") << QStringLiteral("stern[*]*")
                                      << QStringList{QStringLiteral("Stern*chen")};
    }
    void likeWithBosnianAndGermanLetters()
    {
        QFETCH(QString, column);
        QFETCH(QString, pattern);
        QFETCH(QStringList, found);
        // The column name fills all three places of the statement, while the pattern is bound as a
        // parameter. DISTINCT folds repeated words into one row.
        auto rs = m_db->openRecordset(QStringLiteral("SELECT DISTINCT %1 FROM Dict_BosDeu WHERE %1 LIKE ? ORDER BY %1")
                                          .arg(column),
                                      dbOpenDynaset, dbReadOnly, {pattern});
        QStringList seen;
        for (; !rs->eof(); rs->moveNext())
            seen << rs->value(0).toString();
        QCOMPARE(seen, found);
    }

    void lookUpsUseTheIndexes_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("value");
        QTest::newRow("equality on foreign") << QStringLiteral("SELECT rowid FROM Dict_BosDeu WHERE [Foreign Words] = ?")
                                             << QStringLiteral("Hund");
        QTest::newRow("equality on mother") << QStringLiteral("SELECT rowid FROM Dict_BosDeu WHERE [Mother Words] = ?")
                                            << QStringLiteral("pas");
        QTest::newRow("prefix pattern") << QStringLiteral("SELECT rowid FROM Dict_BosDeu WHERE [Foreign Words] LIKE ?")
                                        << QStringLiteral("Hau*");
        // This statement takes no parameter. Its empty value is turned into an empty list below,
        // so that nothing is bound.
        QTest::newRow("ordered word set") << QStringLiteral("SELECT rowid FROM Dict_BosDeu ORDER BY [Foreign Words] Desc")
                                          << QString();
    }
    void lookUpsUseTheIndexes()
    {
        QFETCH(QString, statement);
        QFETCH(QString, value);
        const QString plan = planOf(statement, value.isEmpty() ? QVariantList() : QVariantList{value});
        // The word INDEX appears for an ordinary and for a covering index alike. The second check
        // rules out a separate sorting step, which matters for the ordered set.
        QVERIFY2(plan.contains(QLatin1String("INDEX")), qPrintable(plan));
        QVERIFY2(!plan.contains(QLatin1String("TEMP B-TREE")), qPrintable(plan));
    }

    void editUpdateAndCancel()
    {
        auto rs = words();
        rs->findFirst(QStringLiteral("[Foreign Words] = ?"), {QStringLiteral("Wald")});
        // There is a current row, but edit() has not been called, so both setting a value and
        // updating are refused with 3020.
        QCOMPARE(failureOf([&] { rs->setValue(0, QStringLiteral("x")); }), 3020L);
        QCOMPARE(failureOf([&] { rs->update(); }), 3020L);
        rs->edit();
        rs->setValue(QStringLiteral("Mother Words"), QStringLiteral("gaj"));
        // Cancelling drops the pending value: the field reads šuma again, not gaj.
        rs->cancelUpdate();
        QCOMPARE(rs->value(0).toString(), QStringLiteral("šuma"));
        rs->edit();
        rs->setValue(0, QStringLiteral("šumica"));
        rs->update();
        QCOMPARE(rs->value(0).toString(), QStringLiteral("šumica"));
        // A newly opened set reads the table again, so finding the word here shows that the change
        // was written and is not just held in the first set.
        auto again = words();
        again->findFirst(QStringLiteral("[Mother Words] = ?"), {QStringLiteral("ŠUMICA")});
        QVERIFY(!again->noMatch());
    }

    void addNewComesAtTheEndAndCurrentRowStays()
    {
        auto rs = words();
        rs->setAbsolutePosition(2);
        const QString current = rs->value(1).toString();
        rs->addNew();
        rs->setValue(0, QStringLiteral("mačka"));
        rs->setValue(1, QStringLiteral("Katze"));
        rs->update();
        // Adding a row does not move the set: the same word is current, and lastModified() tells
        // where the new row is, at the end.
        QCOMPARE(rs->value(1).toString(), current);
        QCOMPARE(rs->recordCount(), long(DatabaseFixture::samplePairs().size()) + 1);
        QCOMPARE(rs->lastModified(), rs->recordCount() - 1);
        rs->findFirst(QStringLiteral("[Foreign Words] = ?"), {QStringLiteral("katze")});
        QVERIFY(!rs->noMatch());
        // Until now Katze stood last, outside the sort order. Running the query again puts it in
        // its place, after the eight words that sort before it.
        rs->requery();
        rs->findFirst(QStringLiteral("[Foreign Words] = ?"), {QStringLiteral("katze")});
        QCOMPARE(rs->absolutePosition(), 8L); // in its place of the order after requery
    }

    void deleteThenMove()
    {
        auto rs = words();
        rs->setAbsolutePosition(3);
        // The comma operator moves on first and then reads, so this notes the word after row 3
        // before the set goes back to delete that row.
        const QString next = (rs->moveNext(), rs->value(1).toString());
        rs->movePrevious();
        rs->deleteRecord();
        // The set stays on the deleted row, where reading fails with 3167. The next moveNext()
        // leads to the row that followed it, without skipping one.
        QCOMPARE(failureOf([&] { rs->value(0); }), 3167L);
        rs->moveNext();
        QCOMPARE(rs->value(1).toString(), next);
        QCOMPARE(rs->recordCount(), long(DatabaseFixture::samplePairs().size()) - 1);
    }

    void readOnlySetRefusesChanges()
    {
        // The statement alone would give an updatable set; here the dbReadOnly option is what
        // makes the three ways of changing it fail.
        auto rs = words(QStringLiteral("Asc"), dbReadOnly);
        QCOMPARE(failureOf([&] { rs->edit(); }), 3027L);
        QCOMPARE(failureOf([&] { rs->addNew(); }), 3027L);
        QCOMPARE(failureOf([&] { rs->deleteRecord(); }), 3027L);
    }

    // Sorting by two columns keeps the set updatable; a second table in the FROM list does not.
    void orderByTwoColumnsIsUpdatable()
    {
        auto rs = m_db->openRecordset(QStringLiteral("SELECT * FROM Dict_BosDeu WHERE [Mother Words] <> ' ' "
                                                     "ORDER BY [Mother Words] Asc, [Foreign Words] Desc;"));
        QVERIFY(rs->updatable());
        // The second sort column runs downwards, so among the two kuća rows Haus (n) comes before
        // Haus.
        rs->findFirst(QStringLiteral("[Mother Words] = ?"), {QStringLiteral("kuća")});
        QCOMPARE(rs->value(QStringLiteral("Foreign Words")).toString(), QStringLiteral("Haus (n)"));
        rs->moveNext();
        QCOMPARE(rs->value(QStringLiteral("Foreign Words")).toString(), QStringLiteral("Haus"));
        rs->edit();
        rs->setValue(QStringLiteral("Foreign Words"), QStringLiteral("Häuschen"));
        rs->update();
        auto again = words();
        again->findFirst(QStringLiteral("[Foreign Words] = ?"), {QStringLiteral("häuschen")});
        QVERIFY(!again->noMatch());

        // Rows made from two tables can't be written back, so edit() is refused with the number a
        // read-only set gives.
        auto joined = m_db->openRecordset(QStringLiteral("SELECT * FROM Dict_BosDeu, DictionaryLanguages ORDER BY "
                                                         "[Mother Words], [Foreign Words]"));
        QVERIFY(!joined->updatable());
        QCOMPARE(failureOf([&] { joined->edit(); }), 3027L);
    }

    void fieldLimits_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("number");
        QTest::newRow("longer than the field") << QString(256, QLatin1Char('x')) << 3163;
        QTest::newRow("just fits") << QString(255, QLatin1Char('x')) << 0;
    }
    void fieldLimits()
    {
        QFETCH(QString, value);
        QFETCH(int, number);
        auto rs = words();
        rs->addNew();
        rs->setValue(0, value);
        rs->setValue(1, QStringLiteral("y"));
        // setValue() stands outside failureOf(), so a value of 256 characters has to be accepted
        // there and refused by update(). The row with 255 expects 0, meaning no failure.
        QCOMPARE(failureOf([&] { rs->update(); }), long(number));
    }

    void zeroLengthShortNameIs3315()
    {
        QCOMPARE(failureOf([&] {
                     m_db->execute(QStringLiteral("UPDATE DictionaryLanguages SET SkracDictionaryName = ?"), dbFailOnError,
                                   {QString(QLatin1String(""))});
                 }),
                 3315L);
    }

    void failOnErrorChangesNothing()
    {
        // One row of the update becomes too long for its field: no row may change.
        const long before = words()->recordCount();
        QCOMPARE(failureOf([&] {
                     // Adding 250 letters takes words of more than five characters past the limit
                     // of 255: Hund would still fit with 254, Hausaufgabe would need 261. That
                     // Hund is found unchanged afterwards shows that rows which fit are not
                     // changed either.
                     m_db->execute(QStringLiteral("UPDATE Dict_BosDeu SET [Foreign Words] = [Foreign Words] & ?"),
                                   dbFailOnError, {QString(250, QLatin1Char('z'))});
                 }),
                 3163L);
        auto rs = words();
        rs->findFirst(QStringLiteral("[Foreign Words] = ?"), {QStringLiteral("Hund")});
        QVERIFY(!rs->noMatch());
        QCOMPARE(rs->recordCount(), before);
    }

    void executeStatements()
    {
        // Jet's spelling with a star after DELETE has to be understood, and the comparison ignores
        // case, so both kuća rows go.
        m_db->execute(QStringLiteral("DELETE * FROM Dict_BosDeu WHERE [Mother Words] = ?"), dbFailOnError,
                      {QStringLiteral("KUĆA")});
        QCOMPARE(m_db->recordsAffected(), 2L);
        // Statements have to go to the right method: execute() refuses one that returns rows, and
        // openRecordset() one that doesn't.
        QCOMPARE(failureOf([&] { m_db->execute(QStringLiteral("SELECT * FROM Dict_BosDeu")); }), 3065L);
        QCOMPARE(failureOf([&] { m_db->openRecordset(QStringLiteral("DELETE FROM Dict_BosDeu")); }), 3219L);
        QCOMPARE(failureOf([&] { m_db->openRecordset(QStringLiteral("SELECT * FROM Nowhere")); }), 3078L);
        QCOMPARE(failureOf([&] { m_db->execute(QStringLiteral("DELETE FROM Dict_BosDeu; DELETE FROM DictionaryLanguages")); }),
                 3142L);
        // Only the two kuća rows are missing, so neither the refused DELETE nor the refused pair
        // of statements removed anything.
        QCOMPARE(words()->recordCount(), long(DatabaseFixture::samplePairs().size()) - 2);
    }

    void lenAndCountAndMax()
    {
        auto rs = m_db->openRecordset(QStringLiteral("SELECT Max(Len([Foreign Words])) AS Exp1 FROM Dict_BosDeu;"));
        // Len counts characters, not bytes: Grillröllchen has 13, though its ö takes two bytes in
        // UTF-8.
        QCOMPARE(rs->value(0).toInt(), QStringLiteral("Grillröllchen").size());
        // In double quotes SQLite would look for a column first; here the text has to be taken as
        // a string, as in Jet.
        auto count = m_db->openRecordset(QStringLiteral("SELECT Count(*) FROM Dict_BosDeu WHERE [Mother Words] = \"kuća\""));
        QCOMPARE(count->value(0).toInt(), 2);
        QVERIFY(!count->updatable());
    }

    void snapshotFindAndRequery()
    {
        auto rs = m_db->openRecordset(
            QStringLiteral("SELECT DISTINCT [Foreign Words] FROM Dict_BosDeu WHERE [Foreign Words] LIKE ? ORDER BY [Foreign Words]"),
            dbOpenDynaset, dbReadOnly, {QStringLiteral("H*")});
        // Haus, Haus (n), Hausaufgabe and Hund, which puts Hausaufgabe at position 2.
        QCOMPARE(rs->recordCount(), 4L);
        rs->findFirst(QStringLiteral("[Foreign Words] = ?"), {QStringLiteral("hausaufgabe")});
        QCOMPARE(rs->absolutePosition(), 2L);
        m_db->execute(QStringLiteral("INSERT INTO Dict_BosDeu ([Mother Words], [Foreign Words]) VALUES (?, ?)"), 0,
                      {QStringLiteral("ruka"), QStringLiteral("Hand")});
        // requery() runs the statement again with the pattern it was opened with, so the added
        // Hand is counted as the fifth word.
        rs->requery();
        QCOMPARE(rs->recordCount(), 5L);
    }

    void queryDefAndTableDefs()
    {
        QVERIFY(m_db->tableNames().contains(QStringLiteral("Dict_BosDeu")));
        QVERIFY(m_db->tableNames().contains(QStringLiteral("DictionaryLanguages")));
        auto query = m_db->createQueryDef(QString(), QStringLiteral("SELECT [Mother Words] FROM Dict_BosDeu WHERE [Foreign Words] = ?"));
        auto rs = query->openRecordset(dbOpenDynaset, 0, {QStringLiteral("Liebe")});
        QCOMPARE(rs->value(0).toString(), QStringLiteral("ljubav"));
        query->close();
        // A closed query can't be opened again, while the set made from it was read before the
        // close.
        QCOMPARE(failureOf([&] { query->openRecordset(); }), 3420L);
        // Table names are compared without regard to case, so dict_bosdeu counts as already there.
        QCOMPARE(failureOf([&] { m_db->createTable(TableDef{QStringLiteral("dict_bosdeu"), {}}); }), 3010L);
    }

    void closingTheDatabaseClosesItsRecordsets()
    {
        // The test still holds the recordset when the database closes, so the object stays alive
        // but is closed, and using it gives 3420 instead of reaching into a closed connection.
        auto rs = words();
        m_db->close();
        QVERIFY(!rs->isOpen());
        QCOMPARE(failureOf([&] { rs->moveNext(); }), 3420L);
    }
};

// Runs without a display; the .moc include belongs to the Q_OBJECT class defined in this .cpp.
QTEST_GUILESS_MAIN(TestRecordset)
#include "tst_recordset.moc"
