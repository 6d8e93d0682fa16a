#include "appglobals.h"
#include "databaseconnection.h"
#include "databasefixture.h"
#include "dbengine.h"
#include "paths.h"
#include "scramble.h"
#include "settings.h"
#include "testsupport.h"
#include "workspace.h"

#include <QFile>
#include <QProcess>
#include <QtTest>

// The real MorvalaLookup, run as a script would run it, on a dictionary made by the project's
// builder in a fresh program folder and settings home.
class tst_morvalalookup : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void translate_data();
    void translate();
    void arguments_data();
    void arguments();
    void noDictionary_data();
    void noDictionary();
    void phraseLengthLimit_data();
    void phraseLengthLimit();
    void applicationDatabaseStaysScrambled();
    void failedLookUp();

private:
    struct Run
    {
        int exitCode = -1;
        QString out;
        QString err;
    };
    Run lookup(const QStringList& arguments);
    QString dictionaryFile() const { return joinPath(m_env->programFolder(), QStringLiteral("Dict_BosDeu.mdb")); }

    std::unique_ptr<TestEnvironment> m_env;
    DictionaryDescription m_description;
};

void tst_morvalalookup::init()
{
    m_env = std::make_unique<TestEnvironment>();
    const QString folder = m_env->programFolder();
    DatabaseFixture::writeCompanionAndConfiguration(folder);
    const QVector<WordPair> pairs = {
        {"pas", "Hund"},       {"pseto", "Hund"},     {"kuća", "Heim"},     {"kuća", "Haus"},
        {"kuća", "Haus (n)"},  {"zadaća", "Hausaufgabe"}, {"raditi zadaću", "die Hausaufgabe machen"},
        {"citat", "\"Zitat\""}, {"bez", "-los"},       {"ćup", "Krug"},
    };
    m_description = DatabaseFixture::buildDictionary(folder, pairs);
    DatabaseFixture::buildApplicationDatabase(folder, true, {m_description});
    DictionaryBuilder::saveCurrentDictionarySettings(m_description);
    SaveSetting(kSectionMain, QStringLiteral("TekuciPathPrograma"), folder);
}

void tst_morvalalookup::cleanup()
{
    m_env.reset();
}

tst_morvalalookup::Run tst_morvalalookup::lookup(const QStringList& arguments)
{
    QProcess process;
    process.setEnvironment(m_env->processEnvironment());
    // Started somewhere else than the program folder, as from a terminal.
    process.setWorkingDirectory(m_env->root());
    process.start(DatabaseFixture::binary(QStringLiteral("MorvalaLookup")), arguments);
    Run run;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

void tst_morvalalookup::translate_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("sortOrder"); // NacinSortiranja; empty: not set
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::newRow("whole text, several translations") << QStringList{"Hund"} << "" << 0
                                                      << "found: Hund\nrest: \npas\npseto\n";
    QTest::newRow("letter case ignored") << QStringList{"hUND"} << "" << 0 << "found: hUND\nrest: \npas\npseto\n";
    QTest::newRow("leading part of a word") << QStringList{"Hunde"} << "" << 0 << "found: Hund\nrest: e\npas\npseto\n";
    QTest::newRow("first of three words") << QStringList{"Hausaufgabe machen heute"} << "" << 0
                                          << "found: Hausaufgabe\nrest: machen heute\nzadaća\n";
    QTest::newRow("unquoted words are one text") << QStringList{"Hausaufgabe", "machen", "heute"} << "" << 0
                                                 << "found: Hausaufgabe\nrest: machen heute\nzadaća\n";
    QTest::newRow("blanks around the text") << QStringList{"  die Hausaufgabe machen \t"} << "" << 0
                                            << "found: die Hausaufgabe machen\nrest: \nraditi zadaću\n";
    QTest::newRow("mother: leading part, rest as shown") << QStringList{"--mother", "kuća, je"} << "" << 0
                                                        << "found: kuća\nrest: , je\nHaus\nHaus (n)\nHeim\n";
    QTest::newRow("mother: descending order") << QStringList{"--mother", "kuća"} << "Desc" << 0
                                              << "found: kuća\nrest: \nHeim\nHaus (n)\nHaus\n";
    QTest::newRow("mother: other alphabet's case") << QStringList{"ĆUP", "--mother"} << "" << 0
                                                   << "found: ĆUP\nrest: \nKrug\n";
    QTest::newRow("quotes are literal") << QStringList{"\"Zitat\""} << "" << 0 << "found: \"Zitat\"\nrest: \ncitat\n";
    QTest::newRow("text starting with a dash") << QStringList{"--", "-los"} << "" << 0 << "found: -los\nrest: \nbez\n";
    QTest::newRow("nothing found") << QStringList{"xyz"} << "" << 1 << "";
    QTest::newRow("nothing found, mother") << QStringList{"--mother", "Hund"} << "" << 1 << "";
}

void tst_morvalalookup::translate()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, sortOrder);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    if (!sortOrder.isEmpty())
        SaveSetting(kSectionMain, QStringLiteral("NacinSortiranja"), sortOrder);
    const Run run = lookup(arguments);
    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(run.out, out);
    if (exitCode == 0)
        QCOMPARE(run.err, QString());
    else
        QVERIFY2(run.err.contains("nothing found for: "), qPrintable(run.err));
    // A look-up changes no setting and logs nothing.
    QCOMPARE(m_env->storedSettings().value("NacinSortiranja"), sortOrder);
    QVERIFY(m_env->errorLogLines().isEmpty());
}

void tst_morvalalookup::arguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("outContains");
    QTest::addColumn<QString>("errContains");
    QTest::newRow("help") << QStringList{"--help"} << 0 << "Usage: MorvalaLookup [--mother]" << "";
    QTest::newRow("help wins over a text") << QStringList{"Hund", "-h"} << 0 << "Exit codes:" << "";
    QTest::newRow("no text") << QStringList{} << 2 << "" << "no text to look up";
    QTest::newRow("blank text") << QStringList{"  ", "--mother"} << 2 << "" << "no text to look up";
    QTest::newRow("unknown option") << QStringList{"--foreign", "Hund"} << 2 << "" << "unknown option --foreign";
}

void tst_morvalalookup::arguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, outContains);
    QFETCH(QString, errContains);
    const Run run = lookup(arguments);
    QCOMPARE(run.exitCode, exitCode);
    if (outContains.isEmpty())
        QCOMPARE(run.out, QString());
    else
        QVERIFY2(run.out.contains(outContains), qPrintable(run.out));
    if (errContains.isEmpty())
        QCOMPARE(run.err, QString());
    else
        QVERIFY2(run.err.contains(errContains) && run.err.contains("Usage:"), qPrintable(run.err));
}

enum class Situation { NoSetting, EmptySetting, NotAShortName, MissingFile, NotADatabase, HeldByAnother, NoProgramFolder };

void tst_morvalalookup::noDictionary_data()
{
    QTest::addColumn<int>("situation");
    QTest::addColumn<QString>("errContains");
    QTest::newRow("no CurrentDictionary") << int(Situation::NoSetting) << "no dictionary is in use";
    QTest::newRow("empty CurrentDictionary") << int(Situation::EmptySetting) << "no dictionary is in use";
    QTest::newRow("a path in CurrentDictionary") << int(Situation::NotAShortName) << "names no dictionary";
    QTest::newRow("file missing") << int(Situation::MissingFile) << "the dictionary in use is missing: ";
    QTest::newRow("not a database") << int(Situation::NotADatabase) << "Unrecognized database format";
    QTest::newRow("held open by another program") << int(Situation::HeldByAnother)
                                                  << "Dict_BosDeu.mdb: another program holds it open";
    QTest::newRow("no program folder recorded") << int(Situation::NoProgramFolder) << "the dictionary in use is missing: ";
}

void tst_morvalalookup::noDictionary()
{
    QFETCH(int, situation);
    QFETCH(QString, errContains);
    std::unique_ptr<Workspace> holder;
    switch (Situation(situation)) {
    case Situation::NoSetting:
        DeleteSetting(kSectionMain, QStringLiteral("CurrentDictionary"));
        break;
    case Situation::EmptySetting:
        SaveSetting(kSectionMain, QStringLiteral("CurrentDictionary"), QString());
        break;
    case Situation::NotAShortName:
        SaveSetting(kSectionMain, QStringLiteral("CurrentDictionary"), QStringLiteral("../Dict_BosDeu"));
        break;
    case Situation::MissingFile:
        QVERIFY(QFile::remove(dictionaryFile()));
        break;
    case Situation::NotADatabase: {
        QFile file(dictionaryFile());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray(8192, 'x'));
        break;
    }
    case Situation::HeldByAnother:
        // As a dictionary window holds it: opened exclusively, for as long as the window is open.
        holder = std::make_unique<Workspace>(QStringLiteral("wrkHolder"), QString());
        holder->openDatabase(dictionaryFile(), true, false, ";pwd=" + DatabaseFixture::kDictionaryPassword);
        break;
    case Situation::NoProgramFolder:
        // Looks beside the program, where no dictionary lies.
        DeleteSetting(kSectionMain, QStringLiteral("TekuciPathPrograma"));
        errContains += QString::fromLocal8Bit(qgetenv("MORVALA_BIN_DIR"));
        break;
    }
    const Run run = lookup({QStringLiteral("Hund")});
    QCOMPARE(run.exitCode, 3);
    QCOMPARE(run.out, QString());
    QVERIFY2(run.err.contains(errContains), qPrintable(run.err));
    if (situation == int(Situation::NotADatabase))
        QVERIFY2(run.err.startsWith("MorvalaLookup: cannot open the dictionary " + dictionaryFile() + "\n"),
                 qPrintable(run.err));
}

void tst_morvalalookup::phraseLengthLimit_data()
{
    QTest::addColumn<QString>("applicationDatabase");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    // 'Hunde' is longer than a described limit of 3 and has no separator within it: only the
    // whole text is tried, as the Quick Dictionary does.
    QTest::newRow("described limit") << "limit 3" << 1 << "";
    QTest::newRow("no application database: the dictionary's longest entry") << "missing" << 0
                                                                              << "found: Hund\nrest: e\npas\npseto\n";
    QTest::newRow("application database in use: the dictionary's longest entry") << "in use" << 0
                                                                                  << "found: Hund\nrest: e\npas\npseto\n";
    // While Morvala runs the described limit is not read: its windows open that database exclusively.
    QTest::newRow("Morvala running: the dictionary's longest entry") << "running" << 0
                                                                     << "found: Hund\nrest: e\npas\npseto\n";
}

void tst_morvalalookup::phraseLengthLimit()
{
    QFETCH(QString, applicationDatabase);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    const QString folder = m_env->programFolder();
    MessageCapture messages;
    if (applicationDatabase == "limit 3") {
        DictionaryDescription d = m_description;
        d.maxLengthFL = 3;
        DatabaseFixture::buildApplicationDatabase(folder, true, {d});
    } else if (applicationDatabase == "running") {
        DictionaryDescription d = m_description;
        d.maxLengthFL = 3;
        DatabaseFixture::buildApplicationDatabase(folder, true, {d});
        SaveSetting(kSectionMain, QStringLiteral("ApplicationState"), QStringLiteral("RUN"));
    } else if (applicationDatabase == "missing") {
        QVERIFY(QFile::remove(joinPath(folder, kApplicationDatabaseFile)));
    } else {
        // Morvala holds it exclusively while its dictionary windows are open.
        PrepareDatabaseCredentials();
        KonekcijaNaBazuPodataka(globals().applicationDatabaseState);
        QCOMPARE(globals().applicationDatabaseState, AppDatabaseState::Connected);
    }
    const Run run = lookup({QStringLiteral("Hunde")});
    if (applicationDatabase == "in use")
        DisKonekcijaNaBazuPodataka();
    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(run.out, out);
    QVERIFY(messages.messages().isEmpty());
}

void tst_morvalalookup::applicationDatabaseStaysScrambled()
{
    const QString path = joinPath(m_env->programFolder(), kApplicationDatabaseFile);
    QFile before(path);
    QVERIFY(before.open(QIODevice::ReadOnly));
    const QByteArray scrambled = before.readAll();
    before.close();
    QCOMPARE(lookup({QStringLiteral("Hund")}).exitCode, 0);
    // Read for the phrase length limit, then scrambled at rest again, unchanged.
    QCOMPARE(m_env->storedSettings().value(kScrambleStateKey), QStringLiteral("DA"));
    QFile after(path);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), scrambled);
}

void tst_morvalalookup::failedLookUp()
{
    {
        // A dictionary file that opens but has lost its word table.
        Workspace workspace(QStringLiteral("wrkBreak"), QString());
        auto dictionary = workspace.openDatabase(dictionaryFile(), true, false, ";pwd=" + DatabaseFixture::kDictionaryPassword);
        dictionary->execute(QStringLiteral("DROP TABLE Dict_BosDeu;"));
        workspace.close();
    }
    const Run run = lookup({QStringLiteral("Hund")});
    QCOMPARE(run.exitCode, 4);
    QCOMPARE(run.out, QString());
    QVERIFY2(run.err.startsWith("MorvalaLookup: the look-up failed: ") && run.err.contains("(failure "),
             qPrintable(run.err));
    const QStringList log = m_env->errorLogLines();
    QCOMPARE(log.size(), 1);
    QVERIFY2(log.first().contains("\"MorvalaLookup  Sub Prevodjenje\""), qPrintable(log.first()));
}

QTEST_GUILESS_MAIN(tst_morvalalookup)
#include "tst_morvalalookup.moc"
