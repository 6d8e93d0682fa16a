/*
 * Runs inflected and misspelt words through the translation engine and checks that they lead to
 * the right dictionary entry. One database, look-up and set of forms are built in initTestCase()
 * and shared by the tests, while the rule tests call the Bosnian and German rules directly. The
 * order of the slots matters, as Qt Test runs them as declared: the check for unloaded language
 * data comes first, and inflected() collects the counts that mostAreTakenWhole() judges
 * afterwards. Failures that the shared forms report gather in m_reported, which has to stay empty.
 */
#include "annotatedentry.h"
#include "dictionarywordlookup.h"
#include "translationengine.h"
#include "database.h"
#include "databasefixture.h"
#include "dbengine.h"
#include "dictionarybuilder.h"
#include "errorlog.h"
#include "bosnianforms.h"
#include "germanforms.h"
#include "languagecollation.h"
#include "languagedata.h"
#include "testsupport.h"
#include "wordforms.h"
#include "workspace.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace {
// The entry named on the found part: "kuća ← kuće" names kuća; an annotated entry its bare word.
QString namedEntry(const QString& text2)
{
    // Without the arrow section() returns the whole text, so a plain entry passes through
    // unchanged. An empty bare word means that the entry has no annotation: "Katze (f)" becomes
    // "Katze", "kuća" stays "kuća".
    const QString entry = text2.section(QStringLiteral(" \u2190 "), 0, 0);
    const QString bare = AnnotatedEntry::bareWord(entry);
    return bare.isEmpty() ? entry : bare;
}
} // namespace

// Inflected words of running text, looked up in the bundled Bosnian–German dictionary (built by
// the project's own builder) with the real language data: Apertium's Serbo-Croatian analyser and
// the German rules with Hunspell's stems.
class tst_inflectedforms : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls these two once for the whole class, not for each test; building the full
    // sample for each data row would be far more work.
    void initTestCase();
    void cleanupTestCase();
    void languageDataOnlyWhenAWordNeedsIt();
    void inflected_data();
    void inflected();
    // Has to stay behind inflected(), whose rows fill the counters. Run on its own it fails,
    // because no form has been tried.
    void mostAreTakenWhole();
    void bosnianRulesAlone_data();
    void bosnianRulesAlone();
    void germanRulesAlone_data();
    void germanRulesAlone();
    void missingSpellerIsLoggedOnce();
    void languageWithoutDataIsLoggedOnce();
    void suggestionsAreEntriesOneSlipAway_data();
    void suggestionsAreEntriesOneSlipAway();

private:
    std::unique_ptr<TestEnvironment> m_env;
    std::shared_ptr<Workspace> m_workspace;
    std::shared_ptr<Database> m_db;
    std::unique_ptr<DictionaryWordLookup> m_lookup;
    std::unique_ptr<InflectedForms> m_forms;
    // Descriptions of the failures that m_forms reports. The list is never cleared, so one report
    // makes each later check of it fail too.
    QStringList m_reported;
    // Counts the rows of inflected() that expect another entry than the word itself; it is the
    // base for the share in mostAreTakenWhole().
    int m_forms_tried = 0;
    QStringList m_missed; // inflected words not taken whole to the right entry
};

void tst_inflectedforms::initTestCase()
{
    m_env = std::make_unique<TestEnvironment>();
    const QString source = QString::fromLocal8Bit(qgetenv("MORVALA_SOURCE_DIR")) + "/data/dictionary/bosnian-german.tsv";
    const QString file = m_env->programFolder() + "/Dict_Sample.mdb";
    DictionaryBuilder::buildDictionary(file, DatabaseFixture::description("Dict_Sample"),
                                       DictionaryBuilder::readWordPairs(source), DatabaseFixture::kDictionaryPassword);
    m_workspace = DBEngine::instance().createWorkspace("wrkForms", "admin", QString());
    m_db = m_workspace->openDatabase(file, false, true, ";pwd=" + DatabaseFixture::kDictionaryPassword);
    m_lookup = std::make_unique<DictionaryWordLookup>(m_db, "Dict_Sample", false);
    auto db = m_db;
    // The first callback tells the forms which language a column holds, the second receives their
    // failures. The first one captures its own shared pointer to the database, so the database
    // stays open as long as m_forms exists.
    m_forms = std::make_unique<InflectedForms>(
        [db](bool foreignColumn) { return LanguageCollation::localeOfColumn(*db, foreignColumn); },
        [this](const Failure& failure) { m_reported << failure.description(); });
}

void tst_inflectedforms::cleanupTestCase()
{
    // The forms go first because their callback shares ownership of the database; with them alive,
    // m_db.reset() would not close it. The environment goes last, as its folder holds the file.
    m_forms.reset();
    m_lookup.reset();
    m_db.reset();
    m_workspace.reset();
    m_env.reset();
}

// Words as they stand, and forms the rules know, load no language data: the module with the
// analyser and the speller is mapped the first time a word needs it. Runs first, before any other
// test of this process has needed the data.
void tst_inflectedforms::languageDataOnlyWhenAWordNeedsIt()
{
    TranslationEngine engine(*m_lookup);
    engine.setPhraseLengthLimit(50);
    // An engine has no dictionary forms until it is given a source; without this line only entries
    // themselves would be found.
    engine.setDictionaryForms(m_forms->source());
    TranslationState state;
    QVERIFY(engine.Prevodjenje("Haus", Direction::ForeignToMother, state).found);
    QVERIFY(engine.Prevodjenje("kuća", Direction::MotherToForeign, state).found);
    QVERIFY(engine.Prevodjenje("Häuser", Direction::ForeignToMother, state).found); // a rule of the grammar
    // Has to stand between the two groups: the three look-ups above must manage without the data,
    // and the one below is what loads it.
    QVERIFY(!languageDataLoaded());
    // "djeci" is dijete only to the analyser.
    QVERIFY(engine.Prevodjenje("djeci", Direction::MotherToForeign, state).found);
    QCOMPARE(namedEntry(state.Text2), QString("dijete"));
    QVERIFY(languageDataLoaded());
    QVERIFY2(m_reported.isEmpty(), qPrintable(m_reported.join("; ")));
}

void tst_inflectedforms::inflected_data()
{
    // The word is also the name of its row. The entry is written without annotation, since
    // namedEntry() strips it before the comparison.
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("entry"); // empty: the word is an entry itself and must win
    // The direction is stored as int, a type QTest can already handle in a data column, and cast
    // back in the test.
    const int m2f = int(Direction::MotherToForeign), f2m = int(Direction::ForeignToMother);
    // Bosnian: cases, plurals, verb forms, sibilarization, fleeting "a".
    const char* const bosnian[][2] = {
        {"kuće", "kuća"},       {"knjigu", "knjiga"},    {"psa", "pas"},         {"vidio", "vidjeti"},
        {"usne", "usna"},       {"nagrade", "nagrada"},  {"odlučila", "odlučiti"}, {"djeci", "dijete"},
        {"pišem", "pisati"},    {"djevojke", "djevojka"}, {"rekao", "reći"},      {"ženu", "žena"},
        {"gradu", "grad"},      {"sela", "selo"},        {"ulici", "ulica"},     {"rukom", "ruka"},
        {"glavu", "glava"},     {"prijatelja", "prijatelj"}, {"sestre", "sestra"}, {"majci", "majka"},
        {"oca", "otac"},        {"čovjeka", "čovjek"},   {"jabuku", "jabuka"},   {"vodu", "voda"},
        {"školi", "škola"},     {"učitelju", "učitelj"}, {"zemlji", "zemlja"},   {"sobi", "soba"},
        {"prozora", "prozor"},  {"ribu", "riba"},        {"idem", "ići"},        {"dođem", "doći"},
        {"radim", "raditi"},    {"govori", "govoriti"},  {"pijem", "piti"},      {"spavam", "spavati"},
        {"čitam", "čitati"},    {"znamo", "znati"},       {"mogu", "moći"},       {"godinu", "godina"},
        {"dobra", "dobar"},     {"momka", "momak"},      {"ptice", "ptica"},     {"rijeci", "rijeka"},
        {"nozi", "noga"},       {"ruci", "ruka"},        {"knjizi", "knjiga"},   {"pitanja", "pitanje"},
        {"imena", "ime"},       {"porodice", "porodica"}, {"mužu", "muž"},
        // Entries that are inflected forms themselves stay what they are.
        {"kući", ""},           {"jabuke", ""},          {"braća", ""},          {"djeca", ""},
        {"godine", ""},         {"znam", ""},
    };
    // The table holds UTF-8 bytes, hence fromUtf8() for both columns; an empty second string
    // becomes the empty entry that selects the exact branch in inflected().
    for (const auto& row : bosnian)
        QTest::newRow(row[0]) << m2f << QString::fromUtf8(row[0]) << QString::fromUtf8(row[1]);
    // German: plurals and cases, umlaut plurals, strong and weak verbs, adjectives.
    const char* const german[][2] = {
        {"Häuser", "Haus"},     {"Hunde", "Hund"},       {"Mädchens", "Mädchen"}, {"schönsten", "schön"},
        {"arbeitete", "arbeiten"}, {"Bücher", "Buch"},    {"Mütter", "Mutter"},   {"Stühle", "Stuhl"},
        {"Ärzte", "Arzt"},      {"Städte", "Stadt"},     {"ging", "gehen"},      {"gab", "geben"},
        {"brachte", "bringen"}, {"Katzen", "Katze"},     {"Väter", "Vater"},     {"Töchter", "Tochter"},
        {"Söhne", "Sohn"},      {"Hände", "Hand"},       {"Bäume", "Baum"},      {"Gärten", "Garten"},
        {"Wälder", "Wald"},     {"Vögel", "Vogel"},      {"Fische", "Fisch"},    {"Tische", "Tisch"},
        {"Türen", "Tür"},       {"Züge", "Zug"},         {"Straßen", "Straße"},  {"Schulen", "Schule"},
        {"sprach", "sprechen"}, {"las", "lesen"},        {"schrieb", "schreiben"}, {"aß", "essen"},
        {"trank", "trinken"},   {"schlief", "schlafen"}, {"kam", "kommen"},      {"fuhr", "fahren"},
        {"nahm", "nehmen"},     {"fand", "finden"},      {"machte", "machen"},   {"kaufte", "kaufen"},
        {"gelernt", "lernen"},  {"wohnt", "wohnen"},     {"sagte", "sagen"},     {"größer", "groß"},
        {"kleinen", "klein"},   {"Blumen", "Blume"},     {"Nächte", "Nacht"},    {"Gäste", "Gast"},
        {"Dörfer", "Dorf"},     {"Wörter", "Wort"},      {"Gläser", "Glas"},     {"Kühe", "Kuh"},
        {"Zähne", ""},          {"Füße", "Fuß"},         {"Köpfe", "Kopf"},      {"gegessen", "essen"},
        {"getrunken", "trinken"}, {"gesehen", "sehen"},
        {"Kinder", ""},         {"Äpfel", ""},           {"Mädchen", ""},        {"Haus", ""},
    };
    // With the Bosnian rows this makes 108 words that name another entry, 51 Bosnian and 57
    // German.
    for (const auto& row : german)
        QTest::newRow(row[0]) << f2m << QString::fromUtf8(row[0]) << QString::fromUtf8(row[1]);
}

void tst_inflectedforms::inflected()
{
    QFETCH(int, direction);
    QFETCH(QString, word);
    QFETCH(QString, entry);
    TranslationEngine engine(*m_lookup);
    engine.setPhraseLengthLimit(50);
    engine.setDictionaryForms(m_forms->source());
    // A fresh state, so that the last history item below can only come from this word.
    TranslationState state;
    const TranslationOutcome outcome = engine.Prevodjenje(word, Direction(direction), state);
    QVERIFY(!outcome.failure);
    if (entry.isEmpty()) {
        // Exact: no cut and no form; the found part is empty or the annotated entry itself.
        QVERIFY2(!state.Text2.contains(QChar(0x2190)), qPrintable(state.Text2));
        QCOMPARE(state.Text1, QString());
        // This list keeps the word as it was typed, capitals included.
        QCOMPARE(state.lstCurrentPosInHistory.last(), word);
        QVERIFY2(outcome.found, qPrintable(word + " not found"));
    } else {
        // The goal is a share of the inflected words (mostAreTakenWhole); each one that is
        // taken must be taken whole, with the translations of its entry.
        ++m_forms_tried;
        // A hit reads "entry ← word". Everything behind the arrow must equal the typed word, which
        // rules out that only a part of it was used: for "kuće" the found part has to be "kuća ←
        // kuće". The entry is compared without regard to letter case.
        if (!outcome.found || state.Text2.section(QStringLiteral(" \u2190 "), 1) != word ||
            namedEntry(state.Text2).toLower() != entry.toLower()) {
            // A miss is noted and the row still passes; whether there are too many is decided in
            // mostAreTakenWhole().
            m_missed << word + " -> " + (outcome.found ? state.Text2 + " | " + state.Text1 : QString("nothing"));
            return;
        }
        QCOMPARE(state.Text1, QString());
        // The engine must show the same translations, in the same order, as a direct look-up of
        // the entry it names.
        QCOMPARE(state.txtPrevod, m_lookup->find(Direction(direction), namedEntry(state.Text2)).join("\r\n"));
    }
    QVERIFY2(m_reported.isEmpty(), qPrintable(m_reported.join("; ")));
}

void tst_inflectedforms::mostAreTakenWhole()
{
    // Also keeps the division below from running with zero, and the share from resting on a
    // handful of words.
    QVERIFY(m_forms_tried >= 80);
    const double share = 1.0 - double(m_missed.size()) / m_forms_tried;
    qInfo("%d inflected words, %.1f %% taken whole to the right entry; missed: %s", m_forms_tried, share * 100,
          qPrintable(m_missed.join("; ")));
    // With 108 words tried, 10 misses give 0.907 and pass, while 11 give 0.898 and fail.
    QVERIFY2(share >= 0.9, qPrintable(m_missed.join("; ")));
}

void tst_inflectedforms::bosnianRulesAlone_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("form");
    // The rows expect a dictionary form that takes more than cutting an ending: "momka" needs an
    // "a" put back between m and k, "ruci" a c turned into k, "nozi" a z turned into g.
    QTest::newRow("case ending") << "učitelju" << "učitelj";
    QTest::newRow("feminine genitive") << "porodice" << "porodica";
    QTest::newRow("fleeting a") << "momka" << "momak";
    QTest::newRow("sibilarization k") << "ruci" << "ruka";
    QTest::newRow("sibilarization g") << "nozi" << "noga";
    QTest::newRow("past participle") << "radila" << "raditi";
    QTest::newRow("present") << "čitam" << "čitati";
}

void tst_inflectedforms::bosnianRulesAlone()
{
    QFETCH(QString, word);
    QFETCH(QString, form);
    // The rules return a list of candidates without asking the dictionary. It is enough that the
    // wanted form is among them; other candidates do not matter here.
    QVERIFY2(BosnianForms::ruleForms(word).contains(form, Qt::CaseInsensitive),
             qPrintable(BosnianForms::ruleForms(word).join(", ")));
}

void tst_inflectedforms::germanRulesAlone_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("form");
    // The prefixed verbs test more than a table of whole words: "verstand" keeps "ver" while
    // "stand" becomes "stehen", and "angekommen" loses the "ge" between prefix and verb.
    QTest::newRow("strong verb") << "ging" << "gehen";
    QTest::newRow("strong verb behind a prefix") << "verstand" << "verstehen";
    QTest::newRow("separable participle") << "angekommen" << "ankommen";
    QTest::newRow("umlaut plural in -er") << "Bücher" << "Buch";
    QTest::newRow("umlaut plural in -e") << "Stühle" << "Stuhl";
    QTest::newRow("umlaut plural without ending") << "Mütter" << "Mutter";
    QTest::newRow("umlaut plural in dative") << "Büchern" << "Buch";
    QTest::newRow("weak preterite") << "arbeitete" << "arbeiten";
    QTest::newRow("weak participle") << "gemacht" << "machen";
    QTest::newRow("plural in -n") << "Katzen" << "Katze";
}

void tst_inflectedforms::germanRulesAlone()
{
    QFETCH(QString, word);
    QFETCH(QString, form);
    // Letter case is ignored, so the test does not depend on whether a candidate is written as a
    // noun or as a verb.
    QVERIFY2(GermanForms::ruleForms(word).contains(form, Qt::CaseInsensitive),
             qPrintable(GermanForms::ruleForms(word).join(", ")));
}

void tst_inflectedforms::missingSpellerIsLoggedOnce()
{
    QStringList reported;
    // The folders are static and so apply to all InflectedForms objects. The second one points to
    // a folder that this test does not create, which makes the German speller files unavailable.
    InflectedForms::setDataFolders("/usr/share/apertium/apertium-hbs-eng", m_env->root() + "/no-hunspell");
    // A guard rather than a last line, because a failing check returns early and the later tests
    // would then run without the speller. Being declared before forms and engine, it acts after
    // both are destroyed.
    const auto restore = qScopeGuard(
        [] { InflectedForms::setDataFolders("/usr/share/apertium/apertium-hbs-eng", "/usr/share/hunspell"); });
    // A separate object with its own list, so that the expected report does not end up in
    // m_reported. It answers "de" for either column.
    InflectedForms forms([](bool) { return QStringLiteral("de"); },
                         [&](const Failure& failure) { reported << failure.description(); });
    TranslationEngine engine(*m_lookup);
    engine.setPhraseLengthLimit(50);
    engine.setDictionaryForms(forms.source());
    TranslationState state;
    // The rules still find what they know; a word they cannot place reaches the missing speller.
    QVERIFY(engine.Prevodjenje("Bücher", Direction::ForeignToMother, state).found);
    QVERIFY(reported.isEmpty());
    // Neither invented word can be placed by the rules, so both need the speller. The second one
    // is there to show that the missing file is not reported again.
    QVERIFY(!engine.Prevodjenje("Xqzvwörtern", Direction::ForeignToMother, state).found);
    QVERIFY(!engine.Prevodjenje("Yqzvwörtern", Direction::ForeignToMother, state).found);
    QCOMPARE(reported.size(), 1);
    // The message has to name both the missing file and the package that provides it.
    QVERIFY2(reported.first().contains("de_DE.aff") && reported.first().contains("hunspell-de-de"),
             qPrintable(reported.first()));
    // Words that the rules can resolve are still found after the failure was reported.
    QVERIFY(engine.Prevodjenje("Häuser", Direction::ForeignToMother, state).found);
}

void tst_inflectedforms::languageWithoutDataIsLoggedOnce()
{
    QStringList reported;
    // Counts how often the language is asked for. Like reported it is captured by reference and
    // must therefore be declared before forms.
    int asked = 0;
    InflectedForms forms(
        [&](bool) {
            ++asked;
            return QStringLiteral("fi");
        },
        [&](const Failure& failure) { reported << failure.description(); });
    TranslationEngine engine(*m_lookup);
    engine.setPhraseLengthLimit(50);
    engine.setDictionaryForms(forms.source());
    TranslationState state;
    // A plain hit reads no language at all.
    QVERIFY(engine.Prevodjenje("Hund", Direction::ForeignToMother, state).found);
    QCOMPARE(asked, 0);
    // The German rules would find both words, but with "fi" as the language they are not applied.
    // Two misses with one question and one report show that the answer is remembered.
    QVERIFY(!engine.Prevodjenje("Hunde", Direction::ForeignToMother, state).found);
    QVERIFY(!engine.Prevodjenje("Häuser", Direction::ForeignToMother, state).found);
    QCOMPARE(asked, 1);
    QCOMPARE(reported.size(), 1);
    QVERIFY2(reported.first().contains("'fi'"), qPrintable(reported.first()));
}

void tst_inflectedforms::suggestionsAreEntriesOneSlipAway_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("typo");
    QTest::addColumn<QString>("intended");
    const int m2f = int(Direction::MotherToForeign), f2m = int(Direction::ForeignToMother);
    // Each row is one slip away from its entry: two letters swapped, one missing, one changed or
    // one too many. The last row expects "Katze" although the entry carries an annotation.
    QTest::newRow("swapped letters") << f2m << "Hnud" << "Hund";
    QTest::newRow("a letter left out") << f2m << "Mdchen" << "Mädchen";
    QTest::newRow("a letter changed") << m2f << "kuca" << "kuća";
    QTest::newRow("a letter added") << m2f << "jabukla" << "jabuka";
    QTest::newRow("annotated entry by its bare word") << f2m << "Katzr" << "Katze";
}

void tst_inflectedforms::suggestionsAreEntriesOneSlipAway()
{
    QFETCH(int, direction);
    QFETCH(QString, typo);
    QFETCH(QString, intended);
    TranslationEngine engine(*m_lookup);
    // No dictionary forms are set here, so suggestions have to come from the entries alone.
    engine.setPhraseLengthLimit(50);
    TranslationState state;
    // The words behind the typo make this running text: "Hnud und so" has to suggest "Hund", a
    // correction of the first word and not of the whole phrase.
    const TranslationOutcome outcome = engine.Prevodjenje(typo + " und so", Direction(direction), state);
    QVERIFY(!outcome.found);
    QVERIFY2(state.suggestions.contains(intended), qPrintable(state.suggestions.join(", ")));
    QVERIFY(state.suggestions.size() <= TranslationEngine::kSuggestions);
    // A suggestion is only useful if choosing it leads somewhere, so each one offered, not just
    // the intended one, must be found by the look-up.
    for (const QString& s : state.suggestions)
        QVERIFY2(!m_lookup->find(Direction(direction), s).isEmpty(), qPrintable(s));
}

// Starts a core application without a GUI, which is enough as no test here opens a window.
QTEST_GUILESS_MAIN(tst_inflectedforms)
#include "tst_inflectedforms.moc"
