/*
 * Writes small dictionaries to a temporary folder, reads them back through the importer and
 * compares the resulting pairs and the report of skipped entries. The data rows give entry texts,
 * their index keys, the pairs expected and the summary line, and one test function runs them all.
 * Separate tests cover the side the headword goes to, cancelling from the progress callback, and
 * the wording of the summary. The files are overwritten for every dictionary, so a test has to
 * write its own before it reads.
 */
#include "dictionaryfiles.h"
#include "failure.h"
#include "freedictreader.h"

#include <QTemporaryDir>
#include <QtTest>

// The FreeDict reader over small dictionaries in the dictd form (an index of base-64 offsets and a
// dictzip body), one per case found in the German-English FreeDict dictionary.
class TestFreeDictReader : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Writes "test.index" and "test.dict.dz": each entry's text followed by a blank line, listed
    // in the index under each of its keys, the keys in the index's (sorted) order.
    void writeDictionary(const QStringList& entries, const QList<QStringList>& keys)
    {
        // The information entry stands at offset 0, written "A" in dictd's digits. It is 37 bytes
        // long, so the first real entry starts at offset 37.
        QByteArray body = "00-database-info\nA test dictionary.\n\n";
        QList<QPair<QByteArray, QByteArray>> lines{{"00-database-info", "A\t" + DictionaryFiles::dictdNumber(quint64(body.size()))}};
        for (int i = 0; i < entries.size(); ++i) {
            // Offsets and sizes count UTF-8 bytes, not characters; "ü" takes two. The text is
            // therefore encoded before it is measured.
            const QByteArray text = entries.at(i).toUtf8() + "\n";
            // All keys of an entry point to the same offset and size. The reader meets such an
            // entry once per key and must still give its pairs once.
            for (const QString& key : keys.at(i))
                lines.append({key.toUtf8(), DictionaryFiles::dictdNumber(quint64(body.size())) + "\t" + DictionaryFiles::dictdNumber(quint64(text.size()))});
            body += text;
        }
        std::sort(lines.begin(), lines.end());
        QByteArray index;
        for (const auto& line : lines)
            index += line.first + "\t" + line.second + "\n";
        QFile file(m_dir.filePath(QStringLiteral("test.index")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(index);
        file.close();
        DictionaryFiles::writeGzip(m_dir.filePath(QStringLiteral("test.dict.dz")), body);
    }

private slots:
    void readsWhatTheSourceMeans_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QList<QStringList>>("keys");
        QTest::addColumn<QStringList>("pairs");
        QTest::addColumn<QString>("report");
        // One character over the limit of 255, the shortest headword that must be skipped.
        const QString longHeadword = QString(256, QLatin1Char('a'));

        // The second translation follows the tag directly and has its own pronunciation: "<n>AD,
        // /ˈɑːt/" must give "AD" and nothing for the part between slashes. Expected pairs stand in
        // character order, capitals first, not in the order of the source; that is why "AD"
        // precedes "assistant director" here.
        QTest::newRow("a pronunciation is no translation")
            << QStringList{QStringLiteral("Regieassistent /ʁeˈʒiːasɪstɛnt/ <masc, n, sg>\n"
                                          "assistant director <n>AD,  /ˈɑːt/")}
            << QList<QStringList>{{QStringLiteral("regieassistent")}}
            << QStringList{QStringLiteral("Regieassistent = AD"), QStringLiteral("Regieassistent = assistant director")}
            << QStringLiteral("2 pairs");
        // Two headwords times two translations make 4 pairs. Two keys lead to this entry, so
        // reading it once per key would show up as 8. The "see:" line adds no pair.
        QTest::newRow("an abbreviation is a headword of its own")
            << QStringList{QStringLiteral("Ultrakurzwelle /ˌʊltɾakʊɐtsvˈɛlə/ (UKW /ˈʊkf/) <fem, n, sg>\n"
                                          "ultra-short wave <n>USW,  /ˈʊsf/\n"
                                          " see: {Ultrakurzwellen}")}
            << QList<QStringList>{{QStringLiteral("ukw"), QStringLiteral("ultrakurzwelle")}}
            << QStringList{QStringLiteral("UKW = USW"), QStringLiteral("UKW = ultra-short wave"),
                           QStringLiteral("Ultrakurzwelle = USW"), QStringLiteral("Ultrakurzwelle = ultra-short wave")}
            << QStringLiteral("4 pairs");
        // The key "z b" has lost its points, so the headword must come from the entry text, "z.
        // B.". The separate entry "z" checks that a similar key doesn't mix the two: 2 x 2 pairs
        // from the first entry and 1 from the second make 5.
        QTest::newRow("an abbreviation with points")
            << QStringList{QStringLiteral("zum Beispiel /tsʊm bˈaɪʃpiːl/ (z. B. /tsˈɛt bˈeː/) <adv>\n"
                                          "for example <adv>e.g.,  /ˈeː ɡˈeː/"),
                           QStringLiteral("z /tsɛt/ <n>\nzed <n>")}
            << QList<QStringList>{{QStringLiteral("z b"), QStringLiteral("zum beispiel")}, {QStringLiteral("z")}}
            << QStringList{QStringLiteral("z = zed"), QStringLiteral("z. B. = e.g."), QStringLiteral("z. B. = for example"),
                           QStringLiteral("zum Beispiel = e.g."), QStringLiteral("zum Beispiel = for example")}
            << QStringLiteral("5 pairs");
        // The first bracket ends in a stray comma and blank after its pronunciation, which must
        // not end up in "i. A.". The comma between "in general <adv>" and "generally <adv>" does
        // separate translations, so 3 headwords times 2 give 6 pairs.
        QTest::newRow("two abbreviations")
            << QStringList{QStringLiteral("im Allgemeinen /ɪm ˈalɡəmˌaɪnən/ (i. A. /ˈiː ˈɑː/, ) (i. Allg. /ˈiː ˈalk/) <adv>\n"
                                          "in general <adv>, generally <adv>")}
            << QList<QStringList>{{QStringLiteral("i a"), QStringLiteral("i allg"), QStringLiteral("im allgemeinen")}}
            << QStringList{QStringLiteral("i. A. = generally"), QStringLiteral("i. A. = in general"),
                           QStringLiteral("i. Allg. = generally"), QStringLiteral("i. Allg. = in general"),
                           QStringLiteral("im Allgemeinen = generally"), QStringLiteral("im Allgemeinen = in general")}
            << QStringLiteral("6 pairs");
        // The slash before "labern" belongs to the headword; the pronunciation begins only at the
        // later one. The entry also has a blank line inside, so its end must come from the size in
        // the index, not from the first blank line.
        QTest::newRow("a slash inside a headword")
            << QStringList{QStringLiteral("Scheiße reden / labern /ʃˈaɪsə rˈeːdən lˈɑbɜn/ <v>\n"
                                          "talk shit <v> [vulg.]\n"
                                          "   Synonym: {Scheiß verzapfen}\n"
                                          "\n"
                                          " see: {Scheiße redend / labernd}")}
            << QList<QStringList>{{QStringLiteral("scheiße reden labern")}}
            << QStringList{QStringLiteral("Scheiße reden / labern = talk shit")} << QStringLiteral("1 pair");
        // Unlike "(UKW /ˈʊkf/)", this bracket holds no pronunciation, so it is part of the
        // headword and makes no headword of its own.
        QTest::newRow("brackets and a slash inside a headword")
            << QStringList{QStringLiteral("gemütlich (einen Ort entlang / durch einen Ort) fahren /ɡəmˈyːtlɪç/ <v>\n"
                                          "tootle <v> [Br.]\n"
                                          "         Note: along/through a place")}
            << QList<QStringList>{{QStringLiteral("gemütlich einen ort entlang durch einen ort fahren")}}
            << QStringList{QStringLiteral("gemütlich (einen Ort entlang / durch einen Ort) fahren = tootle")}
            << QStringLiteral("1 pair");
        // Cut at its first slash, the second headword would become "Rührei", and "scramble eggs"
        // would join the noun's translations. Keeping it whole keeps the two entries apart.
        QTest::newRow("a cut headword lands on no other")
            << QStringList{QStringLiteral("Rührei /ryːrˈaɪ/ <neut, n, sg>\nscrambled eggs <n>\n   Synonyms: {Rühreier}"),
                           QStringLiteral("Rührei / Rühreier / eine Eierspeis(e) machen /ryːrˈaɪ ryːrˈaɪɜ/\nscramble eggs")}
            << QList<QStringList>{{QStringLiteral("rührei")}, {QStringLiteral("rührei rühreier eine eierspeise machen")}}
            << QStringList{QStringLiteral("Rührei / Rühreier / eine Eierspeis(e) machen = scramble eggs"),
                           QStringLiteral("Rührei = scrambled eggs")}
            << QStringLiteral("2 pairs");
        // Quotation marks alone don't decide; the indentation does. The line at the left margin is
        // a translation, the indented one is dropped.
        QTest::newRow("a quoted translation is kept, an indented quotation is an example")
            << QStringList{QStringLiteral("Bremsanlegesignal /bɾˌɛmsanlˌeːɡeːzɪɡnˈɑːl/ <neut, n, sg>\n"
                                          "\"apply brake\" board <n>\n"
                                          "      \"das Signal zeigen\"  - show the signal")}
            << QList<QStringList>{{QStringLiteral("bremsanlegesignal")}}
            << QStringList{QStringLiteral("Bremsanlegesignal = \"apply brake\" board")} << QStringLiteral("1 pair");
        QTest::newRow("an entry without a translation is counted")
            << QStringList{QStringLiteral("Hund /hʊnt/ <masc, n, sg>\ndog <n>"),
                           QStringLiteral("hundsmäßig /hˈʊntsmɛːsɪç/\n\n see: {hundserbärmlich}")}
            << QList<QStringList>{{QStringLiteral("hund")}, {QStringLiteral("hundsmäßig")}}
            << QStringList{QStringLiteral("Hund = dog")}
            << QStringLiteral("1 pair; 1 entry without a translation skipped: test.index:3");
        QTest::newRow("a headword over 255 characters is counted")
            << QStringList{QStringLiteral("Hund /hʊnt/ <masc, n, sg>\ndog <n>"),
                           longHeadword + QStringLiteral(" /pron/\nlong <adj>, longer <adj>")}
            << QList<QStringList>{{QStringLiteral("b")}, {longHeadword}}
            << QStringList{QStringLiteral("Hund = dog")}
            << QStringLiteral("1 pair; 1 headword longer than 255 characters skipped: test.index:2");
    }
    void readsWhatTheSourceMeans()
    {
        QFETCH(QStringList, entries);
        QFETCH(QList<QStringList>, keys);
        QFETCH(QStringList, pairs);
        QFETCH(QString, report);
        // Must come before read(): it replaces both files left by the row before.
        writeDictionary(entries, keys);
        const DictionaryImport imported = FreeDictReader::read(m_dir.filePath(QStringLiteral("test.index")),
                                                               m_dir.filePath(QStringLiteral("test.dict.dz")));
        QCOMPARE(DictionaryFiles::pairsOf(imported), pairs);
        QCOMPARE(imported.report.summary(imported.pairs.size()), report);
    }

    // With HeadwordSide::Mother the German headword goes to the mother side and the translations
    // to the foreign side. The pairs are read directly here, so their order is that of the source:
    // "dog" at 0, "hound" at 1.
    void theMotherSideTurnsThePairs()
    {
        writeDictionary({QStringLiteral("Hund /hʊnt/ <masc, n, sg>\ndog <n>, hound <n>")}, {{QStringLiteral("hund")}});
        const DictionaryImport imported =
            FreeDictReader::read(m_dir.filePath(QStringLiteral("test.index")),
                                 m_dir.filePath(QStringLiteral("test.dict.dz")), HeadwordSide::Mother);
        QCOMPARE(imported.pairs.size(), 2);
        QCOMPARE(imported.pairs.at(0).mother, QStringLiteral("Hund"));
        QCOMPARE(imported.pairs.at(1).foreign, QStringLiteral("hound"));
    }

    void cancelledWhileReading()
    {
        QStringList entries;
        QList<QStringList> keys;
        // More entries than the 2048 at which the callback stops the import, so there is work left
        // when it is cancelled.
        for (int i = 0; i < 3000; ++i) {
            entries << QStringLiteral("Wort%1\nword%1").arg(i);
            keys << QStringList{QStringLiteral("wort%1").arg(i)};
        }
        writeDictionary(entries, keys);
        qint64 seen = 0, announced = 0;
        try {
            FreeDictReader::read(m_dir.filePath(QStringLiteral("test.index")),
                                 m_dir.filePath(QStringLiteral("test.dict.dz")), HeadwordSide::Foreign,
                                 [&](qint64 done, qint64 total) -> bool {
                                     seen = done;
                                     announced = total;
                                     // Returning false cancels. The reader must then throw, not
                                     // return a partial import.
                                     return done < 2048;
                                 });
            QFAIL("the import went on after it was cancelled");
        } catch (const Failure& f) {
            QCOMPARE(f.number(), FailureCode::CancelError);
        }
        // Exactly 2048 shows that progress was reported at that count and that the callback wasn't
        // called again after it refused. The total is 3000 although the index has 3001 lines: the
        // information entry isn't counted.
        QCOMPARE(seen, 2048);
        QCOMPARE(announced, 3000);
    }

    void theSummaryCountsByCause()
    {
        ImportReport report;
        // Without skipped entries the summary is the pair count alone, with its thousands
        // separated.
        QCOMPARE(report.summary(787298), QStringLiteral("787,298 pairs"));
        // Both the singular and the plural are passed in each time, as the report can't know the
        // final count yet. Fourteen skips for one cause take the plural and name only the first
        // place, x.index:1; the single skip below takes the singular and its own place.
        for (int i = 0; i < 14; ++i)
            report.skip(QStringLiteral("entry without a translation"), QStringLiteral("entries without a translation"),
                        QStringLiteral("x.index:%1").arg(i + 1));
        report.skip(QStringLiteral("headword longer than 255 characters"),
                    QStringLiteral("headwords longer than 255 characters"), QStringLiteral("x.index:99"));
        QCOMPARE(report.summary(787298),
                 QStringLiteral("787,298 pairs; 14 entries without a translation skipped, the first: x.index:1; "
                                "1 headword longer than 255 characters skipped: x.index:99"));
        // Counts skipped entries over all causes, 14 + 1, not the number of causes.
        QCOMPARE(report.total(), 15);
    }
};

QTEST_GUILESS_MAIN(TestFreeDictReader)
#include "tst_freedictreader.moc"
