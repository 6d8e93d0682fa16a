#include "quickdictionaryhistory.h"
#include "speakabletext.h"

#include <QtTest>

// The Quick Dictionary's history lists and the text it hands to the voice, without a window.
class tst_quickdictionaryhistory : public QObject
{
    Q_OBJECT
private slots:
    void backAndForward();
    void takeAndRemove();
    void sortedOnAndOffKeepsTheLookupOrder();
    void wordsLookedUpWhileSortedAreDropped();
    void invertedHistoryIsSortedWithoutRepeats();
    void speakableText_data();
    void speakableText();
};

namespace {
void lookUp(TranslationState& state, const QString& word)
{
    state.lstHistory << word.toLower();
    state.lstCurrentPosInHistory << word;
    if (state.historyPosition == 0)
        state.historyPosition = 1;
    state.historyCount = int(state.lstHistory.size());
}
} // namespace

void tst_quickdictionaryhistory::backAndForward()
{
    TranslationState state;
    QuickDictionaryHistory history(state);
    // A fresh history: neither way moves.
    QVERIFY(!history.Back());
    QVERIFY(!history.Forward());
    QCOMPARE(history.position(), 0);

    for (const char* word : {"Haus", "Hund", "Wald"})
        lookUp(state, QString::fromLatin1(word));
    QCOMPARE(history.position(), 1);
    QCOMPARE(history.Back(), std::optional<QString>("Haus"));
    QCOMPARE(history.position(), 0);
    QVERIFY(!history.Back());
    QCOMPARE(history.Forward(), std::optional<QString>("Hund"));
    QCOMPARE(history.Forward(), std::optional<QString>("Wald"));
    // One step past the last entry gives an empty text, and then nothing more.
    QCOMPARE(history.Forward(), std::optional<QString>(QString()));
    QCOMPARE(history.position(), 3);
    QVERIFY(!history.Forward());
}

void tst_quickdictionaryhistory::takeAndRemove()
{
    TranslationState state;
    QuickDictionaryHistory history(state);
    for (const char* word : {"Haus", "Hund", "Wald", "Liebe"})
        lookUp(state, QString::fromLatin1(word));
    QCOMPARE(history.Take(2), QString("wald"));
    QCOMPARE(history.position(), 2);

    history.setSorted(true);
    QCOMPARE(history.lstHistory(), (QStringList{"haus", "hund", "liebe", "wald"}));
    // Removing the entry at the position moves the position to the last index.
    history.Remove(3);
    QCOMPARE(history.lstHistory(), (QStringList{"haus", "hund", "liebe"}));
    QCOMPARE(history.lstHistorySorted(), (QStringList{"haus", "hund", "liebe"}));
    QCOMPARE(history.lstHistoryNotSorted(), (QStringList{"haus", "hund", "liebe"}));
    // The typed list loses the entry at the same index, whichever word stands there.
    QCOMPARE(history.lstCurrentPosInHistory(), (QStringList{"Haus", "Hund", "Wald"}));
    QCOMPARE(history.position(), 2);
    QCOMPARE(state.historyCount, 3);

    history.Remove(7); // no such entry
    QCOMPARE(history.lstHistory().size(), 3);
    history.Clear();
    QVERIFY(history.lstHistory().isEmpty() && history.lstCurrentPosInHistory().isEmpty());
    QVERIFY(history.lstHistorySorted().isEmpty() && history.lstHistoryNotSorted().isEmpty());
    QCOMPARE(state.historyCount, 0);
    QCOMPARE(history.position(), 2); // "C" leaves the position where it was
}

void tst_quickdictionaryhistory::sortedOnAndOffKeepsTheLookupOrder()
{
    // Sorted as the user's language sorts: here Bosnian, with its letters in their places.
    QLocale::setDefault(QLocale(QLocale::Bosnian));
    TranslationState state;
    QuickDictionaryHistory history(state);
    const QStringList order{"zec", "šuma", "Ćup", "auto", "čaj"};
    for (const QString& word : order)
        lookUp(state, word);
    const QStringList lookedUp = state.lstHistory;
    for (int round = 0; round < 3; ++round) {
        history.setSorted(true);
        QCOMPARE(history.lstHistory().size(), order.size());
        QCOMPARE(history.lstHistory(), (QStringList{"auto", "čaj", "ćup", "šuma", "zec"}));
        history.setSorted(false);
        QCOMPARE(history.lstHistory(), lookedUp);
        QVERIFY(history.lstHistorySorted().isEmpty());
    }
    // Switching off twice, or on an empty history, changes nothing.
    history.setSorted(false);
    QCOMPARE(history.lstHistory(), lookedUp);
    history.Clear();
    history.setSorted(true);
    QVERIFY(history.lstHistory().isEmpty());
}

void tst_quickdictionaryhistory::wordsLookedUpWhileSortedAreDropped()
{
    TranslationState state;
    QuickDictionaryHistory history(state);
    lookUp(state, "Wald");
    lookUp(state, "Haus");
    history.setSorted(true);
    lookUp(state, "Baum");
    QCOMPARE(history.lstHistory(), (QStringList{"haus", "wald", "baum"}));
    history.setSorted(false);
    QCOMPARE(history.lstHistory(), (QStringList{"wald", "haus"}));
    QCOMPARE(state.historyCount, 2);
}

void tst_quickdictionaryhistory::invertedHistoryIsSortedWithoutRepeats()
{
    TranslationState state;
    QuickDictionaryHistory history(state);
    lookUp(state, "Haus");
    history.setInverted({"kuća", "dom", "pas", "", "kuća", "Dom", "pseto", "dom"});
    // Only exact repeats go; an empty translation stays as one empty entry.
    QCOMPARE(history.lstHistory(), (QStringList{"", "Dom", "dom", "kuća", "pas", "pseto"}));
    QVERIFY(history.lstCurrentPosInHistory().isEmpty());
    QCOMPARE(state.historyCount, 6);
}

void tst_quickdictionaryhistory::speakableText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("German letters stay") << "Mädchen, 2 Äpfel" << "Mädchen, 2 Äpfel";
    QTest::newRow("Bosnian letters stay") << "Ćevapi i šljive." << "Ćevapi i šljive.";
    QTest::newRow("Cyrillic stays") << "кућа" << "кућа";
    QTest::newRow("kept punctuation") << "O'Brien? @home [x" << "O'Brien? @home [x";
    QTest::newRow("others become blanks") << "Haus (n) – 5€; \"Zitat\"!" << "Haus  n    5    Zitat";
    QTest::newRow("line breaks and tabs") << "\tHaus\r\nHund\t" << "Haus  Hund";
    QTest::newRow("nothing left") << "()*!" << "";
    QTest::newRow("combining marks stay") << QString("e\u0301te") << QString("e\u0301te");
}

void tst_quickdictionaryhistory::speakableText()
{
    QFETCH(QString, text);
    QFETCH(QString, spoken);
    QCOMPARE(::speakableText(text), spoken);
}

QTEST_GUILESS_MAIN(tst_quickdictionaryhistory)
#include "tst_quickdictionaryhistory.moc"
