/*
 * Checks InstallFiles against real folders: a temporary folder plays the CD, and the program
 * folder of a TestEnvironment is the target. Before a test, init makes a new environment and
 * empties the CD folder, so what lies there was written by the test itself. The copy tests then
 * compare the target's files with what should have arrived, while the waiting test holds an
 * ExclusiveFileLock on a database and lets a second thread release it.
 */
#include "exclusivefilelock.h"
#include "failure.h"
#include "installfiles.h"
#include "testsupport.h"

#include <QDir>
#include <QThread>
#include <QtTest>

// The files an installation writes into a program folder, on real folders.
class tst_installfiles : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup() { m_env.reset(); }
    void databaseReplacedCompanionsKept();
    void missingDatabaseWritesNothing();
    void waitingForTheMainProgram_data();
    void waitingForTheMainProgram();

private:
    QString cd(const QString& name) const { return m_cd.filePath(name); }
    void write(const QString& path, const QByteArray& content)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    QByteArray read(const QString& path)
    {
        QFile f(path);
        // The marker makes a missing file differ from an empty one in a QCOMPARE. QVERIFY cannot
        // be used here, as it returns without a value.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    }

    std::unique_ptr<TestEnvironment> m_env;
    QTemporaryDir m_cd;
};

void tst_installfiles::init()
{
    m_env = std::make_unique<TestEnvironment>();
    // m_cd lives as long as the test object, so files of an earlier test would otherwise be copied
    // again.
    for (const QString& name : QDir(m_cd.path()).entryList(QDir::Files))
        QFile::remove(cd(name));
}

void tst_installfiles::databaseReplacedCompanionsKept()
{
    const QString program = m_env->programFolder();
    write(cd("Dict_BosDeu.mdb"), "new database");
    write(cd("BOS_DEUv14r28.ico"), "icon");
    write(cd("Notice.txt"), "new notice");
    write(cd("Readme.TXT"), "readme");
    write(cd("Bosanski.chm"), "help");
    write(cd("tool.exe"), "#!/bin/sh\n");
    QFile(cd("tool.exe")).setPermissions(QFile::permissions(cd("tool.exe")) | QFileDevice::ExeOwner);
    write(cd("other.dat"), "not ours");
    write(program + "/Dict_BosDeu.mdb", "old database");
    // The name differs from the CD's Notice.txt in case alone: the user's file must stay, and no
    // second notice may appear beside it.
    write(program + "/NOTICE.TXT", "the user's notice");

    const QStringList written = InstallFiles::copyFromInstallFolder(m_cd.path(), "Dict_BosDeu", program);
    QCOMPARE(read(program + "/Dict_BosDeu.mdb"), QByteArray("new database"));
    QCOMPARE(read(program + "/NOTICE.TXT"), QByteArray("the user's notice"));
    QVERIFY(!QFile::exists(program + "/Notice.txt"));
    QCOMPARE(read(program + "/PathDictIcons/BOS_DEUv14r28.ico"), QByteArray("icon"));
    QCOMPARE(read(program + "/Readme.TXT"), QByteArray("readme"));
    QCOMPARE(read(program + "/Bosanski.chm"), QByteArray("help"));
    QVERIFY(QFileInfo(program + "/tool.exe").isExecutable());
    QVERIFY(!QFile::exists(program + "/other.dat"));
    // Database, icon, readme, help and tool.exe make five; the kept notice and other.dat are not
    // counted.
    QCOMPARE(written.size(), 5);
    // No temporary file stays behind.
    QStringList all = QDir(program).entryList(QDir::Files);
    all.sort();
    // The icon is absent because entryList does not look into PathDictIcons.
    QCOMPARE(all, QStringList({"Bosanski.chm", "Dict_BosDeu.mdb", "NOTICE.TXT", "Readme.TXT", "tool.exe"}));
}

void tst_installfiles::missingDatabaseWritesNothing()
{
    write(cd("Notice.txt"), "notice");
    try {
        InstallFiles::copyFromInstallFolder(m_cd.path(), "Dict_BosDeu", m_env->programFolder());
        QFAIL("a folder without its database was installed");
    } catch (const Failure& f) {
        QCOMPARE(f.number(), long(FailureCode::FileNotFound));
    }
    QVERIFY(QDir(m_env->programFolder()).entryList(QDir::Files).isEmpty());
}

void tst_installfiles::waitingForTheMainProgram_data()
{
    QTest::addColumn<int>("heldMs"); // -1: held all the time; no file: -2
    QTest::addColumn<bool>("free");
    QTest::newRow("let go soon") << 300 << true;
    QTest::newRow("held on") << -1 << false;
    QTest::newRow("no file") << -2 << true;
}

void tst_installfiles::waitingForTheMainProgram()
{
    QFETCH(int, heldMs);
    QFETCH(bool, free);
    const QString database = m_env->programFolder() + "/Morvala.mdb";
    if (heldMs != -2)
        write(database, "application");
    auto other = std::make_unique<ExclusiveFileLock>();
    if (heldMs != -2)
        QCOMPARE(other->acquire(database, false), ExclusiveFileLock::Outcome::Locked);
    std::unique_ptr<QThread> letGo;
    if (heldMs > 0) {
        letGo.reset(QThread::create([&] {
            QThread::msleep(heldMs);
            other->release();
        }));
        letGo->start();
    }
    // With a limit of 1500 ms, a lock released after 300 ms ends in true, and one held throughout
    // in false. A file that does not exist counts as free.
    QCOMPARE(InstallFiles::waitUntilFree(database, 1500), free);
    // The thread uses other and heldMs by reference, and a QThread must not be destroyed while it
    // runs.
    if (letGo)
        letGo->wait();
}

QTEST_GUILESS_MAIN(tst_installfiles)
#include "tst_installfiles.moc"
