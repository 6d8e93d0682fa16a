/*
 * Pins down how a text is walked and split into words and how lists of word records are sorted,
 * searched and trimmed. Most expectations are strings that join a result to its position, so one
 * comparison covers both. The helpers walk() and words() build these strings from a text object or
 * a list, and the tests compare them with table rows or literals. Each test builds its own
 * objects, so no state passes between tests.
 */
#include "Crswrds.h"
#include "ObjObradaTexta.h"
#include "failure.h"
#include "pamKolekcijaRijeci.h"
#include "pamText.h"

#include <QtTest>

namespace {
// A walk: "R" steps right, "L" left, "W" takes a word; each step's result and the cursor after it.
QStringList walk(pamText& text, const QString& steps)
{
    // The same text object serves all steps, so each result depends on the cursor left by the step
    // before. Letters other than R and L take a word.
    QStringList out;
    for (QChar step : steps) {
        QString result;
        if (step == 'R')
            result = text.GetTextFromLeftToRight();
        else if (step == 'L')
            result = text.GetTextFromRightToLeft();
        else
            result = text.GetWordFromLeftToRight();
        // The cursor is read after the step has run. The second arg() also scans the text put in
        // by the first, so a test text must not contain a place marker such as %1.
        out << QString("'%1'@%2").arg(result).arg(text.cursor());
    }
    return out;
}

QStringList words(const ObjObradaTexta& list)
{
    QStringList out;
    // List positions run from 1 to Count() inclusive; item(0) is an empty pointer and would crash
    // here.
    for (long i = 1; i <= list.Count(); ++i)
        out << QString("%1@%2").arg(list.item(i)->Value()).arg(list.item(i)->PositionInText());
    return out;
}
} // namespace

// Qt Test runs a slot once for each row of the slot with the same name plus _data; the column
// names there must match the QFETCH names and types.
class tst_wordclasses : public QObject
{
    Q_OBJECT
private slots:
    void walkingText_data();
    void walkingText();
    void settingValueRestartsWalk();
    void split_data();
    void split();
    void splitAppendsToWhatIsThere();
    void sortingMovesFieldValues();
    void findPosition_data();
    void findPosition();
    void positionsOutsideTheList();
    void addCopySharesTheRecord();
};

void tst_wordclasses::walkingText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QStringList>("expected");
    // The cursor is the 1-based place of the blank where the returned text starts. In "a b c" the
    // blanks are at 2 and 4, so the third R finds none and stays at 4. Going left, 4 leads to 2,
    // then to the whole text at 1, and a further L gives nothing.
    QTest::newRow("a b c right, then left")
        << "a b c" << "RRRLLL"
        << QStringList{"' b c'@2", "' c'@4", "''@4", "' b c'@2", "'a b c'@1", "''@1"};
    QTest::newRow("no spaces: right gives nothing, cursor stays 0") << "abc" << "R" << QStringList{"''@0"};
    QTest::newRow("left right after setting gives nothing") << "a b c" << "L" << QStringList{"''@0"};
    // A word is given only when a blank follows it. "one" ends at the blank in place 4; "two" has
    // none after it, so the result is empty and the cursor stays at 4.
    QTest::newRow("words: the last one is never returned") << "one two" << "WW" << QStringList{"'one'@4", "''@4"};
    // Each blank ends a word, so the second of two neighbouring blanks yields an empty word and
    // still moves the cursor from 2 to 3.
    QTest::newRow("two spaces give an empty word") << "a  b " << "WWW" << QStringList{"'a'@2", "''@3", "'b'@5"};
    QTest::newRow("left from a trailing space") << "ab cd " << "RRL" << QStringList{"' cd '@3", "' '@6", "' cd '@3"};
}

void tst_wordclasses::walkingText()
{
    QFETCH(QString, text);
    QFETCH(QString, steps);
    QFETCH(QStringList, expected);
    pamText t;
    t.setValue(text);
    QCOMPARE(walk(t, steps), expected);
}

void tst_wordclasses::settingValueRestartsWalk()
{
    // Two steps leave the cursor at 4, beyond the end of the three-character "x y". Without the
    // reset to 0 the next step could not find the blank at place 2.
    pamText t;
    t.setValue("a b c");
    t.GetTextFromLeftToRight();
    t.GetTextFromLeftToRight();
    t.setValue("x y");
    QCOMPARE(t.cursor(), 0);
    QCOMPARE(t.GetTextFromLeftToRight(), QString(" y"));
}

void tst_wordclasses::split_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<bool>("distinct");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("expected");
    // With a one-character separator, the number after @ is the word's zero-based offset in the
    // untrimmed text: two blanks put "alpha" at 2, and its five letters plus two blanks put "beta"
    // at 9.
    QTest::newRow("blanks around and between") << "  alpha  beta " << " " << false << true << QStringList{"alpha@2", "beta@9"};
    QTest::newRow("blanks only") << "    " << " " << false << false << QStringList{};
    QTest::newRow("empty") << "" << " " << false << false << QStringList{};
    QTest::newRow("one word") << "Hund" << " " << false << true << QStringList{"Hund@0"};
    QTest::newRow("repeats kept") << "a b a" << " " << false << true << QStringList{"a@0", "b@2", "a@4"};
    QTest::newRow("distinct: first occurrence kept") << "a b a" << " " << true << true << QStringList{"a@0", "b@2"};
    QTest::newRow("distinct is case-sensitive") << "B b" << " " << true << true << QStringList{"B@0", "b@2"};
    // The separator matches in either case, so both "A" and "a" cut here, whereas the distinct
    // comparison in the row above keeps "B" and "b" apart.
    QTest::newRow("letter separator found in either case") << "xAyaz" << "a" << false << true << QStringList{"x@0", "y@2", "z@4"};
    QTest::newRow("tab stays in the word") << "a\tb c" << " " << false << true << QStringList{"a\tb@0", "c@4"};
    QTest::newRow("two-character separator") << "a, b,c" << ", " << false << true << QStringList{"a@0", "b,c@2"};
    // Offsets count characters, not UTF-8 bytes: the four letters of "kuća" and two blanks put the
    // next word at 6.
    QTest::newRow("unicode words") << "kuća  Mädchen" << " " << false << true << QStringList{"kuća@0", "Mädchen@6"};
}

void tst_wordclasses::split()
{
    QFETCH(QString, text);
    QFETCH(QString, separator);
    QFETCH(bool, distinct);
    QFETCH(bool, result);
    QFETCH(QStringList, expected);
    ObjObradaTexta list;
    const bool ok = distinct ? list.DstctFromLeftToRightPutWordsInText(text, separator)
                             : list.FromLeftToRightPutWordsInText(text, separator);
    QCOMPARE(ok, result);
    QCOMPARE(words(list), expected);
}

void tst_wordclasses::splitAppendsToWhatIsThere()
{
    // The distinct split also compares with entries already in the list. The "b" of the new text
    // is dropped, and the old entry keeps its place and its position 7.
    ObjObradaTexta list;
    list.AddNewObjRijec("b", 7);
    QVERIFY(list.DstctFromLeftToRightPutWordsInText("a b c"));
    QCOMPARE(words(list), (QStringList{"b@7", "a@0", "c@4"}));
    // The plain split does not look for repeats, so a second "b" brings the count from 3 to 4.
    QVERIFY(list.FromLeftToRightPutWordsInText("b"));
    QCOMPARE(list.Count(), 4L);
    // The empty separator ends instead of looping.
    QVERIFY(list.FromLeftToRightPutWordsInText("xy", ""));
    QCOMPARE(list.Count(), 4L);
    // Removal closes the gap: "a" moves from position 2 to 1.
    list.RemoveRijec(1);
    QCOMPARE(list.item(1)->Value(), QString("a"));
    list.Clear();
    QCOMPARE(list.Count(), 0L);
}

void tst_wordclasses::sortingMovesFieldValues()
{
    // The second argument of AddNewCrossWord comes back as IndexParnjak and the third as
    // OsnovniJezikRijeci. Each record also gets a different extra field set, so a field that
    // failed to travel with its word would show up in the table below.
    Crswrds list;
    list.AddNewCrossWord("b", 10, 1);
    list.AddNewCrossWord(" a", 20, 0);
    list.AddNewCrossWord("a", 30, 1);
    list.GetCrswrd(1)->setRijecPogodjena(true);
    list.GetCrswrd(2)->setCountIndexParnjak(5);
    list.GetCrswrd(3)->setParentWord(true);
    // Keeps the object at position 1 from before the sort, to tell moved contents from moved
    // objects.
    const std::shared_ptr<Crswrd> held = list.GetCrswrd(1);

    list.Sorting();

    struct Row { const char* word; bool guessed; long base; long index; long count; bool parent; };
    // "a" is expected ahead of " a", although it was added later and a plain comparison by
    // character code would put the blank first. A count of -1 marks records where it was never
    // set.
    const Row expected[] = {
        {"a", false, 1, 30, -1, true},
        {" a", false, 0, 20, 5, false},
        {"b", true, 1, 10, -1, false},
    };
    for (long i = 1; i <= 3; ++i) {
        const auto r = list.GetCrswrd(i);
        const Row& e = expected[i - 1];
        QCOMPARE(r->Rijec(), QString(e.word));
        QCOMPARE(r->RijecPogodjena(), e.guessed);
        QCOMPARE(r->OsnovniJezikRijeci(), e.base);
        QCOMPARE(r->IndexParnjak(), e.index);
        QCOMPARE(r->CountIndexParnjak(), e.count);
        QCOMPARE(r->ParentWord(), e.parent);
    }
    // Objects stay where they were; their contents moved.
    QCOMPARE(list.GetCrswrd(1), held);
    // The held object contained "b" before the sort, so code that keeps a pointer to a record sees
    // another word afterwards.
    QCOMPARE(held->Rijec(), QString("a"));

    Crswrds none;
    none.Sorting();
    QCOMPARE(none.Count(), 0L);
}

void tst_wordclasses::findPosition_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<long>("from");
    QTest::addColumn<long>("expected");
    QTest::newRow("first") << "Haus" << 1L << 1L;
    QTest::newRow("trimmed both sides") << "  Hund " << 1L << 2L;
    // The start position is itself searched. From 2 the search passes " Hund" and stops at 3,
    // where "Haus " matches because stored words are trimmed too.
    QTest::newRow("from after the first match") << "Haus" << 2L << 3L;
    QTest::newRow("case-sensitive") << "haus" << 1L << -1L;
    // A start past the last of the three entries is an ordinary miss, unlike a start of 0, which
    // throws.
    QTest::newRow("beyond the count") << "Haus" << 4L << -1L;
    QTest::newRow("at the last") << "Haus" << 3L << 3L;
}

void tst_wordclasses::findPosition()
{
    QFETCH(QString, what);
    QFETCH(long, from);
    QFETCH(long, expected);
    Crswrds list;
    list.AddNewCrossWord("Haus", 0, 1);
    list.AddNewCrossWord(" Hund", 0, 1);
    list.AddNewCrossWord("Haus ", 1, 1);
    QCOMPARE(list.FindPosition(what, from), expected);
}

void tst_wordclasses::positionsOutsideTheList()
{
    Crswrds list;
    list.AddNewCrossWord("a", 0, 0);
    // Position 0 gives an empty pointer, while the other positions outside the list throw; callers
    // must handle both.
    QCOMPARE(list.GetCrswrd(0), std::shared_ptr<Crswrd>());
    for (long bad : {-1L, 2L}) {
        try {
            list.GetCrswrd(bad);
            QFAIL("a position outside the list must fail");
        } catch (const Failure& f) {
            QCOMPARE(f.number(), FailureCode::InvalidProcedureCall);
        }
    }
    QVERIFY_THROWS_EXCEPTION(Failure, list.FindPosition("a", 0));
    // Removing a position that does not exist is silently ignored, in contrast to reading one.
    list.RemoveItem(5);
    QCOMPARE(list.Count(), 1L);

    // The other two collections answer a position outside the list with an empty pointer and do
    // not throw.
    pamKolekcijaRijeci words;
    QVERIFY(!words.item(0));
    QVERIFY(!words.item(1));
    words.RemoveRijec(1); // empty list: nothing happens
    words.AddNewPamRijec("kuća");
    QCOMPARE(words.item(1)->Value(), QString("kuća"));
    QVERIFY(!words.item(2));
    words.RemoveRijec(2);
    QCOMPARE(words.Count(), 1L);

    ObjObradaTexta split;
    QVERIFY(!split.item(0));
    QVERIFY(!split.item(1));
}

void tst_wordclasses::addCopySharesTheRecord()
{
    Crswrds list;
    auto mine = std::make_shared<Crswrd>();
    mine->setRijec("Haus");
    list.AddCopyCrossWord(mine);
    // The change is made after adding and still shows through the list: it holds the same object,
    // not a copy, so callers must not reuse the record for another word.
    mine->setRijec("Hund");
    QCOMPARE(list.GetCrswrd(1)->Rijec(), QString("Hund"));
    QCOMPARE(list.GetCrswrd(1)->CountIndexParnjak(), -1L);
}

QTEST_GUILESS_MAIN(tst_wordclasses)
#include "tst_wordclasses.moc"
