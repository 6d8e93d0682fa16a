/*
 * Writes small StarDict dictionaries byte by byte, has StarDictReader::read() import them, and
 * compares the pairs and the report, or the Failure it throws. readsADictionary() builds its files
 * from articles through writeDictionary(), which keeps index, data and description in step.
 * refusesWhatIsNoDictionary() writes the raw index and description itself, so that a row can put
 * them at odds. All rows share one temporary directory and the same file names, so each run first
 * removes the variants an earlier row may have left.
 */
#include "dictionaryfiles.h"
#include "failure.h"
#include "stardictreader.h"

#include <QTemporaryDir>
#include <QtTest>

// The StarDict reader over small dictionaries the test writes as the format describes them.
class TestStarDictReader : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // The data goes into the .dict file unchanged, so it must already have the layout that the
    // description's sametypesequence, or its absence, calls for.
    struct Article
    {
        QString word;
        QByteArray data; // the article as stored in the .dict file
    };

    // Fills the array from its last byte to its first, taking the low eight bits each time:
    // bigEndian(258, 4) gives 00 00 01 02. High bytes that do not fit are dropped.
    static QByteArray bigEndian(quint64 value, int bytes)
    {
        QByteArray out(bytes, '\0');
        for (int i = bytes - 1; i >= 0; --i, value >>= 8)
            out[i] = char(value & 0xFF);
        return out;
    }

    // QVERIFY returns from the function it stands in without a value, so this helper has to be
    // void. The file is closed when it goes out of scope, before the reader opens it.
    void writeFile(const QString& name, const QByteArray& content, bool compressed = false)
    {
        const QString file = m_dir.filePath(name);
        if (compressed) {
            DictionaryFiles::writeGzip(file, content);
            return;
        }
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(content);
    }

    // "test.ifo" and its files; ifoExtra is appended to the description.
    QString writeDictionary(const QVector<Article>& articles, const QByteArray& ifoExtra, bool compressed = false,
                            int offsetBits = 32, const QList<QPair<QByteArray, quint32>>& synonyms = {})
    {
        // Plain and compressed variants both go, so that the reader cannot pick up the index or
        // synonyms of the previous row. The description is overwritten below.
        for (const char* name : {"test.idx", "test.idx.gz", "test.dict", "test.dict.dz", "test.syn"})
            QFile::remove(m_dir.filePath(QLatin1String(name)));
        QByteArray idx, dict;
        for (const Article& a : articles) {
            // The offset is the size of the data so far, so it must be taken before the article is
            // appended. In the plain rows Haus gets offset 0 and size 23, and Hund offset 23 and
            // size 17. With 64-bit offsets only the offset grows to eight bytes; the size keeps
            // four.
            idx += a.word.toUtf8() + '\0' + bigEndian(quint64(dict.size()), offsetBits / 8) +
                   bigEndian(quint64(a.data.size()), 4);
            dict += a.data;
        }
        writeFile(compressed ? QStringLiteral("test.idx.gz") : QStringLiteral("test.idx"), idx, compressed);
        writeFile(compressed ? QStringLiteral("test.dict.dz") : QStringLiteral("test.dict"), dict, compressed);
        // A synonym is a word, a zero byte and the position of its entry in the index, counted
        // from 0.
        if (!synonyms.isEmpty()) {
            QByteArray syn;
            for (const auto& [word, entry] : synonyms)
                syn += word + '\0' + bigEndian(entry, 4);
            writeFile(QStringLiteral("test.syn"), syn);
        }
        // The version follows the offset width, but the idxoffsetbits line does not: a caller
        // asking for 64 bits must pass it in ifoExtra. The index size written below is that of the
        // uncompressed index, even when the file is stored compressed.
        const QByteArray version = offsetBits == 64 ? "3.0.0" : "2.4.2";
        writeFile(QStringLiteral("test.ifo"),
                  "StarDict's dict ifo file\nversion=" + version + "\nbookname=Test\nwordcount=" +
                      QByteArray::number(articles.size()) + "\nsynwordcount=" + QByteArray::number(synonyms.size()) +
                      "\nidxfilesize=" + QByteArray::number(idx.size()) + "\n" + ifoExtra);
        return m_dir.filePath(QStringLiteral("test.ifo"));
    }

    // An upper-case type is followed by a four-byte length, so its data may hold zero bytes. A
    // lower-case type ends at a zero byte, so its data must hold none. field('W', "RIFF....")
    // gives W, 00 00 00 08 and the eight bytes.
    static QByteArray field(char type, const QByteArray& data)
    {
        if (QChar::isUpper(uchar(type)))
            return QByteArray(1, type) + bigEndian(quint64(data.size()), 4) + data;
        return QByteArray(1, type) + data + '\0';
    }

private slots:
    void readsADictionary_data()
    {
        QTest::addColumn<QVector<Article>>("articles");
        QTest::addColumn<QByteArray>("ifoExtra");
        QTest::addColumn<bool>("compressed");
        QTest::addColumn<int>("offsetBits");
        QTest::addColumn<bool>("withSynonyms");
        QTest::addColumn<QStringList>("pairs");
        QTest::addColumn<QString>("report");

        // Covers the splitting of plain text: semicolon, comma and line break separate
        // translations, the sense number "2." is dropped, and a remark in parentheses stays with
        // its word.
        const QVector<Article> plain{{QStringLiteral("Haus"), "house; home\n2. building"},
                                     {QStringLiteral("Hund"), "dog, hound (male)"}};
        // Listed alphabetically, not in article order: "building" comes last in the article but
        // first here.
        const QStringList plainPairs{QStringLiteral("Haus = building"), QStringLiteral("Haus = home"),
                                     QStringLiteral("Haus = house"), QStringLiteral("Hund = dog"),
                                     QStringLiteral("Hund = hound (male)")};
        // With sametypesequence=m the articles carry neither a type letter nor a closing zero
        // byte.
        QTest::newRow("plain text of one type") << plain << QByteArray("sametypesequence=m\n") << false << 32 << false
                                                << plainPairs << QStringLiteral("5 pairs");
        QTest::newRow("compressed index and articles")
            << plain << QByteArray("sametypesequence=m\n") << true << 32 << false << plainPairs << QStringLiteral("5 pairs");
        QTest::newRow("64-bit offsets") << plain << QByteArray("sametypesequence=m\nidxoffsetbits=64\n") << false << 64
                                        << false << plainPairs << QStringLiteral("5 pairs");
        // Köter points to the entry of Hund and takes over both its translations, so 5 pairs
        // become 7.
        QTest::newRow("alternative headwords")
            << plain << QByteArray("sametypesequence=m\n") << false << 32 << true
            << (plainPairs + QStringList{QStringLiteral("Köter = dog"), QStringLiteral("Köter = hound (male)")})
            << QStringLiteral("7 pairs");
        // In the sequence tg the first field ends at the zero byte and the last one runs to the
        // end of the article. The pronunciation yields no pair, <br> separates like a comma, and
        // &amp; is decoded.
        QTest::newRow("a pronunciation and markup in a sequence")
            << QVector<Article>{{QStringLiteral("Katze"), QByteArray("kat͡sə") + '\0' + "<b>cat</b>, <i>puss</i><br>tom &amp; queen"}}
            << QByteArray("sametypesequence=tg\n") << false << 32 << false
            << QStringList{QStringLiteral("Katze = cat"), QStringLiteral("Katze = puss"), QStringLiteral("Katze = tom & queen")}
            << QStringLiteral("3 pairs");
        // Without sametypesequence each field names its own type. Ton holds nothing but a sound,
        // so it counts twice in the report: as the second skipped 'W' and as the entry without a
        // translation. Of Wort only the text outside the <k>, <tr> and <ex> elements remains.
        QTest::newRow("types named in each article")
            << QVector<Article>{{QStringLiteral("Maus"), field('t', "maʊs") + field('W', "RIFF....") + field('h', "<p>mouse</p>")},
                                {QStringLiteral("Ton"), field('W', "RIFF....")},
                                {QStringLiteral("Wort"), field('x', "<k>Wort</k><tr>vɔʁt</tr>word<ex>ein Wort</ex>")}}
            << QByteArray() << false << 32 << false
            << QStringList{QStringLiteral("Maus = mouse"), QStringLiteral("Wort = word")}
            << QStringLiteral("2 pairs; 2 articles of type 'W' (a sound) skipped, the first: test.idx: headword 1 (Maus); "
                              "1 entry without a translation skipped: test.idx: headword 2 (Ton)");
    }
    void readsADictionary()
    {
        QFETCH(QVector<Article>, articles);
        QFETCH(QByteArray, ifoExtra);
        QFETCH(bool, compressed);
        QFETCH(int, offsetBits);
        QFETCH(bool, withSynonyms);
        QFETCH(QStringList, pairs);
        QFETCH(QString, report);
        QList<QPair<QByteArray, quint32>> synonyms;
        // Entry 1 is the second article, Hund in the plain list.
        if (withSynonyms)
            synonyms.append({QByteArray("Köter"), 1});
        const QString ifo = writeDictionary(articles, ifoExtra, compressed, offsetBits, synonyms);
        const DictionaryImport imported = StarDictReader::read(ifo);
        QCOMPARE(DictionaryFiles::pairsOf(imported), pairs);
        QCOMPARE(imported.report.summary(imported.pairs.size()), report);
    }

    void refusesWhatIsNoDictionary_data()
    {
        QTest::addColumn<QByteArray>("ifo");
        QTest::addColumn<QByteArray>("idx");
        QTest::addColumn<QString>("message");
        // A matching description and index: one headword whose article is the three bytes "dog"
        // written by the test. Each row spoils one of the two.
        const QByteArray good = "StarDict's dict ifo file\nversion=2.4.2\nbookname=T\nwordcount=1\nsametypesequence=m\n";
        const QByteArray idx = QByteArray("Hund") + '\0' + bigEndian(0, 4) + bigEndian(3, 4);
        QTest::newRow("no description") << QByteArray("Hund\tdog\n") << idx
                                        << QStringLiteral("test.ifo:1: not a StarDict description");
        QTest::newRow("unknown version") << QByteArray(good).replace("2.4.2", "9") << idx
                                         << QStringLiteral("version '9' of the StarDict format is not known");
        // Offset 1 plus size 3 ends at 4, one byte past the data.
        QTest::newRow("article outside the data")
            << good << QByteArray("Hund") + '\0' + bigEndian(1, 4) + bigEndian(3, 4)
            << QStringLiteral("test.idx: the article of headword 1 lies outside");
        // The entry stops after its offset; the four bytes of the size are absent.
        QTest::newRow("index cut short") << good << QByteArray("Hund") + '\0' + bigEndian(0, 4)
                                         << QStringLiteral("test.idx: headword 1 is cut short");
        QTest::newRow("word count") << QByteArray(good).replace("wordcount=1", "wordcount=2") << idx
                                    << QStringLiteral("test.idx: holds 1 headwords; test.ifo says 2");
    }
    void refusesWhatIsNoDictionary()
    {
        QFETCH(QByteArray, ifo);
        QFETCH(QByteArray, idx);
        QFETCH(QString, message);
        // The three plain files are overwritten below, but these would survive from an earlier
        // test and could be read along with them.
        for (const char* name : {"test.idx.gz", "test.dict.dz", "test.syn"})
            QFile::remove(m_dir.filePath(QLatin1String(name)));
        writeFile(QStringLiteral("test.ifo"), ifo);
        writeFile(QStringLiteral("test.idx"), idx);
        writeFile(QStringLiteral("test.dict"), "dog");
        try {
            StarDictReader::read(m_dir.filePath(QStringLiteral("test.ifo")));
            // Reached only when read() accepts the files.
            QFAIL("read");
        } catch (const Failure& f) {
            QCOMPARE(f.number(), FailureCode::InvalidProcedureCall);
            QVERIFY2(f.description().contains(message), qPrintable(f.description()));
        }
    }
};

QTEST_GUILESS_MAIN(TestStarDictReader)
#include "tst_stardictreader.moc"
