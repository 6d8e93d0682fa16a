#include "historywordpairs.h"
#include "wordpairfile.h"

#include <QMap>
#include <QTemporaryDir>
#include <QtTest>

// The Quick Dictionary's history as word pairs, over a word set the test describes.
class tst_historywordpairs : public QObject
{
    Q_OBJECT

    // Foreign words with their mother translations, and the other way round.
    class Words : public WordLookup
    {
    public:
        QMap<QString, QStringList> foreignToMother{{"haus", {"kuća", "dom", "kuća"}}, {"hund", {"pas"}}};
        QMap<QString, QStringList> motherToForeign{{"pas", {"Hund"}}, {"šuma", {"Wald", "Forst"}}};
        QStringList find(Direction direction, const QString& text) override
        {
            return (direction == Direction::ForeignToMother ? foreignToMother : motherToForeign).value(text.toLower());
        }
    };

    static QStringList lines(const QVector<WordPair>& pairs)
    {
        QStringList out;
        for (const WordPair& p : pairs)
            out << p.mother + QLatin1Char('|') + p.foreign;
        return out;
    }

private slots:
    // Each word in its own language's column, its translations joined, in look-up order; a word
    // without a translation now is left out.
    void pairsOfTheHistory()
    {
        Words words;
        TranslationState history;
        history.lstHistory = QStringList{"haus", "šuma", "katze", "hund"};
        history.lstCurrentPosInHistory = QStringList{"Haus", "šuma", "Katze", "Hund"};
        history.historyDirections = {Direction::ForeignToMother, Direction::MotherToForeign,
                                     Direction::ForeignToMother, Direction::ForeignToMother};
        QCOMPARE(lines(HistoryWordPairs::pairs(history, words, Direction::MotherToForeign)),
                 QStringList({"kuća; dom|Haus", "šuma|Wald; Forst", "pas|Hund"}));
    }

    // After an Inverse the history knows words only: they are looked up in the window's direction.
    void wordsOfUnknownDirection()
    {
        Words words;
        TranslationState history;
        history.lstHistory = QStringList{"pas", "šuma"};
        QCOMPARE(lines(HistoryWordPairs::pairs(history, words, Direction::MotherToForeign)),
                 QStringList({"pas|Hund", "šuma|Wald; Forst"}));
        QCOMPARE(lines(HistoryWordPairs::pairs(history, words, Direction::ForeignToMother)), QStringList());
    }

    // Saved as the builder reads it back, over an older file, with nothing left beside it.
    void savedOverAnOlderFile()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("cards.tsv");
        QFile old(file);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an older file, longer than the new one ................................................\n");
        old.close();
        Words words;
        TranslationState history;
        history.lstHistory = QStringList{"hund"};
        history.lstCurrentPosInHistory = QStringList{"Hund"};
        history.historyDirections = {Direction::ForeignToMother};
        QCOMPARE(HistoryWordPairs::save(file, history, words, Direction::ForeignToMother), 1);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(old.readAll()), QString("Mother Words\tForeign Words\npas\tHund\n"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"cards.tsv"}));
    }
};

QTEST_GUILESS_MAIN(tst_historywordpairs)
#include "tst_historywordpairs.moc"
