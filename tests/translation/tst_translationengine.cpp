/*
 * Runs TranslationEngine::Prevodjenje on a small word table in memory and checks what it writes
 * into the TranslationState and returns as outcome. The engine asks TableLookup for entries and
 * suggestions and, where a test sets it, TableForms for dictionary forms. Both helpers record the
 * questions, so the tests can check which look-ups were made and in what order as well as the
 * result. On a hit Text2 holds the part found and Text1 the rest, and both are empty when the
 * whole text is an entry.
 */
#include "translationengine.h"

#include <QMultiMap>
#include <QtTest>

namespace {
// A word table in memory with the engine's equality (letter case ignored), recording every look-up
// so that the candidates the engine tries can be seen. Rows keep their insertion order.
class TableLookup : public WordLookup
{
public:
    struct Row { QString mother, foreign; };
    QList<Row> rows;
    // Keeps repeats and order, which the test of the candidates compares exactly.
    QStringList asked;
    std::optional<Failure> failOn; // raised for the look-up of failText
    QString failText;

    // Returns the other column of each row whose searched column equals the whole text: "hund"
    // from the foreign side gives "pas" and "pseto". "Haus" does not find "Haus (n)", since no
    // part of a cell is matched.
    QStringList find(Direction direction, const QString& text) override
    {
        // Noted before the failure can be raised, so a failing look-up is on record too.
        asked << text;
        if (failOn && text == failText)
            throw *failOn;
        QStringList shown;
        for (const Row& r : rows) {
            const QString& searched = direction == Direction::ForeignToMother ? r.foreign : r.mother;
            if (searched.compare(text, Qt::CaseInsensitive) == 0)
                shown << (direction == Direction::ForeignToMother ? r.mother : r.foreign);
        }
        return shown;
    }

    // Kept apart from asked, so that a miss does not add its request for suggestions to the list
    // of candidates.
    QStringList suggestedFor;
    // The answer is the same for any word, cut to the number asked for. The tests check when and
    // for which word it is requested.
    QStringList suggestions(Direction, const QString& word, int count) override
    {
        suggestedFor << word;
        return QStringList{"Hund", "Haus"}.mid(0, count);
    }
};

// Dictionary forms from a table "word=form|form" for round 0 and "word:1=form" for round 1,
// recording the rounds asked.
struct TableForms
{
    QStringList table;
    QStringList askedRounds;
    // An empty list means that this round knows no form and the next may be asked. No value at all
    // means that there are no more rounds.
    std::optional<QStringList> operator()(Direction, const QString& word, int round)
    {
        // Returns before the note is made, so a request for round 2 would leave no trace in
        // askedRounds.
        if (round > 1)
            return std::nullopt;
        askedRounds << word + QLatin1Char(':') + QString::number(round);
        // The equals sign is part of the key, so "Hunde=" does not match the row "Hunde:1=Hündin".
        // The comparison respects letter case, unlike the word table.
        const QString key = round == 0 ? word + QLatin1Char('=') : word + QStringLiteral(":1=");
        for (const QString& row : table)
            if (row.startsWith(key))
                return row.mid(key.size()).split(QLatin1Char('|'));
        // Reached when no row has the key. A row with nothing after its equals sign is different:
        // split gives one empty form for it.
        return QStringList();
    }
};

TableLookup sampleTable()
{
    TableLookup t;
    // The order of the rows is the order of the lines in the translation: "drei" gives tri,
    // trojka, trica. Several rows are there as traps: "u" and "zu" are short entries that occur
    // inside longer words, and the row with an empty mother word would answer a look-up of an
    // empty text.
    t.rows = {{"pas", "Hund"},         {"pseto", "Hund"},       {"kuća", "Haus"},    {"dom", "Haus"},
              {"zadaća", "Hausaufgabe"}, {"kuća", "Haus (n)"},  {"kuća", "Heim"},    {"", "leer"},
              {"navodnik", "\"Zitat\""},  {"tri", "drei"},       {"trojka", "drei"},  {"trica", "drei"},
              {"djeca", "Kinder"},       {"dijete", "Kind"},      {"soba", "Zimmer"}, {"u", "in"},
              {"kući", "nach Hause"},    {"od", "von"},           {"jabuke", "Äpfel"}, {"jabuka", "Apfel"},
              {"do", "zu"}};
    return t;
}
} // namespace

class tst_translationengine : public QObject
{
    Q_OBJECT
private slots:
    void translate_data();
    void translate();
    void wordsAsTheyStand_data();
    void wordsAsTheyStand();
    void costlyFormsOnlyWhenNeeded();
    void suggestionsOnAMiss();
    void candidatesTried_data();
    void candidatesTried();
    void historyKeepsEachWordOnce();
    void failureKeepsWhatWasWritten();
};

void tst_translationengine::translate_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("text2");
    QTest::addColumn<QString>("text1");
    QTest::addColumn<QString>("prevod");
    QTest::addColumn<QStringList>("history");
    const int f2m = int(Direction::ForeignToMother), m2f = int(Direction::MotherToForeign);
    // The whole text is found after trimming, so no part found and no rest are shown. The history
    // gets the word in lower case.
    QTest::newRow("entry, other letter case") << f2m << "  hund " << 11 << "" << "" << "pas\r\npseto" << QStringList{"hund"};
    QTest::newRow("prefix of a phrase") << f2m << "Hausaufgabe machen" << 20 << "Hausaufgabe" << "machen" << "zadaća"
                                        << QStringList{"hausaufgabe"};
    // A leading part that ends inside a word leaves a remainder ("e") that is no word of its own.
    QTest::newRow("prefix of a word, unknown rest") << f2m << "Hunde" << 11 << "" << "" << "" << QStringList{};
    // Towards the foreign language the rest keeps its separator, here ", je". In the other
    // direction the blank before "machen" is dropped.
    QTest::newRow("mother to foreign") << m2f << "kuća, je" << 11 << "kuća" << ", je" << "Haus\r\nHaus (n)\r\nHeim"
                                       << QStringList{"kuća"};
    QTest::newRow("nothing found, foreign: no found part") << f2m << "xyz" << 11 << "" << "" << "" << QStringList{};
    QTest::newRow("nothing found, mother: stays empty") << m2f << "xyz" << 11 << "" << "" << "" << QStringList{};
    // The text has 14 characters and the limit is 5. Without a separator there is no place to cut,
    // so "Hund" at its beginning is not taken.
    QTest::newRow("over the limit without separator") << f2m << "Hundehüttenbau" << 5 << "" << "" << "" << QStringList{};
    // The first ten characters are "Hund und K". The cut falls at the last blank within them, and
    // shortening "Hund und" leads on to "Hund".
    QTest::newRow("over the limit, cut at the blank") << f2m << "Hund und Katze" << 10 << "Hund" << "und Katze"
                                                      << "pas\r\npseto" << QStringList{"hund"};
    // The limit of 4 just holds "Hund", and the blank that ends the word is the fifth character.
    // It has to count, or an entry exactly as long as the limit would be missed.
    QTest::newRow("an entry of the limit's length before a blank") << f2m << "Hund und" << 4 << "Hund" << "und"
                                                                   << "pas\r\npseto" << QStringList{"hund"};
    QTest::newRow("an entry of the limit's length before a comma") << m2f << "kuća, je" << 4 << "kuća" << ", je"
                                                                   << "Haus\r\nHaus (n)\r\nHeim" << QStringList{"kuća"};
    // The quotes belong to the word: the look-up gets them unchanged and they also stand in the
    // history.
    QTest::newRow("double quotes are literal") << f2m << "\"Zitat\"" << 11 << "" << "" << "navodnik" << QStringList{"\"zitat\""};
    QTest::newRow("three rows, no break after the last") << f2m << "drei" << 11 << "" << "" << "tri\r\ntrojka\r\ntrica"
                                                         << QStringList{"drei"};
    // The row exists but its mother word is empty. The text counts as found and enters the
    // history, so an empty translation is no sign of a miss.
    QTest::newRow("empty shown value keeps its line") << f2m << "leer" << 11 << "" << "" << "" << QStringList{"leer"};
    QTest::newRow("blank text") << f2m << "   " << 11 << "" << "" << "" << QStringList{};
}

void tst_translationengine::translate()
{
    QFETCH(int, direction);
    QFETCH(QString, text);
    QFETCH(int, limit);
    QFETCH(QString, text2);
    QFETCH(QString, text1);
    QFETCH(QString, prevod);
    QFETCH(QStringList, history);
    TableLookup table = sampleTable();
    TranslationEngine engine(table);
    engine.setPhraseLengthLimit(limit);
    TranslationState state;
    // Old values are set first, so the rows that expect empty texts prove that the engine
    // overwrites them, on a miss and on blank input too.
    state.Text1 = "old";
    state.txtPrevod = "old";
    const TranslationOutcome outcome = engine.Prevodjenje(text, Direction(direction), state);
    QVERIFY(!outcome.failure);
    QCOMPARE(state.Text2, text2);
    QCOMPARE(state.Text1, text1);
    QCOMPARE(state.txtPrevod, prevod);
    QCOMPARE(state.lstHistory, history);
    QCOMPARE(state.historyCount, int(history.size()));
    // The first word found moves the position from 0 to 1. A miss leaves it at 0.
    QCOMPARE(state.historyPosition, history.isEmpty() ? 0 : 1);
    QCOMPARE(outcome.found, !history.isEmpty());
}

void tst_translationengine::wordsAsTheyStand_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("forms");
    QTest::addColumn<QString>("text2");
    QTest::addColumn<QString>("text1");
    QTest::addColumn<QString>("prevod");
    QTest::addColumn<QStringList>("history");
    const int f2m = int(Direction::ForeignToMother), m2f = int(Direction::MotherToForeign);
    // Each string is a row for TableForms. The forms of "Hunde" begin with the word itself, which
    // is no entry, so the engine has to go on to "Hund".
    const QStringList forms{"Hunde=Hunde|Hund",       "kuće=kuća",     "Kinder=Kind",  "kući=kuća",
                            "Äpfel=Apfel",            "zimmern=Zimmer", "Häuser=Haus", "usne=usna",
                            "cbpugz=",                "jabuke=jabuka"};
    // Text2 shows the entry, an arrow and the word as typed. The history keeps the entry, not the
    // inflected word.
    QTest::newRow("an inflected word") << f2m << "Hunde" << forms << "Hund \u2190 Hunde" << "" << "pas\r\npseto"
                                       << QStringList{"hund"};
    QTest::newRow("an inflected first word, the rest after it")
        << m2f << "kuće su" << forms << "kuća \u2190 kuće" << " su" << "Haus\r\nHaus (n)\r\nHeim" << QStringList{"kuća"};
    QTest::newRow("an annotated entry by its form") << f2m << "Häuser, alt" << forms << "Haus \u2190 Häuser" << ", alt"
                                                    << "kuća\r\ndom" << QStringList{"haus"};
    // "Kinder" is an entry and also has the form "Kind", which is another entry. The word as typed
    // wins, so the result is "djeca" and not "dijete".
    QTest::newRow("exact entry wins over its form") << f2m << "Kinder" << forms << "" << "" << "djeca"
                                                    << QStringList{"kinder"};
    QTest::newRow("exact entry wins, mother") << m2f << "kući" << forms << "" << "" << "nach Hause" << QStringList{"kući"};
    QTest::newRow("exact plural entry wins") << f2m << "Äpfel" << forms << "" << "" << "jabuke" << QStringList{"äpfel"};
    QTest::newRow("an entry for the first word wins over a form") << m2f << "jabuke su" << forms << "jabuke" << " su"
                                                                  << "Äpfel" << QStringList{"jabuke"};
    // "u" is an entry and "usne" begins with it, but a part of a word is not taken for a word. Its
    // form "usna" is no entry either.
    QTest::newRow("no short entry inside a word") << m2f << "usne" << forms << "" << "" << "" << QStringList{};
    // The row "cbpugz=" yields one empty form. If that were looked up, the row with the empty
    // mother word would answer "leer".
    QTest::newRow("no single letter of a made-up word") << m2f << "cbpugz" << forms << "" << "" << "" << QStringList{};
    // The word may be split because both parts are entries, "zimmer" through the comparison
    // without letter case. Just the first part is translated, and the second is left as the rest.
    QTest::newRow("a compound: both parts known") << f2m << "Kinderzimmer" << forms << "Kinder" << "zimmer" << "djeca"
                                                  << QStringList{"kinder"};
    QTest::newRow("a compound: the rest known by its form")
        << f2m << "Kinderzimmern" << forms << "Kinder" << "zimmern" << "djeca" << QStringList{"kinder"};
    // "Kinder" is known but "zeug" is neither an entry nor a form, so the split is refused and
    // nothing is found.
    QTest::newRow("a compound: unknown rest") << f2m << "Kinderzeug" << forms << "" << "" << "" << QStringList{};
    // "zu" and "zimmer" are both entries, yet the word is not split, because two letters are too
    // few for a part of a compound.
    QTest::newRow("a piece too short to be a word") << f2m << "zuzimmer" << forms << "" << "" << "" << QStringList{};
    QTest::newRow("phrases first") << f2m << "Hausaufgabe machen" << forms << "Hausaufgabe" << "machen" << "zadaća"
                                   << QStringList{"hausaufgabe"};
    // No source of forms is set for this row. "Hund" stands at the beginning, but the left-over
    // "e" is no word, so the text is not found.
    QTest::newRow("without forms: taken as it stands") << f2m << "Hunde" << QStringList{} << "" << "" << ""
                                                       << QStringList{};
}

void tst_translationengine::wordsAsTheyStand()
{
    QFETCH(int, direction);
    QFETCH(QString, text);
    QFETCH(QStringList, forms);
    QFETCH(QString, text2);
    QFETCH(QString, text1);
    QFETCH(QString, prevod);
    QFETCH(QStringList, history);
    TableLookup table = sampleTable();
    TranslationEngine engine(table);
    engine.setPhraseLengthLimit(20);
    // The second member starts empty and collects the rounds. A row without forms does not hand
    // the source over, which tests the engine without one.
    TableForms source{forms, {}};
    if (!forms.isEmpty())
        engine.setDictionaryForms(std::ref(source));
    TranslationState state;
    const TranslationOutcome outcome = engine.Prevodjenje(text, Direction(direction), state);
    QVERIFY(!outcome.failure);
    QCOMPARE(state.Text2, text2);
    QCOMPARE(state.Text1, text1);
    QCOMPARE(state.txtPrevod, prevod);
    QCOMPARE(state.lstHistory, history);
    QCOMPARE(outcome.found, !history.isEmpty());
    // The directions run parallel to the words as typed, one for each entry, so whatever changes
    // one list has to change the other.
    QCOMPARE(state.historyDirections.size(), state.lstCurrentPosInHistory.size());
    for (const Direction d : state.historyDirections)
        QCOMPARE(int(d), direction);
}

void tst_translationengine::costlyFormsOnlyWhenNeeded()
{
    TableLookup table = sampleTable();
    TranslationEngine engine(table);
    engine.setPhraseLengthLimit(20);
    // Round 0 of "Hunde" gives an entry, so its round 1 must stay unasked. Round 0 of "Häuser"
    // gives "Hauser", which is no entry, and just round 1 leads to "Haus".
    TableForms source{{"Hunde=Hund", "Hunde:1=Hündin", "Häuser=Hauser", "Häuser:1=Haus"}, {}};
    // Passed by reference, because a copy inside the engine would collect the rounds and leave
    // askedRounds here empty. The source must therefore live as long as the engine calls it.
    engine.setDictionaryForms(std::ref(source));
    TranslationState state;
    // An exact entry asks for no forms at all; a form of round 0 that is an entry ends the search.
    engine.Prevodjenje("Hund", Direction::ForeignToMother, state);
    QVERIFY(source.askedRounds.isEmpty());
    engine.Prevodjenje("Hunde", Direction::ForeignToMother, state);
    QCOMPARE(source.askedRounds, QStringList{"Hunde:0"});
    // Round 1 is asked when round 0 gave no entry, and its entry is taken.
    source.askedRounds.clear();
    engine.Prevodjenje("Häuser", Direction::ForeignToMother, state);
    QCOMPARE(source.askedRounds, (QStringList{"Häuser:0", "Häuser:1", "Häuser:2"}).mid(0, 2));
    QCOMPARE(state.Text2, QString("Haus \u2190 Häuser"));
}

void tst_translationengine::suggestionsOnAMiss()
{
    TableLookup table = sampleTable();
    TranslationEngine engine(table);
    engine.setPhraseLengthLimit(20);
    TranslationState state;
    const TranslationOutcome miss = engine.Prevodjenje("Hnud ist da", Direction::ForeignToMother, state);
    QVERIFY(!miss.found);
    // Suggestions are asked for the first word of the text, "Hnud", and not for the whole phrase.
    QCOMPARE(table.suggestedFor, QStringList{"Hnud"});
    QCOMPARE(state.suggestions, (QStringList{"Hund", "Haus"}));
    QVERIFY(state.lstHistory.isEmpty());
    // A hit asks for none and clears the last ones.
    const TranslationOutcome hit = engine.Prevodjenje("Hund", Direction::ForeignToMother, state);
    QVERIFY(hit.found);
    // Still the one request from the miss before: the hit has added none.
    QCOMPARE(table.suggestedFor, QStringList{"Hnud"});
    QVERIFY(state.suggestions.isEmpty());
}

void tst_translationengine::candidatesTried_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QStringList>("asked");
    const int f2m = int(Direction::ForeignToMother), m2f = int(Direction::MotherToForeign);
    // The whole text comes first, then the lengths 6 and 5. The trimmed five characters give
    // "Hund", which is an entry and ends the search. The repeat of "Hund x" is the whole text
    // tried again as the longest length.
    QTest::newRow("foreign: every length, trimmed, longest first")
        << f2m << "Hund x" << 11 << QStringList{"Hund x", "Hund x", "Hund"};
    // Nothing is trimmed in this direction, so "kuća, " is asked with its blank. The whole text is
    // not asked twice.
    QTest::newRow("mother: one character less each time")
        << m2f << "kuća, je" << 11 << QStringList{"kuća, je", "kuća, j", "kuća, ", "kuća,", "kuća"};
    // The empty candidate is never looked up: a row with an empty word would match every text.
    QTest::newRow("mother: down to one character") << m2f << "ab" << 11 << QStringList{"ab", "a"};
    // The limit of 6 covers "ab, cd", whose last separator is the blank after the comma. The
    // candidates start there with "ab, ", and trimming makes the first two of them equal.
    QTest::newRow("over the limit: from the last separator within it")
        << f2m << "ab, cdefgh" << 6 << QStringList{"ab, cdefgh", "ab,", "ab,", "ab", "a"};
    QTest::newRow("over the limit, no separator: whole text only") << f2m << "abcdefgh" << 3 << QStringList{"abcdefgh"};
}

void tst_translationengine::candidatesTried()
{
    QFETCH(int, direction);
    QFETCH(QString, text);
    QFETCH(int, limit);
    QFETCH(QStringList, asked);
    TableLookup table = sampleTable();
    TranslationEngine engine(table);
    engine.setPhraseLengthLimit(limit);
    TranslationState state;
    engine.Prevodjenje(text, Direction(direction), state);
    // The exact list is compared, so an added, missing or reordered look-up fails here even when
    // the translation stays the same.
    QCOMPARE(table.asked, asked);
}

void tst_translationengine::historyKeepsEachWordOnce()
{
    TableLookup table = sampleTable();
    TranslationEngine engine(table);
    engine.setPhraseLengthLimit(11);
    TranslationState state;
    engine.Prevodjenje("Hund", Direction::ForeignToMother, state);
    // Differs from the first search in letter case alone. The history compares lower-case words,
    // so no second entry is made and the spelling "Hund" from the first search stays.
    engine.Prevodjenje("HUND", Direction::ForeignToMother, state);
    // Not found, since this engine has no forms, and a miss leaves the history as it is.
    engine.Prevodjenje("Hunde", Direction::ForeignToMother, state);
    engine.Prevodjenje("Haus", Direction::ForeignToMother, state);
    QCOMPARE(state.lstHistory, (QStringList{"hund", "haus"}));
    QCOMPARE(state.lstCurrentPosInHistory, (QStringList{"Hund", "Haus"}));
    QCOMPARE(state.historyCount, 2);
    // The position was set by the first entry and does not follow the later ones.
    QCOMPARE(state.historyPosition, 1);
}

void tst_translationengine::failureKeepsWhatWasWritten()
{
    TableLookup table = sampleTable();
    table.failOn = Failure(3077, "Syntax error in expression");
    // This is the whole text given below, so the failure is raised at the very first look-up,
    // before anything is found.
    table.failText = "Hun";
    TranslationEngine engine(table);
    engine.setPhraseLengthLimit(11);
    TranslationState state;
    const TranslationOutcome outcome = engine.Prevodjenje("Hun", Direction::MotherToForeign, state);
    // The exception does not leave Prevodjenje. It comes back in the outcome with its number, and
    // the history stays empty.
    QVERIFY(outcome.failure);
    QCOMPARE(outcome.failure->number(), 3077L);
    QVERIFY(!outcome.found);
    QVERIFY(state.lstHistory.isEmpty());

    // A failure after the whole text was found and recorded leaves the history as it was written.
    table.failText = "nope";
    const TranslationOutcome ok = engine.Prevodjenje("Hund", Direction::ForeignToMother, state);
    QVERIFY(!ok.failure);
    QCOMPARE(state.lstHistory, QStringList{"hund"});
}

// The engine gets its table, forms and state from the caller, so neither a database nor a window
// is needed to run these tests.
QTEST_GUILESS_MAIN(tst_translationengine)
#include "tst_translationengine.moc"
