/*
 * Runs the MorvalaLookup executable as a child process and checks its exit code, both output
 * streams and what it leaves on disk. init builds a dictionary, an application database and
 * settings in a temporary world; a test then alters one of these, calls lookup and compares. The
 * child sees the same world through the environment that lookup passes on, so whatever a test
 * saves must be on disk and its databases closed before the child starts, unless holding them open
 * is the point of the test. The expected exit codes are 0 for success, 1 for nothing found, 2 for
 * wrong arguments, 3 for no usable dictionary, 4 for a failed look-up and 5 for a dictionary held
 * by another program.
 */
#include "appglobals.h"
#include "databaseconnection.h"
#include "databasefixture.h"
#include "dbengine.h"
#include "paths.h"
#include "scramble.h"
#include "settings.h"
#include "testsupport.h"
#include "workspace.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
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
    void suggestionsOnAMiss();
    void aLanguageWithoutFormsIsNoFault();
    void arguments_data();
    void arguments();
    void noDictionary_data();
    void noDictionary();
    void phraseLengthLimit_data();
    void phraseLengthLimit();
    void changesNoFile_data();
    void changesNoFile();
    void failedLookUp();
    void standardInput_data();
    void standardInput();
    void manyAtOnce_data();
    void manyAtOnce();
    void readsWhileAWindowHasItOpen();

private:
    // The result of one child process. The code stays -1 when the child crashed, did not start or
    // did not end in time, which no test expects.
    struct Run
    {
        int exitCode = -1;
        QString out;
        QString err;
    };
    Run lookup(const QStringList& arguments, const QByteArray& input = QByteArray());
    QString dictionaryFile() const { return joinPath(m_env->programFolder(), QStringLiteral("Dict_BosDeu.mdb")); }

    std::unique_ptr<TestEnvironment> m_env;
    DictionaryDescription m_description;
};

// The order matters: building the dictionary gives the description that the application database
// and the current-dictionary settings are made from.
void tst_morvalalookup::init()
{
    m_env = std::make_unique<TestEnvironment>();
    const QString folder = m_env->programFolder();
    DatabaseFixture::writeCompanionAndConfiguration(folder);
    // The pairs are chosen for the rows below: Hund has two translations, kuća has three that are
    // not stored in sorted order, Katze carries an annotation, and two entries start with a quote
    // or a dash.
    const QVector<WordPair> pairs = {
        {"pas", "Hund"},       {"pseto", "Hund"},     {"kuća", "Heim"},     {"kuća", "Haus"},
        {"kuća", "Haus (n)"},  {"zadaća", "Hausaufgabe"}, {"raditi zadaću", "die Hausaufgabe machen"},
        {"citat", "\"Zitat\""}, {"bez", "-los"},       {"ćup", "Krug"},      {"mačka", "Katze (f)"},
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

// The one place where the program is started. Input is optional; without it the child finds its
// standard input empty.
tst_morvalalookup::Run tst_morvalalookup::lookup(const QStringList& arguments, const QByteArray& input)
{
    QProcess process;
    process.setEnvironment(m_env->processEnvironment());
    // Started somewhere else than the program folder, as from a terminal.
    process.setWorkingDirectory(m_env->root());
    process.start(DatabaseFixture::binary(QStringLiteral("MorvalaLookup")), arguments);
    process.write(input);
    // Closing the channel is what signals the end of input. Without it a child that reads standard
    // input with "-" or "--all" would wait until the timeout.
    process.closeWriteChannel();
    Run run;
    // While waiting, QProcess keeps collecting output, so a megabyte of it does not fill the pipe
    // and block the child.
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
    // Expected output has a fixed form: the found entry, the rest of the text, then one
    // translation per line.
    QTest::newRow("whole text, several translations") << QStringList{"Hund"} << "" << 0
                                                      << "found: Hund\nrest: \npas\npseto\n";
    // The found line repeats the spelling that was typed, not the one stored.
    QTest::newRow("letter case ignored") << QStringList{"hUND"} << "" << 0 << "found: hUND\nrest: \npas\npseto\n";
    // An entry with a trailing annotation is found by its bare word and named as itself.
    QTest::newRow("annotated entry by its bare word") << QStringList{"Katze"} << "" << 0 << "found: Katze (f)\nrest: \nmačka\n";
    QTest::newRow("an inflected word by its entry") << QStringList{"Hunde"} << "" << 0 << "found: Hund \u2190 Hunde\nrest: \npas\npseto\n";
    // Neither the whole text nor "Hausaufgabe machen" is an entry, so the leading word is found
    // and the other two become the rest.
    QTest::newRow("first of three words") << QStringList{"Hausaufgabe machen heute"} << "" << 0
                                          << "found: Hausaufgabe\nrest: machen heute\nzadaća\n";
    QTest::newRow("unquoted words are one text") << QStringList{"Hausaufgabe", "machen", "heute"} << "" << 0
                                                 << "found: Hausaufgabe\nrest: machen heute\nzadaća\n";
    // Here the whole phrase is an entry once the outer blanks are gone, so nothing is left as
    // rest.
    QTest::newRow("blanks around the text") << QStringList{"  die Hausaufgabe machen \t"} << "" << 0
                                            << "found: die Hausaufgabe machen\nrest: \nraditi zadaću\n";
    // The comma ends the leading part and stays with the rest. The translations come sorted,
    // although init stores Heim first.
    QTest::newRow("mother: leading part, rest as shown") << QStringList{"--mother", "kuća, je"} << "" << 0
                                                        << "found: kuća\nrest: , je\nHaus\nHaus (n)\nHeim\n";
    QTest::newRow("mother: descending order") << QStringList{"--mother", "kuća"} << "Desc" << 0
                                              << "found: kuća\nrest: \nHeim\nHaus (n)\nHaus\n";
    // Case is also ignored for letters outside ASCII: ĆUP finds ćup.
    QTest::newRow("mother: other alphabet's case") << QStringList{"ĆUP", "--mother"} << "" << 0
                                                   << "found: ĆUP\nrest: \nKrug\n";
    QTest::newRow("quotes are literal") << QStringList{"\"Zitat\""} << "" << 0 << "found: \"Zitat\"\nrest: \ncitat\n";
    QTest::newRow("text starting with a dash") << QStringList{"--", "-los"} << "" << 0 << "found: -los\nrest: \nbez\n";
    QTest::newRow("nothing found") << QStringList{"xyz"} << "" << 1 << "";
    // Hund is a foreign word, so looking among the mother words finds nothing.
    QTest::newRow("nothing found, mother") << QStringList{"--mother", "Hund"} << "" << 1 << "";
}

void tst_morvalalookup::translate()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, sortOrder);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    // Saved before the child starts, since the child takes its sort order from the settings file.
    if (!sortOrder.isEmpty())
        SaveSetting(kSectionMain, QStringLiteral("NacinSortiranja"), sortOrder);
    const Run run = lookup(arguments);
    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(run.out, out);
    // Success must leave standard error empty, so that a script can treat anything there as a
    // problem.
    if (exitCode == 0)
        QCOMPARE(run.err, QString());
    else
        QVERIFY2(run.err.contains("nothing found for: "), qPrintable(run.err));
    // A look-up changes no setting and logs nothing.
    QCOMPARE(m_env->storedSettings().value("NacinSortiranja"), sortOrder);
    // A missing log file counts as empty here.
    QVERIFY(m_env->errorLogLines().isEmpty());
}

void tst_morvalalookup::arguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("outContains");
    QTest::addColumn<QString>("errContains");
    // An empty outContains or errContains means that the stream itself must be empty, not that it
    // goes unchecked.
    QTest::newRow("help") << QStringList{"--help"} << 0 << "Usage: MorvalaLookup [--mother]" << "";
    QTest::newRow("help wins over a text") << QStringList{"Hund", "-h"} << 0 << "Exit codes:" << "";
    // The three faulty command lines give code 2 and print nothing on standard output.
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
    // An argument error must be followed by the usage text.
    if (errContains.isEmpty())
        QCOMPARE(run.err, QString());
    else
        QVERIFY2(run.err.contains(errContains) && run.err.contains("Usage:"), qPrintable(run.err));
}

// The ways in which a dictionary can be unusable. They travel through the data table as int and
// are turned back in the switch of noDictionary.
enum class Situation { NoSetting, EmptySetting, NotAShortName, MissingFile, NotADatabase, HeldByAnother, NoProgramFolder };

void tst_morvalalookup::noDictionary_data()
{
    QTest::addColumn<int>("situation");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("errContains");
    QTest::newRow("no CurrentDictionary") << int(Situation::NoSetting) << 3 << "no dictionary is in use";
    QTest::newRow("empty CurrentDictionary") << int(Situation::EmptySetting) << 3 << "no dictionary is in use";
    QTest::newRow("a path in CurrentDictionary") << int(Situation::NotAShortName) << 3 << "names no dictionary";
    QTest::newRow("file missing") << int(Situation::MissingFile) << 3 << "the dictionary in use is missing: ";
    QTest::newRow("not a database") << int(Situation::NotADatabase) << 3 << "Unrecognized database format";
    // A program that replaces or deletes it holds it alone: waited for, then named.
    QTest::newRow("held for replacing") << int(Situation::HeldByAnother) << 5
                                        << "the dictionary is being replaced or removed: ";
    QTest::newRow("no program folder recorded") << int(Situation::NoProgramFolder) << 3
                                                << "the dictionary in use is missing: ";
}

void tst_morvalalookup::noDictionary()
{
    QFETCH(int, situation);
    QFETCH(int, exitCode);
    QFETCH(QString, errContains);
    // Declared outside the switch so that the exclusive hold lasts until the child has ended.
    std::unique_ptr<Workspace> holder;
    // Stays empty in the other situations, where the check for it below passes for any text.
    QString holderNamed;
    switch (Situation(situation)) {
    case Situation::NoSetting:
        DeleteSetting(kSectionMain, QStringLiteral("CurrentDictionary"));
        break;
    case Situation::EmptySetting:
        SaveSetting(kSectionMain, QStringLiteral("CurrentDictionary"), QString());
        break;
    // The setting takes a bare name; this value holds a path and has to be refused, although a
    // dictionary of that name exists.
    case Situation::NotAShortName:
        SaveSetting(kSectionMain, QStringLiteral("CurrentDictionary"), QStringLiteral("../Dict_BosDeu"));
        break;
    case Situation::MissingFile:
        QVERIFY(QFile::remove(dictionaryFile()));
        break;
    // The braces end the life of the file object, which writes and closes the file before the
    // child opens it.
    case Situation::NotADatabase: {
        QFile file(dictionaryFile());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The file exists and has a plausible size, but its content is no database, so opening has
        // to fail rather than the search for it.
        file.write(QByteArray(8192, 'x'));
        break;
    }
    case Situation::HeldByAnother:
        // As a registration holds it while it replaces the file.
        holder = std::make_unique<Workspace>(QStringLiteral("wrkHolder"), QString());
        holder->openDatabase(dictionaryFile(), true, false, ";pwd=" + DatabaseFixture::kDictionaryPassword);
        // ... and named.
        holderNamed = "Held by tst_morvalalookup (process " + QString::number(QCoreApplication::applicationPid()) + ").";
        break;
    case Situation::NoProgramFolder:
        // Looks beside the program, where no dictionary lies.
        DeleteSetting(kSectionMain, QStringLiteral("TekuciPathPrograma"));
        // The message must also name the folder of the executables, which proves where the program
        // looked.
        errContains += QString::fromLocal8Bit(qgetenv("MORVALA_BIN_DIR"));
        break;
    }
    const Run run = lookup({QStringLiteral("Hund")});
    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(run.out, QString());
    QVERIFY2(run.err.contains(errContains), qPrintable(run.err));
    QVERIFY2(run.err.contains(holderNamed), qPrintable(run.err));
    // An open failure must name the dictionary's full path in front of the engine's own message.
    if (situation == int(Situation::NotADatabase))
        QVERIFY2(run.err.startsWith("MorvalaLookup: cannot open the dictionary " + dictionaryFile() + ": "),
                 qPrintable(run.err));
}

void tst_morvalalookup::phraseLengthLimit_data()
{
    // The dictionary column is a plain label that phraseLengthLimit compares as text, in part by
    // its beginning, so changing a label changes what the test does.
    QTest::addColumn<QString>("dictionary");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    // 'Hunde' is longer than a described limit of 3 and has no separator within it: only the
    // whole text is tried, as the Quick Dictionary does (with inflected forms switched off)...
    QTest::newRow("described limit") << "limit 3" << 1 << "";
    // ... and its dictionary form, which is a word, not a leading part.
    QTest::newRow("described limit, inflected forms on") << "limit 3 with forms" << 0 << "found: Hund \u2190 Hunde\nrest: \npas\npseto\n";
    // A longer entry added later raises the described limit by itself.
    QTest::newRow("raised by a longer entry") << "limit 3, then a longer entry" << 0
                                              << "found: Hund \u2190 Hunde\nrest: \npas\npseto\n";
    QTest::newRow("no described limit: the field size") << "no limit" << 0 << "found: Hund \u2190 Hunde\nrest: \npas\npseto\n";
    // The application database plays no part: not there, or Morvala running.
    QTest::newRow("no application database") << "no application database" << 0
                                             << "found: Hund \u2190 Hunde\nrest: \npas\npseto\n";
    QTest::newRow("Morvala running") << "running" << 0 << "found: Hund \u2190 Hunde\nrest: \npas\npseto\n";
}

// Changes the dictionary's described longest phrase, or something that must not matter, and looks
// up "Hunde", which is not an entry itself but a form of Hund.
void tst_morvalalookup::phraseLengthLimit()
{
    QFETCH(QString, dictionary);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    const QString folder = m_env->programFolder();
    {
        Workspace workspace(QStringLiteral("wrkLimit"), QString());
        auto db = workspace.openDatabase(dictionaryFile(), true, false, ";pwd=" + DatabaseFixture::kDictionaryPassword);
        // Matches three rows: the plain limit, the one with forms and the one with a longer entry
        // added.
        if (dictionary.startsWith("limit 3"))
            db->execute(QStringLiteral("UPDATE DictionaryLanguages SET MaxLengthFL = 3"), dbFailOnError);
        // "Häuschen" has 8 letters, more than the limit of 3 that was just written, so the
        // insertion has to raise it.
        if (dictionary == "limit 3, then a longer entry")
            db->execute(QStringLiteral("INSERT INTO Dict_BosDeu ([Mother Words], [Foreign Words]) VALUES (?, ?)"),
                        dbFailOnError, {QStringLiteral("kućica"), QStringLiteral("Häuschen")});
        if (dictionary == "no limit")
            db->execute(QStringLiteral("UPDATE DictionaryLanguages SET MaxLengthFL = Null"), dbFailOnError);
        // The database was opened exclusively; it must be closed before the child tries to read
        // it.
        workspace.close();
    }
    // Compares the whole label, so forms are switched off for the first row alone and the other
    // two with a limit keep them.
    if (dictionary == "limit 3")
        SaveSetting(kSectionMain, QStringLiteral("FindInflectedForms"), QStringLiteral("No"));
    if (dictionary == "no application database")
        QVERIFY(QFile::remove(joinPath(folder, kApplicationDatabaseFile)));
    // Only the recorded state says that Morvala runs; no such process is started here.
    if (dictionary == "running")
        SaveSetting(kSectionMain, QStringLiteral("ApplicationState"), QStringLiteral("RUN"));
    const Run run = lookup({QStringLiteral("Hunde")});
    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(run.out, out);
}

// A miss names the entries one slip away: on standard error, and on the "not found:" line of --all.
void tst_morvalalookup::suggestionsOnAMiss()
{
    // "Hnud" is Hund with two neighbouring letters swapped.
    const Run single = lookup({QStringLiteral("Hnud")});
    QCOMPARE(single.exitCode, 1);
    QCOMPARE(single.out, QString());
    QVERIFY2(single.err.contains("MorvalaLookup: nothing found for: Hnud\nMorvalaLookup: suggestion: Hund\n"),
             qPrintable(single.err));
    // The tab within the first line prints as a blank, so that the tab in the output can separate
    // the text from its suggestion.
    const Run all = lookup({QStringLiteral("--all")}, QByteArray("Hnud\tx\nHund\n"));
    // With --all a miss is reported in its own block and does not change the exit code.
    QCOMPARE(all.exitCode, 0);
    QVERIFY2(all.out.startsWith("not found: Hnud x\tHund\n\nfound: Hund\n"), qPrintable(all.out));
}

// Morvala has no inflected forms for English: a miss in an English column says nothing found and
// leaves the error log alone, at every run (each run is a process of its own).
void tst_morvalalookup::aLanguageWithoutFormsIsNoFault()
{
    {
        // The block ends and the workspace closes before the first child runs, as the dictionary
        // is open exclusively here.
        Workspace workspace(QStringLiteral("wrkEnglish"), QString());
        auto dictionary = workspace.openDatabase(dictionaryFile(), true, false, ";pwd=" + DatabaseFixture::kDictionaryPassword);
        dictionary->execute(QStringLiteral("UPDATE DictionaryLanguages SET MotherLanguage = 'English'"));
        workspace.close();
    }
    // Two runs, so that a message logged once per process, or only by a later process, would both
    // show in the log.
    for (int run = 0; run < 2; ++run) {
        const Run miss = lookup({QStringLiteral("--mother"), QStringLiteral("houses")});
        QCOMPARE(miss.exitCode, 1);
        QVERIFY2(miss.err.contains("nothing found for: houses"), qPrintable(miss.err));
    }
    // The German column keeps its forms.
    QCOMPARE(lookup({QStringLiteral("Hunde")}).out, QStringLiteral("found: Hund \u2190 Hunde\nrest: \npas\npseto\n"));
    // Compared after all three look-ups, so none of them may have written a line.
    QCOMPARE(m_env->errorLogLines(), QStringList());
}

// A look-up changes no file: not the application database or its spare copy, not the settings,
// not the dictionary, also when the dictionary's password is one of the code texts' candidates
// (read from the application database in memory) and on a fresh profile without BK.
void tst_morvalalookup::changesNoFile_data()
{
    QTest::addColumn<bool>("candidatePassword");
    QTest::addColumn<bool>("plainAtRest");
    QTest::newRow("configured password, scrambled") << false << false;
    QTest::newRow("a candidate's password, scrambled") << true << false;
    QTest::newRow("a candidate's password, left plain") << true << true;
}

void tst_morvalalookup::changesNoFile()
{
    QFETCH(bool, candidatePassword);
    QFETCH(bool, plainAtRest);
    const QString folder = m_env->programFolder();
    // Replaces the dictionary by one whose password is the code text numbered 4003. It holds a
    // single pair, so the expected output below has one translation instead of two.
    if (candidatePassword) {
        QVERIFY(QFile::remove(dictionaryFile()));
        QString candidate;
        for (const auto& code : DictionaryBuilder::readCodeTexts(DatabaseFixture::codeTextSource()))
            if (code.first == 4003)
                candidate = code.second;
        // Without this a missing code text would quietly build a dictionary with an empty
        // password.
        QVERIFY(!candidate.isEmpty());
        DatabaseFixture::buildDictionary(folder, {{"pas", "Hund"}}, QStringLiteral("Dict_BosDeu"), candidate);
    }
    // Rebuilds the application database in its plain form and records that state in the settings,
    // so that file and setting agree.
    if (plainAtRest) {
        DatabaseFixture::buildApplicationDatabase(folder, false, {m_description});
        SaveSetting(kSectionMain, kScrambleStateKey, QStringLiteral("NE"));
    }
    // Content that no program would write: if the look-up refreshed the copy, the comparison would
    // show it.
    m_env->writeProgramFile(kApplicationDatabaseCopy, "the spare copy of an earlier run");
    const QStringList watched = {joinPath(folder, kApplicationDatabaseFile), joinPath(folder, kApplicationDatabaseCopy),
                                 dictionaryFile(), settingsFilePath()};
    // Content and modification time are both kept, because a file rewritten with the same bytes
    // differs only in its time.
    QMap<QString, QPair<QByteArray, QDateTime>> before;
    for (const QString& file : watched) {
        QFile f(file);
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(file));
        before.insert(file, {f.readAll(), QFileInfo(file).lastModified()});
    }
    // Puts some time between the last write here and the child, so that a rewrite gets a different
    // modification time.
    QTest::qSleep(20);
    const Run run = lookup({QStringLiteral("Hund")});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, candidatePassword ? QString("found: Hund\nrest: \npas\n") : QString("found: Hund\nrest: \npas\npseto\n"));
    for (const QString& file : watched) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY2(f.readAll() == before.value(file).first, qPrintable(file));
        QCOMPARE(QFileInfo(file).lastModified(), before.value(file).second);
    }
    QVERIFY(!QFileInfo::exists(joinPath(folder, "ErrorLog.txt")));
    // The key may be there only if this test saved it; the look-up must not add it on its own.
    QCOMPARE(m_env->storedSettings().contains(kScrambleStateKey), plainAtRest);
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
    // Code 4 and not 3: the dictionary could be opened and the failure came from the query.
    QCOMPARE(run.exitCode, 4);
    QCOMPARE(run.out, QString());
    QVERIFY2(run.err.startsWith("MorvalaLookup: the look-up failed: ") && run.err.contains("(failure "),
             qPrintable(run.err));
    const QStringList log = m_env->errorLogLines();
    // One failure gives exactly one log line, and the program folder's log is where it goes.
    QCOMPARE(log.size(), 1);
    QVERIFY2(log.first().contains("\"MorvalaLookup  Sub Prevodjenje\""), qPrintable(log.first()));
}

// "-" reads one text from standard input, "--all" one text per line, a block for each in order.
void tst_morvalalookup::standardInput_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    // One MiB of the same letter, far more than a pipe holds at once, so both directions must keep
    // flowing.
    const QByteArray mega(1024 * 1024, 'a');
    QTest::newRow("one text") << "-" << QByteArray("  Hunde\n") << 0 << "found: Hund \u2190 Hunde\nrest: \npas\npseto\n";
    // With "-" a line break within the text separates words like a blank does: the first word is
    // found and the second becomes the rest.
    QTest::newRow("one text over several lines") << "-" << QByteArray("Hausaufgabe\nmachen\n") << 0
                                                 << "found: Hausaufgabe\nrest: machen\nzadaća\n";
    // Blank lines alone count as no text, which is the same error as a command line without one.
    QTest::newRow("nothing on the input") << "-" << QByteArray("\n \n") << 2 << "";
    QTest::newRow("a megabyte") << "-" << QByteArray("Hund ") + mega << 0
                                << "found: Hund\nrest: " + QString(mega) + "\npas\npseto\n";
    // Four texts: the empty line gets a block of its own, CR LF counts as one line end, and the
    // last line needs none. A blank line separates the blocks.
    QTest::newRow("every line") << "--all" << QByteArray("Hund\n\nNichts\r\nHaus") << 0
                                << "found: Hund\nrest: \npas\npseto\n\nnot found: \n\nnot found: Nichts\n\n"
                                   "found: Haus\nrest: \nkuća\n";
    // The bytes FF, FE and 80 are each invalid in UTF-8 and become one replacement character
    // apiece. The damaged line and the long one are misses, and the line after them is still
    // answered.
    QTest::newRow("invalid UTF-8 and a megabyte line") << "--all" << QByteArray("\xff\xfe\x80Hund\n") + mega + "\nHund\n"
                                                      << 0
                                                      << QString("not found: \uFFFD\uFFFD\uFFFDHund\n\nnot found: ") +
                                                             QString(mega) + "\n\nfound: Hund\nrest: \npas\npseto\n";
    // No lines give no blocks and success, unlike "-", where empty input is an error.
    QTest::newRow("no input") << "--all" << QByteArray() << 0 << "";
}

void tst_morvalalookup::standardInput()
{
    QFETCH(QString, option);
    QFETCH(QByteArray, input);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    const Run run = lookup({option}, input);
    QCOMPARE(run.exitCode, exitCode);
    // A megabyte is no reading for a failure message: the beginning and the size tell.
    QCOMPARE(run.out.left(200), out.left(200));
    // The whole output is compared here, but a mismatch prints just its two ends.
    QVERIFY2(run.out == out, qPrintable(run.out.left(60) + " ... " + run.out.right(120)));
    if (exitCode == 2)
        QVERIFY2(run.err.contains("no text to look up"), qPrintable(run.err));
}

// Twenty look-ups at a time, 500 in all: every one of them finds its word, also while Morvala runs
// with its main window open.
void tst_morvalalookup::manyAtOnce_data()
{
    QTest::addColumn<bool>("morvalaRunning");
    QTest::newRow("Morvala not running") << false;
    QTest::newRow("Morvala running") << true;
}

void tst_morvalalookup::manyAtOnce()
{
    QFETCH(bool, morvalaRunning);
    const QString folder = m_env->programFolder();
    QProcess morvala;
    if (morvalaRunning) {
        // QFile::copy does not overwrite, so the companion that init wrote has to go first.
        QFile::remove(joinPath(folder, kCompanionFile));
        QVERIFY(QFile::copy(DatabaseFixture::binary(kCompanionFile), joinPath(folder, kCompanionFile)));
        // The program folder's companion changed: the databases follow it, as an installation has them.
        QVERIFY(QFile::remove(joinPath(folder, kApplicationDatabaseFile)));
        {
            QFile companion(joinPath(folder, kCompanionFile));
            QVERIFY(companion.open(QIODevice::ReadOnly));
        }
        DatabaseFixture::buildApplicationDatabase(folder, true, {m_description});
        QStringList environment = m_env->processEnvironment();
        // The offscreen platform lets Morvala open its main window without a display.
        environment << QStringLiteral("QT_QPA_PLATFORM=offscreen");
        morvala.setEnvironment(environment);
        morvala.setWorkingDirectory(folder);
        morvala.start(DatabaseFixture::binary(QStringLiteral("Morvala")));
        QVERIFY(morvala.waitForStarted());
        // The state RUN in the settings file is the sign that start-up is done. Before that, the
        // look-ups would not run beside an open main window.
        QTRY_COMPARE_WITH_TIMEOUT(m_env->storedSettings().value(QStringLiteral("ApplicationState")), QString("RUN"),
                                  20000);
        QVERIFY2(morvala.state() == QProcess::Running, morvala.readAllStandardError().constData());
    }
    // Each of these is found, directly, by its form or by its leading part, so every single run
    // has to succeed.
    const QStringList words = {"Hund", "Haus", "Heim", "Krug", "Hunde", "Hausaufgabe machen", "\"Zitat\""};
    constexpr int kAtOnce = 20;
    constexpr int kInAll = 500;
    int started = 0, succeeded = 0;
    QStringList failures;
    std::vector<std::unique_ptr<QProcess>> running;
    // Counts a run as good only if it ended normally with code 0 and printed a found line. At most
    // five failures are kept, so that the final message stays readable.
    auto finish = [&](QProcess& p) {
        if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 && p.readAllStandardOutput().startsWith("found: "))
            ++succeeded;
        else if (failures.size() < 5)
            failures << QString::number(p.exitCode()) + ": " + QString::fromUtf8(p.readAllStandardError());
    };
    // Fills up to 20 processes, waits for the oldest, removes it and starts the next one. After
    // the last start the loop goes on until the list is empty.
    while (started < kInAll || !running.empty()) {
        while (started < kInAll && int(running.size()) < kAtOnce) {
            auto p = std::make_unique<QProcess>();
            p->setEnvironment(m_env->processEnvironment());
            p->setWorkingDirectory(m_env->root());
            // The words are taken in turn: with seven of them, the eighth process gets the first
            // word again.
            p->start(DatabaseFixture::binary(QStringLiteral("MorvalaLookup")), {words.at(started % words.size())});
            ++started;
            running.push_back(std::move(p));
        }
        // Waiting for the oldest does not hold up the others; they run on by themselves, and their
        // short output waits in the pipe.
        QVERIFY(running.front()->waitForFinished(60000));
        finish(*running.front());
        running.erase(running.begin());
    }
    if (morvalaRunning) {
        // Checked before Morvala is asked to stop: 500 readers must not have brought it down.
        QCOMPARE(morvala.state(), QProcess::Running);
        morvala.terminate();
        morvala.waitForFinished(10000);
        // Killed only if it did not end within 10 seconds of the request, so that no process
        // outlives the test's folder.
        if (morvala.state() != QProcess::NotRunning)
            morvala.kill();
        morvala.waitForFinished();
    }
    QVERIFY2(succeeded == kInAll, qPrintable(QString::number(succeeded) + " of 500; " + failures.join(" | ")));
}

// A dictionary window keeps its dictionary open, and writes to it, through the connection every
// window uses: a look-up reads beside it and sees what it saved.
void tst_morvalalookup::readsWhileAWindowHasItOpen()
{
    // The credentials come first, then the application database, then the dictionary; the
    // connections are closed in the opposite order at the end.
    PrepareDatabaseCredentials();
    globals().applicationDatabaseState = AppDatabaseState::NeverConnected;
    KonekcijaNaBazuPodataka(globals().applicationDatabaseState);
    // The connect function reports success as the text OK, so a failure shows its own text in the
    // comparison.
    QCOMPARE(KonekcijaNaExternuBazuPodataka(dictionaryFile()), QStringLiteral("OK"));
    Run run = lookup({QStringLiteral("Hund")});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QString("found: Hund\nrest: \npas\npseto\n"));
    // The values fill the question marks in order: the new word first, then the one it replaces.
    dictionaryDatabase()->execute(QStringLiteral("UPDATE Dict_BosDeu SET [Mother Words] = ? WHERE [Mother Words] = ?"),
                                  dbFailOnError, {QStringLiteral("kuče"), QStringLiteral("pseto")});
    run = lookup({QStringLiteral("Hund")});
    QCOMPARE(run.exitCode, 0);
    // Skips the found and rest lines. The translations are then sorted because their order is not
    // what this test is about.
    QStringList lines = run.out.split('\n', Qt::SkipEmptyParts).mid(2);
    lines.sort();
    QCOMPARE(lines, (QStringList{"kuče", "pas"}));
    DisKonekcijaNaExternuBazuPodataka();
    DisKonekcijaNaBazuPodataka();
}

QTEST_GUILESS_MAIN(tst_morvalalookup)
#include "tst_morvalalookup.moc"
