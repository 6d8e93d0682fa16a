/*
 * Runs the builder's cd command as a separate program and checks the folder it leaves, both for
 * good input and for input it must refuse. Each test gets its own World, with the sources in the
 * work folder and the output in "cd" below it. The good case is read back with the installer's own
 * functions, so the two sides are tested against each other. The refused cases look at the exit
 * code, the reason given and what is left on disk.
 */
#include "atomicfile.h"
#include "databasecredentials.h"
#include "databasefixture.h"
#include "dictionarycheck.h"
#include "installertestsupport.h"
#include "paths.h"
#include "testsupport.h"

#include <QDir>
#include <QStandardPaths>
#include <QtTest>

#include <memory>

using namespace InstallerTest;

// The builder's cd command: the InstallFiles folder of an installation CD, as the CD installer reads it.
class TestCdFolder : public QObject
{
    Q_OBJECT

    std::unique_ptr<World> m_env;

    QString out() const { return m_env->work(QStringLiteral("cd")); }
    QString installFiles() const { return joinPath(out(), QStringLiteral("InstallFiles")); }
    QString write(const QString& name, const QByteArray& content) const { return m_env->writeWork(name, content); }
    QString dictionary(const QString& spoilt = QString()) const { return m_env->dictionary(spoilt); }

    Run cd(const QString& database, const QStringList& more = {})
    {
        // The further arguments come after the fixed ones, and World::builder() adds the
        // configuration behind them all.
        return m_env->builder(
            QStringList{QStringLiteral("cd"), QStringLiteral("--dictionary"), database, QStringLiteral("--out"), out()} +
            more);
    }

private slots:
    // A new World for each test, or each data row, means that no output folder is left over from
    // the one before.
    void init() { m_env = std::make_unique<World>(); }
    void cleanup() { m_env.reset(); }

    void folderIsWhatTheInstallerReads_data()
    {
        QTest::addColumn<bool>("iconGiven");
        QTest::newRow("icon beside the dictionary") << false;
        QTest::newRow("icon given under another name") << true;
    }
    void folderIsWhatTheInstallerReads()
    {
        QFETCH(bool, iconGiven);
        const QString database = dictionary();
        // The length is given because the content starts with a zero byte, where a conversion from
        // a plain C string would stop and give an empty array.
        const QByteArray icon("\0\0\1\0 icon", 10);
        // Under its own name the icon is found beside the dictionary. As flag.ico it is not, so
        // --icon has to name it, and the expected folder below still lists it as
        // BOS_DEUv14r28.ico.
        const QString iconFile = write(iconGiven ? QStringLiteral("flag.ico") : QStringLiteral("BOS_DEUv14r28.ico"), icon);
        QStringList more{QStringLiteral("--text"), write(QStringLiteral("ReadMe.txt"), "read me"),
                         QStringLiteral("--text"), write(QStringLiteral("BosDeu.chm"), "help")};
        if (iconGiven)
            more << QStringLiteral("--icon") << iconFile;
        const Run run = cd(database, more);
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors));

        QCOMPARE(QDir(installFiles()).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name),
                 QStringList({"BOS_DEUv14r28.ico", "BosDeu.chm", "Dict_BosDeu.mdb", "ReadMe.txt"}));
        // The installer's own reading: the one Dict_*.mdb, its short name from the file name, its word
        // table and description, and the icon its description names.
        const QStringList databases = filesMatchingCaseBlind(installFiles(), QStringLiteral("Dict_*.mdb"));
        QCOMPARE(databases.size(), 1);
        // Takes off ".mdb", so "Dict_BosDeu.mdb" gives "Dict_BosDeu", the short name handed to the
        // check.
        const QString shortName = databases.first().chopped(4);
        const CheckedDictionary checked = checkDictionaryDatabase(joinPath(installFiles(), databases.first()),
                                                                  DatabaseFixture::kDictionaryPassword, shortName);
        // The cast gives both sides the same type, which QCOMPARE needs.
        QCOMPARE(checked.wordCount, long(DatabaseFixture::samplePairs().size()));
        QCOMPARE(AtomicFile::readAll(joinPath(installFiles(), checked.description.iconName())), icon);
        QCOMPARE(AtomicFile::readAll(joinPath(installFiles(), "ReadMe.txt")), QByteArray("read me"));
        // The image is expected exactly when xorriso is installed, so the test holds on machines
        // with and without it.
        QCOMPARE(QFileInfo::exists(out() + QStringLiteral(".iso")),
                 !QStandardPaths::findExecutable(QStringLiteral("xorriso")).isEmpty());
        // Nothing else beside the folder: no half-made folder is left.
        QCOMPARE(QDir(out()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"InstallFiles"});
    }

    void refused_data()
    {
        QTest::addColumn<QString>("spoilt");
        QTest::addColumn<QStringList>("companions");
        QTest::addColumn<QString>("reason");
        QTest::newRow("truncated database") << "truncated" << QStringList() << "refused as a dictionary";
        QTest::newRow("no word table") << "no word table" << QStringList() << "it has no word table Dict_BosDeu";
        QTest::newRow("icon outside its folder") << "icon outside" << QStringList() << "is no icon file name";
        // An empty first column leaves the dictionary whole, so the companion is the sole reason
        // for the refusal.
        QTest::newRow("a program as companion") << QString() << QStringList{"setup.exe"}
                                                << "a text (.txt) or a help file (.chm)";
        // The subfolder lets both files exist in the work folder even where case makes no
        // difference. On the CD they would share one folder, where names differing in case alone
        // collide.
        QTest::newRow("two companions of one name") << QString() << QStringList{"ReadMe.txt", "other/README.TXT"}
                                                    << "two files would be README.TXT on the CD";
    }
    void refused()
    {
        QFETCH(QString, spoilt);
        QFETCH(QStringList, companions);
        QFETCH(QString, reason);
        const QString database = dictionary(spoilt);
        // The icon is present in each row, so a missing icon cannot be what the builder complains
        // about.
        write(QStringLiteral("BOS_DEUv14r28.ico"), "icon");
        QStringList more;
        for (const QString& companion : companions)
            more << QStringLiteral("--text") << write(companion, "companion");
        const Run run = cd(database, more);
        // Exactly 1, since World::builder() gives -1 for a crash or a hang.
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.errors.contains(reason), qPrintable(run.errors));
        // The output folder may have been made before the refusal, but then it must be empty,
        // hidden entries included.
        QVERIFY(!QFileInfo::exists(out()) || QDir(out()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
        QVERIFY(!QFileInfo::exists(out() + QStringLiteral(".iso")));
    }

    void existingFolderIsKept()
    {
        const QString database = dictionary();
        QDir().mkpath(installFiles());
        // The new dictionary is sound, so the folder that is already there is what stops the
        // builder. Its old file must still be the one file in it afterwards.
        AtomicFile::write(joinPath(installFiles(), "Dict_Old.mdb"), "old");
        const Run run = cd(database);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.errors.contains("exists already"), qPrintable(run.errors));
        QCOMPARE(QDir(installFiles()).entryList(QDir::Files), QStringList{"Dict_Old.mdb"});
    }
};

// No widgets are used, so the test runs without a display.
QTEST_GUILESS_MAIN(TestCdFolder)
#include "tst_cdfolder.moc"
