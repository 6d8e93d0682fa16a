/*
 * Checks how a database file behaves when two processes want it at once, and how an open treats a
 * file that is no database. Before each test row a fresh environment is made and a sample
 * dictionary is built in it, so no row sees another's file. The second process is a helper program
 * that prints a failure number, and the tests compare that number with the one expected. Hashes of
 * the file taken before and after show whether a refused or shared open changed any byte.
 */
#include "databasefixture.h"
#include "failure.h"
#include "dbengine.h"
#include "scramble.h"
#include "testsupport.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QtTest>

// An exclusive open excludes other processes: they get 3356 or 3045 at once, and the file stays whole.
class TestExclusiveOpen : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnvironment> m_env;
    // Set by init() for each row; both helpers below read it, so they work only after init() has
    // run.
    QString m_path;

    // Opens the file in another process; gives the failure number it printed (0 when it opened).
    long openInOtherProcess(bool exclusive)
    {
        QProcess probe;
        probe.start(DatabaseFixture::binary(QStringLiteral("database_open_probe")),
                    {m_path, exclusive ? QStringLiteral("exclusive") : QStringLiteral("shared"),
                     QStringLiteral(";pwd=") + DatabaseFixture::kDictionaryPassword});
        // The time limit turns an open that waits for the lock into a failed comparison: -1 equals
        // none of the expected numbers. The second wait lets the killed process end before its
        // QProcess is destroyed.
        if (!probe.waitForFinished(10000)) {
            probe.kill();
            probe.waitForFinished();
            return -1; // a hang
        }
        return probe.readAllStandardOutput().trimmed().toLong();
    }

    // Reads the bytes on disk, past the database engine, so a change shows even where the records
    // would look the same.
    QByteArray hashOfFile() const
    {
        QFile file(m_path);
        file.open(QIODevice::ReadOnly);
        return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
    }

private slots:
    void init()
    {
        // The environment comes first because the dictionary is built in its program folder.
        m_env = std::make_unique<TestEnvironment>();
        DatabaseFixture::buildDictionary(m_env->programFolder(), DatabaseFixture::samplePairs());
        m_path = m_env->programFolder() + QStringLiteral("/Dict_BosDeu.mdb");
    }
    void cleanup() { m_env.reset(); }

    void otherProcesses_data()
    {
        QTest::addColumn<bool>("weExclusive");
        QTest::addColumn<bool>("theyExclusive");
        QTest::addColumn<long>("number");
        // The holder's mode decides the number. If we hold the file exclusively the other process
        // gets 3356 whatever it asks for; if we share it, only a request for exclusive use fails,
        // with 3045.
        QTest::newRow("exclusive against exclusive") << true << true << 3356L;
        QTest::newRow("exclusive against shared") << true << false << 3356L;
        QTest::newRow("shared against exclusive") << false << true << 3045L;
        QTest::newRow("shared against shared") << false << false << 0L;
    }
    void otherProcesses()
    {
        QFETCH(bool, weExclusive);
        QFETCH(bool, theyExclusive);
        QFETCH(long, number);
        Workspace workspace(QStringLiteral("wrkTest"), QString());
        auto db = workspace.openDatabase(m_path, weExclusive, false,
                                         QStringLiteral(";pwd=") + DatabaseFixture::kDictionaryPassword);
        auto rs = db->openRecordset(QStringLiteral("SELECT * FROM Dict_BosDeu"));
        // A written record makes sure the holder has really used the file, not merely opened it,
        // before the other process tries.
        rs->edit();
        rs->setValue(1, QStringLiteral("Hündchen"));
        rs->update();
        // Taken after update(), so our own edit is already in the hash and a later difference
        // comes from the second open.
        const QByteArray before = hashOfFile();
        QCOMPARE(openInOtherProcess(theyExclusive), number);
        QCOMPARE(hashOfFile(), before);
        // The holder goes on working.
        rs->moveLast();
        QCOMPARE(rs->recordCount(), long(DatabaseFixture::samplePairs().size()));
        // db and rs are still in scope here, so it is close() itself that must give the file up;
        // the exclusive open that follows succeeds only if it did.
        workspace.close();
        QCOMPARE(openInOtherProcess(true), 0L);
    }

    void releasedWhenTheHolderEnds()
    {
        QProcess holder;
        holder.start(DatabaseFixture::binary(QStringLiteral("database_open_probe")),
                     {m_path, QStringLiteral("exclusive"), QStringLiteral(";pwd=") + DatabaseFixture::kDictionaryPassword,
                      QStringLiteral("hold")});
        // The holder prints its number once its open is over. Reading "0" here proves that it has
        // the file before we try; without this wait the two opens would race.
        QVERIFY(holder.waitForReadyRead(10000));
        QCOMPARE(holder.readLine().trimmed(), QByteArray("0"));
        Workspace workspace(QStringLiteral("wrkTest"), QString());
        try {
            workspace.openDatabase(m_path, true, false, QStringLiteral(";pwd=") + DatabaseFixture::kDictionaryPassword);
            QFAIL("opened while another process holds the file");
        } catch (const Failure& f) {
            QCOMPARE(f.number(), 3356L);
        }
        // End of input is the sign for the holder to finish. The file is tried again only after
        // its process has ended, and through the same workspace whose earlier open failed.
        holder.closeWriteChannel();
        QVERIFY(holder.waitForFinished(10000));
        QVERIFY(workspace.openDatabase(m_path, true, false, QStringLiteral(";pwd=") + DatabaseFixture::kDictionaryPassword)
                    ->isOpen());
    }

    void damagedFiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<long>("number");
        QTest::newRow("text file") << QByteArray("Mother Words\tForeign Words\n") << 3343L;
        // An empty file must be refused too, not filled as a new database.
        QTest::newRow("empty file") << QByteArray() << 3343L;
    }
    void damagedFiles()
    {
        QFETCH(QByteArray, content);
        QFETCH(long, number);
        QFile file(m_path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(content);
        file.close();
        QCOMPARE(openInOtherProcess(true), number);
        // Read back whole, since a refused open must leave the foreign content as it was: the text
        // row keeps its one line, the empty row its zero bytes.
        QFile check(m_path);
        check.open(QIODevice::ReadOnly);
        QCOMPARE(check.readAll(), content);
    }

    void scrambledFileIs3343UntilExchangedBack()
    {
        const QByteArray plain = hashOfFile();
        // The exchange undoes itself: the first call makes the file unreadable as a database, the
        // second brings back the same bytes. The hash is compared before the last open, so that
        // open can't influence it.
        Scramble::exchangeFileBlocks(m_path);
        QCOMPARE(openInOtherProcess(true), 3343L);
        Scramble::exchangeFileBlocks(m_path);
        QCOMPARE(hashOfFile(), plain);
        QCOMPARE(openInOtherProcess(true), 0L);
    }
};

QTEST_GUILESS_MAIN(TestExclusiveOpen)
#include "tst_exclusiveopen.moc"
