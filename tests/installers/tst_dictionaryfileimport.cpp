/*
 * Follows a dictionary file from Import::examine, which tells its format and, where it can, its
 * languages, through the build to a registered dictionary in the program folder. Two paths are
 * used: start() on an Import object, which reports through its progress and finished signals, and
 * the static Import::build, which throws a Failure and takes a callback that can stop it. init()
 * installs and registers Dict_BosDeu as the dictionary in use, so a refused or cancelled import
 * has a state to leave alone. The tests compare folderState and the registered rows from before
 * and after to show that nothing changed.
 */
#include "database.h"
#include "databaseconnection.h"
#include "databasefixture.h"
#include "dictionaryfileimport.h"
#include "dictionaryfiles.h"
#include "dictionaryregistration.h"
#include "failure.h"
#include "installertestsupport.h"
#include "paths.h"
#include "settings.h"
#include "workspace.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace InstallerTest;
using Import = DictionaryFileImport;

// Adding a dictionary from a StarDict, FreeDict or word-pair file as the main window does it: the
// file examined, the build off the calling thread, the registration through the program's own
// connection; cancel and refusals leave the program folder as it was.
class TestDictionaryFileImport : public QObject
{
    Q_OBJECT

    std::unique_ptr<World> m_env;

    QString folder() const { return m_env->programFolder(); }

    // The sources of the tests, all the same three pairs: Haus = house, home; Hund = dog.
    QString starDict() const
    {
        // The semicolon in "house; home" separates two translations, so the two articles give
        // three pairs.
        return DictionaryFiles::writeStarDict(m_env->work(QString()), QStringLiteral("mine"),
                                              {{QStringLiteral("Haus"), "house; home"}, {QStringLiteral("Hund"), "dog"}});
    }
    QString freeDict() const
    {
        // The index key is in lower case and the article opens with a line holding the headword,
        // its pronunciation and grammar marks. The pairs expected later read "Haus", so the
        // headword is taken from the article and the marks are dropped; the comma separates the
        // translations.
        return DictionaryFiles::writeFreeDict(m_env->work(QString()), QStringLiteral("freedict-deu-eng"),
                                              {{"haus", "Haus /haʊs/ <n>\nhouse, home"}, {"hund", "Hund <m>\ndog"}});
    }
    QString wordPairs() const
    {
        // The first line names the columns, mother language first. A word with two translations
        // takes two lines here, as Haus does.
        return m_env->writeWork(QStringLiteral("mine.tsv"),
                                "Mother Words\tForeign Words\nhouse\tHaus\nhome\tHaus\ndog\tHund\n");
    }
    // A kind that is neither StarDict nor FreeDict, such as the "TSV" of the data table, gives the
    // word-pair file.
    QString sourceFile(const QString& kind) const
    {
        return kind == QLatin1String("StarDict") ? starDict()
               : kind == QLatin1String("FreeDict") ? freeDict()
                                                   : wordPairs();
    }

    // "foreign = mother" of every pair of an installed dictionary, sorted.
    QStringList pairsOf(const QString& shortName) const
    {
        // The file is read through a Workspace of its own and not through the application's
        // connection, so looking at the pairs does not disturb the state the tests check.
        Workspace workspace(QStringLiteral("test"), QString());
        auto dictionary = workspace.openDatabase(joinPath(folder(), shortName + QStringLiteral(".mdb")), false, true,
                                                 QStringLiteral(";pwd=") + DatabaseFixture::kDictionaryPassword);
        QStringList pairs;
        {
            // The inner block ends the life of the recordset before the workspace it came from is
            // closed.
            auto rows = dictionary->openRecordset(QStringLiteral("SELECT * FROM [%1]").arg(shortName), dbOpenSnapshot);
            for (; !rows->eof(); rows->moveNext())
                pairs << rows->value(QStringLiteral("Foreign Words")).toString() + QStringLiteral(" = ") +
                             rows->value(QStringLiteral("Mother Words")).toString();
        }
        workspace.close();
        // The query has no ORDER BY, so the rows are sorted here to make the comparison
        // independent of the order in which they were written.
        pairs.sort();
        return pairs;
    }

    // Gives "short name:DA" for the dictionary in use and "short name:NE" for the others. It
    // connects to the application database just when no connection is held, and then disconnects
    // again, so the caller finds the connection state it had.
    QStringList registered()
    {
        const bool held = globals().applicationDatabaseState == AppDatabaseState::Connected;
        if (!held)
            connectApplicationDatabase(globals().applicationDatabaseState);
        const QStringList rows = DatabaseFixture::describedDictionaries(openDatabaseOf(applicationDatabase()));
        if (!held)
            DisKonekcijaNaBazuPodataka();
        return rows;
    }

    // Runs an import as the window does: started, its signals heard, until it ends.
    static void runToEnd(Import& import, const Import::Source& source, const Import::Language& mother,
                         const Import::Language& foreign)
    {
        // The spy is made before start(), so a finished signal cannot slip by unheard. wait() runs
        // the event loop for up to 60 seconds, which lets signals from the other thread arrive. A
        // QVERIFY that fails here returns from this helper alone; the caller goes on and has to
        // check the result itself.
        QSignalSpy finished(&import, &Import::finished);
        QVERIFY(import.start(source, mother, foreign));
        QVERIFY(finished.wait(60000));
        QVERIFY(!import.isRunning());
    }

private slots:
    void init()
    {
        m_env = std::make_unique<World>();
        // The database is built with the description of the same dictionary whose file the next
        // call builds, and the setting then names it as the one in use. Tests rely on this start:
        // "Dict_BosDeu:DA" is what an import that came to nothing must leave.
        DatabaseFixture::buildApplicationDatabase(folder(), true, {DatabaseFixture::description()});
        DatabaseFixture::buildDictionary(folder(), DatabaseFixture::samplePairs());
        SaveSetting(kSectionMain, QStringLiteral("CurrentDictionary"), QStringLiteral("Dict_BosDeu"));
        PrepareDatabaseCredentials();
    }
    void cleanup()
    {
        DisKonekcijaNaBazuPodataka();
        m_env.reset();
    }

    // Each format gives the same dictionary, registered and in use; FreeDict's name says its
    // languages, the others need the user's.
    void importsEachFormat_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("languagesKnown");
        QTest::newRow("StarDict") << "StarDict" << int(Import::Format::StarDict) << false;
        // The file name freedict-deu-eng holds both language codes, so only this row expects the
        // languages to be known after examine.
        QTest::newRow("FreeDict") << "FreeDict" << int(Import::Format::FreeDict) << true;
        QTest::newRow("word pairs") << "TSV" << int(Import::Format::WordPairs) << false;
    }
    void importsEachFormat()
    {
        QFETCH(QString, kind);
        QFETCH(int, format);
        QFETCH(bool, languagesKnown);
        const Import::Source source = Import::examine(sourceFile(kind));
        QCOMPARE(int(source.format), format);
        QCOMPARE(source.languagesKnown(), languagesKnown);
        if (languagesKnown) {
            // The first code of the name, deu, is the foreign language and the second, eng, the
            // mother language.
            QCOMPARE(source.foreign.name, QStringLiteral("German"));
            QCOMPARE(source.mother.name, QStringLiteral("English"));
        }
        Import import;
        QSignalSpy progress(&import, &Import::progress);
        // "english" in lower case is given on purpose: languageNamed turns it into the known name
        // English, which the stored setting shows further down.
        runToEnd(import, source, Import::languageNamed(QStringLiteral("english")),
                 Import::languageNamed(QStringLiteral("German")));
        QVERIFY2(import.succeeded(), qPrintable(import.failure() ? import.failure()->description() : QString()));
        // The name joins the short names, mother first, each with one capital: ENG and DEU give
        // Dict_EngDeu.
        QCOMPARE(import.result()->description.shortName, QStringLiteral("Dict_EngDeu"));
        QVERIFY2(import.result()->report.startsWith(QStringLiteral("3 pairs")), qPrintable(import.result()->report));
        QCOMPARE(pairsOf(QStringLiteral("Dict_EngDeu")),
                 QStringList({QStringLiteral("Haus = home"), QStringLiteral("Haus = house"), QStringLiteral("Hund = dog")}));
        // The new dictionary takes the DA mark, and Dict_BosDeu, which had it since init(), drops
        // to NE. There must be a single one in use.
        QCOMPARE(registered(), QStringList({QStringLiteral("Dict_BosDeu:NE"), QStringLiteral("Dict_EngDeu:DA")}));
        QCOMPARE(GetSetting(kSectionMain, QStringLiteral("CurrentDictionary"), QString()), QStringLiteral("Dict_EngDeu"));
        QCOMPARE(GetSetting(kSectionMain, QStringLiteral("LastSnUsedForeignLanguage"), QString()), QStringLiteral("DEU"));
        QCOMPARE(GetSetting(kSectionMain, QStringLiteral("LastUsedMotherLanguage"), QString()), QStringLiteral("English"));
        // The last word of the progress is the whole, with nothing left.
        QVERIFY(!progress.isEmpty());
        // The progress counts in thousandths, so 1000 is the whole.
        QCOMPARE(progress.last().at(2).toInt(), 1000);
        QCOMPARE(progress.last().at(3).toLongLong(), 0);
        // Nothing of the build is left beside the dictionary.
        QCOMPARE(QDir(folder()).entryList({QStringLiteral("*.building*")}, QDir::Files | QDir::Hidden), QStringList());
    }

    // The languages the user names, and the ones a FreeDict name gives.
    void languages_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shortName");
        QTest::newRow("English name") << "german" << "German" << "DEU";
        QTest::newRow("blanks") << "  English " << "English" << "ENG";
        // A language is also found by the name it has in itself, and the result carries the
        // English name.
        QTest::newRow("own name") << "bosanski" << "Bosnian" << "BOS";
        // An unknown language keeps the name as typed and gets a short name from its first three
        // letters, in capitals and without the umlaut: Öll becomes OLL.
        QTest::newRow("unknown") << "Ölländisch" << "Ölländisch" << "OLL";
        // Blanks alone count as no name at all: both the name and the short name stay empty.
        QTest::newRow("empty") << "  " << "" << "";
    }
    void languages()
    {
        QFETCH(QString, typed);
        QFETCH(QString, name);
        QFETCH(QString, shortName);
        const Import::Language language = Import::languageNamed(typed);
        QCOMPARE(language.name, name);
        QCOMPARE(language.shortName, shortName);
    }
    void languagesOfAFreeDictName()
    {
        // In the file name the foreign language comes first (fra, then bos), while the short name
        // of the dictionary puts the mother language first: Dict_BosFra.
        const QString index = DictionaryFiles::writeFreeDict(m_env->work(QString()), QStringLiteral("freedict-fra-bos"),
                                                             {{"chat", "chat <m>\nmačka"}});
        // Chosen by its index or by its articles.
        const QString articles = QDir::cleanPath(m_env->work(QStringLiteral("freedict-fra-bos.dict.dz")));
        // The user may pick either of the two files that belong together. Both choices must give
        // the same source, with the index in file and the articles in dictFile.
        for (const QString& chosen : {index, articles}) {
            const Import::Source source = Import::examine(chosen);
            QCOMPARE(int(source.format), int(Import::Format::FreeDict));
            QCOMPARE(source.file, QDir::cleanPath(index));
            QCOMPARE(source.dictFile, articles);
            QCOMPARE(source.foreign.name, QStringLiteral("French"));
            QCOMPARE(source.mother.shortName, QStringLiteral("BOS"));
            QCOMPARE(Import::shortNameFor(source.mother, source.foreign), QStringLiteral("Dict_BosFra"));
        }
        // The name mine.tsv says nothing about languages, so the source leaves them open for the
        // user to name.
        QVERIFY(!Import::examine(wordPairs()).languagesKnown());
        QVERIFY(Import::knownLanguageNames().contains(QStringLiteral("Bosnian")));
    }

    // Cancelled at any stage, the build leaves the program folder, the registration and the
    // settings exactly as they were.
    void cancelLeavesNothing_data()
    {
        QTest::addColumn<int>("stage");
        QTest::newRow("reading") << int(Import::Stage::Reading);
        QTest::newRow("writing") << int(Import::Stage::Writing);
        QTest::newRow("indexing") << int(Import::Stage::Indexing);
    }
    void cancelLeavesNothing()
    {
        QFETCH(int, stage);
        // Enough pairs that each stage is heard.
        QByteArray tsv = "Mother Words\tForeign Words\n";
        for (int i = 0; i < 5000; ++i)
            tsv += "word" + QByteArray::number(i) + "\tWort" + QByteArray::number(i) + "\n";
        const Import::Source source = Import::examine(m_env->writeWork(QStringLiteral("many.tsv"), tsv));
        // Both states are taken after the source file is written and examined, so what differs
        // later can come from the build alone.
        const QStringList registeredBefore = registered();
        const QStringList before = folderState(folder());
        bool stopped = false;
        try {
            // The callback answers true to go on and false to stop. For the row "writing" it gets
            // Reading first, sets stopped to false and returns true; at Writing it sets stopped to
            // true and returns false. The build runs in this thread, so the local variable needs
            // no lock.
            Import::build(source, Import::languageNamed(QStringLiteral("English")),
                          Import::languageNamed(QStringLiteral("German")),
                          [&](Import::Stage at, qint64, qint64) { return !(stopped = int(at) == stage); });
            QFAIL("the build ended although it was cancelled");
        } catch (const Failure& f) {
            // A cancelled build ends with a Failure of its own number, so that a caller can tell
            // it from a real error.
            QCOMPARE(f.number(), FailureCode::CancelError);
        }
        // Shows that the stage was reached and that no call for another stage followed the
        // refusal, as that would have set stopped back to false.
        QVERIFY(stopped);
        QCOMPARE(folderState(folder()), before);
        QCOMPARE(registered(), registeredBefore);
    }

    // The window's Cancel: the running build stops, nothing is registered, nothing is left.
    void cancelWhileRunning()
    {
        QByteArray tsv = "Mother Words\tForeign Words\n";
        // Many more pairs than in the test before, because the cancel has to arrive while the
        // build is still at work.
        for (int i = 0; i < 200000; ++i)
            tsv += "word" + QByteArray::number(i) + "\tWort" + QByteArray::number(i) + "\n";
        const Import::Source source = Import::examine(m_env->writeWork(QStringLiteral("many.tsv"), tsv));
        const QStringList before = folderState(folder());
        Import import;
        QSignalSpy finished(&import, &Import::finished);
        // The first progress signal cancels the import. With the import itself as receiver, the
        // slot runs in the thread the object lives in, whose event loop is turning in
        // finished.wait().
        connect(&import, &Import::progress, &import, &Import::cancel);
        QVERIFY(import.start(source, Import::languageNamed(QStringLiteral("English")),
                             Import::languageNamed(QStringLiteral("German"))));
        QVERIFY(finished.wait(60000));
        // A cancelled import is neither a success nor a failure: wasCancelled() is true, and
        // failure() is empty although the static build reports a cancel as a Failure.
        QVERIFY(import.wasCancelled());
        QVERIFY(!import.succeeded());
        QVERIFY(!import.failure());
        QCOMPARE(folderState(folder()), before);
        QCOMPARE(registered(), QStringList({QStringLiteral("Dict_BosDeu:DA")}));
        QCOMPARE(GetSetting(kSectionMain, QStringLiteral("CurrentDictionary"), QString()), QStringLiteral("Dict_BosDeu"));
    }

    // A file that is no dictionary: one failure naming the file and the line; nothing written.
    void refusesWhatIsNoDictionary_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("where");
        // The length is given because the bytes hold zeros: read as a C string the array would end
        // after the first 8 bytes. All 16 are wanted: 8, then 4, then the letters IHDR.
        QTest::newRow("a picture") << "holiday.png" << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << "holiday.png:1";
        QTest::newRow("a bad pair line") << "pairs.tsv" << QByteArray("Mother Words\tForeign Words\na\tb\nonly one\n")
                                         << "pairs.tsv:3";
        QTest::newRow("a StarDict description of something else")
            << "other.ifo" << QByteArray("[Desktop Entry]\nName=x\n") << "other.ifo:1";
    }
    void refusesWhatIsNoDictionary()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, where);
        const QString file = m_env->writeWork(name, content);
        const QStringList before = folderState(folder());
        Import import;
        // A refusal can come at two points: examine throws at once, while an error during the
        // build is kept in the import. Throwing the kept one again brings both to the same checks.
        const auto failure = attempt([&] {
            runToEnd(import, Import::examine(file), Import::languageNamed(QStringLiteral("English")),
                     Import::languageNamed(QStringLiteral("German")));
            if (import.failure())
                throw *import.failure();
        });
        QVERIFY(failure);
        QVERIFY2(failure->description().contains(where), qPrintable(failure->description()));
        QVERIFY(!import.succeeded());
        QCOMPARE(folderState(folder()), before);
        QCOMPARE(registered(), QStringList({QStringLiteral("Dict_BosDeu:DA")}));
    }

    // A FreeDict index whose line does not hold a headword, an offset and a length.
    void refusesABrokenFreeDictIndex()
    {
        const QString index = freeDict();
        QFile file(index);
        QVERIFY(file.open(QIODevice::Append));
        file.write("broken line\n");
        file.close();
        const QStringList before = folderState(folder());
        try {
            // build is called directly, so the failure arrives as an exception in this thread and
            // no event loop is needed.
            Import::build(Import::examine(index), Import::languageNamed(QStringLiteral("English")),
                          Import::languageNamed(QStringLiteral("German")));
            QFAIL("a broken index was imported");
        } catch (const Failure& f) {
            QVERIFY2(f.description().contains(QStringLiteral("freedict-deu-eng.index:4")), qPrintable(f.description()));
        }
        QCOMPARE(folderState(folder()), before);
    }

    // The dictionary of an installed pair is never replaced.
    void refusesAnInstalledName()
    {
        const QStringList before = folderState(folder());
        try {
            // Bosnian and German give the short name Dict_BosDeu, which init() has installed. The
            // source itself is sound, so the name is the one reason to refuse.
            Import::build(Import::examine(wordPairs()), Import::languageNamed(QStringLiteral("Bosnian")),
                          Import::languageNamed(QStringLiteral("German")));
            QFAIL("an installed dictionary was replaced");
        } catch (const Failure& f) {
            QCOMPARE(f.number(), FailureCode::FileAlreadyExists);
        }
        QCOMPARE(folderState(folder()), before);
    }

    // Morvala holds the application database while a dictionary window is open: the import
    // registers through that connection, and the window keeps it. (The builder's register, which
    // opens the file itself, is refused then.)
    void registersWhileTheApplicationDatabaseIsHeld()
    {
        connectApplicationDatabase(globals().applicationDatabaseState);
        // Keeping the pointer lets the test ask later whether the connection is still the same
        // object.
        const std::shared_ptr<Database> held = applicationDatabase();
        QVERIFY(held);
        // Shows that the hold is real: opening the file a second time fails. If the import below
        // succeeds all the same, it must have gone through the connection that is held.
        const auto refused = attempt([&] { DictionaryRegistration::registerDictionaryFile(joinPath(folder(), QStringLiteral("Dict_BosDeu.mdb"))); });
        QVERIFY(refused);

        Import import;
        runToEnd(import, Import::examine(starDict()), Import::languageNamed(QStringLiteral("English")),
                 Import::languageNamed(QStringLiteral("German")));
        QVERIFY2(import.succeeded(), qPrintable(import.failure() ? import.failure()->description() : QString()));
        QCOMPARE(globals().applicationDatabaseState, AppDatabaseState::Connected);
        // The same pointer as before means that the connection was not closed and opened again on
        // the way. The rows are then read through it, so the new registration is visible there.
        QCOMPARE(applicationDatabase(), held);
        QCOMPARE(DatabaseFixture::describedDictionaries(*held),
                 QStringList({QStringLiteral("Dict_BosDeu:NE"), QStringLiteral("Dict_EngDeu:DA")}));
    }

    // The time left follows the share done; too early it says nothing.
    void timeLeft()
    {
        // The arguments are the share and the time at the first progress, then the share and the
        // time now. One per cent is too small a share to judge by, even after 5 seconds, and half
        // the work is no help after just 300 ms; -1 stands for no answer.
        QCOMPARE(Import::millisecondsLeft(0, 0, 0.01, 5000), qint64(-1));
        QCOMPARE(Import::millisecondsLeft(0, 0, 0.5, 300), qint64(-1));
        // A quarter took 4000 ms, so the whole takes 16000 ms and 12000 are left.
        QCOMPARE(Import::millisecondsLeft(0, 0, 0.25, 4000), qint64(12000));
        QCOMPARE(Import::millisecondsLeft(0, 0, 1.0, 4000), qint64(0));
        // The pace counts from the first progress: 3 s spent before it (loading an index) are not
        // taken as the time of the first 0 %.
        QCOMPARE(Import::millisecondsLeft(0.0, 3000, 0.25, 7000), qint64(12000));
        // Since the first progress the share has grown from 0.20 to 0.21. That 0.01 is again too
        // little to judge by, though 0.21 taken alone would be enough.
        QCOMPARE(Import::millisecondsLeft(0.2, 3000, 0.21, 7000), qint64(-1));
        // The stages follow one another.
        double last = -1;
        // The steps come in the order of the build, each with its own total. Equal values may
        // follow one another, since the end of a stage can be the start of the next; starting from
        // -1 lets the first share be 0.
        for (auto [stage, done, total] : {std::tuple{Import::Stage::Reading, 0, 10}, {Import::Stage::Reading, 10, 10},
                                          {Import::Stage::Writing, 5, 10}, {Import::Stage::Indexing, 0, 4},
                                          {Import::Stage::Indexing, 4, 4}}) {
            const double now = Import::fractionDone(stage, done, total);
            QVERIFY(now >= last);
            last = now;
        }
        // The end of indexing, 4 of 4, is the whole. The earlier stages must therefore stay within
        // their parts and leave room for it.
        QCOMPARE(last, 1.0);
    }
};

// Runs the tests with a QCoreApplication, which supplies the event loop that the waits for
// finished depend on.
QTEST_GUILESS_MAIN(TestDictionaryFileImport)
#include "tst_dictionaryfileimport.moc"
