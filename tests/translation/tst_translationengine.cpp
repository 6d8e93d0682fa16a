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
    QStringList asked;
    std::optional<Failure> failOn; // raised for the look-up of failText
    QString failText;

    QStringList find(Direction direction, const QString& text) override
    {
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
};

TableLookup sampleTable()
{
    TableLookup t;
    t.rows = {{"pas", "Hund"},         {"pseto", "Hund"},       {"kuća", "Haus"},    {"dom", "Haus"},
              {"zadaća", "Hausaufgabe"}, {"kuća", "Haus (n)"},  {"kuća", "Heim"},    {"", "leer"},
              {"navodnik", "\"Zitat\""},  {"tri", "drei"},       {"trojka", "drei"},  {"trica", "drei"}};
    return t;
}
} // namespace

class tst_translationengine : public QObject
{
    Q_OBJECT
private slots:
    void translate_data();
    void translate();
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
    QTest::newRow("entry, other letter case") << f2m << "  hund " << 11 << "" << "" << "pas\r\npseto" << QStringList{"hund"};
    QTest::newRow("prefix of a phrase") << f2m << "Hausaufgabe machen" << 20 << "Hausaufgabe" << "machen" << "zadaća"
                                        << QStringList{"hausaufgabe"};
    QTest::newRow("prefix of a word") << f2m << "Hunde" << 11 << "Hund" << "e" << "pas\r\npseto" << QStringList{"hund"};
    QTest::newRow("mother to foreign") << m2f << "kuća, je" << 11 << "kuća" << ", je" << "Haus\r\nHaus (n)\r\nHeim"
                                       << QStringList{"kuća"};
    QTest::newRow("nothing found, foreign: first character") << f2m << "xyz" << 11 << "x" << "" << "" << QStringList{};
    QTest::newRow("nothing found, mother: stays empty") << m2f << "xyz" << 11 << "" << "" << "" << QStringList{};
    QTest::newRow("over the limit without separator") << f2m << "Hundehüttenbau" << 5 << "" << "" << "" << QStringList{};
    QTest::newRow("over the limit, cut at the blank") << f2m << "Hund und Katze" << 10 << "Hund" << "und Katze"
                                                      << "pas\r\npseto" << QStringList{"hund"};
    QTest::newRow("an entry of the limit's length before a blank") << f2m << "Hund und" << 4 << "Hund" << "und"
                                                                   << "pas\r\npseto" << QStringList{"hund"};
    QTest::newRow("an entry of the limit's length before a comma") << m2f << "kuća, je" << 4 << "kuća" << ", je"
                                                                   << "Haus\r\nHaus (n)\r\nHeim" << QStringList{"kuća"};
    QTest::newRow("double quotes are literal") << f2m << "\"Zitat\"" << 11 << "" << "" << "navodnik" << QStringList{"\"zitat\""};
    QTest::newRow("three rows, no break after the last") << f2m << "drei" << 11 << "" << "" << "tri\r\ntrojka\r\ntrica"
                                                         << QStringList{"drei"};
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
    state.Text1 = "old";
    state.txtPrevod = "old";
    const TranslationOutcome outcome = engine.Prevodjenje(text, Direction(direction), state);
    QVERIFY(!outcome.failure);
    QCOMPARE(state.Text2, text2);
    QCOMPARE(state.Text1, text1);
    QCOMPARE(state.txtPrevod, prevod);
    QCOMPARE(state.lstHistory, history);
    QCOMPARE(state.historyCount, int(history.size()));
    QCOMPARE(state.historyPosition, history.isEmpty() ? 0 : 1);
    QCOMPARE(outcome.found, !history.isEmpty());
}

void tst_translationengine::candidatesTried_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QStringList>("asked");
    const int f2m = int(Direction::ForeignToMother), m2f = int(Direction::MotherToForeign);
    QTest::newRow("foreign: every length, trimmed, longest first")
        << f2m << "Hund x" << 11 << QStringList{"Hund x", "Hund x", "Hund"};
    QTest::newRow("mother: one character less each time")
        << m2f << "kuća, je" << 11 << QStringList{"kuća, je", "kuća, j", "kuća, ", "kuća,", "kuća"};
    // The empty candidate is never looked up: a row with an empty word would match every text.
    QTest::newRow("mother: down to one character") << m2f << "ab" << 11 << QStringList{"ab", "a"};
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
    QCOMPARE(table.asked, asked);
}

void tst_translationengine::historyKeepsEachWordOnce()
{
    TableLookup table = sampleTable();
    TranslationEngine engine(table);
    engine.setPhraseLengthLimit(11);
    TranslationState state;
    engine.Prevodjenje("Hund", Direction::ForeignToMother, state);
    engine.Prevodjenje("HUND", Direction::ForeignToMother, state);
    engine.Prevodjenje("Hunde", Direction::ForeignToMother, state);
    engine.Prevodjenje("Haus", Direction::ForeignToMother, state);
    QCOMPARE(state.lstHistory, (QStringList{"hund", "haus"}));
    QCOMPARE(state.lstCurrentPosInHistory, (QStringList{"Hund", "Haus"}));
    QCOMPARE(state.historyCount, 2);
    QCOMPARE(state.historyPosition, 1);
}

void tst_translationengine::failureKeepsWhatWasWritten()
{
    TableLookup table = sampleTable();
    table.failOn = Failure(3077, "Syntax error in expression");
    table.failText = "Hun";
    TranslationEngine engine(table);
    engine.setPhraseLengthLimit(11);
    TranslationState state;
    const TranslationOutcome outcome = engine.Prevodjenje("Hun", Direction::MotherToForeign, state);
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

QTEST_GUILESS_MAIN(tst_translationengine)
#include "tst_translationengine.moc"
