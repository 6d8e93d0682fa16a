/*
 * Checks that the two word columns of a dictionary sort by the rules of their languages, and that
 * the ways to reach that order agree: the LANG_ collations inside SQLite, the byte order of sort
 * keys, and the collator used from C++. The database tests build a throwaway dictionary in a
 * TestEnvironment, open it through openDictionary() and read one column back with column(), which
 * hands its SQL to SQLite directly. Expected orders are either written out by hand or taken from
 * one route and compared with another. The index tests rely on the sort indexes being there once
 * the fixture has been built and opened, then drop or falsify them to see what ensureSortIndexes()
 * does.
 */
#include "database.h"
#include "databasefixture.h"
#include "databaseschema.h"
#include "dbengine.h"
#include "languagecollation.h"
#include "sqliteconnection.h"
#include "testsupport.h"
#include "workspace.h"

#include <QtTest>

#include <sqlite3.h>

// Each word column sorts as its dictionary's language orders words, through an index of its own.
class tst_languagecollation : public QObject
{
    Q_OBJECT
private slots:
    void localeOfLanguage_data();
    void localeOfLanguage();
    void columnsSortByTheirLanguage_data();
    void columnsSortByTheirLanguage();
    void sortingWalksAnIndex();
    void staleIndexesAreReplaced();
    void readOnlyDictionaryIsLeftAlone();
    void indexStaysInOrderAfterChanges();
    void collatorAgreesWithSqlite();

private:
    std::shared_ptr<Database> openDictionary(TestEnvironment& env, bool readOnly = false);
    QStringList column(Database& db, const QString& sql);
    std::shared_ptr<Workspace> m_workspace;
};

namespace {
// Gives the whole file as bytes, and an empty array when the file can't be opened.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

// Each call replaces m_workspace, so a test that opens the dictionary twice closes its first
// database beforehand, as readOnlyDictionaryIsLeftAlone() does.
std::shared_ptr<Database> tst_languagecollation::openDictionary(TestEnvironment& env, bool readOnly)
{
    // The workspace holds its databases open.
    m_workspace = DBEngine::instance().createWorkspace("wrkCollation", "admin", QString());
    return m_workspace->openDatabase(env.programFolder() + "/Dict_BosDeu.mdb", false, readOnly,
                                   ";pwd=" + DatabaseFixture::kDictionaryPassword);
}

// Returns the first result column only, in the order the rows arrive. Tests compare that order
// directly, so nothing here may sort or drop duplicates.
QStringList tst_languagecollation::column(Database& db, const QString& sql)
{
    // Straight to SQLite, as the statement translator would hand it on.
    QStringList values;
    sqlite3_stmt* statement = db.connection().prepare(sql.toStdString(), SqlContext::Statement);
    // Stepping ends at the first result other than SQLITE_ROW, so an error on the way gives a
    // shorter list, not an exception from this loop.
    while (sqlite3_step(statement) == SQLITE_ROW)
        values << SqliteConnection::columnValue(statement, 0).toString();
    sqlite3_finalize(statement);
    return values;
}

void tst_languagecollation::localeOfLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("locale");
    QTest::newRow("Bosnian") << "Bosnian" << "bs";
    QTest::newRow("in itself") << "bosanski" << "bs";
    QTest::newRow("German") << "German" << "de";
    QTest::newRow("German in itself, any case") << "DEUTSCH" << "de";
    QTest::newRow("Croatian") << "Croatian" << "hr";
    QTest::newRow("Serbian") << "Serbian" << "sr";
    QTest::newRow("Italian as the lists name it") << "Italiano" << "it";
    // The variety is dropped: the result is plain pt, without a region.
    QTest::newRow("a variety of a language") << "Brazilian Portuguese" << "pt";
    QTest::newRow("blanks around") << "  Swedish " << "sv";
    // A name that matches no language falls back to root, ICU's language-neutral order, so a
    // column can still be sorted.
    QTest::newRow("unknown") << "Elvish of the West" << "root";
    QTest::newRow("empty") << "" << "root";
}

void tst_languagecollation::localeOfLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, locale);
    QCOMPARE(LanguageCollation::localeOfLanguage(language), locale);
}

void tst_languagecollation::columnsSortByTheirLanguage_data()
{
    QTest::addColumn<QString>("columnName");
    QTest::addColumn<QString>("order");
    QTest::addColumn<QStringList>("expected");
    // Bosnian: č, ć, dž, đ, lj, nj, š, ž are letters of their own, after c, c, d, d, l, n, s, z.
    const QStringList bosnian = {"cijena", "čovjek", "ćup", "dan", "džep", "đak", "lopta", "ljubav",
                                 "nož",    "njiva",  "sat", "šuma", "zvati", "žuriti"};
    // German: ä with a, ß with ss.
    const QStringList german = {"Apfel", "Äpfel", "Arzt", "Strasse", "Straße", "Straßenbahn", "Strauch", "Zug"};
    QTest::newRow("Bosnian ascending") << "Mother Words" << "Asc" << bosnian;
    // An exact mirror is right because no two of these words compare equal; with ties, the
    // descending order would not be fixed.
    QStringList reversed(bosnian.crbegin(), bosnian.crend());
    QTest::newRow("Bosnian descending") << "Mother Words" << "Desc" << reversed;
    QTest::newRow("German ascending") << "Foreign Words" << "Asc" << german;
}

void tst_languagecollation::columnsSortByTheirLanguage()
{
    QFETCH(QString, columnName);
    QFETCH(QString, order);
    QFETCH(QStringList, expected);
    // Both lists are the expected orders turned round, so the ascending cases can't pass merely by
    // returning the rows as they were inserted.
    const QStringList bosnian = {"žuriti", "zvati", "šuma", "sat", "njiva", "nož", "ljubav",
                                 "lopta",  "đak",   "džep", "dan", "ćup",   "čovjek", "cijena"};
    const QStringList german = {"Zug", "Strauch", "Straßenbahn", "Straße", "Strasse", "Arzt", "Äpfel", "Apfel"};
    QVector<WordPair> pairs;
    // Rows need a word in both columns, but there are 14 Bosnian words and 8 German ones. The last
    // six rows therefore get the filler "Zzz" as their German word, which is taken out again after
    // sorting.
    for (int i = 0; i < std::max(bosnian.size(), german.size()); ++i)
        pairs.append({bosnian.value(i, "zzz"), german.value(i, "Zzz")});
    TestEnvironment env;
    DatabaseFixture::buildDictionary(env.programFolder(), pairs);
    auto db = openDictionary(env, true);
    const bool foreign = columnName == "Foreign Words";
    // The locale comes from the dictionary's own description of the column and is checked first,
    // because both queries below build their ORDER BY from it.
    const QString locale = LanguageCollation::localeOfColumn(*db, foreign);
    QCOMPARE(locale, foreign ? QString("de") : QString("bs"));
    QStringList sorted = column(*db, QStringLiteral("SELECT [%1] FROM Dict_BosDeu ORDER BY [%1] COLLATE %2 %3")
                                         .arg(columnName, LanguageCollation::collationName(locale), order));
    // Removing the fillers after the sort leaves the order of the remaining words untouched.
    sorted.removeAll("zzz");
    sorted.removeAll("Zzz");
    QCOMPARE(sorted, expected);
    // The column's sort keys, ordered by their bytes, give the same order.
    QStringList byKey = column(*db, QStringLiteral("SELECT [%1] FROM Dict_BosDeu ORDER BY %2 %3")
                                        .arg(columnName, LanguageCollation::sortKeyExpression(foreign, locale), order));
    byKey.removeAll("zzz");
    byKey.removeAll("Zzz");
    QCOMPARE(byKey, expected);
}

void tst_languagecollation::sortingWalksAnIndex()
{
    TestEnvironment env;
    DatabaseFixture::buildDictionary(env.programFolder(), DatabaseFixture::samplePairs());
    auto db = openDictionary(env, true);
    for (const bool foreign : {false, true}) {
        const QString locale = foreign ? "de" : "bs";
        // One index has to serve both directions, since SQLite can walk an index backwards for
        // DESC.
        for (const char* order : {"ASC", "DESC"}) {
            // SQLite uses an index on an expression only where the query repeats that expression,
            // so the text has to come from sortKeyExpression() and not be spelled out here.
            const std::string sql = QStringLiteral("EXPLAIN QUERY PLAN SELECT rowid FROM Dict_BosDeu ORDER BY %1 %2")
                                        .arg(LanguageCollation::sortKeyExpression(foreign, locale), order)
                                        .toStdString();
            sqlite3_stmt* plan = db->connection().prepare(sql, SqlContext::Statement);
            QString details;
            // Column 3 of EXPLAIN QUERY PLAN holds the readable detail of a step.
            while (sqlite3_step(plan) == SQLITE_ROW)
                details += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(plan, 3))) + '\n';
            sqlite3_finalize(plan);
            QVERIFY2(details.contains(DatabaseSchema::sortIndexName("Dict_BosDeu", foreign, locale)), qPrintable(details));
            // SQLite reports a temporary B-tree when it has to sort the rows itself. Naming the
            // index is not enough, because a plan could scan it and still sort afterwards.
            QVERIFY2(!details.contains("TEMP B-TREE"), qPrintable(details));
        }
    }
}

void tst_languagecollation::staleIndexesAreReplaced()
{
    TestEnvironment env;
    DatabaseFixture::buildDictionary(env.programFolder(), DatabaseFixture::samplePairs());
    auto db = openDictionary(env);
    // The pattern takes in present and outdated names alike, so a leftover index shows up as an
    // extra entry in the comparisons below.
    auto indexes = [&] {
        return column(*db, "SELECT name FROM sqlite_master WHERE type = 'index' AND name GLOB 'Dict_BosDeu_Sort*' "
                           "ORDER BY name");
    };
    const QString mother = DatabaseSchema::sortIndexName("Dict_BosDeu", false, "bs");
    const QString foreign = DatabaseSchema::sortIndexName("Dict_BosDeu", true, "de");
    QCOMPARE(indexes(), (QStringList{foreign, mother}));
    // A second run over indexes that are already right must succeed and leave the same two names.
    QVERIFY(DatabaseSchema::ensureSortIndexes(*db, "Dict_BosDeu"));
    QCOMPARE(indexes(), (QStringList{foreign, mother}));

    // An index made under an older ICU's rules, as a dictionary carried over from another system has.
    db->execute(QStringLiteral("DROP INDEX [%1]").arg(mother));
    // The 1_0_0_0 in the name sets this index apart from the one sortIndexName() gives now, so it
    // has to go although its language is still the right one.
    db->execute("CREATE INDEX Dict_BosDeu_SortML_bs_1_0_0_0 ON Dict_BosDeu ([Mother Words] COLLATE LANG_bs)");
    // Keys made under other rules: their bytes are another order than the present one.
    db->execute("CREATE INDEX Dict_BosDeu_SortKeyML_bs_1_0_0_0 ON Dict_BosDeu (LanguageSortKey('hr', [Mother Words]))");
    // And a column whose language the description now names otherwise.
    db->execute("UPDATE DictionaryLanguages SET ForeignLanguage = 'Swedish'");
    // By now the Bosnian index is missing, two outdated Bosnian ones exist, and the German one no
    // longer fits the described language. One call must end with just the Swedish and the present
    // Bosnian index.
    QVERIFY(DatabaseSchema::ensureSortIndexes(*db, "Dict_BosDeu"));
    QCOMPARE(indexes(), (QStringList{DatabaseSchema::sortIndexName("Dict_BosDeu", true, "sv"), mother}));
    // The remade keys are the present rules' and walk in the Swedish order (ä, ö after z).
    QCOMPARE(column(*db, "PRAGMA integrity_check"), QStringList{"ok"});
    const QStringList swedish = column(*db, QStringLiteral("SELECT [Foreign Words] FROM Dict_BosDeu ORDER BY %1")
                                                .arg(LanguageCollation::sortKeyExpression(true, "sv")));
    const QStringList bySwedish = column(*db, "SELECT [Foreign Words] FROM Dict_BosDeu ORDER BY [Foreign Words] "
                                              "COLLATE LANG_sv");
    QCOMPARE(swedish, bySwedish);
    db->close();
}

void tst_languagecollation::readOnlyDictionaryIsLeftAlone()
{
    TestEnvironment env;
    DatabaseFixture::buildDictionary(env.programFolder(), DatabaseFixture::samplePairs());
    {
        // The writable database lives in its own block and is closed there, so the bytes read
        // afterwards are those of a file already lacking the Bosnian index.
        auto db = openDictionary(env);
        db->execute(QStringLiteral("DROP INDEX [%1]").arg(DatabaseSchema::sortIndexName("Dict_BosDeu", false, "bs")));
        db->close();
    }
    const QByteArray before = readFile(env.programFolder() + "/Dict_BosDeu.mdb");
    auto db = openDictionary(env, true);
    // False, because the missing index can't be made in a dictionary opened read-only.
    QVERIFY(!DatabaseSchema::ensureSortIndexes(*db, "Dict_BosDeu"));
    // It still sorts in its language, without the index.
    const QStringList sorted =
        column(*db, "SELECT [Mother Words] FROM Dict_BosDeu ORDER BY [Mother Words] COLLATE LANG_bs");
    // With accents ignored, Ćevapi would sort as "cevapi" and come before citat, e being before i.
    // As a letter of its own, ć follows the words in c and precedes those in d.
    QVERIFY(sorted.indexOf("citat") < sorted.indexOf("Ćevapi")); // not among the c words
    QVERIFY(sorted.indexOf("Ćevapi") < sorted.indexOf("domaća zadaća"));
    db->close();
    // Equal bytes show that opening, the refused index and the sorting wrote nothing to the file.
    QCOMPARE(readFile(env.programFolder() + "/Dict_BosDeu.mdb"), before);
}

void tst_languagecollation::indexStaysInOrderAfterChanges()
{
    TestEnvironment env;
    DatabaseFixture::buildDictionary(env.programFolder(), DatabaseFixture::samplePairs());
    auto db = openDictionary(env);
    auto rows = db->openRecordset("SELECT * FROM Dict_BosDeu", dbOpenDynaset);
    // These words fall where plain letter order would go wrong: ž against z, đ against dž, and a
    // capital Lj among small letters.
    for (const char* word : {"žaba", "zec", "đon", "džungla", "Ljuljačka"}) {
        rows->addNew();
        rows->setValue(0, QString::fromUtf8(word));
        rows->setValue(1, QStringLiteral("x"));
        rows->update();
    }
    // The changed word moves from the p words to between c and ć, so its old index entry must go
    // and a new one be made elsewhere.
    db->execute("UPDATE Dict_BosDeu SET [Mother Words] = 'čaša' WHERE [Mother Words] = 'pas'");
    QCOMPARE(column(*db, "PRAGMA integrity_check"), QStringList{"ok"});
    const QStringList sorted =
        column(*db, "SELECT [Mother Words] FROM Dict_BosDeu ORDER BY [Mother Words] COLLATE LANG_bs");
    // Read as a plain z, žaba would come before zec; here it has to follow the last z word.
    QCOMPARE(sorted.mid(sorted.indexOf("zec")), (QStringList{"zec", "zvjezdica", "žaba"}));
    QVERIFY(sorted.indexOf("čaša") > sorted.indexOf("citat") && sorted.indexOf("čaša") < sorted.indexOf("ćup"));
    QVERIFY(sorted.indexOf("džungla") < sorted.indexOf("đon"));
    // Case must not decide: Ljuljačka follows ljubav because l comes after b in the fourth place,
    // though a capital L has the smaller byte.
    QVERIFY(sorted.indexOf("Ljuljačka") > sorted.indexOf("ljubav"));
    // The order index's keys followed the added and changed rows.
    QCOMPARE(column(*db, QStringLiteral("SELECT [Mother Words] FROM Dict_BosDeu ORDER BY %1")
                             .arg(LanguageCollation::sortKeyExpression(false, "bs"))),
             sorted);
    db->close();
}

void tst_languagecollation::collatorAgreesWithSqlite()
{
    // Lists sorted in C++ must come out as SQLite sorts the column.
    TestEnvironment env;
    DatabaseFixture::buildDictionary(env.programFolder(), DatabaseFixture::samplePairs());
    auto db = openDictionary(env, true);
    const QStringList byEngine =
        column(*db, "SELECT [Mother Words] FROM Dict_BosDeu ORDER BY [Mother Words] COLLATE LANG_bs");
    QStringList byCollator = byEngine;
    // Starting from the reversed list makes the collator do the work; the engine's order would
    // otherwise already be in place.
    std::reverse(byCollator.begin(), byCollator.end());
    const LanguageCollation::Collator collator = LanguageCollation::collatorOf("bs");
    std::stable_sort(byCollator.begin(), byCollator.end(),
                     [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    QCOMPARE(byCollator, byEngine);
    // std::string compares its bytes as unsigned values, as SQLite does with blobs, so this is the
    // order a key index has. The keys are appended, hence two fresh strings for each comparison.
    std::sort(byCollator.begin(), byCollator.end(), [&](const QString& a, const QString& b) {
        std::string ka, kb;
        collator.appendSortKey(ka, a);
        collator.appendSortKey(kb, b);
        return ka < kb;
    });
    QCOMPARE(byCollator, byEngine);
}

// The guiless main needs no display. The .moc include after it is required because the Q_OBJECT
// class is defined in this .cpp.
QTEST_GUILESS_MAIN(tst_languagecollation)
#include "tst_languagecollation.moc"
