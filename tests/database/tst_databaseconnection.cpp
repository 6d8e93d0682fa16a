/*
 * Drives the connection functions against files built afresh in the test's program folder, then
 * judges them by what they leave behind: state values, file bytes, the BK setting, captured
 * messages and error log lines. BK is "NE" while the application file lies plain and "DA" once it
 * is scrambled; connecting turns the file plain, disconnecting scrambles it again and leaves a
 * plain copy. The dictionary connection is separate and accepts the configured password or one
 * found among the code texts, which come from the application database. Global state and open
 * connections outlast a test, so init() and cleanup() reset them.
 */
#include "codetexttable.h"
#include "databaseconnection.h"
#include "databasecredentials.h"
#include "databasefixture.h"
#include "dbengine.h"
#include "exclusivefilelock.h"
#include "failure.h"
#include "passwordcheck.h"
#include "sha256.h"
#include "scramble.h"
#include "settings.h"
#include "testsupport.h"
#include "workspace.h"

#include <QFile>
#include <QProcess>
#include <QtTest>

// The connection operations: credentials, the application database kept scrambled at rest, the
// dictionary database and its password walk, with their messages and log lines.
class TestDatabaseConnection : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<MessageCapture> m_messages;
    // Counts calls to the program ender, which init() replaces; without that a test of the ending
    // would take the test program down.
    int m_ends = 0;

    QString file(const QString& name) const { return m_env->programFolder() + QLatin1Char('/') + name; }
    QByteArray contentOf(const QString& name) const
    {
        QFile f(file(name));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    // Reads the scramble flag; kAbsent as the default tells a setting that was never written from
    // one holding "DA" or "NE".
    QString bk() const { return GetSetting(kSectionMain, QStringLiteral("BK"), kAbsent); }

    void prepareFolder(bool scrambled = true)
    {
        // The steps build on each other: the credentials come from the companion file, the
        // dictionary's description is registered in the application database, and
        // PrepareDatabaseCredentials then reads the companion for the program side.
        DatabaseFixture::writeCompanionAndConfiguration(m_env->programFolder());
        const auto d = DatabaseFixture::buildDictionary(m_env->programFolder(), DatabaseFixture::samplePairs());
        DatabaseFixture::buildApplicationDatabase(m_env->programFolder(), scrambled, {d});
        PrepareDatabaseCredentials();
    }

    AppDatabaseState& appState() { return globals().applicationDatabaseState; }

private slots:
    void init()
    {
        m_env = std::make_unique<TestEnvironment>();
        m_messages = std::make_unique<MessageCapture>();
        m_ends = 0;
        setProgramEnder([this] { ++m_ends; });
        // The table is a single shared instance. Codes loaded by an earlier test would let
        // look-ups succeed before this one has connected.
        CodeTextTable::instance().clear();
    }
    void cleanup()
    {
        // Both connections close while the environment and its folder still exist, because
        // disconnecting the application database rewrites its file and writes BK. Tests that never
        // connected pass through here too; there the application disconnect leaves files and BK as
        // they were.
        DisKonekcijaNaExternuBazuPodataka();
        DisKonekcijaNaBazuPodataka();
        setVoiceModeProbe(nullptr);
        m_messages.reset();
        m_env.reset();
    }

    void firstConnectOnAFreshProfile()
    {
        prepareFolder(true);
        QCOMPARE(bk(), kAbsent);
        const QByteArray shipped = contentOf(QStringLiteral("Morvala.mdb"));
        KonekcijaNaBazuPodataka(appState());
        QCOMPARE(appState(), AppDatabaseState::Connected);
        QCOMPARE(bk(), QStringLiteral("NE"));
        QVERIFY(m_messages->messages().isEmpty());
        QCOMPARE(LookupCodeText(8542), QStringLiteral("DictionaryLanguages"));
        QCOMPARE(LookupCodeText(478), QStringLiteral("DA"));
        // The same exchange runs in both directions, so applying it to the shipped bytes gives the
        // plain file. The comparison is made while the database is open: connecting and reading
        // must not alter a byte.
        QByteArray plain = shipped;
        QVERIFY(Scramble::exchangeBlocks(plain));
        QCOMPARE(contentOf(QStringLiteral("Morvala.mdb")), plain);
        // Parts of the statement come from code texts, so this query also shows that the codes
        // were loaded; the dictionary's name itself goes in as a parameter.
        auto row = applicationDatabase()->openRecordset(LookupCodeText(479) + QStringLiteral(" WHERE ") +
                                                        LookupCodeText(75555) + QStringLiteral(" = ?"),
                                                        dbOpenDynaset, 0, {QStringLiteral("Dict_BosDeu")});
        // The fixture registered a single dictionary, and the last one registered is the one in
        // use, hence "DA".
        QCOMPARE(row->value(QStringLiteral("LastSelected")).toString(), QStringLiteral("DA"));
        QCOMPARE(row->value(QStringLiteral("CountRecords")).toInt(), DatabaseFixture::samplePairs().size());

        DisKonekcijaNaBazuPodataka();
        QCOMPARE(appState(), AppDatabaseState::Disconnected);
        QCOMPARE(bk(), QStringLiteral("DA"));
        // The spare copy is the plain database of the moment of the scramble.
        QByteArray copy = contentOf(QStringLiteral("CMorvala.mdb"));
        QByteArray scrambledNow = contentOf(QStringLiteral("Morvala.mdb"));
        QVERIFY(Scramble::exchangeBlocks(scrambledNow));
        QCOMPARE(copy, scrambledNow);
        QVERIFY(!applicationDatabase());
    }

    void aFileLeftPlainOpensAtOnce()
    {
        prepareFolder(false);
        // Flag and file agree here, so connecting has nothing to exchange and the bytes must stay
        // equal; the disconnect scrambles the file even though it was found plain.
        SaveSetting(kSectionMain, QStringLiteral("BK"), QStringLiteral("NE"));
        const QByteArray plain = contentOf(QStringLiteral("Morvala.mdb"));
        KonekcijaNaBazuPodataka(appState());
        QCOMPARE(appState(), AppDatabaseState::Connected);
        QCOMPARE(contentOf(QStringLiteral("Morvala.mdb")), plain);
        DisKonekcijaNaBazuPodataka();
        QCOMPARE(bk(), QStringLiteral("DA"));
        QVERIFY(contentOf(QStringLiteral("Morvala.mdb")) != plain);
    }

    void scrambleStateOutOfStep_data()
    {
        QTest::addColumn<bool>("scrambled");
        QTest::addColumn<QString>("state");
        // The flag alone would mislead in both rows: trusting it would open a scrambled file as it
        // is, or exchange a plain one into an unreadable state.
        QTest::newRow("scrambled file, BK says plain") << true << QStringLiteral("NE");
        QTest::newRow("plain file, BK says scrambled") << false << QStringLiteral("DA");
    }
    void scrambleStateOutOfStep()
    {
        QFETCH(bool, scrambled);
        QFETCH(QString, state);
        prepareFolder(scrambled);
        SaveSetting(kSectionMain, QStringLiteral("BK"), state);
        KonekcijaNaBazuPodataka(appState());
        QCOMPARE(appState(), AppDatabaseState::Connected);
        QCOMPARE(bk(), QStringLiteral("NE"));
    }

    void connectingTwiceOpensNothing()
    {
        prepareFolder();
        KonekcijaNaBazuPodataka(appState());
        const auto first = applicationDatabase();
        const auto workspaces = DBEngine::instance().workspaces().size();
        KonekcijaNaBazuPodataka(appState());
        QCOMPARE(applicationDatabase(), first);
        QCOMPARE(DBEngine::instance().workspaces().size(), workspaces);
        QCOMPARE(bk(), QStringLiteral("NE"));
    }

    void disconnectWhenNotConnectedDoesNothing()
    {
        prepareFolder();
        DisKonekcijaNaBazuPodataka();
        // NeverConnected is kept apart from Disconnected, and neither BK nor the spare copy
        // appears, so a program that ends before connecting leaves the scrambled file as it was.
        QCOMPARE(appState(), AppDatabaseState::NeverConnected);
        QCOMPARE(bk(), kAbsent);
        QVERIFY(!QFile::exists(file(QStringLiteral("CMorvala.mdb"))));
    }

    // The file is exchanged only while nobody else has it open, and found in any letter case.
    void scrambleStepsLeaveAFileOthersHoldAlone_data()
    {
        QTest::addColumn<bool>("exclusive");
        QTest::addColumn<int>("number");
        // The failure number depends on how the other holder has the file: 3356 for an exclusive
        // hold, 3045 for a shared one. Even a shared hold must stop the exchange, because the
        // exchange rewrites the file.
        QTest::newRow("held exclusively") << true << 3356;
        QTest::newRow("held shared") << false << 3045;
    }
    void scrambleStepsLeaveAFileOthersHoldAlone()
    {
        QFETCH(bool, exclusive);
        QFETCH(int, number);
        prepareFolder(true);
        const QByteArray shipped = contentOf(QStringLiteral("Morvala.mdb"));
        {
            ExclusiveFileLock other;
            QCOMPARE(other.acquire(file(QStringLiteral("Morvala.mdb")), exclusive), ExclusiveFileLock::Outcome::Locked);
            try {
                // Unscrambling reports the hold by throwing a Failure; the scramble further down
                // returns normally and leaves one log line instead.
                UnscrambleDatabaseFile();
                QFAIL("unscrambled a file another program holds");
            } catch (const Failure& f) {
                QCOMPARE(int(f.number()), number);
                QVERIFY2(f.description().contains(QLatin1String("Morvala.mdb")), qPrintable(f.description()));
            }
            QCOMPARE(contentOf(QStringLiteral("Morvala.mdb")), shipped);
            // BK was still unwritten before the attempt, so this "DA" comes from the failed step
            // itself and matches the untouched file.
            QCOMPARE(bk(), QStringLiteral("DA"));

            // The file is still scrambled, yet BK gets the value for a plain one, the state a
            // scramble starts from; the hold must stop the step before it touches file, flag or
            // copy.
            SaveSetting(kSectionMain, QStringLiteral("BK"), QStringLiteral("NE"));
            ScrambleDatabaseFile();
            QCOMPARE(contentOf(QStringLiteral("Morvala.mdb")), shipped);
            QCOMPARE(bk(), QStringLiteral("NE"));
            QVERIFY(!QFile::exists(file(QStringLiteral("CMorvala.mdb"))));
            QCOMPARE(m_env->errorLogLines().size(), 1);
            QVERIFY(m_env->errorLogLines().first().contains(QStringLiteral(",%1,").arg(number)));
        }
        SaveSetting(kSectionMain, QStringLiteral("BK"), QStringLiteral("DA"));

        // Another letter case is the same file: no second one appears beside it.
        QVERIFY(QFile::rename(file(QStringLiteral("Morvala.mdb")), file(QStringLiteral("MORVALA.MDB"))));
        UnscrambleDatabaseFile();
        // On a file system that tells letter cases apart, this name would exist again if a step
        // had written under its usual spelling.
        QVERIFY(!QFile::exists(file(QStringLiteral("Morvala.mdb"))));
        KonekcijaNaBazuPodataka(appState());
        QCOMPARE(appState(), AppDatabaseState::Connected);
        DisKonekcijaNaBazuPodataka();
        QCOMPARE(bk(), QStringLiteral("DA"));
        QVERIFY(!QFile::exists(file(QStringLiteral("Morvala.mdb"))));
    }

    void aDamagedFileIsLoggedAndLeftAsItWas()
    {
        prepareFolder();
        QByteArray garbage(12000, 'g');
        QFile damaged(file(QStringLiteral("Morvala.mdb")));
        damaged.open(QIODevice::WriteOnly | QIODevice::Truncate);
        damaged.write(garbage);
        damaged.close();
        SaveSetting(kSectionMain, QStringLiteral("BK"), QStringLiteral("NE"));
        KonekcijaNaBazuPodataka(appState());
        QCOMPARE(appState(), AppDatabaseState::Connecting);
        // Bytes and BK are both compared because connecting also copes with a wrong flag: an
        // exchange tried on this file has to be undone or never made.
        QCOMPARE(contentOf(QStringLiteral("Morvala.mdb")), garbage);
        QCOMPARE(bk(), QStringLiteral("NE"));
        const QStringList log = m_env->errorLogLines();
        QCOMPARE(log.size(), 1);
        // The log line holds the procedure name in quotes and then the failure number between
        // commas, which is what the other log checks search for.
        QVERIFY(log.first().contains(QLatin1String("\"Modul: ModuleHOLA    Public Sub KonekcijaNaBazuPodataka\",3343,")));
        QVERIFY(m_messages->messages().isEmpty());
        QCOMPARE(m_ends, 0);
    }

    // Files made before keep opening: the stored digest of a password is unchanged, whichever
    // SHA-256 computes it.
    void passwordDigestIsStable()
    {
        QByteArray salt;
        // The salt is the sixteen bytes 0 to 15, fixed so that the digest is repeatable; the
        // password has letters outside ASCII, so a change in its encoding would show as well.
        for (char i = 0; i < 16; ++i)
            salt += i;
        QCOMPARE(PasswordCheck::digest(salt, QStringLiteral("lozinka \u010D\u0161\u017E")).toHex(),
                 QByteArray("8d9dddb339c599e9033f28115f1e1b0a9a3c4c6204bada448449c535686264b5"));
    }

    // The processor's SHA instructions and Qt's implementation agree on every length around the
    // block boundaries, where the padding takes one block or two.
    void sha256AgreesWithQt()
    {
        if (!Sha256::usesProcessorInstructions())
            qInfo("this processor has no SHA instructions: Qt's implementation is the only one used");
        // A well-known test value comes first: two implementations that agree with each other
        // could still both be wrong.
        QCOMPARE(Sha256::hash("abc").toHex(),
                 QByteArray("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
        QByteArray data;
        // SHA-256 pads with at least one byte and an eight-byte length inside 64-byte blocks, so
        // 55 bytes fit one block and 56 need two. Lengths 0 to 300 cross that step at 56, 120, 184
        // and 248.
        for (int length = 0; length <= 300; ++length) {
            QCOMPARE(Sha256::hash(data), Sha256::portableHash(data));
            data += char((length * 131 + 7) & 0xff);
        }
    }

    void fallbackPasswordIsTried()
    {
        prepareFolder(false);
        SaveSetting(kSectionMain, QStringLiteral("BK"), QStringLiteral("NE"));
        {
            // The inner block closes this database and its workspace before the connect, which
            // could otherwise meet the file held exclusively by the test itself.
            Workspace workspace(QStringLiteral("w"), QString());
            auto db = workspace.openDatabase(file(QStringLiteral("Morvala.mdb")), true, false,
                                             QStringLiteral(";pwd=") + DatabaseFixture::kApplicationPassword);
            PasswordCheck::setPassword(db->connection(), preparedCredentials().fallbackPassword);
        }
        // The configuration still names the old password, so only the fallback password can open
        // the file now.
        KonekcijaNaBazuPodataka(appState());
        QCOMPARE(appState(), AppDatabaseState::Connected);
    }

    void bothPasswordsRejected()
    {
        prepareFolder(false);
        SaveSetting(kSectionMain, QStringLiteral("BK"), QStringLiteral("NE"));
        {
            Workspace workspace(QStringLiteral("w"), QString());
            auto db = workspace.openDatabase(file(QStringLiteral("Morvala.mdb")), true, false,
                                             QStringLiteral(";pwd=") + DatabaseFixture::kApplicationPassword);
            PasswordCheck::setPassword(db->connection(), QStringLiteral("somethingElse"));
        }
        KonekcijaNaBazuPodataka(appState());
        QCOMPARE(appState(), AppDatabaseState::Connecting);
        const QStringList log = m_env->errorLogLines();
        QCOMPARE(log.size(), 1);
        QVERIFY(log.first().contains(QLatin1String(",3031,")));
        // No credential is ever written to the log.
        QVERIFY(!log.first().contains(DatabaseFixture::kApplicationPassword));
        QVERIFY(!log.first().contains(preparedCredentials().fallbackPassword));
    }

    void heldByAnotherProgramEndsThisOne()
    {
        prepareFolder(false);
        SaveSetting(kSectionMain, QStringLiteral("BK"), QStringLiteral("NE"));
        // The holder is a process of its own, so the hold is a real one between programs. Its
        // arguments follow the probe's order: file, mode, connect string, then "hold".
        QProcess holder;
        holder.start(DatabaseFixture::binary(QStringLiteral("database_open_probe")),
                     {file(QStringLiteral("Morvala.mdb")), QStringLiteral("exclusive"),
                      QStringLiteral(";pwd=") + DatabaseFixture::kApplicationPassword, QStringLiteral("hold")});
        // The probe prints 0 once the database is open, so waiting for that line makes sure the
        // hold is in place before the connect.
        QVERIFY(holder.waitForReadyRead(10000));
        QCOMPARE(holder.readLine().trimmed(), QByteArray("0"));
        KonekcijaNaBazuPodataka(appState());
        // Closing its input ends the probe's read loop. This comes before the checks, since a
        // failing check leaves the function at once.
        holder.closeWriteChannel();
        holder.waitForFinished(10000);
        QCOMPARE(m_ends, 1);
        QCOMPARE(m_messages->messages().size(), 1);
        const ShownMessage shown = m_messages->messages().first();
        QVERIFY(shown.text.startsWith(QLatin1String("Error Description: ")));
        QVERIFY(shown.text.endsWith(QLatin1String("\r\nError Number: 3356")));
        QCOMPARE(shown.buttons, int(vbOKOnly));
        QCOMPARE(shown.caption, globals().applicationTitle);
        QCOMPARE(appState(), AppDatabaseState::Connecting);
    }

    void lookupOfAnUnknownCode()
    {
        QCOMPARE(LookupCodeText(2), QString()); // nothing loaded yet
        prepareFolder();
        KonekcijaNaBazuPodataka(appState());
        // An unknown code gives an empty text and no failure, loaded or not; callers that build
        // queries or passwords from a code must reckon with that.
        QCOMPARE(LookupCodeText(123456789), QString());
        QCOMPARE(LookupCodeText(2), QStringLiteral("SELECT Count(*) FROM"));
    }

    void dictionaryConnection()
    {
        prepareFolder();
        KonekcijaNaBazuPodataka(appState());
        const QString path = QStringLiteral("  ") + file(QStringLiteral("Dict_BosDeu.mdb")) + QStringLiteral(" ");
        QCOMPARE(KonekcijaNaExternuBazuPodataka(path), QStringLiteral("OK"));
        QCOMPARE(globals().dictionaryDatabaseState, QStringLiteral("OK"));
        const auto first = dictionaryDatabase();
        QCOMPARE(KonekcijaNaExternuBazuPodataka(path), QStringLiteral("OK"));
        QCOMPARE(dictionaryDatabase(), first);
        auto words = dictionaryDatabase()->openRecordset(QStringLiteral("SELECT * FROM Dict_BosDeu ORDER BY [Foreign Words] Asc;"),
                                                         dbOpenDynaset, dbReadOnly);
        QCOMPARE(words->recordCount(), long(DatabaseFixture::samplePairs().size()));
        DisKonekcijaNaExternuBazuPodataka();
        QCOMPARE(globals().dictionaryDatabaseState, QStringLiteral("NN"));
        // The recordset was still open at the disconnect, which has to close it; code that keeps
        // one must not use it afterwards.
        QVERIFY(!words->isOpen());
        QVERIFY(!dictionaryDatabase());
    }

    // A dictionary window shares its dictionary: other readers hold it meanwhile, and it may be
    // read and written while they do.
    void dictionarySharedWithReaders()
    {
        prepareFolder();
        KonekcijaNaBazuPodataka(appState());
        const QString path = file(QStringLiteral("Dict_BosDeu.mdb"));
        ExclusiveFileLock reader; // what a look-up holds while it reads
        QCOMPARE(reader.acquire(path, false), ExclusiveFileLock::Outcome::Locked);
        QCOMPARE(KonekcijaNaExternuBazuPodataka(path), QStringLiteral("OK"));
        QVERIFY(m_messages->messages().isEmpty());
        Workspace other(QStringLiteral("wrkReader"), QString());
        auto read = other.openDatabase(path, false, true, ";pwd=" + DatabaseFixture::kDictionaryPassword);
        dictionaryDatabase()->execute(QStringLiteral("INSERT INTO Dict_BosDeu ([Mother Words], [Foreign Words]) "
                                                     "VALUES (?, ?)"),
                                      dbFailOnError, {QStringLiteral("mačak"), QStringLiteral("Kater")});
        auto found = read->openRecordset(QStringLiteral("SELECT * FROM Dict_BosDeu WHERE [Foreign Words] = ?"),
                                         dbOpenSnapshot, dbReadOnly, {QStringLiteral("Kater")});
        QCOMPARE(found->recordCount(), 1L);
        // What replaces or deletes the file is kept out while the window has it open.
        ExclusiveFileLock replacer;
        // With the look-up's lock gone, what still refuses the exclusive request is the shared
        // hold of the open databases.
        reader.release();
        QCOMPARE(replacer.acquire(path, true), ExclusiveFileLock::Outcome::InUseByOther);
    }

    // A program that holds the dictionary alone for a moment (a registration) is waited for; one
    // that holds it longer than two seconds is named in the message.
    void aHoldForReplacingIsWaitedForThenNamed_data()
    {
        QTest::addColumn<QString>("seconds");
        QTest::addColumn<bool>("opens");
        // The hold of 1.5 seconds ends within the two-second wait, so the connect succeeds late;
        // 30 seconds outlasts it by far.
        QTest::newRow("a moment") << QStringLiteral("1.5") << true;
        QTest::newRow("longer than a reader waits") << QStringLiteral("30") << false;
    }
    void aHoldForReplacingIsWaitedForThenNamed()
    {
        QFETCH(QString, seconds);
        QFETCH(bool, opens);
        prepareFolder();
        KonekcijaNaBazuPodataka(appState());
        const QString path = file(QStringLiteral("Dict_BosDeu.mdb"));
        QProcess holder;
        // With -o, flock does not pass the lock's descriptor on to sleep, so the lock belongs to
        // the flock process alone: its number is the one expected below, and killing it releases
        // the file.
        holder.start(QStringLiteral("flock"), {QStringLiteral("-x"), QStringLiteral("-o"), path, QStringLiteral("sleep"), seconds});
        QVERIFY(holder.waitForStarted());
        // A started process need not hold the lock yet, so the test polls until a holder is seen.
        QTRY_VERIFY(!ExclusiveFileLock::holdersOf(path).isEmpty());
        const QString expected = QStringLiteral("flock (process %1)").arg(holder.processId());
        QCOMPARE(ExclusiveFileLock::holdersOf(path), expected);
        QCOMPARE(KonekcijaNaExternuBazuPodataka(path), opens ? QStringLiteral("OK") : QStringLiteral("NN"));
        if (opens) {
            QVERIFY(m_messages->messages().isEmpty());
        } else {
            QCOMPARE(m_messages->messages().size(), 1);
            const QString text = m_messages->messages().first().text;
            QVERIFY2(text.startsWith(QStringLiteral("Database is wrong.\r\n")), qPrintable(text));
            QVERIFY2(text.contains(path) && text.endsWith(QStringLiteral("Held by ") + expected + QLatin1Char('.')),
                     qPrintable(text));
        }
        holder.kill();
        holder.waitForFinished();
    }

    void dictionaryBeforeTheApplicationDatabase()
    {
        prepareFolder();
        // No code texts are loaded, so there are no candidates to try; the dictionary opens
        // because the configuration names its password.
        QVERIFY(CodeTextTable::instance().isEmpty());
        QCOMPARE(KonekcijaNaExternuBazuPodataka(file(QStringLiteral("Dict_BosDeu.mdb"))), QStringLiteral("OK"));
        QVERIFY(m_messages->messages().isEmpty());
    }

    void candidateWalk_data()
    {
        QTest::addColumn<long>("code");
        // The first three codes sit at the edges of the two runs, where a wrong bound or a missed
        // jump would leave a password untried.
        QTest::newRow("first candidate") << 4001L;
        QTest::newRow("last of the first run") << 4200L;
        QTest::newRow("after the jump to 10011") << 10011L;
        QTest::newRow("later in the second run") << 10042L;
    }
    void candidateWalk()
    {
        QFETCH(long, code);
        prepareFolder();
        // Connecting loads the code texts, which both the look-up below and the walk draw on.
        KonekcijaNaBazuPodataka(appState());
        const QString password = LookupCodeText(code);
        QVERIFY(!password.isEmpty());
        DatabaseFixture::buildDictionary(m_env->programFolder(), DatabaseFixture::samplePairs(), QStringLiteral("Dict_Walk"),
                                         password);
        QCOMPARE(KonekcijaNaExternuBazuPodataka(file(QStringLiteral("Dict_Walk.mdb"))), QStringLiteral("OK"));
        QVERIFY(m_messages->messages().isEmpty());
    }

    void theWalkEndsWithNotOpen()
    {
        prepareFolder();
        KonekcijaNaBazuPodataka(appState());
        DatabaseFixture::buildDictionary(m_env->programFolder(), DatabaseFixture::samplePairs(), QStringLiteral("Dict_Lost"),
                                         QStringLiteral("noneOfTheCandidates"));
        QCOMPARE(KonekcijaNaExternuBazuPodataka(file(QStringLiteral("Dict_Lost.mdb"))), QStringLiteral("NN"));
        QCOMPARE(globals().dictionaryDatabaseState, QStringLiteral("NN"));
        // However many candidates were refused, the user sees one message and the log gets one
        // line, with 3031.
        QCOMPARE(m_messages->messages().size(), 1);
        QCOMPARE(m_messages->messages().first().text, QStringLiteral("Database is wrong."));
        QCOMPARE(m_env->errorLogLines().size(), 1);
        QVERIFY(m_env->errorLogLines().first().contains(QLatin1String("\"Modul: ModuleHOLA  KEBP\",3031,")));
    }

    void dictionaryOpenFailures_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("caption");
        // "title" is a marker that the test replaces by the application title. Data functions run
        // before init(), when this test's environment does not exist yet.
        QTest::newRow("a folder, not a file (3051)") << QStringLiteral("Folder.mdb") << QStringLiteral("Database is wrong.")
                                                     << QStringLiteral("title");
        QTest::newRow("missing file (3024)") << QStringLiteral("Dict_Missing.mdb")
                                             << QStringLiteral("Error number : 3024Description : Could not find file '")
                                             << QStringLiteral("Greska konekcije");
    }
    void dictionaryOpenFailures()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, caption);
        prepareFolder();
        // A folder with the name of a database makes the first row fail to open rather than fail
        // to be found.
        QDir().mkpath(file(QStringLiteral("Folder.mdb")));
        QCOMPARE(KonekcijaNaExternuBazuPodataka(file(name)), QStringLiteral("NN"));
        QCOMPARE(m_messages->messages().size(), 1);
        QVERIFY2(m_messages->messages().first().text.startsWith(text), qPrintable(m_messages->messages().first().text));
        QCOMPARE(m_messages->messages().first().caption,
                 caption == QLatin1String("title") ? globals().applicationTitle : caption);
    }

    void companionFileChecks_data()
    {
        QTest::addColumn<QByteArray>("companion");
        QTest::addColumn<bool>("present");
        QTest::addColumn<int>("voice");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << QByteArray() << false << int(VoiceModeCheck::Ready)
                                 << QStringLiteral("SPCHAPI.EXE need to be in the application folder.");
        // Two messages differ by a comma: "Please reinstall" is for the voice mode, "Please,
        // reinstall" for a bad credential block.
        QTest::newRow("no voice mode") << DatabaseFixture::companionContent() << true << int(VoiceModeCheck::NoVoiceMode)
                                       << QStringLiteral("Please reinstall the application Morvala.");
        QTest::newRow("no credential block") << QByteArray(100, 'x') << true << int(VoiceModeCheck::Ready)
                                             << QStringLiteral("Please, reinstall the application Morvala.");
        // Cutting at the closing mark keeps the opening one, so the block has a start but no end;
        // it must be refused, not read as far as it goes.
        QByteArray cut = DatabaseFixture::companionContent();
        cut.truncate(cut.indexOf(DatabaseCredentials::blockClosing()));
        QTest::newRow("block cut short") << cut << true << int(VoiceModeCheck::Ready)
                                         << QStringLiteral("Please, reinstall the application Morvala.");
        QTest::newRow("in order") << DatabaseFixture::companionContent() << true << int(VoiceModeCheck::Ready) << QString();
    }
    void companionFileChecks()
    {
        QFETCH(QByteArray, companion);
        QFETCH(bool, present);
        QFETCH(int, voice);
        QFETCH(QString, message);
        if (present)
            m_env->writeProgramFile(QStringLiteral("SPCHAPI"), companion);
        // The probe takes the place of the real voice check and must be set before the credentials
        // are prepared; cleanup() removes it.
        setVoiceModeProbe([voice] { return VoiceModeCheck(voice); });
        PrepareDatabaseCredentials();
        if (message.isEmpty()) {
            QVERIFY(m_messages->messages().isEmpty());
            QVERIFY(preparedCredentials().isComplete());
            return;
        }
        QCOMPARE(m_messages->messages().size(), 1);
        QCOMPARE(m_messages->messages().first().text, message);
        QCOMPARE(m_messages->messages().first().caption, QStringLiteral("Morvala"));
        QVERIFY(!preparedCredentials().isComplete());
    }

    // The builder and the program derive the same credentials from the same companion file: the
    // real SPCHAPI program of the build, a database made by the real builder program.
    void builderAndProgramAgreeOnTheCompanionFile()
    {
        const QString companion = DatabaseFixture::binary(QStringLiteral("SPCHAPI"));
        QVERIFY2(QFile::exists(companion), qPrintable(companion));
        QVERIFY(QFile::copy(companion, file(QStringLiteral("SPCHAPI"))));
        // The content is read in full before the same file is opened again for writing, so the
        // companion ends up unchanged; the call is needed for the configuration it also writes.
        DatabaseFixture::writeCompanionAndConfiguration(m_env->programFolder(), contentOf(QStringLiteral("SPCHAPI")));
        QProcess builder;
        // The builder gets the companion of the build and the program reads the copy in its
        // folder; equal bytes have to give equal credentials, or the connect below is refused.
        builder.start(DatabaseFixture::binary(QStringLiteral("MorvalaDictBuilder")),
                      {QStringLiteral("appdb"), QStringLiteral("--out"), file(QStringLiteral("Morvala.mdb")),
                       QStringLiteral("--codes"), DatabaseFixture::codeTextSource(), QStringLiteral("--companion"),
                       companion, QStringLiteral("--config"), file(kDatabaseConfigurationFile)});
        QVERIFY(builder.waitForFinished(30000));
        QCOMPARE(builder.exitCode(), 0);
        PrepareDatabaseCredentials();
        QVERIFY(m_messages->messages().isEmpty());
        KonekcijaNaBazuPodataka(appState());
        QCOMPARE(appState(), AppDatabaseState::Connected);
        QCOMPARE(LookupCodeText(44444), QStringLiteral("DictionaryLanguages"));
    }

    // Every installation's databases open with the credentials of the companion program's block.
    // Were they to change, users would be locked out of their own databases: they are pinned here.
    // A rebuild (other code around the block, the block elsewhere) gives the same ones.
    void companionCredentialsNeverChange()
    {
        QFile spchapi(DatabaseFixture::binary(QStringLiteral("SPCHAPI")));
        QVERIFY(spchapi.open(QIODevice::ReadOnly));
        const QByteArray built = spchapi.readAll();
        QByteArray rebuilt = built;
        const qsizetype block = rebuilt.indexOf(DatabaseCredentials::blockOpening());
        QVERIFY(block > 0);
        // Half the bytes before the block go and 4099 others come in front: a block at 10000 moves
        // to 5000 + 4099 = 9099, with its own bytes untouched.
        rebuilt.remove(0, block / 2);
        rebuilt.prepend(QByteArray(4099, '\x90'));
        for (const QByteArray& content : {built, rebuilt}) {
            const auto c = DatabaseCredentials::derive(content);
            QVERIFY(c && c->isComplete());
            // The expected texts are written out rather than derived, since a derived value would
            // change along with the code it checks.
            QCOMPARE(c->applicationWorkspace, QStringLiteral("MsoWhb8Hf"));
            QCOMPARE(c->dictionaryWorkspace, QStringLiteral("pBhBZv"));
            QCOMPARE(c->accountName, QStringLiteral("DsDn3"));
            QCOMPARE(c->fallbackPassword, QStringLiteral("hKNJalWgxnOAswmoH5Qa"));
            QCOMPARE(c->passwordKeyword, QStringLiteral(";pwd"));
            QCOMPARE(c->codeTextQuery, QStringLiteral("SELECT * FROM DVF"));
        }
    }

    void tooShortFileIsNotScrambled()
    {
        prepareFolder();
        const QByteArray tiny(100, 't');
        // These 100 bytes are too few for the exchange, which must refuse before writing: the file
        // and "NE" stay, and the log gets 3343 instead of a failure being thrown.
        m_env->writeProgramFile(QStringLiteral("Morvala.mdb"), tiny);
        SaveSetting(kSectionMain, QStringLiteral("BK"), QStringLiteral("NE"));
        ScrambleDatabaseFile();
        QCOMPARE(contentOf(QStringLiteral("Morvala.mdb")), tiny);
        QCOMPARE(bk(), QStringLiteral("NE"));
        QCOMPARE(m_env->errorLogLines().size(), 1);
        QVERIFY(m_env->errorLogLines().first().contains(QLatin1String(",3343,")));
    }
};

QTEST_MAIN(TestDatabaseConnection)
#include "tst_databaseconnection.moc"
