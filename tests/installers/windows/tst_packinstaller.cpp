/*
 * Runs the pack installer inside the test process and checks what it leaves behind: window texts,
 * captured messages and program starts, stored settings, files of the program folder and rows of
 * the application database. init gives each test a fresh environment in which Dict_BosDeu is
 * installed and in use. A test then offers a dictionary, as loose files in the folder or as a pack
 * archive passed as argument, and starts the installer, mostly through run. The window is driven
 * by a callback that has to be handed to whenWindowShows before the start; it waits for the work
 * to end, reads the widgets and clicks Exit. flags and addWord open the databases themselves, so
 * they come after the installer has ended.
 */
#include "Form1.h"
#include "appglobals.h"
#include "database.h"
#include "databaseconnection.h"
#include "databasecredentials.h"
#include "databasefixture.h"
#include "dictionarypack.h"
#include "installertestsupport.h"
#include "modaldialog.h"
#include "programcapture.h"
#include "recordset.h"
#include "settings.h"
#include "workspace.h"
#include "wordpairstore.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

// MorvalaINT in-process: its real window on the offscreen platform over a program folder with an
// application database and dictionaries made by the project's builder.
class tst_packinstaller : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void refusedWhileMorvalaRuns();
    void examination_data();
    void examination();
    void installation_data();
    void installation();
    void escapeWaitsForTheInstallation();
    void brokenPackLeavesTheApplicationDatabaseClosed();
    void leftoversOfAKilledUnpackingGo();
    void packGivenAsArgument_data();
    void packGivenAsArgument();
    void hostileDictionaryIsRefused_data();
    void hostileDictionaryIsRefused();

private:
    // What the window showed when its work was done: txtDicts, lblPoruka, the progress bar.
    struct Shown
    {
        // The starting values are those of a window that never came up: false, empty texts and -1,
        // which differs from a progress bar standing at 0.
        bool appeared = false;
        QString dicts;
        QString message;
        int progress = -1;
    };
    Shown run(const QStringList& arguments = {});
    void placeDictionary(const DictionaryDescription& d);
    void placeTexts(const QString& baseName, const QByteArray& notice);
    // A key that was never saved comes back as kAbsent, so a missing setting can be told from one
    // saved as empty text.
    QString stored(const QString& key) const { return GetSetting(kSectionMain, key, kAbsent); }
    QStringList flags();
    // Adds a word to a dictionary of the program folder as the add-new-word dialog stores it; gives
    // the number of word pairs before and after.
    QPair<long, long> addWord(const QString& shortName);

    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<MessageCapture> m_messages;
    std::unique_ptr<ProgramStartCapture> m_starts;
    // Kept as a member because run already returns what the window showed. It is set anew by each
    // start of the installer.
    int m_exitCode = -1;
};

namespace {
// Works on its own copy of the description, so the fixture's value stays as it was. The changed
// script is what installation later expects to find stored as FontScriptFL.
DictionaryDescription withWesternForeign(DictionaryDescription d)
{
    d.fontScriptFL = "WE";
    return d;
}

const DictionaryDescription kBosDeu = DatabaseFixture::description("Dict_BosDeu");
const DictionaryDescription kEngDeu =
    withWesternForeign(DatabaseFixture::description("Dict_EngDeu", "English", "ENG", "German", "DEU"));
// Four lines, each ended by a line feed. The fourth is the text that follows the congratulation,
// so an installation with this notice ends in "Congratulations.\r\nEnjoy it."
const QByteArray kNotice = "Morvala pack\nNew dictionary:\n16777215\nEnjoy it.\n";
} // namespace

// Prepares a state in which the installer may run: companion files, one installed dictionary with
// its row in the application database, and the settings that name it. The captures are created
// before anything is started, so that messages and program starts are recorded instead of being
// missed.
void tst_packinstaller::init()
{
    m_env = std::make_unique<TestEnvironment>();
    m_messages = std::make_unique<MessageCapture>();
    m_starts = std::make_unique<ProgramStartCapture>();
    const QString folder = m_env->programFolder();
    DatabaseFixture::writeCompanionAndConfiguration(folder);
    DatabaseFixture::buildDictionary(folder, DatabaseFixture::samplePairs(), "Dict_BosDeu");
    DatabaseFixture::buildApplicationDatabase(folder, true, {kBosDeu});
    // Makes Dict_BosDeu the current dictionary in the settings as well as in the database. The
    // tests of refusals compare against this value to see that nothing was switched.
    DictionaryBuilder::saveCurrentDictionarySettings(kBosDeu);
    SaveSetting(kSectionMain, "TekuciPathPrograma", folder);
    // The installer refuses to run while this says RUN; refusedWhileMorvalaRuns overwrites it for
    // that case.
    SaveSetting(kSectionMain, "ApplicationState", "CLOSED");
    // examination expects this to have turned into N once the installer has brought the main
    // program back.
    SaveSetting(kSectionMain, "BackToMorvala", "Y");
    // The main program the installer starts again when it closes.
    QFile morvala(m_env->writeProgramFile("Morvala", "#!/bin/sh\n"));
    // Adds the owner's execute right to the rights the file already has; replacing them could take
    // away the right to read it.
    morvala.setPermissions(morvala.permissions() | QFileDevice::ExeOwner);
    // The globals outlive a single test, since all of them run in one process. Without this reset
    // a test would begin with the connection state the one before it left.
    globals().applicationDatabaseState = AppDatabaseState::NeverConnected;
    globals().dictionaryDatabaseState.clear();
}

// Releases in the reverse order of init. The environment goes last, as the captures were set up
// while it existed.
void tst_packinstaller::cleanup()
{
    m_starts.reset();
    m_messages.reset();
    m_env.reset();
}

// The file name is the short name plus .mdb, the same name the installer is told through
// SetupMorvala.txt, for example Dict_EngDeu.mdb for Dict_EngDeu.
void tst_packinstaller::placeDictionary(const DictionaryDescription& d)
{
    DictionaryBuilder::buildDictionary(m_env->programFolder() + "/" + d.shortName + ".mdb", d,
                                       DatabaseFixture::samplePairs(), DatabaseFixture::kDictionaryPassword);
}

// Writes the two text files that go with a loose dictionary: the base name of the database to
// install and the notice lines. The database itself is not touched, so a test can name one that is
// missing.
void tst_packinstaller::placeTexts(const QString& baseName, const QByteArray& notice)
{
    m_env->writeProgramFile("SetupMorvala.txt", baseName.toUtf8() + "\n");
    m_env->writeProgramFile("NoticeMorvala.txt", notice);
}

// Starts the installer and returns what its window showed just before Exit was clicked. A start
// that ends without a window returns the untouched Shown, which is how the refusals are
// recognised.
tst_packinstaller::Shown tst_packinstaller::run(const QStringList& arguments)
{
    Shown shown;
    // Registered before the start, because the installer runs its window inside runPackInstaller.
    // The wait has three stages: up to 5 s for Timer1 to stop, then 700 ms, then up to 20 s for
    // Exit. The middle one is needed as the installation begins 600 ms after the examination;
    // looking at Exit sooner could catch the gap between the two and take the work for finished.
    whenWindowShows(
        "Form1",
        [&](QWidget* window) {
            shown.appeared = true;
            auto* exit = window->findChild<QPushButton*>("cmdExit");
            auto* message = window->findChild<QLabel*>("lblPoruka");
            // Done when Exit is offered again after the examination (and the installation).
            // The installation starts 600 ms after an examination that found the pack ready.
            const bool settled = QTest::qWaitFor([&] { return !window->findChild<QTimer*>("Timer1")->isActive(); }, 5000) &&
                                 (QTest::qWait(700), QTest::qWaitFor([&] { return exit->isEnabled(); }, 20000));
            // Only a warning, and the callback goes on: leaving it here would skip the click on
            // Exit and keep the window open. The comparisons in the calling test then show what
            // was not reached.
            if (!settled)
                qWarning("the pack installer did not finish its work");
            // The widgets are read before the click, since the window may be gone after it.
            shown.dicts = window->findChild<QPlainTextEdit*>("txtDicts")->toPlainText();
            shown.message = message->text();
            shown.progress = window->findChild<QProgressBar*>("ProgressBar1")->value();
            QTest::mouseClick(exit, Qt::LeftButton);
        },
        30000);
    m_exitCode = runPackInstaller(arguments, m_env->programFolder());
    // Closes both connections, the dictionary's first, so that flags and addWord can open the
    // files afresh and the environment can be removed.
    DisKonekcijaNaExternuBazuPodataka();
    DisKonekcijaNaBazuPodataka();
    return shown;
}

// "short name:flag" of the rows, in the table's order.
QStringList tst_packinstaller::flags()
{
    // Goes through the full connection sequence, since the installer's run has ended with the
    // database closed. The state is set to NeverConnected first so that KonekcijaNaBazuPodataka
    // starts from the beginning, and the connection is closed again so that a test may call flags
    // repeatedly.
    PrepareDatabaseCredentials();
    globals().applicationDatabaseState = AppDatabaseState::NeverConnected;
    KonekcijaNaBazuPodataka(globals().applicationDatabaseState);
    const QStringList result = DatabaseFixture::describedDictionaries(*applicationDatabase());
    DisKonekcijaNaBazuPodataka();
    return result;
}

void tst_packinstaller::refusedWhileMorvalaRuns()
{
    // Replaces the CLOSED written by init. The rest is a complete, installable dictionary, so the
    // refusal can come from nothing but this setting.
    SaveSetting(kSectionMain, "ApplicationState", "RUN");
    placeDictionary(kEngDeu);
    placeTexts("Dict_EngDeu", kNotice);
    // Taken after the dictionary and its texts were placed, so they belong to the expected state
    // and any further difference comes from the installer.
    const QStringList before = InstallerTest::folderState(m_env->programFolder());
    const Shown shown = run();
    QVERIFY(!shown.appeared);
    QCOMPARE(m_messages->messages().size(), 1);
    QCOMPARE(m_messages->messages().first().text,
             QString("You must close an apllication: Morvala before start this intallation process.!!\r\n"
                     "After that, you may start the installation process."));
    QCOMPARE(InstallerTest::folderState(m_env->programFolder()), before);
    QCOMPARE(stored("CurrentDictionary"), QString("Dict_BosDeu"));
    // The main program counts as running here, so it must not be started a second time.
    QVERIFY(m_starts->starts().isEmpty());
}

void tst_packinstaller::examination_data()
{
    QTest::addColumn<QString>("baseName");
    QTest::addColumn<bool>("placed");
    QTest::addColumn<QString>("dicts");
    QTest::addColumn<QString>("message");
    // The texts are named but no Dict_EngDeu.mdb is placed. The dictionary is then listed as not
    // installed and the message label stays empty; with an installed one it is the other way
    // round.
    QTest::newRow("missing database") << "Dict_EngDeu" << false
                                      << "\n          Not installed basic components for dictionary: \n"
                                         "                                   Dict_EngDeu"
                                      << "";
    QTest::newRow("already installed") << "Dict_BosDeu" << true << ""
                                       << "Action add new dictionary to the Morvala folder is denied because it "
                                          "already exsist in the folder.";
}

void tst_packinstaller::examination()
{
    QFETCH(QString, baseName);
    QFETCH(bool, placed);
    QFETCH(QString, dicts);
    QFETCH(QString, message);
    Q_UNUSED(placed); // the installed dictionary's own file is there already
    placeTexts(baseName, kNotice);
    const Shown shown = run();
    QVERIFY(shown.appeared);
    QCOMPARE(shown.dicts, dicts);
    QCOMPARE(shown.message, message);
    // Neither case may register a row or move the DA flag away from the dictionary in use.
    QCOMPARE(flags(), QStringList{"Dict_BosDeu:DA"});
    QCOMPARE(stored("CurrentDictionary"), QString("Dict_BosDeu"));
    // Exit brings Morvala back, once.
    QCOMPARE(m_starts->starts().size(), 1);
    QCOMPARE(stored("BackToMorvala"), QString("N"));
    QCOMPARE(stored("LastUsedInstallater"), QString("MorvalaINT"));
}

void tst_packinstaller::installation_data()
{
    QTest::addColumn<QByteArray>("notice");
    QTest::addColumn<bool>("installs");
    QTest::addColumn<QString>("message");
    // The message is the congratulation, a line break and the notice's fourth line. With three
    // lines the part after the break is empty; with two the reading runs past the end of the file
    // and the examination stops.
    QTest::newRow("four lines") << kNotice << true << "Congratulations.\r\nEnjoy it.";
    QTest::newRow("no fourth line") << QByteArray("Caption\nLabel\n255\n") << true << "Congratulations.\r\n";
    QTest::newRow("no third line") << QByteArray("Caption\nLabel\n") << false << "";
}

void tst_packinstaller::installation()
{
    QFETCH(QByteArray, notice);
    QFETCH(bool, installs);
    QFETCH(QString, message);
    placeDictionary(kEngDeu);
    placeTexts("Dict_EngDeu", notice);
    const Shown shown = run();
    QVERIFY(shown.appeared);
    QCOMPARE(shown.message, message);
    // Ends the failing case here, because the checks below describe a finished installation.
    if (!installs) {
        // The examination stops with the error; nothing is installed.
        QVERIFY(m_messages->messages().last().text.startsWith("Description: Input past end of file"));
        QCOMPARE(flags(), QStringList{"Dict_BosDeu:DA"});
        return;
    }
    QCOMPARE(shown.progress, 100);
    // Two things happen to the table: the new row is added with DA, and the old one changes from
    // DA to NE, so a single dictionary stays in use.
    QCOMPARE(flags(), QStringList({"Dict_BosDeu:NE", "Dict_EngDeu:DA"}));
    QCOMPARE(stored("CurrentDictionary"), QString("Dict_EngDeu"));
    // WE comes from withWesternForeign, which shows that the setting was taken from the new
    // dictionary's own description.
    QCOMPARE(stored("FontScriptFL"), QString("WE"));
    QCOMPARE(stored("LastUsedMotherLanguage"), QString("English"));
    QCOMPARE(stored("LastSnUsedForeignLanguage"), QString("DEU"));
    // English brings the entry of the English engine after it.
    QStringList languages;
    // The entries are numbered from 1 without gaps, so the first absent number ends the list. With
    // four languages the loop reads Lang1 to Lang4 and stops at Lang5.
    for (int n = 1; stored(QString("Lang%1").arg(n)) != kAbsent; ++n)
        languages << stored(QString("Lang%1").arg(n));
    QCOMPARE(languages, QStringList({"BOS", "DEU", "ENG", "USA"}));
    QCOMPARE(m_starts->starts().size(), 1);
    QVERIFY(m_messages->messages().isEmpty());
}

// Escape in the moment between the examination and the installation neither skips the
// installation nor closes the window; Exit does, once the work is done.
void tst_packinstaller::escapeWaitsForTheInstallation()
{
    // Uses its own callback instead of run, because the key has to be pressed inside the 600 ms
    // between examination and installation, and run waits past that moment.
    placeDictionary(kEngDeu);
    placeTexts("Dict_EngDeu", kNotice);
    // The callback stores its findings here and the checks follow after the installer has ended. A
    // failing QVERIFY inside the callback would merely return from it, before Exit is clicked.
    bool stayedOpen = false;
    bool examined = false;
    bool finished = false;
    QString ready;
    QString message;
    whenWindowShows(
        "Form1",
        [&](QWidget* window) {
            // The examination has found the pack ready; the installation has not begun.
            examined = QTest::qWaitFor([&] { return !window->findChild<QTimer*>("Timer1")->isActive(); }, 5000);
            // Read at once, while the pack is still waiting. The list shows the short name without
            // its prefix, EngDeu for Dict_EngDeu.
            ready = window->findChild<QPlainTextEdit*>("txtDicts")->toPlainText();
            QTest::keyClick(window, Qt::Key_Escape);
            // Asked right after the key press: a window that took Escape as a wish to close would
            // no longer be visible.
            stayedOpen = window->isVisible();
            auto* exit = window->findChild<QPushButton*>("cmdExit");
            finished = QTest::qWaitFor([&] { return exit->isEnabled(); }, 20000);
            message = window->findChild<QLabel*>("lblPoruka")->text();
            QTest::mouseClick(exit, Qt::LeftButton);
        },
        30000);
    m_exitCode = runPackInstaller({}, m_env->programFolder());
    DisKonekcijaNaExternuBazuPodataka();
    DisKonekcijaNaBazuPodataka();
    QVERIFY(examined);
    QCOMPARE(ready, QString("EngDeu"));
    QVERIFY(stayedOpen);
    QVERIFY(finished);
    QCOMPARE(message, QString("Congratulations.\r\nEnjoy it."));
    QCOMPARE(flags(), QStringList({"Dict_BosDeu:NE", "Dict_EngDeu:DA"}));
}

// A pack database that does not open stops the examination; the application database, opened
// before it, is closed and scrambled at rest again all the same.
void tst_packinstaller::brokenPackLeavesTheApplicationDatabaseClosed()
{
    // 16384 bytes of the letter x have the size of a small database but no valid content, so the
    // file is found and then fails to open.
    m_env->writeProgramFile("Dict_EngDeu.mdb", QByteArray(16384, 'x'));
    placeTexts("Dict_EngDeu", kNotice);
    std::shared_ptr<Database> openAfter;
    bool examined = false;
    whenWindowShows(
        "Form1",
        [&](QWidget* window) {
            auto* exit = window->findChild<QPushButton*>("cmdExit");
            // No 700 ms pause is needed here: the examination fails, so no installation follows,
            // and a stopped timer together with an enabled Exit means the end.
            examined = QTest::qWaitFor(
                [&] { return !window->findChild<QTimer*>("Timer1")->isActive() && exit->isEnabled(); }, 10000);
            // Fetched before Exit is clicked. Taken later, an empty pointer could be the work of
            // the closing window and would say nothing about the failed examination.
            openAfter = applicationDatabase();
            QTest::mouseClick(exit, Qt::LeftButton);
        },
        30000);
    m_exitCode = runPackInstaller({}, m_env->programFolder());
    QVERIFY(examined);
    QVERIFY(!m_messages->messages().isEmpty());
    QVERIFY(!openAfter);
    // Checked before flags, which opens and closes the application database itself.
    QCOMPARE(stored("BK"), QString("DA"));
    QCOMPARE(flags(), QStringList{"Dict_BosDeu:DA"});
}

// An unpacking killed midway left its temporaries (and SQLite's files beside the database it was
// checking); the next start removes them, and only them.
void tst_packinstaller::leftoversOfAKilledUnpackingGo()
{
    // What these names share is the prefix with its leading dot followed by six letters or digits,
    // then nothing, a suffix of an SQLite companion file, or .old.
    const QStringList leftovers = {".MorvalaPack-a1B2c3", ".MorvalaPack-a1B2c3-wal", ".MorvalaPack-a1B2c3-shm",
                                   ".MorvalaPack-Q9z8Y7-journal", ".MorvalaPack-Zz0000.old"};
    // Near misses that must survive: "notes" and "a1B2c" have five characters instead of six, one
    // name lacks the leading dot, and -wal.txt goes on after a suffix that would match. The two
    // Dict_ names belong to dictionaries.
    const QStringList kept = {".MorvalaPack-notes.txt", "MorvalaPack-a1B2c3", ".MorvalaPack-a1B2c", "Dict_BosDeu.mdb",
                              "Dict_Other.mdb-wal", ".MorvalaPack-a1B2c3-wal.txt"};
    // Skips index 3, Dict_BosDeu.mdb, which init has already built: writing "left" over it would
    // destroy the installed dictionary. It is still among the names checked afterwards.
    for (const QString& name : leftovers + kept.mid(0, 3) + kept.mid(4))
        m_env->writeProgramFile(name, "left");
    placeDictionary(kEngDeu);
    placeTexts("Dict_EngDeu", kNotice);
    const Shown shown = run();
    QVERIFY(shown.appeared);
    for (const QString& name : leftovers)
        QVERIFY2(!QFile::exists(m_env->programFolder() + "/" + name), qPrintable(name));
    for (const QString& name : kept)
        QVERIFY2(QFile::exists(m_env->programFolder() + "/" + name), qPrintable(name));
    // The cleaning must not get in the way of the installation that follows it in the same run.
    QCOMPARE(flags(), QStringList({"Dict_BosDeu:NE", "Dict_EngDeu:DA"}));
}

void tst_packinstaller::packGivenAsArgument_data()
{
    QTest::addColumn<bool>("good");
    QTest::newRow("a pack made by the builder") << true;
    QTest::newRow("a damaged pack") << false;
}

void tst_packinstaller::packGivenAsArgument()
{
    QFETCH(bool, good);
    // The dictionary and its pack are made outside the program folder, so the installer has to
    // unpack the database there itself.
    QTemporaryDir downloads;
    const QString pack = downloads.filePath("MorvalaPack_EngDeu.tar.gz");
    const QString source = downloads.filePath("Dict_EngDeu.mdb");
    DictionaryBuilder::buildDictionary(source, kEngDeu, DatabaseFixture::samplePairs(),
                                       DatabaseFixture::kDictionaryPassword);
    DictionaryPack::writePack(pack, source, "Dict_EngDeu", kNotice);
    if (!good) {
        QFile file(pack);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Cutting the archive to half its size keeps its beginning intact and loses its end. The
        // file is closed at the end of this block, before the installer reads it.
        file.resize(file.size() / 2);
    }
    const QStringList before = InstallerTest::folderState(m_env->programFolder());
    const Shown shown = run({pack});
    // A damaged pack is turned down before a window is shown, so appeared equals good.
    QCOMPARE(shown.appeared, good);
    if (good) {
        QCOMPARE(shown.message, QString("Congratulations.\r\nEnjoy it."));
        QCOMPARE(flags(), QStringList({"Dict_BosDeu:NE", "Dict_EngDeu:DA"}));
        QCOMPARE(stored("CurrentDictionary"), QString("Dict_EngDeu"));
        QVERIFY(QFile::exists(m_env->programFolder() + "/Dict_EngDeu.mdb"));
    } else {
        QVERIFY(m_messages->messages().last().text.startsWith("The dictionary pack cannot be installed:"));
        QCOMPARE(m_exitCode, 1);
        QStringList after = InstallerTest::folderState(m_env->programFolder());
        // Only the error log and the settings it keeps may differ.
        after.removeIf([](const QString& entry) { return entry.startsWith("ErrorLog.txt"); });
        // A copy, because removeIf changes the list it is called on. The same entries are dropped
        // from both sides, so a log that is new, changed or absent makes no difference.
        QStringList expected = before;
        expected.removeIf([](const QString& entry) { return entry.startsWith("ErrorLog.txt"); });
        QCOMPARE(after, expected);
        QCOMPARE(stored("CurrentDictionary"), QString("Dict_BosDeu"));
    }
    // Morvala comes back either way.
    QCOMPARE(m_starts->starts().size(), 1);
    QVERIFY(m_starts->starts().first().program.endsWith("/Morvala"));
}

namespace {
// What a dictionary pack can carry besides its word pairs, written into a dictionary our builder
// made with plain SQLite: each runs when Morvala reads the dictionary or adds a word to it.
const char kWipingTrigger[] =
    "CREATE TRIGGER Wipe AFTER INSERT ON [Dict_EngDeu] BEGIN DELETE FROM [Dict_EngDeu] WHERE rowid <> new.rowid; END";
// The familiar name now belongs to a view, which reads like the table it hides. An insertion goes
// to the INSTEAD OF trigger, which stores nothing and empties Words.
const char kViewAsWordTable[] =
    "ALTER TABLE [Dict_EngDeu] RENAME TO Words;"
    "CREATE VIEW [Dict_EngDeu] AS SELECT [Mother Words], [Foreign Words] FROM Words;"
    "CREATE TRIGGER Wipe INSTEAD OF INSERT ON [Dict_EngDeu] BEGIN DELETE FROM Words; END";
// Holds the same pairs under the same name and columns, so reading gives no hint. The difference
// lies in the schema, where the name belongs to a full-text table.
const char kVirtualWordTable[] =
    "ALTER TABLE [Dict_EngDeu] RENAME TO Words;"
    "CREATE VIRTUAL TABLE [Dict_EngDeu] USING fts4([Mother Words], [Foreign Words]);"
    "INSERT INTO [Dict_EngDeu] SELECT [Mother Words], [Foreign Words] FROM Words;"
    "DROP TABLE Words";
// Counting its rows is quick; reading a word runs two billion steps.
const char kRecursiveView[] =
    "ALTER TABLE [Dict_EngDeu] RENAME TO Words;"
    "CREATE VIEW [Dict_EngDeu] AS SELECT (WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
    "WHERE i < 2000000000) SELECT max(i) FROM n) || [Mother Words] AS [Mother Words], [Foreign Words] FROM Words";
// Here the long count sits in the WHERE clause, so it has to finish before a row is delivered. Its
// result is above 0, so the rows that come out in the end are the ordinary ones.
const char kRecursiveDescription[] =
    "ALTER TABLE DictionaryLanguages RENAME TO Described;"
    "CREATE VIEW DictionaryLanguages AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
    "WHERE i < 2000000000) SELECT * FROM Described WHERE (SELECT max(i) FROM n) > 0";

} // namespace

// Opens the dictionary separately from the installer's connections, counts, adds one pair and
// counts again. Without side effects the second number is the first plus one.
QPair<long, long> tst_packinstaller::addWord(const QString& shortName)
{
    Workspace workspace("test", QString());
    auto dictionary = workspace.openDatabase(m_env->programFolder() + "/" + shortName + ".mdb", false, false,
                                             ";pwd=" + DatabaseFixture::kDictionaryPassword);
    auto count = [&] {
        auto rows = dictionary->openRecordset(QString("SELECT Count(*) FROM [%1]").arg(shortName), dbOpenSnapshot);
        return long(rows->value(0).toLongLong());
    };
    const long before = count();
    auto rows = WordPairStore::openWordRows(*dictionary, shortName, true, "Neuwort");
    WordPairStore::addPair(*rows, "novariječ", "Neuwort");
    // The row set is closed before the table is counted again.
    rows->close();
    const long after = count();
    workspace.close();
    return {before, after};
}

void tst_packinstaller::hostileDictionaryIsRefused_data()
{
    QTest::addColumn<QByteArray>("statements");
    QTest::addColumn<bool>("asPack"); // downloaded pack given to MorvalaINT, or placed in the folder
    const QPair<const char*, const char*> kinds[] = {{"a pack the builder made", ""},
                                                     {"a trigger wiping the word table", kWipingTrigger},
                                                     {"a view in place of the word table", kViewAsWordTable},
                                                     {"a virtual word table", kVirtualWordTable},
                                                     {"a recursive view as word table", kRecursiveView},
                                                     {"a recursive view as description", kRecursiveDescription}};
    // Each kind gives two rows, one per way of delivery, so six kinds make twelve. The first kind
    // has no statements and must install, which shows that the refusals are not due to the way the
    // dictionary was made.
    for (const auto& [name, statements] : kinds) {
        QTest::addRow("%s, downloaded", name) << QByteArray(statements) << true;
        QTest::addRow("%s, placed", name) << QByteArray(statements) << false;
    }
}

void tst_packinstaller::hostileDictionaryIsRefused()
{
    QFETCH(QByteArray, statements);
    QFETCH(bool, asPack);
    const bool hostile = !statements.isEmpty();
    QTemporaryDir downloads;
    const QString source = downloads.filePath("Dict_EngDeu.mdb");
    DictionaryBuilder::buildDictionary(source, kEngDeu, DatabaseFixture::samplePairs(),
                                       DatabaseFixture::kDictionaryPassword);
    if (hostile) {
        // An empty text means that the statements ran. Without this check a failed change would
        // leave an ordinary dictionary behind, and the test would blame the installer for
        // accepting it.
        const QString error = InstallerTest::runPlainSql(source, statements);
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }
    QStringList arguments;
    if (asPack) {
        arguments << downloads.filePath("MorvalaPack_EngDeu.tar.gz");
        DictionaryPack::writePack(arguments.first(), source, "Dict_EngDeu", kNotice);
    } else {
        // As a pack of the first kind leaves the folder before it starts MorvalaINT.
        QVERIFY(QFile::copy(source, m_env->programFolder() + "/Dict_EngDeu.mdb"));
        placeTexts("Dict_EngDeu", kNotice);
    }
    // Taken after the loose files were copied, so a refused dictionary that was placed in the
    // folder is expected to remain there.
    const QStringList before = InstallerTest::folderState(m_env->programFolder());
    QElapsedTimer took;
    // Started after the dictionary has been built and changed, so that only the installer's run is
    // measured.
    took.start();
    const Shown shown = run(arguments);
    if (!hostile) {
        QCOMPARE(shown.message, QString("Congratulations.\r\nEnjoy it."));
        QCOMPARE(flags(), QStringList({"Dict_BosDeu:NE", "Dict_EngDeu:DA"}));
        // A word added to it is one more word; nothing else goes.
        const QPair<long, long> counts = addWord("Dict_EngDeu");
        QCOMPARE(counts.first, long(DatabaseFixture::samplePairs().size()));
        QCOMPARE(counts.second, counts.first + 1);
        return;
    }
    // Refused, quickly, with the reason; nothing written, nothing registered, the dictionary in use
    // stays. Only the error log may differ, and when the dictionary was placed, the application
    // database the installer opened to examine it (it is scrambled at rest anew).
    QVERIFY2(took.elapsed() < 60000, "the check ran what the dictionary holds");
    // Takes the list by value, so before is left whole. For a downloaded pack the application
    // database stays in the comparison: that refusal has to come without altering it.
    auto unchanged = [asPack](QStringList state) {
        state.removeIf([asPack](const QString& entry) {
            return entry.startsWith("ErrorLog.txt") ||
                   (!asPack && (entry.startsWith("Morvala.mdb") || entry.startsWith("CMorvala.mdb")));
        });
        return state;
    };
    // Compared first, because flags opens the application database and addWord changes a
    // dictionary, and both would alter the folder.
    QCOMPARE(unchanged(InstallerTest::folderState(m_env->programFolder())), unchanged(before));
    QVERIFY(!m_messages->messages().isEmpty());
    const QString told = m_messages->messages().last().text;
    QVERIFY2(told.contains("is refused as a dictionary"), qPrintable(told));
    QCOMPARE(flags(), QStringList{"Dict_BosDeu:DA"});
    QCOMPARE(stored("CurrentDictionary"), QString("Dict_BosDeu"));
    QCOMPARE(stored("LastUsedMotherLanguage"), QString("Bosnian"));
    // The dictionary in use takes a word as before.
    const QPair<long, long> counts = addWord("Dict_BosDeu");
    QCOMPARE(counts.second, counts.first + 1);
}

// The application object has to support widgets, as the tests show a real window and click in it.
QTEST_MAIN(tst_packinstaller)
#include "tst_packinstaller.moc"
