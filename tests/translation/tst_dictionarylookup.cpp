/*
 * Checks the word look-up, the translation engine and the phrase length limits against a small
 * Bosnian-German database that is built afresh for each test function and each data row. Bosnian
 * is the mother column and German the foreign one, so ForeignToMother goes from German to Bosnian.
 * The tests put their own look-up, and where needed an engine, on top of the opened database.
 * Expected results depend on the order of the pairs in init(), because look-ups of a German word
 * answer in table order. The last test builds a second database from the sample word list and
 * needs MORVALA_SOURCE_DIR in the environment.
 */
#include "appglobals.h"
#include "database.h"
#include "databaseconnection.h"
#include "databasefixture.h"
#include "dbengine.h"
#include "dictionarywordlookup.h"
#include "phraselengthlimit.h"
#include "sqliteconnection.h"
#include "testsupport.h"
#include "translationengine.h"
#include "workspace.h"

#include <sqlite3.h>

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

// The engine over a real dictionary made by the project's own builder.
class tst_dictionarylookup : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init() and cleanup() around each test function, and around each row of one
    // with a _data table, so no test sees what another did to the database.
    void init();
    void cleanup();
    void translate_data();
    void translate();
    void descendingOrder();
    void outsideTextIsLiteral_data();
    void outsideTextIsLiteral();
    void lookUpUsesAnIndex_data();
    void lookUpUsesAnIndex();
    void phraseLengthLimit();
    void sampleEntriesAreFoundByTheirBareWord();

private:
    // The members build on each other in this order: the environment gives the folder, the
    // workspace opens the database that lies in it.
    std::unique_ptr<TestEnvironment> m_env;
    std::shared_ptr<Workspace> m_workspace;
    std::shared_ptr<Database> m_db;
};

void tst_dictionarylookup::init()
{
    m_env = std::make_unique<TestEnvironment>();
    // Each pair is the mother word, then the foreign word. The order is part of the tests:
    // "trojka" stands before "trica" so that a look-up of "drei" shows whether table order is
    // kept, and "Heim" stands before "Haus" so that sorting under "kuća" becomes visible.
    const QVector<WordPair> pairs = {
        {"pas", "Hund"},          {"pseto", "Hund"},        {"kuća", "Heim"},         {"kuća", "Haus"},
        {"kuća", "Haus (n)"},     {"dom", "Haus"},          {"zadaća", "Hausaufgabe"}, {"ćup", "Krug"},
        {"citat", "\"Zitat\""},   {"zvijezda", "Stern*"},   {"tri", "drei"},          {"trojka", "drei"},
        {"trica", "drei"},        {"djevojčica", "Mädchen"}, {"jabuke", "Äpfel"},
        {"mačka", "Katze (f)"},   {"mačak", "Kater (m)"},   {"mačke", "Katzen"}, {"more", "See (f)"},
        {"jezero", "See (m)"},    {"čaj", "Tee (m) (n)"},
    };
    DatabaseFixture::buildDictionary(m_env->programFolder(), pairs);
    m_workspace = DBEngine::instance().createWorkspace("wrkLookup", "admin", QString());
    m_db = m_workspace->openDatabase(m_env->programFolder() + "/Dict_BosDeu.mdb", false, true,
                                     ";pwd=" + DatabaseFixture::kDictionaryPassword);
}

void tst_dictionarylookup::cleanup()
{
    // Released in the reverse order of init(), so that the database is let go before the
    // environment whose folder holds its file.
    m_db.reset();
    m_workspace.reset();
    m_env.reset();
}

void tst_dictionarylookup::translate_data()
{
    // text2 is the part that was found, left empty when the whole text is an entry; text1 is the
    // remainder, prevod the translations joined by CR LF, and history the single expected entry in
    // lower case. All four are empty when nothing is found.
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("text2");
    QTest::addColumn<QString>("text1");
    QTest::addColumn<QString>("prevod");
    QTest::addColumn<QString>("history");
    const int f2m = int(Direction::ForeignToMother), m2f = int(Direction::MotherToForeign);
    QTest::newRow("entry with two rows") << f2m << "Hund" << "" << "" << "pas\r\npseto" << "hund";
    // Without dictionary forms a word is not cut into an entry and a remainder that is no word.
    QTest::newRow("Hunde is no Hund with e left over") << f2m << "Hunde" << "" << "" << "" << "";
    // This cut is allowed because "haus" is an entry in another letter case, while the "e" of
    // "Hunde" is none. Translations and history belong to the leading part alone.
    QTest::newRow("a compound of two entries") << f2m << "Hundhaus" << "Hund" << "haus" << "pas\r\npseto" << "hund";
    // Behind a space the remainder need not be an entry: "machen" is in no pair and is still
    // handed back in text1, without the space.
    QTest::newRow("Hausaufgabe machen") << f2m << "Hausaufgabe machen" << "Hausaufgabe" << "machen" << "zadaća"
                                        << "hausaufgabe";
    // The table holds Heim, Haus, Haus (n) in that order, so this row passes only if the foreign
    // words are sorted. The comma stays with the remainder.
    QTest::newRow("kuća, je: foreign words in order") << m2f << "kuća, je" << "kuća" << ", je"
                                                       << "Haus\r\nHaus (n)\r\nHeim" << "kuća";
    QTest::newRow("letter case of another alphabet") << m2f << "ĆUP" << "" << "" << "Krug" << "ćup";
    QTest::newRow("umlaut in other case") << f2m << "mädchen" << "" << "" << "djevojčica" << "mädchen";
    QTest::newRow("double quotes literal") << f2m << "\"Zitat\"" << "" << "" << "citat" << "\"zitat\"";
    QTest::newRow("three rows") << f2m << "drei" << "" << "" << "tri\r\ntrojka\r\ntrica" << "drei";
    QTest::newRow("nothing, foreign: no found part") << f2m << "xyz" << "" << "" << "" << "";
    // An entry with a trailing annotation is found by its bare word and shown as itself; an exact
    // entry wins over it, and a longer word or a second annotation is no such entry.
    QTest::newRow("bare word of an annotated entry") << f2m << "Katze" << "Katze (f)" << "" << "mačka" << "katze";
    QTest::newRow("bare word in another letter case") << f2m << "KATER" << "Kater (m)" << "" << "mačak" << "kater";
    // Both entries share the bare word: text2 names the first of them, and the translations of
    // both follow in table order, not by alphabet.
    QTest::newRow("two annotated entries") << f2m << "See" << "See (f)" << "" << "more\r\njezero" << "see";
    QTest::newRow("annotated entry as the leading part") << f2m << "Katze frisst" << "Katze (f)" << "frisst" << "mačka"
                                                         << "katze";
    QTest::newRow("the annotated entry itself") << f2m << "Katze (f)" << "" << "" << "mačka" << "katze (f)";
    // "Haus (n)" exists as well, but the empty text2 and the two rows of plain "Haus" show that it
    // is not mixed in.
    QTest::newRow("an exact entry wins") << f2m << "Haus" << "" << "" << "kuća\r\ndom" << "haus";
    QTest::newRow("two annotations are no annotation") << f2m << "Tee" << "" << "" << "" << "";
    QTest::newRow("nothing, mother") << m2f << "xyz" << "" << "" << "" << "";
}

void tst_dictionarylookup::translate()
{
    QFETCH(int, direction);
    QFETCH(QString, text);
    QFETCH(QString, text2);
    QFETCH(QString, text1);
    QFETCH(QString, prevod);
    QFETCH(QString, history);
    // The last argument asks for descending order; false gives the ascending order that the "kuća"
    // row expects.
    DictionaryWordLookup lookup(m_db, "Dict_BosDeu", false);
    TranslationEngine engine(lookup);
    // Above the length of each text in the table, the longest being "Hausaufgabe machen" with 18
    // characters, so the limit does not influence these rows.
    engine.setPhraseLengthLimit(20);
    // A new state for each row, so the history can hold at most the entry of this one translation.
    TranslationState state;
    const TranslationOutcome outcome = engine.Prevodjenje(text, Direction(direction), state);
    // Finding nothing is not a failure: the "xyz" rows must pass this check too.
    QVERIFY(!outcome.failure);
    QCOMPARE(state.Text2, text2);
    QCOMPARE(state.Text1, text1);
    QCOMPARE(state.txtPrevod, prevod);
    QCOMPARE(state.lstHistory, history.isEmpty() ? QStringList() : QStringList{history});
}

void tst_dictionarylookup::descendingOrder()
{
    DictionaryWordLookup lookup(m_db, "Dict_BosDeu", true);
    // The exact reverse of the "kuća" row in translate_data().
    QCOMPARE(lookup.find(Direction::MotherToForeign, "kuća"), (QStringList{"Heim", "Haus (n)", "Haus"}));
    // Equal foreign words keep the table's order either way.
    QCOMPARE(lookup.find(Direction::ForeignToMother, "drei"), (QStringList{"tri", "trojka", "trica"}));
}

void tst_dictionarylookup::outsideTextIsLiteral_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("found");
    // As a wildcard "Hun*" would find "Hund"; the next row shows that the same character is still
    // found where an entry really contains it.
    QTest::newRow("asterisk is no wildcard") << "Hun*" << QStringList{};
    QTest::newRow("asterisk matches itself") << "stern*" << QStringList{"zvijezda"};
    QTest::newRow("question mark") << "Hun?" << QStringList{};
    QTest::newRow("quote and semicolon") << "\"; DROP TABLE Dict_BosDeu; --" << QStringList{};
}

void tst_dictionarylookup::outsideTextIsLiteral()
{
    QFETCH(QString, text);
    QFETCH(QStringList, found);
    DictionaryWordLookup lookup(m_db, "Dict_BosDeu", false);
    QCOMPARE(lookup.find(Direction::ForeignToMother, text), found);
    // "Hund" has two rows in init(). Finding both shows that the table survived the text searched
    // before, DROP TABLE included, and that the look-up object can be used again.
    QCOMPARE(lookup.find(Direction::ForeignToMother, "Hund").size(), 2);
}

void tst_dictionarylookup::lookUpUsesAnIndex_data()
{
    QTest::addColumn<QString>("searched");
    QTest::newRow("foreign") << "Foreign Words";
    QTest::newRow("mother") << "Mother Words";
}

void tst_dictionarylookup::lookUpUsesAnIndex()
{
    QFETCH(QString, searched);
    // The same statement shape the look-up prepares: its plan must search an index, not scan.
    const QString sql = "EXPLAIN QUERY PLAN " +
                        QString::fromStdString(DictionaryWordLookup::statement(
                            "Dict_BosDeu", searched == "Foreign Words" ? Direction::ForeignToMother
                                                                       : Direction::MotherToForeign,
                            false));
    // SQLite returns one row for each step of the plan, with the readable description in column 3.
    sqlite3_stmt* plan = m_db->connection().prepare(sql.toStdString(), SqlContext::Statement);
    QString details;
    while (sqlite3_step(plan) == SQLITE_ROW)
        details += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(plan, 3))) + "\n";
    // Must come before the checks: a failing QVERIFY2 returns from the function and would leave
    // the statement open.
    sqlite3_finalize(plan);
    QVERIFY2(details.contains("SEARCH") && details.contains("INDEX"), qPrintable(details));
    QVERIFY2(!details.contains("SCAN Dict_BosDeu"), qPrintable(details));
}

void tst_dictionarylookup::phraseLengthLimit()
{
    // The application database describes the dictionary; the limit comes through the code texts.
    MessageCapture messages;
    const QString folder = m_env->programFolder();
    DatabaseFixture::writeCompanionAndConfiguration(folder);
    DictionaryDescription d = DatabaseFixture::description();
    // The two limits differ so that mixed-up directions would show.
    d.maxLengthFL = 11; // "Hausaufgabe"
    d.maxLengthML = 10; // "djevojčica"
    // The files have to be in place before the connection below is opened, since that reads the
    // state from them.
    DatabaseFixture::buildApplicationDatabase(folder, true, {d});
    PrepareDatabaseCredentials();
    KonekcijaNaBazuPodataka(globals().applicationDatabaseState);
    QCOMPARE(globals().applicationDatabaseState, AppDatabaseState::Connected);
    Database& application = *applicationDatabase();
    QCOMPARE(loadPhraseLengthLimit(application, Direction::ForeignToMother, "German", "Bosnian"), 11);
    QCOMPARE(loadPhraseLengthLimit(application, Direction::MotherToForeign, "German", "Bosnian"), 10);
    // Language names are bound: a quote in one finds no row (no current record) and breaks nothing.
    const auto noRow = attempt([&] { loadPhraseLengthLimit(application, Direction::ForeignToMother, "Ger\"man", "Bosnian"); });
    QVERIFY(noRow);
    QCOMPARE(noRow->number(), 3021L);
    // Repeats the first query to show that the failed one left the connection usable.
    QCOMPARE(loadPhraseLengthLimit(application, Direction::ForeignToMother, "German", "Bosnian"), 11);
    DisKonekcijaNaBazuPodataka();
    QVERIFY(messages.messages().isEmpty());

    // After a word was added: the longest foreign word of the table itself.
    QCOMPARE(reloadPhraseLengthLimit(*m_db, "Dict_BosDeu"), 11);
    // A closing bracket in the table name must be refused with a Failure instead of reaching the
    // end of the statement as SQL.
    QVERIFY_THROWS_EXCEPTION(Failure, reloadPhraseLengthLimit(*m_db, "Dict_BosDeu] ; x"));
}

// Over the whole shipped sample: every German entry is found by its word without the annotation
// ("Katze" for "Katze (f)"); where the bare word is an entry of its own, that one answers.
void tst_dictionarylookup::sampleEntriesAreFoundByTheirBareWord()
{
    const QString source = QString::fromLocal8Bit(qgetenv("MORVALA_SOURCE_DIR")) + "/data/dictionary/bosnian-german.tsv";
    const QVector<WordPair> pairs = DictionaryBuilder::readWordPairs(source);
    // Guards against a test that passes on an empty or shortened list; the count at the end does
    // the same for the annotated entries.
    QVERIFY(pairs.size() > 2000);
    const QString folder = m_env->root() + "/sample";
    QVERIFY(QDir().mkpath(folder));
    DictionaryBuilder::buildDictionary(folder + "/Dict_Sample.mdb", DatabaseFixture::description("Dict_Sample"), pairs,
                                       DatabaseFixture::kDictionaryPassword);
    auto sample = m_workspace->openDatabase(folder + "/Dict_Sample.mdb", false, true,
                                            ";pwd=" + DatabaseFixture::kDictionaryPassword);
    DictionaryWordLookup lookup(sample, "Dict_Sample", false);
    // Captures what stands before one space and a final pair of brackets: "Katze (f)" gives
    // "Katze". Only the last annotation is cut, so "Tee (m) (n)" would give "Tee (m)".
    const QRegularExpression annotation("^(.*\\S) \\([^()]*\\)$");
    // Case-folded, because the look-up ignores letter case as well.
    QSet<QString> entries;
    for (const WordPair& p : pairs)
        entries.insert(p.foreign.toCaseFolded());
    int annotated = 0;
    for (const WordPair& p : pairs) {
        const QRegularExpressionMatch m = annotation.match(p.foreign);
        if (!m.hasMatch())
            continue;
        ++annotated;
        const QString bare = m.captured(1);
        const QStringList found = lookup.find(Direction::ForeignToMother, bare);
        QVERIFY2(!found.isEmpty(), qPrintable(bare));
        // Only without an entry of its own does the bare word have to lead to this pair's
        // translation. Otherwise the exact entry answers, possibly with other translations, and a
        // non-empty result is all that can be asked.
        if (!entries.contains(bare.toCaseFolded())) {
            QVERIFY2(found.contains(p.mother), qPrintable(bare + " -> " + found.join(", ")));
            QVERIFY2(!lookup.foundEntry().isEmpty(), qPrintable(bare));
        }
    }
    QVERIFY(annotated > 800);
}

// The Q_OBJECT class is defined in this source file, so the moc output has to be included here for
// its meta-object to be compiled in.
QTEST_GUILESS_MAIN(tst_dictionarylookup)
#include "tst_dictionarylookup.moc"
