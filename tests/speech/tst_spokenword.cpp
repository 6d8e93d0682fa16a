/*
 * Checks which word SpokenWord::at finds for an offset that may lie on a blank, on a mark, inside
 * a word or outside the text. Each data row is a text, an offset and the expected word, which the
 * test compares with the part of the text the returned span covers.
 */
#include "spokenword.h"

#include <QtTest>

// The word a word event means, from the places eSpeak NG gives (QString offsets), without a window.
class tst_spokenword : public QObject
{
    Q_OBJECT
private slots:
    void wordAtThePlace_data();
    void wordAtThePlace();
};

void tst_spokenword::wordAtThePlace_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("word");
    QTest::newRow("the word itself") << "eins zwei drei" << 5 << "zwei";
    QTest::newRow("after a line break") << "eins\nzwei drei" << 5 << "zwei";
    QTest::newRow("one early after a full stop") << "haus. hund. katze." << 5 << "hund.";
    QTest::newRow("several blanks before") << "  haus.   hund.  " << 9 << "hund.";
    QTest::newRow("inside a number") << "haus. 1995. hund." << 7 << "1995.";
    QTest::newRow("the number's start") << "haus. 1995. hund." << 6 << "1995.";
    // The dash at 5 has no letter or digit, so the search goes on to "zwei" at 7.
    QTest::newRow("at a lone dash") << "eins - zwei drei" << 5 << "zwei";
    QTest::newRow("several marks") << "eins -- ... zwei" << 5 << "zwei";
    QTest::newRow("a compound") << "Sprachsynthese-Systems. hund." << 0 << "Sprachsynthese-Systems.";
    QTest::newRow("letters of every alphabet") << "mädchen. straße. ćup." << 16 << "ćup.";
    QTest::newRow("past the end") << "haus." << 9 << "";
    QTest::newRow("only marks left") << "haus. - " << 5 << "";
    QTest::newRow("before the start") << "haus" << -3 << "haus";
}

void tst_spokenword::wordAtThePlace()
{
    QFETCH(QString, text);
    QFETCH(int, position);
    QFETCH(QString, word);
    const SpokenWord::Span span = SpokenWord::at(text, position);
    QCOMPARE(text.mid(span.start, span.length()), word);
    // mid() cuts off an end beyond the text and could still give the right word, so the bounds are
    // checked separately.
    QVERIFY(span.start >= 0 && span.end <= text.size() && span.start <= span.end);
}

QTEST_GUILESS_MAIN(tst_spokenword)
#include "tst_spokenword.moc"
