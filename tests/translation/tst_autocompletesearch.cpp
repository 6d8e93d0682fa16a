/*
 * Checks that autocomplete look-ups give the same entries in the same order whether or not a
 * dictionary has a search index. QtTest calls init() before each data row, so every row starts
 * with two newly built dictionaries of the same word pairs, and edits made by one test don't reach
 * the next. Look-ups pass through found(), which lowers the text, makes a pattern of it and
 * collects the first column of the result. Two tests check the string functions behind this on
 * their own; the others cover edits, adding the index later, refused table names and long lists
 * read in parts, with found() as the reference.
 */
#include "autocompletesearch.h"
#include "database.h"
#include "databasecredentials.h"
#include "databasefixture.h"
#include "databaseschema.h"
#include "dbengine.h"
#include "recordset.h"
#include "dictionarybuilder.h"
#include "jettext.h"
#include "languagecollation.h"
#include "paths.h"
#include "sqliteconnection.h"
#include "testsupport.h"
#include "workspace.h"

#include <QProcess>
#include <QtTest>

// The autocomplete look-up on real dictionaries made by the project's builder: one with the search
// index, and one as dictionaries were built before it (no index), which must answer the same.
class tst_autocompletesearch : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void pattern_data();
    void pattern();
    void searchIndexQuery_data();
    void searchIndexQuery();
    void entries_data();
    void entries();
    void indexFollowsEdits();
    void olderDictionaryGetsItsIndex();
    void otherTableNames_data();
    void otherTableNames();
    void longListsWalkTheOrderIndex_data();
    void longListsWalkTheOrderIndex();

private:
    std::shared_ptr<Database> open(const QString& shortName);
    // Returns the entries in the order the recordset gives them, so comparing the result with a
    // list checks sorting and duplicates as well as matches.
    QStringList found(Database& db, const QString& table, bool foreign, const QString& text, const QString& mode);

    // Owns the folder that holds the dictionary files, so it is created before the databases and
    // released after them.
    std::unique_ptr<TestEnvironment> m_env;
    std::shared_ptr<Workspace> m_workspace;
    std::shared_ptr<Database> m_indexed;
    std::shared_ptr<Database> m_plain;
};

namespace {
// Mother word first, foreign word second. The expected lists below are drawn from these pairs, so
// a new pair can change several of them. "Haus" stands under both "kuća" and "dom", and "aus"
// under both "van" and "iz", to show that a repeated entry is listed once.
const QVector<WordPair> kPairs = {
    {"kuća", "Haus"},       {"dom", "Haus"},           {"kuća", "Haus (n)"},        {"domaća zadaća", "Hausaufgabe"},
    {"zadaća", "Hausaufgabe"}, {"domaćica", "Hausfrau"}, {"pas", "Hund"},            {"kraj", "Graus"},
    {"miš", "Maus"},        {"van", "aus"},            {"iz", "aus"},               {"citat", "\"Zitat\""},
    {"zvijezda", "Stern[1]"}, {"zvjezdica", "Sternchen"}, {"riječ", "λόγος"},        {"ćup", "Krug"},
    {"Ćevapi", "Grillröllchen"}, {"ulica", "Straße"}, {"ulica", "Strasse"}, {"tramvaj", "Straßenbahn"},
    {"dzeta", "Zeta"},      {"džep", "Tasche"},        {"mačka", "Katze (f)"},      {"šapa", "Tatze"},
};
} // namespace

std::shared_ptr<Database> tst_autocompletesearch::open(const QString& shortName)
{
    // The short name is both the file's base name and, in the look-ups, the table's name:
    // "Dict_Plain" opens Dict_Plain.mdb and is then searched as table Dict_Plain.
    return m_workspace->openDatabase(m_env->programFolder() + "/" + shortName + ".mdb", false, false,
                                     ";pwd=" + DatabaseFixture::kDictionaryPassword);
}

void tst_autocompletesearch::init()
{
    m_env = std::make_unique<TestEnvironment>();
    DatabaseFixture::buildDictionary(m_env->programFolder(), kPairs, "Dict_Indexed");
    DatabaseFixture::buildDictionary(m_env->programFolder(), kPairs, "Dict_Plain");
    m_workspace = DBEngine::instance().createWorkspace("wrkAutoComplete", "admin", QString());
    m_indexed = open("Dict_Indexed");
    m_plain = open("Dict_Plain");
    // A dictionary from before the search index: the same file without it.
    DictionaryBuilder::dropSearchIndex(*m_plain, "Dict_Plain");
    // Both states are confirmed before any test runs. If the two dictionaries were alike here,
    // comparing their answers would prove nothing about the index.
    QVERIFY(DictionaryBuilder::hasSearchIndex(*m_indexed, "Dict_Indexed"));
    QVERIFY(!DictionaryBuilder::hasSearchIndex(*m_plain, "Dict_Plain"));
}

// Goes backwards through init(): databases first, then the workspace that opened them, then the
// environment with the files. Resetting an empty pointer does nothing, so a test may have released
// its database already.
void tst_autocompletesearch::cleanup()
{
    m_indexed.reset();
    m_plain.reset();
    m_workspace->close();
    m_workspace.reset();
    m_env.reset();
}

QStringList tst_autocompletesearch::found(Database& db, const QString& table, bool foreign, const QString& text,
                                          const QString& mode)
{
    const QString search = text.toLower();
    const QString p = AutoCompleteSearch::pattern(search, mode);
    // The foreign side gets the text as well as the pattern because it also accepts an entry equal
    // to the text. The mother side matches by pattern alone.
    const auto rows = foreign ? AutoCompleteSearch::AutocompleteEnglish(db, table, search, p)
                              : AutoCompleteSearch::AutoCompleteBosnian(db, table, p);
    QStringList out;
    for (; !rows->eof(); rows->moveNext())
        out << rows->value(0).toString();
    return out;
}

void tst_autocompletesearch::pattern_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("expected");
    QTest::newRow("L: begins with") << "L" << "hau*";
    QTest::newRow("R: ends with") << "R" << "*hau";
    QTest::newRow("M: anywhere") << "M" << "*hau*";
    // A caption that is none of the three letters is no error: the empty one gives "hau*", as "L"
    // does.
    QTest::newRow("another caption: the first one's") << "" << "hau*";
}

void tst_autocompletesearch::pattern()
{
    QFETCH(QString, caption);
    QFETCH(QString, expected);
    QCOMPARE(AutoCompleteSearch::pattern("hau", caption), expected);
}

// A query is the pattern's literal runs cut into overlapping pieces of three characters, each
// quoted and joined with AND. An empty query means that the index can't narrow the search. The
// query holds no positions: nothing in "hau" AND "aus" says that "*haus" must match at the end.
void tst_autocompletesearch::searchIndexQuery_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");
    QTest::newRow("one trigram") << "*aus*" << "\"aus\"";
    QTest::newRow("a longer text is all its trigrams") << "*haus" << "\"hau\" AND \"aus\"";
    QTest::newRow("folded as the engine compares") << "*HÄUS*" << "\"häu\" AND \"äus\"";
    QTest::newRow("a repeated trigram once") << "*aaaa*" << "\"aaa\"";
    // The text a"bc has two trigrams, a"b and "bc. Each is put in quotation marks, so a mark
    // inside one has to be doubled or it would end the quoted piece early.
    QTest::newRow("quotation mark doubled") << "*a\"bc*" << "\"a\"\"b\" AND \"\"\"bc\"";
    // The wildcards leave the runs "ab", "cde" and "fg". Only "cde" has three characters, so it
    // alone reaches the query.
    QTest::newRow("wildcards cut the text") << "*ab?cde#fg*" << "\"cde\"";
    // The members of a set are alternatives, not a run of text: "xyz" gives no trigram although it
    // has three letters, and "ab" and "cd" are too short.
    QTest::newRow("a set cuts the text") << "*ab[xyz]cd*" << "";
    QTest::newRow("too short for the index") << "*ab*" << "";
}

void tst_autocompletesearch::searchIndexQuery()
{
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    QCOMPARE(AutoCompleteSearch::searchIndexQuery(pattern), expected);
}

// indexUsed is what the indexed dictionary should report for the pattern. It is false in the "L"
// rows, however long the text, and true for "R" and "M" when the pattern has a literal run of at
// least three characters.
void tst_autocompletesearch::entries_data()
{
    QTest::addColumn<bool>("foreign");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("indexUsed");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("'Hau' begins: each entry once, ascending")
        << true << "Hau" << "L" << false << QStringList{"Haus", "Haus (n)", "Hausaufgabe", "Hausfrau"};
    QTest::newRow("'aus' anywhere") << true << "aus" << "M" << true
                                    << QStringList{"aus", "Graus", "Haus", "Haus (n)", "Hausaufgabe", "Hausfrau", "Maus"};
    // An entry with a trailing annotation ends with what its bare word ends with.
    QTest::newRow("'aus' at the end")
        << true << "aus" << "R" << true << QStringList{"aus", "Graus", "Haus", "Haus (n)", "Maus"};
    QTest::newRow("annotated entry by its bare word's end")
        << true << "atze" << "R" << true << QStringList{"Katze (f)", "Tatze"};
    // The entry as stored counts as well as its bare word, so "Katze (f)" is found both by "atze"
    // and by "(f)".
    QTest::newRow("the annotation itself is no end") << true << "(f)" << "R" << true << QStringList{"Katze (f)"};
    // Each column in its language's order: German ß with ss, Bosnian dž after every other d.
    QTest::newRow("German order") << true << "stra" << "L" << false
                                  << QStringList{"Strasse", "Straße", "Straßenbahn"};
    QTest::newRow("Bosnian order") << false << "d" << "L" << false
                                   << QStringList{"dom", "domaća zadaća", "domaćica", "dzeta", "džep"};
    QTest::newRow("upper case finds lower case") << true << "AUSF" << "M" << true << QStringList{"Hausfrau"};
    // Whether the index is used depends on the pattern, not on the hits: "xyz" is long enough, so
    // the index is asked and finds nothing.
    QTest::newRow("nothing") << true << "xyz" << "M" << true << QStringList{};
    QTest::newRow("mother side, end") << false << "AĆA" << "R" << true << QStringList{"domaća zadaća", "zadaća"};
    QTest::newRow("two letters: row by row") << false << "ĆA" << "R" << false
                                             << QStringList{"domaća zadaća", "kuća", "zadaća"};
    QTest::newRow("mother side, begins") << false << "dom" << "L" << false
                                         << QStringList{"dom", "domaća zadaća", "domaćica"};
    QTest::newRow("quotation mark is literal") << true << "\"zit" << "L" << false << QStringList{"\"Zitat\""};
    QTest::newRow("quotation mark inside") << true << "tat\"" << "M" << true << QStringList{"\"Zitat\""};
    QTest::newRow("typed wildcard keeps its meaning") << true << "h?us" << "L" << false
                                                      << QStringList{"Haus", "Haus (n)", "Hausaufgabe", "Hausfrau"};
    // The "?" leaves the runs "a" and "sf", both too short for a trigram, so even the indexed
    // dictionary answers this one without its index.
    QTest::newRow("typed wildcard, anywhere") << true << "a?sf" << "M" << false << QStringList{"Hausfrau"};
    // Read as a pattern, "[1]" is a set that matches the single character 1, so "stern[1]*"
    // doesn't match the stored "Stern[1]". The entry is found because it equals the typed text.
    QTest::newRow("foreign side also equal to the text")
        << true << "stern[1]" << "L" << false << QStringList{"Stern[1]"};
    QTest::newRow("mother side has no equality") << false << "zvijezda[1]" << "L" << false << QStringList{};
    // The index holds the folded texts, so it agrees with the engine where folding is more than
    // lower case: a final sigma is the same letter as a capital one.
    QTest::newRow("final sigma") << true << "ΓΟΣ" << "R" << true << QStringList{"λόγος"};
    // "Strasse" is not expected: ß and ss are sorted together but are different letters when
    // matching.
    QTest::newRow("sharp s") << true << "raße" << "M" << true << QStringList{"Straße", "Straßenbahn"};
}

void tst_autocompletesearch::entries()
{
    QFETCH(bool, foreign);
    QFETCH(QString, text);
    QFETCH(QString, mode);
    QFETCH(bool, indexUsed);
    QFETCH(QStringList, expected);
    // Built the same way as in found(), so that the index checks below judge the very pattern the
    // look-ups then run.
    const QString p = AutoCompleteSearch::pattern(text.toLower(), mode);
    QCOMPARE(AutoCompleteSearch::usesSearchIndex(*m_indexed, "Dict_Indexed", p), indexUsed);
    QVERIFY(!AutoCompleteSearch::usesSearchIndex(*m_plain, "Dict_Plain", p));
    QCOMPARE(found(*m_indexed, "Dict_Indexed", foreign, text, mode), expected);
    QCOMPARE(found(*m_plain, "Dict_Plain", foreign, text, mode), expected);
}

// Edits the indexed dictionary through a recordset and through SQL statements, searching after
// each change. A stale index would show as an old text still found or a new one missing.
void tst_autocompletesearch::indexFollowsEdits()
{
    Database& db = *m_indexed;
    auto rows = db.openRecordset("SELECT * FROM Dict_Indexed ORDER BY [Foreign Words];");
    // Added through a dynaset.
    rows->addNew();
    rows->setValue("Mother Words", "laus");
    rows->setValue("Foreign Words", "Klausur");
    rows->update();
    QCOMPARE(found(db, "Dict_Indexed", true, "laus", "M"), QStringList{"Klausur"});
    QCOMPARE(found(db, "Dict_Indexed", false, "aus", "R"), QStringList{"laus"});
    // Changed: the old text is no longer found, the new one is.
    rows->findFirst("[Foreign Words] = ?", {"Klausur"});
    QVERIFY(!rows->noMatch());
    rows->edit();
    rows->setValue("Foreign Words", "Pause");
    rows->update();
    // The row's mother word is still "laus", so the empty list also shows that a foreign look-up
    // doesn't match on the other column.
    QCOMPARE(found(db, "Dict_Indexed", true, "laus", "M"), QStringList{});
    QCOMPARE(found(db, "Dict_Indexed", true, "use", "R"), QStringList{"Pause"});
    // Deleted through a dynaset and by a statement.
    rows->findFirst("[Foreign Words] = ?", {"Pause"});
    rows->deleteRecord();
    QCOMPARE(found(db, "Dict_Indexed", true, "use", "R"), QStringList{});
    db.execute("DELETE * FROM Dict_Indexed WHERE [Foreign Words] = ?", dbFailOnError, {"Maus"});
    // The parentheses keep the commas between the braces from being taken as separators of the
    // macro's arguments.
    QCOMPARE(found(db, "Dict_Indexed", true, "aus", "R"), (QStringList{"aus", "Graus", "Haus", "Haus (n)"}));
    // Taken before the update as a baseline: "kraj" is found now, so the empty list afterwards
    // comes from the change to "zmaj".
    QCOMPARE(found(db, "Dict_Indexed", false, "raj", "R"), QStringList{"kraj"});
    db.execute("UPDATE Dict_Indexed SET [Mother Words] = ? WHERE [Mother Words] = ?", dbFailOnError, {"zmaj", "kraj"});
    QCOMPARE(found(db, "Dict_Indexed", false, "raj", "R"), QStringList{});
    QCOMPARE(found(db, "Dict_Indexed", false, "maj", "R"), QStringList{"zmaj"});
    // The indexes themselves are sound after all that.
    for (const char* index : {"Dict_Indexed_TrigramFL", "Dict_Indexed_TrigramML"})
        db.connection().exec(std::string("INSERT INTO [") + index + "]([" + index + "]) VALUES ('integrity-check')");
}

// Turns the plain dictionary into one with old-style order indexes, runs the builder program on
// its file, and checks that it gains the search index and the current sort indexes.
void tst_autocompletesearch::olderDictionaryGetsItsIndex()
{
    const QString folder = m_env->programFolder();
    const QString path = folder + "/Dict_Plain.mdb";
    DatabaseFixture::writeCompanionAndConfiguration(folder);
    // And the order indexes of an earlier release: the texts through the collation, no sort keys.
    for (const bool foreign : {false, true}) {
        const QString locale = foreign ? "de" : "bs";
        // The current index goes first, so that only the old form is left. For the foreign column
        // the next statement makes Dict_Plain_SortFL_de_1 over [Foreign Words], and the check
        // after it confirms that this doesn't pass for a current sort index.
        m_plain->execute(QStringLiteral("DROP INDEX [%1]").arg(DatabaseSchema::sortIndexName("Dict_Plain", foreign, locale)));
        m_plain->execute(QStringLiteral("CREATE INDEX [Dict_Plain_Sort%1_%2_1] ON Dict_Plain ([%3] COLLATE LANG_%2)")
                             .arg(foreign ? "FL" : "ML", locale, foreign ? "Foreign Words" : "Mother Words"));
        QVERIFY(!DatabaseSchema::hasSortIndex(*m_plain, "Dict_Plain", foreign, locale));
    }
    // The builder is a separate process that changes this file, so the test lets go of its own
    // connection first and opens the file again after both runs.
    m_plain->close();
    m_plain.reset();
    // Gives the exit code together with the error output, because the builder writes its message
    // there even when it succeeds.
    auto index = [&] {
        QProcess builder;
        builder.setEnvironment(m_env->processEnvironment());
        builder.start(DatabaseFixture::binary("MorvalaDictBuilder"),
                      {"index", "--dictionary", path, "--config", joinPath(folder, kDatabaseConfigurationFile)});
        builder.waitForFinished(60000);
        return qMakePair(builder.exitCode(), QString::fromUtf8(builder.readAllStandardError()));
    };
    QCOMPARE(index(), qMakePair(0, QString("Dict_Plain has its search index now\n")));
    // A second run must be harmless: it reports that the index is there already and still exits
    // with 0.
    QCOMPARE(index(), qMakePair(0, QString("Dict_Plain has its search index already\n")));
    m_plain = open("Dict_Plain");
    const QString p = AutoCompleteSearch::pattern("aus", "M");
    QVERIFY(AutoCompleteSearch::usesSearchIndex(*m_plain, "Dict_Plain", p));
    QCOMPARE(found(*m_plain, "Dict_Plain", true, "aus", "M"), found(*m_indexed, "Dict_Indexed", true, "aus", "M"));
    for (const char* index : {"Dict_Plain_TrigramFL", "Dict_Plain_TrigramML"})
        m_plain->connection().exec(std::string("INSERT INTO [") + index + "]([" + index + "]) VALUES ('integrity-check')");
    // The sort keys are there now, and the collated indexes are gone.
    QVERIFY(DatabaseSchema::hasSortIndex(*m_plain, "Dict_Plain", false, "bs"));
    QVERIFY(DatabaseSchema::hasSortIndex(*m_plain, "Dict_Plain", true, "de"));
    // The set [MF] covers both old names, such as Dict_Plain_SortML_bs_1. The current sort indexes
    // were just shown to exist, so a count of zero also means that their names don't fit this
    // form.
    const auto old = m_plain->openRecordset("SELECT name FROM sqlite_master WHERE name GLOB 'Dict_Plain_Sort[MF]L_*'",
                                            dbOpenSnapshot);
    QCOMPARE(old->recordCount(), 0L);
}

// Names that belong to no table. The first has a closing bracket, which ends a bracketed name in
// SQL, with more statement text after it.
void tst_autocompletesearch::otherTableNames_data()
{
    QTest::addColumn<QString>("table");
    QTest::newRow("closing bracket") << "Dict_Indexed] ; DROP TABLE x; --";
    QTest::newRow("empty") << "";
}

void tst_autocompletesearch::otherTableNames()
{
    QFETCH(QString, table);
    // The pattern is one that would find entries, so the failure comes from the table name. Both
    // names must give the same error number.
    const auto failure = attempt([&] { AutoCompleteSearch::AutoCompleteBosnian(*m_indexed, table, "*aus*"); });
    QVERIFY(failure);
    QCOMPARE(failure->number(), 3078L);
    // A refused name leaves the database usable and its table in place.
    QCOMPARE(found(*m_indexed, "Dict_Indexed", true, "Hund", "L"), QStringList{"Hund"});
}

// sortedAtMost is the limit above which a listing walks the order index instead of sorting its
// matches. 'ung' inside a word passes 20000 and is walked; at the end it stays below and is
// sorted. The last three rows lower the limit to 100, so that beginnings with far fewer matches
// are walked too.
void tst_autocompletesearch::longListsWalkTheOrderIndex_data()
{
    QTest::addColumn<bool>("foreign");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("walks");
    QTest::addColumn<int>("sortedAtMost");
    QTest::newRow("'ung' inside, foreign: more than are sorted at once") << true << "ung" << "M" << true << 20000;
    QTest::newRow("'ića' at the end, mother side") << false << "ića" << "R" << true << 20000;
    QTest::newRow("'ung' at the end: few enough to sort") << true << "ung" << "R" << false << 20000;
    QTest::newRow("'straß' at the start") << true << "straß" << "L" << false << 20000;
    // Beginnings near the end of the alphabet, too many to sort: the walk starts at the text.
    QTest::newRow("'zu' at the start, walked") << true << "zu" << "L" << true << 100;
    QTest::newRow("'Zü' at the start, walked") << true << "Zü" << "L" << true << 100;
    QTest::newRow("'raa' at the start, mother side, walked") << false << "raa" << "L" << true << 100;
}

void tst_autocompletesearch::longListsWalkTheOrderIndex()
{
    QFETCH(bool, foreign);
    QFETCH(QString, text);
    QFETCH(QString, mode);
    QFETCH(bool, walks);
    QFETCH(int, sortedAtMost);
    QVector<WordPair> pairs = DatabaseFixture::longListPairs(26000);
    pairs += kPairs;
    DatabaseFixture::buildDictionary(m_env->programFolder(), pairs, "Dict_Long");
    const auto db = open("Dict_Long");
    // Every entry read and sorted at once, as the complete search gives them.
    const QStringList expected = found(*db, "Dict_Long", foreign, text, mode);
    // Guards the test itself: a list of 100 entries or fewer wouldn't exceed the lowest limit
    // above, and could be handed out in very few parts.
    QVERIFY(expected.size() > 100);
    // The same entries in the same order, handed out a screenful at a time.
    const QString search = text.toLower();
    // The pointer carries the text for the foreign side's equality test and is null for the mother
    // side, as in found(). The text is declared before the listing, so it outlives it.
    AutoCompleteSearch::Listing listing(db, "Dict_Long", foreign, AutoCompleteSearch::pattern(search, mode),
                                        foreign ? &search : nullptr, std::size_t(sortedAtMost));
    QCOMPARE(listing.walksOrderIndex(), walks);
    QStringList listed;
    while (!listing.complete())
        listed += listing.readMore(64, 5);
    QCOMPARE(listed.size(), expected.size());
    QCOMPARE(listed, expected);
    // Matches inside or at the end of a word can stand anywhere in the order, so this bound
    // applies to beginnings only.
    if (mode == QLatin1String("L") && walks) {
        // The walk read no entry that sorts before the text's first letter.
        const LanguageCollation::Collator order =
            LanguageCollation::collatorOf(LanguageCollation::localeOfColumn(*db, foreign));
        // Counts pairs, not distinct entries, because the listing counts rows read. For "zu" the
        // bound starts at "z": "Zeta" is counted although it doesn't match, while "Tasche" is not.
        qint64 fromTheLetterOn = 0;
        for (const WordPair& pair : pairs)
            if (order.compare(foreign ? pair.foreign : pair.mother, search.left(1)) >= 0)
                ++fromTheLetterOn;
        QVERIFY2(listing.rowsRead() <= fromTheLetterOn,
                 qPrintable(QStringLiteral("%1 rows read, %2 from the letter on").arg(listing.rowsRead()).arg(fromTheLetterOn)));
    }
    // And that is the language's order.
    const LanguageCollation::Collator collator =
        LanguageCollation::collatorOf(LanguageCollation::localeOfColumn(*db, foreign));
    // The reference list comes from the same search class, so equality alone couldn't reveal an
    // order wrong in both. Neighbours may compare as equal, since different spellings can rank the
    // same.
    for (int i = 1; i < listed.size(); ++i)
        QVERIFY2(collator.compare(listed.at(i - 1), listed.at(i)) <= 0, qPrintable(listed.at(i)));
}

// Sets up a core application without a GUI, which is enough for the QProcess used above.
QTEST_GUILESS_MAIN(tst_autocompletesearch)
#include "tst_autocompletesearch.moc"
