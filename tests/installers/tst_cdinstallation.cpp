/*
 * Exercises the CD installer over a CD folder that makeCd writes and a program folder that belongs
 * to the test's World. A CD's root goes through CdInstallation::findDictionary and
 * checkCdDictionary to install, while examine turns a root, a program folder and a number of free
 * bytes into an outcome and the space figures. What install did is read back from three places:
 * the files in the program folder, the dictionaries the application database lists and the stored
 * settings. A test whose installation is to succeed builds the application database first, because
 * init() does not make one.
 */
#include "atomicfile.h"
#include "cdinstallation.h"
#include "cdtestsupport.h"
#include "databaseconnection.h"
#include "databasefixture.h"
#include "failure.h"
#include "paths.h"
#include "settings.h"

#include <QDir>
#include <QtTest>

#include <memory>

using namespace InstallerTest;

// The CD installer's logic: what it finds on a CD, the space test and the installation, over CDs
// made by the builder's cd command and an application database made by our builder.
class TestCdInstallation : public QObject
{
    Q_OBJECT

    std::unique_ptr<World> m_env;

    QString folder() const { return m_env->programFolder(); }

    // Finds, checks and installs in one go, each step fed by the result of the one before. A CD
    // without a dictionary throws std::runtime_error and not Failure, so a test that waits for a
    // Failure cannot mistake a badly made CD for a refused registration.
    DictionaryDescription installFrom(const QString& root)
    {
        const auto cd = CdInstallation::findDictionary(root);
        if (!cd)
            throw std::runtime_error("no dictionary on the CD");
        return CdInstallation::install(*cd, CdInstallation::checkCdDictionary(*cd), folder());
    }

private slots:
    void init()
    {
        // Qt Test calls init() before each data row as well as before each plain test, so files
        // and settings written for one row do not reach the next.
        m_env = std::make_unique<World>();
        PrepareDatabaseCredentials();
    }
    void cleanup()
    {
        // Both disconnect calls come before the reset, while the World and the program folder it
        // provides still exist.
        DisKonekcijaNaExternuBazuPodataka();
        DisKonekcijaNaBazuPodataka();
        m_env.reset();
    }

    // The install folder's size in units of 1024 bytes, whole part, and 4092 more: exactly that much
    // passes, a byte less is one unit less.
    void spaceBoundary_data()
    {
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<bool>("ready");
        // Offsets are bytes added to the exact need. Since the free space is cut down to whole
        // units, -1 and -1024 both end one unit short, and 1023 more bytes do not make a further
        // unit.
        QTest::newRow("exactly the need") << qint64(0) << true;
        QTest::newRow("a byte short of the need") << qint64(-1) << false;
        QTest::newRow("one unit less") << qint64(-1024) << false;
        QTest::newRow("bytes short of a further unit") << qint64(1023) << true;
    }
    void spaceBoundary()
    {
        QFETCH(qint64, offset);
        QFETCH(bool, ready);
        const QString root = makeCd(*m_env, "cd", DatabaseFixture::description(), {"ReadMe.txt"});
        const qint64 size = CdInstallation::folderSize(joinPath(root, "InstallFiles"));
        QVERIFY(size % 1024 != 0); // so that the folder's part unit is dropped too
        // For a folder of 5000 bytes: 5000 / 1024 = 4 units, 4 + 4092 = 4096 units needed, so need
        // is 4194304 bytes. One byte less gives 4194303 / 1024 = 4095 units, which is too little.
        const qint64 need = (size / 1024 + 4092) * 1024;
        const auto result = CdInstallation::examine(root, folder(), need + offset);
        QCOMPARE(result.outcome,
                 ready ? CdInstallation::Examination::Ready : CdInstallation::Examination::NotEnoughSpace);
        // Both figures in the result are units of 1024 bytes, although examine takes the free
        // space in bytes.
        QCOMPARE(result.space.needed, size / 1024 + 4092);
        QCOMPARE(result.space.available, (need + offset) / 1024);
    }

    void examination_data()
    {
        QTest::addColumn<QString>("installedFile");
        QTest::addColumn<int>("outcome");
        QTest::newRow("nothing installed") << QString() << int(CdInstallation::Examination::Ready);
        QTest::newRow("its file in the program folder")
            << "Dict_BosDeu.mdb" << int(CdInstallation::Examination::AlreadyInstalled);
        QTest::newRow("in another letter case")
            << "DICT_BOSDEU.MDB" << int(CdInstallation::Examination::AlreadyInstalled);
        QTest::newRow("another dictionary") << "Dict_HrvDeu.mdb" << int(CdInstallation::Examination::Ready);
    }
    void examination()
    {
        QFETCH(QString, installedFile);
        QFETCH(int, outcome);
        // An empty name stands for the row with nothing installed; no file is written for it.
        if (!installedFile.isEmpty())
            m_env->writeProgramFile(installedFile, "installed");
        const QString root = makeCd(*m_env, "cd", DatabaseFixture::description());
        // 2^40 bytes are far more than the small test CD needs, so the outcome depends on the
        // installed file and not on the space.
        const auto result = CdInstallation::examine(root, folder(), qint64(1) << 40);
        QCOMPARE(int(result.outcome), outcome);
        // The dictionary found is reported whatever the outcome, also when it is installed
        // already.
        QCOMPARE(result.dictionary.shortName, QString("Dict_BosDeu"));
        QCOMPARE(result.dictionary.dictionaryName, QString("BosDeu"));
    }

    void noDictionaryOnTheCd_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::newRow("empty CD") << QStringList();
        QTest::newRow("InstallFiles without a dictionary") << QStringList{"InstallFiles/ReadMe.txt"};
        QTest::newRow("a dictionary outside InstallFiles") << QStringList{"Dict_BosDeu.mdb"};
        // Here the name InstallFiles exists on the CD but is a plain file, so a test for the bare
        // name would not be enough to take it for the folder.
        QTest::newRow("InstallFiles is a file") << QStringList{"InstallFiles"};
    }
    void noDictionaryOnTheCd()
    {
        QFETCH(QStringList, files);
        const QString root = m_env->work("cd");
        // The root is made first because the row of the empty CD writes no file that would create
        // it.
        QDir().mkpath(root);
        for (const QString& file : files)
            m_env->writeWork("cd/" + file, "x");
        QVERIFY(!CdInstallation::findDictionary(root));
        QCOMPARE(CdInstallation::examine(root, folder(), qint64(1) << 40).outcome,
                 CdInstallation::Examination::NoDictionary);
    }

    // A pair described already is described once, by the new dictionary, which is the one in use.
    void describedPairIsReplaced()
    {
        // Dict_OldBosDeu has another short name than the CD's dictionary but the same language
        // pair, so its row must go by the pair. Dict_HrvDeu shares just the foreign language and
        // has to stay.
        DatabaseFixture::buildApplicationDatabase(
            folder(), true,
            {DatabaseFixture::description("Dict_OldBosDeu", "Bosnian", "BOS", "German", "DEU"),
             DatabaseFixture::description("Dict_HrvDeu", "Croatian", "HRV", "German", "DEU")});
        // The dictionary used before had other character sets; the new one's are taken with it.
        SaveSetting(kSectionMain, "FontScriptML", "CY");
        SaveSetting(kSectionMain, "FontScriptFL", "GR");
        DictionaryDescription described = DatabaseFixture::description();
        // The foreign script is set to a value that differs from the stored GR, so the later
        // comparison can tell that it came from the new description.
        described.fontScriptFL = "WE";
        const QString root = makeCd(*m_env, "cd", described);
        installFrom(root);
        // Each entry reads short name, mother language, foreign language and a mark, DA for the
        // dictionary in use and NE for the others. Dict_OldBosDeu is gone, and the new dictionary
        // carries the DA.
        QCOMPARE(registeredDictionaries(),
                 QStringList({"Dict_BosDeu:Bosnian:German:DA", "Dict_HrvDeu:Croatian:German:NE"}));
        const auto settings = m_env->storedSettings();
        QCOMPARE(settings.value("FontScriptML"), QString("CE"));
        QCOMPARE(settings.value("FontScriptFL"), QString("WE"));
        QCOMPARE(settings.value("CurrentDictionary"), QString("Dict_BosDeu"));
        QCOMPARE(settings.value("LastUsedMotherLanguage"), QString("Bosnian"));
        QCOMPARE(settings.value("LastUsedForeignLanguage"), QString("German"));
        QCOMPARE(settings.value("LastSnUsedMotherLanguage"), QString("BOS"));
        QCOMPARE(settings.value("LastSnUsedForeignLanguage"), QString("DEU"));
    }

    void speechLanguageRegistration_data()
    {
        QTest::addColumn<QString>("motherShort");
        QTest::addColumn<QString>("foreignShort");
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("English mother brings USA")
            << "ENG"
            << "DEU" << QStringList() << QStringList{"ENG", "USA", "DEU"};
        QTest::newRow("English foreign brings USA")
            << "BOS"
            << "ENG" << QStringList{"BOS"} << QStringList{"BOS", "ENG", "USA"};
        // BOS_Installed counts as the entry for BOS, so the list stays as it was, in its old order
        // and without a second BOS.
        QTest::newRow("both known add none")
            << "BOS"
            << "DEU" << QStringList{"DEU", "BOS_Installed"} << QStringList{"DEU", "BOS_Installed"};
    }
    void speechLanguageRegistration()
    {
        QFETCH(QString, motherShort);
        QFETCH(QString, foreignShort);
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        // The settings are numbered from 1 while the list counts from 0: before[0] goes to Lang1,
        // LangKeyName1 and LangDisplayName1.
        for (int i = 0; i < before.size(); ++i) {
            SaveSetting(kSectionMain, QString("Lang%1").arg(i + 1), before[i]);
            SaveSetting(kSectionMain, QString("LangKeyName%1").arg(i + 1), "key");
            SaveSetting(kSectionMain, QString("LangDisplayName%1").arg(i + 1), "engine");
        }
        DatabaseFixture::buildApplicationDatabase(folder(), true);
        const QString root =
            makeCd(*m_env, "cd",
                   DatabaseFixture::description("Dict_Lang", "Mother", motherShort, "Foreign", foreignShort));
        installFrom(root);
        QCOMPARE(speechLanguages(), after);
        // The position gives the number of the settings to look at. In {"ENG", "USA", "DEU"} USA
        // has index 1, so its engine stands in LangKeyName2; without USA indexOf returns -1 and
        // the check is left out.
        const int usa = after.indexOf("USA");
        if (usa >= 0) {
            QCOMPARE(m_env->storedSettings().value(QString("LangKeyName%1").arg(usa + 1)), QString("MSTTS"));
            QCOMPARE(m_env->storedSettings().value(QString("LangDisplayName%1").arg(usa + 1)),
                     QString("Microsoft Text-to-Speech Engine 4.0 (English)"));
        }
    }

    // The user's own companion files and icons stay; the dictionary database is always the CD's.
    void companionsKeptDatabaseOverwritten()
    {
        DatabaseFixture::buildApplicationDatabase(folder(), true);
        const QString root =
            makeCd(*m_env, "cd", DatabaseFixture::description(), {"ReadMe.txt", "BosDeu.chm"});
        // The name differs from the CD's ReadMe.txt in letter case alone. On a file system that
        // tells the cases apart, a plain test for existence would miss it and a second read-me
        // would appear beside the user's.
        m_env->writeProgramFile("README.TXT", "the user's own");
        m_env->writeProgramFile("PathDictIcons/BOS_DEUv14r28.ico", "the user's icon");
        m_env->writeProgramFile("Dict_BosDeu.mdb", "an older copy");
        installFrom(root);
        QCOMPARE(AtomicFile::readAll(joinPath(folder(), "README.TXT")), QByteArray("the user's own"));
        QVERIFY(findFileCaseBlind(folder(), "ReadMe.txt").endsWith("README.TXT"));
        QCOMPARE(AtomicFile::readAll(joinPath(folder(), "PathDictIcons/BOS_DEUv14r28.ico")),
                 QByteArray("the user's icon"));
        QCOMPARE(AtomicFile::readAll(joinPath(folder(), "BosDeu.chm")), QByteArray("text from the CD"));
        // Compared with the CD's own file, byte for byte, so that the "older copy" written above
        // cannot remain.
        QCOMPARE(AtomicFile::readAll(joinPath(folder(), "Dict_BosDeu.mdb")),
                 AtomicFile::readAll(joinPath(root, "InstallFiles/Dict_BosDeu.mdb")));
    }

    // A registration that fails takes back the files the copy added, and only those: no dictionary
    // file is left that the database does not list.
    void failedRegistrationTakesBackItsFiles()
    {
        const QString root =
            makeCd(*m_env, "cd", DatabaseFixture::description(), {"ReadMe.txt", "BosDeu.chm"});
        // This file is there before the copy, so taking back must spare it, while BosDeu.chm and
        // the database, which the copy adds, have to go.
        m_env->writeProgramFile("ReadMe.txt", "the user's own");
        // No application database: the registration cannot open it.
        const QStringList before = folderState(folder());
        // QFAIL marks the test as failed and returns from it, so the comparisons below run just
        // when install threw a Failure. Another kind of exception is not caught here.
        try {
            installFrom(root);
            QFAIL("installed without an application database");
        } catch (const Failure&) {
        }
        QDir(joinPath(folder(), "PathDictIcons")).removeRecursively(); // the folder itself may stay
        QCOMPARE(folderState(folder()), before);
        QVERIFY(!m_env->storedSettings().contains("CurrentDictionary"));
    }
};

// The class with Q_OBJECT stands in a .cpp file, so the moc output is included after it. The
// guiless main creates a QCoreApplication, which needs no display.
QTEST_GUILESS_MAIN(TestCdInstallation)
#include "tst_cdinstallation.moc"
