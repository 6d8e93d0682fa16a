/*
 * Pins down how text is compared, how LIKE patterns match and how Jet's SQL is turned into
 * SQLite's. The three parts meet in LIKE: a pattern gives its fixed beginning in folded letters,
 * and the translator uses that beginning to add a range to the condition. The range is right only
 * if matching, folding and order agree, so a change to one of them has to hold against the rows of
 * the others. Most tests are tables of rows with one short function that runs them.
 */
#include "jetpattern.h"
#include "jetsql.h"
#include "jettext.h"

#include <QtTest>

// Jet's text rules: equality without regard to letter case in every alphabet, and LIKE patterns.
class TestJetText : public QObject
{
    Q_OBJECT

private slots:
    void equality_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("equal");
        QTest::newRow("Ć = ć") << QStringLiteral("Ćup") << QStringLiteral("ćup") << true;
        QTest::newRow("Ä = ä") << QStringLiteral("Äpfel") << QStringLiteral("äPFEL") << true;
        QTest::newRow("Š Đ Ž Č") << QStringLiteral("ŠĐŽČ") << QStringLiteral("šđžč") << true;
        QTest::newRow("Ö Ü") << QStringLiteral("ÖL ÜBER") << QStringLiteral("öl über") << true;
        // Folding replaces letter by letter and never changes a length, so "ß" doesn't become
        // "ss".
        QTest::newRow("ß is not ss") << QStringLiteral("Straße") << QStringLiteral("Strasse") << false;
        // Only case is ignored; "ć" and "c" stay different letters. The order below does place
        // them together, so a neighbour in the order needn't be equal.
        QTest::newRow("accents count") << QStringLiteral("kuća") << QStringLiteral("kuca") << false;
        QTest::newRow("Cyrillic") << QStringLiteral("ДОМ") << QStringLiteral("дом") << true;
        QTest::newRow("Greek") << QStringLiteral("ΣΠΊΤΙ") << QStringLiteral("σπίτι") << true;
        // Every letter of the shorter text agrees, so the lengths must count as well.
        QTest::newRow("prefix is less") << QStringLiteral("Haus") << QStringLiteral("Hausaufgabe") << false;
    }
    void equality()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, equal);
        QCOMPARE(JetText::equal(a, b), equal);
    }

    void order_data()
    {
        QTest::addColumn<QString>("lower");
        QTest::addColumn<QString>("higher");
        QTest::newRow("case ignored") << QStringLiteral("apfel") << QStringLiteral("Birne");
        // By code point "Ä" would come after "Z". It has to sort with the A words, before "Birne".
        QTest::newRow("Ä among the A words") << QStringLiteral("Äpfel") << QStringLiteral("Birne");
        QTest::newRow("Ä before Z") << QStringLiteral("äpfel") << QStringLiteral("Zug");
        // The accent counts only when the letters are otherwise the same. This keeps the order
        // consistent with equality, where the two words differ.
        QTest::newRow("plain letter first on a tie") << QStringLiteral("Apfel") << QStringLiteral("Äpfel");
        QTest::newRow("Ć with C") << QStringLiteral("ćup") << QStringLiteral("da");
        QTest::newRow("shorter first") << QStringLiteral("Haus") << QStringLiteral("haus (n)");
    }
    void order()
    {
        QFETCH(QString, lower);
        QFETCH(QString, higher);
        const QByteArray a = lower.toUtf8();
        const QByteArray b = higher.toUtf8();
        // Checked in both directions, because a comparison that always gave a negative result
        // would pass the first line alone. Lengths are in bytes, so they come from the encoded
        // arrays and not from the QString.
        QVERIFY(JetText::compareUtf8(a.constData(), a.size(), b.constData(), b.size()) < 0);
        QVERIFY(JetText::compareUtf8(b.constData(), b.size(), a.constData(), a.size()) > 0);
    }

    void like_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("matches");
        // A pattern has to cover the whole text: without a star, "hund" doesn't find "Hunde".
        QTest::newRow("no wildcard is equality") << QStringLiteral("hund") << QStringLiteral("Hund") << true;
        QTest::newRow("no wildcard, longer text") << QStringLiteral("hund") << QStringLiteral("Hunde") << false;
        QTest::newRow("star at end") << QStringLiteral("hau*") << QStringLiteral("Hausaufgabe") << true;
        QTest::newRow("star at start") << QStringLiteral("*gabe") << QStringLiteral("Hausaufgabe") << true;
        QTest::newRow("star both sides") << QStringLiteral("*AUS*") << QStringLiteral("Hausaufgabe") << true;
        QTest::newRow("star matches empty") << QStringLiteral("haus*") << QStringLiteral("Haus") << true;
        QTest::newRow("question mark one letter") << QStringLiteral("h?nd") << QStringLiteral("Hund") << true;
        // "?" stands for exactly one character, whereas "*" may also stand for none, as in the row
        // above with "haus*".
        QTest::newRow("question mark not zero") << QStringLiteral("hu?nd") << QStringLiteral("Hund") << false;
        QTest::newRow("hash a digit") << QStringLiteral("a#") << QStringLiteral("A7") << true;
        QTest::newRow("hash not a letter") << QStringLiteral("a#") << QStringLiteral("Ab") << false;
        // Ranges ignore case as well: "B" lies within a-c, so this row matches and the negated set
        // below doesn't.
        QTest::newRow("set range") << QStringLiteral("[a-c]*") << QStringLiteral("Birne") << true;
        QTest::newRow("negated set") << QStringLiteral("[!a-c]*") << QStringLiteral("Birne") << false;
        // Brackets take the special meaning from a wildcard; the next row makes sure that this
        // star no longer stands for another character.
        QTest::newRow("literal star in brackets") << QStringLiteral("stern[*]chen") << QStringLiteral("Stern*chen") << true;
        QTest::newRow("bracket star is no wildcard") << QStringLiteral("stern[*]chen") << QStringLiteral("Sternxchen") << false;
        QTest::newRow("Bosnian letters ignore case") << QStringLiteral("ć*") << QStringLiteral("Ćevapi") << true;
        QTest::newRow("German letters ignore case") << QStringLiteral("Ä*") << QStringLiteral("äpfel") << true;
        QTest::newRow("Ć is not C") << QStringLiteral("c*") << QStringLiteral("Ćevapi") << false;
        // After the first "a" the second star must be stretched over "xax" before "b" fits at the
        // end. A matcher that gave up at the first letter that doesn't fit would fail here.
        QTest::newRow("backtracking") << QStringLiteral("*a*b") << QStringLiteral("xaxaxb") << true;
        QTest::newRow("empty pattern, empty text") << QString() << QString() << true;
        // With no closing bracket there is no set, so "[" is compared as an ordinary character.
        QTest::newRow("unclosed bracket is literal") << QStringLiteral("a[b") << QStringLiteral("A[B") << true;
    }
    void like()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, text);
        QFETCH(bool, matches);
        QCOMPARE(JetPattern(pattern).matches(text), matches);
    }

    // The fixed beginning is the text every match must start with. It ends at the first wildcard
    // or set and is given in folded letters, so that "ĆU*" yields "ću".
    void fixedBeginning_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("beginning");
        QTest::newRow("prefix") << QStringLiteral("Hau*") << QStringLiteral("hau");
        QTest::newRow("whole word") << QStringLiteral("Hund") << QStringLiteral("hund");
        // An empty beginning means that the pattern says nothing about how a match starts, so no
        // range can be made from it.
        QTest::newRow("wildcard first") << QStringLiteral("*aus") << QString();
        QTest::newRow("stops at question mark") << QStringLiteral("Ku?a") << QStringLiteral("ku");
        QTest::newRow("stops at a set") << QStringLiteral("Ha[a-z]s") << QStringLiteral("ha");
        // "[*]" stands for one known character and so belongs to the beginning: "a[*]b*" gives
        // "a*b", and only the last star ends it.
        QTest::newRow("literal bracket counts") << QStringLiteral("a[*]b*") << QStringLiteral("a*b");
        QTest::newRow("folded") << QStringLiteral("ĆU*") << QStringLiteral("ću");
    }
    void fixedBeginning()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, beginning);
        QCOMPARE(QString::fromStdString(JetPattern(pattern).fixedBeginning()), beginning);
    }

    void translation_data()
    {
        QTest::addColumn<QString>("jet");
        QTest::addColumn<QString>("sqlite");
        // Two changes of quoting in one literal: the doubled double quote becomes a single one,
        // and the apostrophe is doubled because the literal is now enclosed in apostrophes. The
        // final semicolon goes.
        QTest::newRow("double-quoted literal") << QStringLiteral("SELECT * FROM T WHERE A = \"x\"\"y'z\";")
                                               << QStringLiteral("SELECT * FROM T WHERE A = 'x\"y''z'");
        QTest::newRow("DELETE * FROM") << QStringLiteral("DELETE * FROM DictionaryLanguages WHERE X = ?")
                                       << QStringLiteral("DELETE FROM DictionaryLanguages WHERE X = ?1");
        QTest::newRow("numbered parameters") << QStringLiteral("UPDATE T SET A = ?, B = ?")
                                             << QStringLiteral("UPDATE T SET A = ?1, B = ?2");
        QTest::newRow("ampersand joins") << QStringLiteral("SELECT A & B FROM T") << QStringLiteral("SELECT A || B FROM T");
        // The translator must know when it is inside a literal. Numbering this question mark would
        // change the text searched for and ask for a value.
        QTest::newRow("literal question mark is no parameter")
            << QStringLiteral("SELECT * FROM T WHERE A = 'wer?'") << QStringLiteral("SELECT * FROM T WHERE A = 'wer?'");
    }
    void translation()
    {
        QFETCH(QString, jet);
        QFETCH(QString, sqlite);
        // Every row gets two values, though some use one or none, so values left over must not be
        // a failure.
        QCOMPARE(QString::fromStdString(JetSql(jet, {1, 2}).sql()), sqlite);
    }

    // One value becomes three: ?1 is the pattern as given, ?2 the lower bound "hau" and ?3 the
    // upper bound. LIKE stays in the condition because the range only narrows the search; the
    // pattern still decides. The brackets around the added condition keep it together if more
    // conditions follow.
    void likeWithFixedBeginningBecomesARange()
    {
        const JetSql sql(QStringLiteral("SELECT * FROM T WHERE T.[Foreign Words] LIKE ?"), {QStringLiteral("Hau*")});
        QCOMPARE(QString::fromStdString(sql.sql()),
                 QStringLiteral("SELECT * FROM T WHERE (T.[Foreign Words] LIKE ?1 AND T.[Foreign Words]>=?2 AND "
                                "T.[Foreign Words]<=?3)"));
        QCOMPARE(sql.parameters().size(), 3);
        QCOMPARE(sql.parameters().at(1).toString(), QStringLiteral("hau"));
    }

    // The pattern starts with a star, so there is no beginning to build a range from, and only the
    // quotation marks change.
    void likeWithoutFixedBeginningStaysAsItIs()
    {
        const JetSql sql(QStringLiteral("SELECT * FROM T WHERE A LIKE \"*aus*\""), {});
        QCOMPARE(QString::fromStdString(sql.sql()), QStringLiteral("SELECT * FROM T WHERE A LIKE '*aus*'"));
    }

    void failures_data()
    {
        QTest::addColumn<QString>("jet");
        QTest::addColumn<int>("parameters");
        QTest::addColumn<int>("number");
        // It is the text after the semicolon that makes this a failure; semicolons with nothing
        // but blanks after them are accepted, as a later test shows.
        QTest::newRow("a second statement") << QStringLiteral("DELETE FROM T; DROP TABLE T") << 0 << 3142;
        QTest::newRow("unclosed literal") << QStringLiteral("SELECT * FROM T WHERE A = \"x") << 0 << 3075;
        QTest::newRow("a parameter without value") << QStringLiteral("SELECT * FROM T WHERE A = ?") << 0 << 3061;
    }
    void failures()
    {
        QFETCH(QString, jet);
        QFETCH(int, parameters);
        QFETCH(int, number);
        QVariantList values;
        for (int i = 0; i < parameters; ++i)
            values << i;
        try {
            // The translation happens in the constructor, so the failure comes before any SQL can
            // be fetched or run.
            JetSql sql(jet, values);
            QFAIL("no failure");
        } catch (const Failure& f) {
            QCOMPARE(f.number(), long(number));
        }
    }

    // Everything from the first semicolon on is dropped, but the blank before it stays, so the
    // result is "SELECT 1 " with that blank.
    void trailingSemicolonsAndBlanksAreAllowed()
    {
        QCOMPARE(QString::fromStdString(JetSql(QStringLiteral("SELECT 1 ;  ; "), {}).sql()), QStringLiteral("SELECT 1 "));
    }

    // Sorting and a final semicolon don't stop a SELECT from counting as single, and the table
    // name keeps its brackets. DISTINCT, Count, Max and a second table do, since a row of such a
    // result no longer stands for one record of one table. The nested Max(Len(...)) row checks
    // that a function is found around another call too.
    void singleTableSelectIsRecognised()
    {
        const auto single = JetSql(QStringLiteral("SELECT * FROM [Dict_X] ORDER BY [Foreign Words] Asc;"), {}).singleTable();
        QVERIFY(single.valid);
        QCOMPARE(QString::fromStdString(single.table), QStringLiteral("[Dict_X]"));
        QVERIFY(!JetSql(QStringLiteral("SELECT DISTINCT A FROM T"), {}).singleTable().valid);
        QVERIFY(!JetSql(QStringLiteral("SELECT Count(*) FROM T"), {}).singleTable().valid);
        QVERIFY(!JetSql(QStringLiteral("SELECT Max(Len([Foreign Words])) AS Exp1 FROM T;"), {}).singleTable().valid);
        QVERIFY(!JetSql(QStringLiteral("SELECT * FROM A, B"), {}).singleTable().valid);
    }
};

QTEST_GUILESS_MAIN(TestJetText)
#include "tst_jettext.moc"
