/*
 * Checks two pure steps of the command-line look-up in this process: turning arguments into an
 * action, a direction and a text, and turning a translation state into printed lines. Each data
 * function lists inputs with their expected results, and the test function of the same name runs
 * once per row. No file, setting or child process is involved, so a failure here points at parsing
 * or formatting itself.
 */
#include "lookuparguments.h"
#include "lookupreport.h"

#include <QtTest>

// MorvalaLookup's command line and the lines it prints, without a dictionary.
class tst_lookupreport : public QObject
{
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void format_data();
    void format();
};

void tst_lookupreport::parse_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("text");
    // The enum values travel as int, a type that Qt Test columns take without registering the
    // enums as meta types.
    const int translate = int(LookupArguments::Action::Translate), help = int(LookupArguments::Action::Help),
              invalid = int(LookupArguments::Action::Invalid), input = int(LookupArguments::Action::TranslateInput),
              eachLine = int(LookupArguments::Action::TranslateEachLine);
    const int f2m = int(Direction::ForeignToMother), m2f = int(Direction::MotherToForeign);
    QTest::newRow("one word") << QStringList{"Hund"} << translate << f2m << "Hund";
    // One blank is put between arguments and their own blanks stay: "Haus", " auf " and "Gabe"
    // give two blanks on each side of auf.
    QTest::newRow("words joined by one blank") << QStringList{"Haus", " auf ", "Gabe"} << translate << f2m
                                               << "Haus  auf  Gabe";
    QTest::newRow("mother before") << QStringList{"--mother", "kuća"} << translate << m2f << "kuća";
    QTest::newRow("mother after") << QStringList{"kuća", "--mother"} << translate << m2f << "kuća";
    // After the first "--" everything is text, even what looks like an option.
    QTest::newRow("dash ends options") << QStringList{"--", "--mother", "-x"} << translate << f2m << "--mother -x";
    // A dash means standard input only when it is the sole text and no "--" came before it; the
    // next two rows show both exceptions.
    QTest::newRow("a lone dash reads standard input") << QStringList{"--mother", "-"} << input << m2f << "";
    QTest::newRow("a dash after dash dash is text") << QStringList{"--", "-"} << translate << f2m << "-";
    QTest::newRow("a dash among words is text") << QStringList{"a", "-", "b"} << translate << f2m << "a - b";
    QTest::newRow("all lines") << QStringList{"--all"} << eachLine << f2m << "";
    QTest::newRow("all lines take no text") << QStringList{"--all", "Hund"} << invalid << f2m << "";
    // Help wins over a text given before it.
    QTest::newRow("help") << QStringList{"Hund", "--help"} << help << f2m << "";
    QTest::newRow("short help") << QStringList{"-h"} << help << f2m << "";
    QTest::newRow("help after dash dash is text") << QStringList{"--", "--help"} << translate << f2m << "--help";
    QTest::newRow("nothing") << QStringList{} << invalid << f2m << "";
    QTest::newRow("only blanks") << QStringList{" ", "\t"} << invalid << f2m << "";
    QTest::newRow("unknown option") << QStringList{"-x", "Hund"} << invalid << f2m << "";
}

void tst_lookupreport::parse()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, action);
    QFETCH(int, direction);
    QFETCH(QString, text);
    // parse expects the program name first, as in argv.
    const LookupArguments parsed = LookupArguments::parse(QStringList{"MorvalaLookup"} + arguments);
    QCOMPARE(int(parsed.action), action);
    // An error text must be there for Invalid and for no other action.
    QCOMPARE(parsed.error.isEmpty(), action != int(LookupArguments::Action::Invalid));
    // Direction and text are compared only for Translate rows.
    if (action == int(LookupArguments::Action::Translate)) {
        QCOMPARE(int(parsed.direction), direction);
        QCOMPARE(parsed.text, text);
    }
}

// text is what was asked, text2 the part that was found, text1 the rest and prevod the
// translations, separated by CR LF.
void tst_lookupreport::format_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("text2");
    QTest::addColumn<QString>("text1");
    QTest::addColumn<QString>("prevod");
    QTest::addColumn<QString>("printed");
    // With text2 empty, the asked text names the entry, without its outer blanks: " Hund " prints
    // as Hund.
    QTest::newRow("whole text names the entry") << " Hund " << "" << "" << "pas\r\npseto"
                                                << "found: Hund\nrest: \npas\npseto\n";
    QTest::newRow("leading part and rest") << "Hunde" << "Hund" << "e" << "pas" << "found: Hund\nrest: e\npas\n";
    QTest::newRow("rest keeps its blanks and commas") << "kuća, je" << "kuća" << ", je" << "Haus"
                                                       << "found: kuća\nrest: , je\nHaus\n";
    // The empty piece between two separators must stay as an empty line, so three translations
    // give three lines.
    QTest::newRow("empty translation keeps its line") << "Hund" << "" << "" << "pas\r\n\r\npseto"
                                                      << "found: Hund\nrest: \npas\n\npseto\n";
    QTest::newRow("only an empty translation") << "Hund" << "" << "" << "" << "found: Hund\nrest: \n\n";
    // A lone LF or CR within a translation also becomes a line end, so "pas\nker\rdžukela" prints
    // three lines.
    QTest::newRow("line breaks inside a translation") << "Hund" << "" << "" << "pas\nker\rdžukela"
                                                      << "found: Hund\nrest: \npas\nker\ndžukela\n";
    // The rest has exactly one line in the output; its line break turns into a blank, giving
    // "Katze Maus".
    QTest::newRow("rest over lines stays on one") << "Hund\r\nKatze\nMaus" << "Hund" << "Katze\nMaus" << "pas"
                                                  << "found: Hund\nrest: Katze Maus\npas\n";
}

void tst_lookupreport::format()
{
    QFETCH(QString, text);
    QFETCH(QString, text2);
    QFETCH(QString, text1);
    QFETCH(QString, prevod);
    QFETCH(QString, printed);
    // The fields not set here keep their defaults.
    TranslationState state;
    state.Text2 = text2;
    state.Text1 = text1;
    state.txtPrevod = prevod;
    QCOMPARE(LookupReport::format(text, state), printed);
}

QTEST_GUILESS_MAIN(tst_lookupreport)
#include "tst_lookupreport.moc"
