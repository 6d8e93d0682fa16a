/*
 * Checks the Master Dictionary's statement texts, search history, grid model and ordered find. The
 * statement and history tests compare strings in memory, while the grid and find tests build a
 * Dict_BosDeu.mdb, open it through a workspace and read it with the tested grid query. That query
 * selects the mother word before the foreign word, so column 0 is the mother side and column 1 the
 * foreign side in both. The find test takes the engine's findFirst and findNext as the reference
 * and expects SortedWordSetFinder to give the same row positions.
 */
#include "codetexttable.h"
#include "database.h"
#include "databasefixture.h"
#include "dbengine.h"
#include "dictionarygridmodel.h"
#include "failure.h"
#include "findhistory.h"
#include "languagecollation.h"
#include "masterdictionarystatements.h"
#include "sortedwordsetfinder.h"
#include "testsupport.h"
#include "workspace.h"

#include <QAbstractItemModelTester>
#include <QtTest>

// The Master Dictionary's logic without its window.
class tst_masterdictionarylogic : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // Qt Test pairs a test with the slot of the same name plus "_data" and runs it once for each
    // row added there, so the two must be renamed together.
    void wordToSpeak_data();
    void wordToSpeak();
    void statements();
    void tableNameIsChecked_data();
    void tableNameIsChecked();
    void historySorting();
    void gridModelHoldsEditsAndBlankRow();
    void orderedFindMatchesTheEngine_data();
    void orderedFindMatchesTheEngine();
};

void tst_masterdictionarylogic::initTestCase()
{
    // The table is one shared instance. It is emptied before the loop because append adds to
    // whatever it already holds.
    CodeTextTable::instance().clear();
    for (const auto& entry : DictionaryBuilder::readCodeTexts(DatabaseFixture::codeTextSource()))
        CodeTextTable::instance().append(QString::number(entry.first), entry.second);
}

void tst_masterdictionarylogic::wordToSpeak_data()
{
    // The text is cut before its first opening bracket, and the blank before that bracket goes
    // too, but just when the text ends with a closing one. So "Bank (f) (Geld)" gives "Bank",
    // while "(n) Haus" ends in a letter and stays whole.
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("cut before the bracket") << "Haus (n)"
                                            << "Haus";
    QTest::newRow("first bracket") << "Bank (f) (Geld)"
                                   << "Bank";
    QTest::newRow("no opening bracket") << "Klammer)"
                                        << "Klammer)";
    QTest::newRow("bracket not at the end") << "(n) Haus"
                                            << "(n) Haus";
    QTest::newRow("plain") << "kuća"
                           << "kuća";
}

void tst_masterdictionarylogic::wordToSpeak()
{
    QFETCH(QString, word);
    QFETCH(QString, spoken);
    QCOMPARE(MasterDictionaryStatements::wordToSpeak(word), spoken);
}

void tst_masterdictionarylogic::statements()
{
    // "Y" sorts by the mother column and "N" by the foreign one. The selected columns keep their
    // order in both cases, so the column numbers used by the grid do not depend on the sorting.
    QCOMPARE(MasterDictionaryStatements::gridQuery("Dict_BosDeu", "Y", "Asc", "bs"),
             QString("SELECT [Mother Words], [Foreign Words] FROM [Dict_BosDeu] ORDER BY LanguageSortKey('bs', "
                     "[Mother Words]) Asc;"));
    QCOMPARE(MasterDictionaryStatements::gridQuery("Dict_BosDeu", "N", "Desc", "de"),
             QString("SELECT [Mother Words], [Foreign Words] FROM [Dict_BosDeu] ORDER BY LanguageSortKey('de', "
                     "[Foreign Words]) Desc;"));
    // Only the engine's two words can follow the column, and only a locale's name names the order.
    QCOMPARE(MasterDictionaryStatements::gridQuery("Dict_BosDeu", "N", "Asc; DROP TABLE x", "de Asc; DROP TABLE x"),
             QString("SELECT [Mother Words], [Foreign Words] FROM [Dict_BosDeu] ORDER BY LanguageSortKey('root', "
                     "[Foreign Words]) Desc;"));
    // The dictionary's name is a value here and is bound to the placeholder. In the grid and count
    // queries it is a table name, which SQL cannot bind, so there it becomes part of the text and
    // has to be checked first.
    QCOMPARE(
        MasterDictionaryStatements::dictionaryRowQuery(),
        QString(
            "SELECT * FROM DictionaryLanguages WHERE SkracDictionaryName = ? ORDER BY MotherLanguage Asc, "
            "ForeignLanguage Asc;"));
    QCOMPARE(MasterDictionaryStatements::countQuery("Dict_BosDeu"),
             QString("SELECT Count(*) FROM [Dict_BosDeu];"));
    // The placeholders fix the order of the bound values: first the count, then the dictionary's
    // name.
    QCOMPARE(MasterDictionaryStatements::countUpdate(),
             QString("UPDATE DictionaryLanguages SET CountRecords = ? WHERE SkracDictionaryName = ?;"));
    // The criterion holds one placeholder for the pattern. The find test below passes it to
    // findFirst and findNext together with a list of one value.
    QCOMPARE(MasterDictionaryStatements::findCriterion("Y"), QString("[Mother Words] LIKE ?"));
    QCOMPARE(MasterDictionaryStatements::findCriterion("N"), QString("[Foreign Words] LIKE ?"));
}

void tst_masterdictionarylogic::tableNameIsChecked_data()
{
    // The first two names hold a character that could end a quoted table name.
    // "DictionaryLanguages" has no such character and is a table the other statements use, so
    // passing a check of characters is not enough to be accepted.
    QTest::addColumn<QString>("table");
    QTest::newRow("bracket") << "Dict_X] ; DELETE * FROM [Dict_X";
    QTest::newRow("quote") << "Dict_X\"";
    QTest::newRow("empty") << "";
    QTest::newRow("other table") << "DictionaryLanguages";
}

void tst_masterdictionarylogic::tableNameIsChecked()
{
    QFETCH(QString, table);
    // attempt hands back the failure raised inside the lambda. It is verified before it is
    // dereferenced, because QVERIFY leaves the test when nothing was raised.
    const auto grid = attempt([&] { MasterDictionaryStatements::gridQuery(table, "Y", "Asc", "bs"); });
    QVERIFY(grid);
    QCOMPARE(grid->number(), 5L);
    QVERIFY(attempt([&] { MasterDictionaryStatements::countQuery(table); }));
}

void tst_masterdictionarylogic::historySorting()
{
    FindHistory history;
    for (const char* text : {"pas", "dom", "Kuća", "ćup", "ulica"})
        history.append(text);
    // The order of searching is kept here, before any sorting, as the reference for each later
    // sortOff.
    const QStringList searched = history.shown();
    history.sortOn();
    QCOMPARE(history.shown(), (QStringList{"ćup", "dom", "Kuća", "pas", "ulica"})); // ć with the c words
    QCOMPARE(history.sortedCopy(), history.shown());
    // On twice keeps the order from before the first.
    history.sortOn();
    // One sortOff undoes both calls of sortOn. Had the second call saved the list it found, the
    // sorted order would have replaced the order of searching.
    history.sortOff();
    QCOMPARE(history.shown(), searched);
    QVERIFY(history.sortedCopy().isEmpty());
    history.sortOff();
    QCOMPARE(history.shown(), searched);
    // A text searched while sorted is kept, after the order from before.
    history.sortOn();
    // The new text arrives while the list is sorted, and the second sortOn puts it in its place,
    // which is the first. After sortOff it stands last, behind the five earlier texts.
    history.append("auto");
    history.sortOn();
    QCOMPARE(history.shown().first(), QString("auto"));
    history.sortOff();
    QCOMPARE(history.shown(), searched + QStringList{"auto"});
    history.clear();
    history.sortOn();
    QVERIFY(history.shown().isEmpty());
}

void tst_masterdictionarylogic::gridModelHoldsEditsAndBlankRow()
{
    // Declared first and so destroyed last, after the model, the database and the workspace that
    // work in its folder.
    TestEnvironment env;
    DatabaseFixture::buildDictionary(env.programFolder(), {{"kuća", "Haus"}, {"pas", "Hund"}});
    auto workspace = DBEngine::instance().createWorkspace("wrkGrid", "admin", QString());
    // The third argument is false because the last part of this test stores a cell. The find test,
    // which just reads, passes true.
    auto db = workspace->openDatabase(env.programFolder() + "/Dict_BosDeu.mdb", false, false,
                                      ";pwd=" + DatabaseFixture::kDictionaryPassword);
    DictionaryGridModel model;
    // The tester is attached before the model has any rows, so it also checks the signals and
    // indexes of the recordset change, the blank row and its removal, and reports breaches as test
    // failures.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Sorted by the mother word, row 0 is kuća/Haus and row 1 is pas/Hund. The row numbers below
    // rest on this order.
    model.setRecordset(db->openRecordset(MasterDictionaryStatements::gridQuery("Dict_BosDeu", "Y", "Asc", "bs")));
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.data(model.index(0, 1)).toString(), QString("Haus"));
    QCOMPARE(model.data(model.index(0, 0), Qt::TextAlignmentRole).value<Qt::Alignment>(),
             Qt::Alignment(Qt::AlignCenter));
    QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsEditable));

    // Held: the grid shows the edit, the file does not have it.
    model.setEditState(DictionaryGridModel::EditState::Held);
    QVERIFY(model.setData(model.index(0, 1), "Heim"));
    QCOMPARE(model.data(model.index(0, 1)).toString(), QString("Heim"));
    QCOMPARE(model.recordset()->valueAt(0, 1).toString(), QString("Haus"));
    // Emptying a cell is an edit like any other: it is held as a valid, empty value. It must
    // differ from a cell without an edit, or the stored "pas" would show through.
    QVERIFY(model.setData(model.index(1, 0), ""));
    QVERIFY(model.cell(1, 0).isValid() && model.cell(1, 0).toString().isEmpty());
    model.dropHeldEdits();
    QCOMPARE(model.data(model.index(0, 1)).toString(), QString("Haus"));
    QCOMPARE(model.data(model.index(1, 0)).toString(), QString("pas"));

    // The blank row after the last.
    model.setEditState(DictionaryGridModel::EditState::Browse);
    // The blank row can be started in the Browse state and takes the index after the last stored
    // row, here 2. It is editable although the stored rows are not being edited.
    model.startBlankRow();
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.blankRow(), 2);
    QVERIFY(model.flags(model.index(2, 0)) & Qt::ItemIsEditable);
    QVERIFY(model.setData(model.index(2, 0), "dom"));
    QCOMPARE(model.cell(2, 0).toString(), QString("dom"));
    // The cell nobody typed into is null, unlike the emptied cell above, so the two cases can be
    // told apart.
    QVERIFY(model.cell(2, 1).isNull());
    // Dropping the held edits also takes the blank row away, and the count falls from 3 to 2.
    model.dropHeldEdits();
    QCOMPARE(model.rowCount(), 2);

    // Direct: stored at once.
    model.setEditState(DictionaryGridModel::EditState::Direct);
    // The spy must exist before the edit, since it counts just the signals sent after its
    // creation.
    QSignalSpy updated(&model, &RecordsetModel::rowUpdated);
    QVERIFY(model.setData(model.index(1, 1), "Köter"));
    QCOMPARE(updated.count(), 1);
    QCOMPARE(model.recordset()->valueAt(1, 1).toString(), QString("Köter"));
    // Released from the inside out: the model lets go of its recordset, then the database goes,
    // then the workspace is closed.
    model.setRecordset(nullptr);
    db.reset();
    workspace->close();
}

void tst_masterdictionarylogic::orderedFindMatchesTheEngine_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("found");
    QTest::newRow("beginning") << "kuć*" << true;
    QTest::newRow("other case") << "KUĆ*" << true;
    QTest::newRow("base letter alone") << "kuc*" << true;
    QTest::newRow("one character") << "ku?a*" << true;
    QTest::newRow("inner star") << "ku*a" << true;
    QTest::newRow("whole word") << "kuća" << true;
    QTest::newRow("letter set") << "[kd]*" << true;
    QTest::newRow("no such beginning") << "xyz*" << false;
    QTest::newRow("letter with caron") << "č*" << true;
}

void tst_masterdictionarylogic::orderedFindMatchesTheEngine()
{
    QFETCH(QString, pattern);
    QFETCH(bool, found);
    // Words whose base letters interleave ('kuca' between 'kuća' and 'kućb') and empty cells.
    const char* const syllables[] = {"ku", "ća", "ca", "č", "c", "a", "do", "ć", "b", "K", "Ća", "Č"};
    // The number is written in base 12, lowest digit first, with a syllable for each digit. 12
    // gives the digits 0 and 1 and so "kuća", 24 gives 0 and 2 and so "kuca". Up to 1499 this
    // makes words of one to three syllables.
    QVector<WordPair> pairs;
    for (int i = 0; i < 1500; ++i) {
        QString word;
        for (int n = i;; n /= 12) {
            word += QString::fromUtf8(syllables[n % 12]);
            // Tested after the syllable is added, so that 0 still yields "ku" instead of an empty
            // word.
            if (n < 12)
                break;
        }
        pairs.append({word, QString::number(i)});
    }
    pairs.append(WordPair{QString(), QStringLiteral("empty")});
    // Rows of equal words, which the order leaves side by side in any order of their own.
    pairs.append(WordPair{QStringLiteral("kuća"), QStringLiteral("second")});
    pairs.append(WordPair{QStringLiteral("kuća"), QStringLiteral("third")});
    TestEnvironment env;
    DatabaseFixture::buildDictionary(env.programFolder(), pairs);
    auto workspace = DBEngine::instance().createWorkspace("wrkOrder", "admin", QString());
    auto db = workspace->openDatabase(env.programFolder() + "/Dict_BosDeu.mdb", false, true,
                                      ";pwd=" + DatabaseFixture::kDictionaryPassword);
    // Among these patterns just the one that begins with a letter set is beyond the ordered find.
    // For it the engine's own find is checked and the rest of the loop is skipped.
    QVERIFY(SortedWordSetFinder::usable(pattern) == !pattern.startsWith('['));
    for (const char* order : {"Asc", "Desc"}) {
        auto rows = db->openRecordset(MasterDictionaryStatements::gridQuery("Dict_BosDeu", "Y", order, "bs"));
        const QString lower = pattern.toLower();
        // Every match, in the set's order, as the engine's own find walks them.
        QVector<long> engine;
        // The positions are collected in the order of the set, so the comparisons below check
        // order and repeats as well as which rows match.
        rows->findFirst(MasterDictionaryStatements::findCriterion("Y"), {lower});
        while (!rows->noMatch()) {
            engine << rows->absolutePosition();
            rows->findNext(MasterDictionaryStatements::findCriterion("Y"), {lower});
        }
        QCOMPARE(!engine.isEmpty(), found);
        if (!SortedWordSetFinder::usable(pattern))
            continue;
        QVector<long> ordered;
        // Direction and language must be the ones the query sorted by, because the finder relies
        // on the order of the rows.
        const bool descending = QLatin1String(order) == "Desc";
        const auto collator = LanguageCollation::collatorOf("bs");
        // Starting at -1 lets row 0 be a match. Each further search starts from the last position
        // found and must move past it, or the loop would not end.
        for (auto found = SortedWordSetFinder::findAfter(*db, "Dict_BosDeu", *rows, 0, collator, descending, lower, -1);
             found; found = SortedWordSetFinder::findAfter(*db, "Dict_BosDeu", *rows, 0, collator, descending, lower,
                                                           *found))
            ordered << *found;
        QCOMPARE(ordered, engine);
        // Pressed again and again, the finder keeps the matches of its first search.
        QVector<long> repeated;
        // The finder keeps state between calls: the last argument is true for the first search and
        // false for those that go on from it. One object therefore serves the whole loop and the
        // check after it.
        SortedWordSetFinder finder;
        for (auto found = finder.find(*db, "Dict_BosDeu", *rows, 0, collator, descending, lower, -1, true); found;
             found = finder.find(*db, "Dict_BosDeu", *rows, 0, collator, descending, lower, *found, false))
            repeated << *found;
        QCOMPARE(repeated, engine);
        // From a row that does not match, the next match after it.
        if (engine.size() > 1 && engine.at(1) > engine.at(0) + 1)
            QCOMPARE(finder.find(*db, "Dict_BosDeu", *rows, 0, collator, descending, lower, engine.at(0) + 1, false),
                     std::optional<long>(engine.at(1)));
    }
    db.reset();
    workspace->close();
}

// This main creates a QCoreApplication, so the test needs no display. The moc file is included
// below because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(tst_masterdictionarylogic)
#include "tst_masterdictionarylogic.moc"
