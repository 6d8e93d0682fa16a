#include "cdtestsupport.h"
#include "databaseconnection.h"
#include "databasefixture.h"
#include "frmInstallDictionaryOnCD.h"
#include "modaldialog.h"
#include "paths.h"
#include "programcapture.h"
#include "settings.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace InstallerTest;
using State = frmInstallDictionaryOnCD::MessageState;

// The CD installer's window over folders presented as drives, CDs made by the builder's cd command
// and an application database made by our builder.
class TestFrmInstallDictionaryOnCD : public QObject
{
    Q_OBJECT

    std::unique_ptr<World> m_env;
    std::unique_ptr<FolderVolumes> m_volumes;

    QString folder() const { return m_env->programFolder(); }

    static QString message(QWidget* window) { return window->findChild<QLabel*>("lblPoruka")->text(); }
    static QPushButton* button(QWidget* window, const char* name)
    {
        return window->findChild<QPushButton*>(name);
    }
    static QComboBox* drives(QWidget* window) { return window->findChild<QComboBox*>("Drive1"); }

    // Chooses the drive as the user does.
    static void choose(QWidget* window, const QString& root)
    {
        QComboBox* list = drives(window);
        const int at = list->findData(root);
        QVERIFY(at >= 0);
        list->setCurrentIndex(at);
        emit list->activated(at);
    }

private slots:
    void init()
    {
        m_env = std::make_unique<World>();
        m_volumes = std::make_unique<FolderVolumes>();
        {
            MessageCapture quiet;
            PrepareDatabaseCredentials();
        }
        DatabaseFixture::buildApplicationDatabase(folder(), true);
    }
    void cleanup()
    {
        DisKonekcijaNaExternuBazuPodataka();
        DisKonekcijaNaBazuPodataka();
        m_volumes.reset();
        m_env.reset();
    }

    void opensOnTheSystemDrive()
    {
        frmInstallDictionaryOnCD window(*m_volumes);
        window.show();
        QCOMPARE(drives(&window)->currentData().toString(), QDir::rootPath());
        QVERIFY(!button(&window, "cmdVERIFY")->isEnabled());
        QCOMPARE(button(&window, "cmdCancel")->text(), QString("Exit"));
        QTRY_COMPARE(message(&window), frmInstallDictionaryOnCD::messageText(State::SelectDrive));
    }

    // A drive that holds no installation CD: the message says why; a drive that is not a ready CD
    // gives way to the system drive again.
    void driveRefused_data()
    {
        QTest::addColumn<QString>("fileSystem");
        QTest::addColumn<bool>("ready");
        QTest::addColumn<bool>("withInstallFiles");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("backToSystem");
        QTest::newRow("a hard disk holding a CD's folder")
            << "ext4" << true << true << int(State::NotACdRomDrive) << true;
        QTest::newRow("a CD-ROM drive not ready")
            << "iso9660" << false << true << int(State::CdNotInDrive) << true;
        QTest::newRow("a CD without InstallFiles")
            << "iso9660" << true << false << int(State::SelectDrive) << false;
        QTest::newRow("a udf disc without InstallFiles")
            << "udf" << true << false << int(State::SelectDrive) << false;
    }
    void driveRefused()
    {
        QFETCH(QString, fileSystem);
        QFETCH(bool, ready);
        QFETCH(bool, withInstallFiles);
        QFETCH(int, state);
        QFETCH(bool, backToSystem);
        QString root = m_env->work("cd/empty");
        QDir().mkpath(root);
        m_env->writeWork("cd/empty/ReadMe.txt", "not a dictionary");
        if (withInstallFiles)
            root = makeCd(*m_env, "full", DatabaseFixture::description());
        m_volumes->add(root, fileSystem, ready);
        frmInstallDictionaryOnCD window(*m_volumes);
        window.show();
        choose(&window, root);
        QTRY_COMPARE(message(&window), frmInstallDictionaryOnCD::messageText(state));
        QCOMPARE(drives(&window)->currentData().toString(), backToSystem ? QDir::rootPath() : root);
        QVERIFY(drives(&window)->isEnabled());
        QVERIFY(!button(&window, "cmdVERIFY")->isEnabled());
    }

    void alreadyInstalled()
    {
        m_env->writeProgramFile("dict_bosdeu.mdb", "installed");
        const QString root = makeCd(*m_env, "cd", DatabaseFixture::description());
        m_volumes->add(root, "iso9660");
        frmInstallDictionaryOnCD window(*m_volumes);
        window.show();
        choose(&window, root);
        QTRY_COMPARE(message(&window), frmInstallDictionaryOnCD::messageText(State::AlreadyInstalled));
        QCOMPARE(window.findChild<QPlainTextEdit*>("txtDicts")->toPlainText(),
                 QString("       Allready installed:   \n") + "BosDeu dictionary.");
        QVERIFY(!button(&window, "cmdVERIFY")->isEnabled());
    }

    void notEnoughSpace()
    {
        const QString root = makeCd(*m_env, "cd", DatabaseFixture::description());
        m_volumes->add(root, "iso9660");
        m_volumes->setSystemBytesAvailable(4092 * 1024);
        frmInstallDictionaryOnCD window(*m_volumes);
        window.show();
        choose(&window, root);
        QTRY_VERIFY(message(&window).contains("Available space: 4092 KB."));
        QVERIFY(!button(&window, "cmdVERIFY")->isEnabled());
    }

    // VERIFY installs the CD's dictionary; afterwards the same CD counts as installed.
    void installs()
    {
        const QString root = makeCd(*m_env, "cd", DatabaseFixture::description(), {"ReadMe.txt"});
        m_volumes->add(root, "iso9660");
        frmInstallDictionaryOnCD window(*m_volumes);
        window.show();
        choose(&window, root);
        QTRY_COMPARE(message(&window), frmInstallDictionaryOnCD::messageText(State::PushVerify));
        QCOMPARE(window.findChild<QPlainTextEdit*>("txtDicts")->toPlainText(),
                 QString("      For installation:  \n") + "BosDeu dictionary.");
        QVERIFY(button(&window, "cmdVERIFY")->isEnabled());

        QTest::mouseClick(button(&window, "cmdVERIFY"), Qt::LeftButton);
        QTRY_COMPARE(message(&window), frmInstallDictionaryOnCD::messageText(State::Installed));
        QCOMPARE(window.windowTitle(), QString("Add the BosDeu dictionary to the Morvala database."));
        QCOMPARE(window.findChild<QProgressBar*>("ProgressBar1")->value(), 100);
        QVERIFY(!button(&window, "cmdVERIFY")->isEnabled());
        QVERIFY(button(&window, "cmdCancel")->isEnabled());
        QVERIFY(QFileInfo::exists(joinPath(folder(), "Dict_BosDeu.mdb")));
        QVERIFY(QFileInfo::exists(joinPath(folder(), "PathDictIcons/BOS_DEUv14r28.ico")));
        QCOMPARE(m_env->storedSettings().value("CurrentDictionary"), QString("Dict_BosDeu"));
        QCOMPARE(registeredDictionaries(), QStringList{"Dict_BosDeu:Bosnian:German:DA"});

        choose(&window, root);
        QTRY_COMPARE(message(&window), frmInstallDictionaryOnCD::messageText(State::AlreadyInstalled));
    }

    // A CD database that fails the check is refused before anything is written.
    void damagedCdRefused_data()
    {
        QTest::addColumn<QString>("spoilt");
        QTest::newRow("truncated") << "truncated";
        QTest::newRow("no word table") << "no word table";
        QTest::newRow("no description row") << "no description row";
    }
    void damagedCdRefused()
    {
        QFETCH(QString, spoilt);
        const QString root = makeCd(*m_env, "cd", DatabaseFixture::description(), {"ReadMe.txt"});
        spoilDictionary(joinPath(root, "InstallFiles/Dict_BosDeu.mdb"), spoilt,
                        DatabaseFixture::kDictionaryPassword);
        m_volumes->add(root, "iso9660");
        frmInstallDictionaryOnCD window(*m_volumes);
        window.show();
        choose(&window, root);
        QTRY_VERIFY(button(&window, "cmdVERIFY")->isEnabled());
        const QStringList folderBefore = folderState(folder());
        const auto settingsBefore = m_env->storedSettings();
        MessageCapture messages;
        QTest::mouseClick(button(&window, "cmdVERIFY"), Qt::LeftButton);
        QCOMPARE(messages.messages().size(), 1);
        QVERIFY2(messages.messages()[0].text.contains("nothing was changed"),
                 qPrintable(messages.messages()[0].text));
        // Only the refusal's line in the error log is new.
        QCOMPARE(m_env->errorLogLines().size(), 1);
        QStringList folderAfter = folderState(folder());
        folderAfter.removeIf([](const QString& entry) { return entry.startsWith("ErrorLog.txt "); });
        QCOMPARE(folderAfter, folderBefore);
        QCOMPARE(m_env->storedSettings(), settingsBefore);
        QVERIFY(button(&window, "cmdCancel")->isEnabled());
    }

    // Closing hands back to Morvala when it handed over.
    void closing_data()
    {
        QTest::addColumn<QString>("backToMorvala");
        QTest::newRow("handed over") << "Y";
        QTest::newRow("started by itself") << "N";
    }
    void closing()
    {
        QFETCH(QString, backToMorvala);
        SaveSetting(kSectionMain, "BackToMorvala", backToMorvala);
        SaveSetting(kSectionMain, "TekuciPathPrograma", folder() + "/");
        m_env->writeProgramFile("Morvala", "#!/bin/sh\n");
        ProgramStartCapture starts;
        whenWindowShows("frmInstallDictionaryOnCD", [](QWidget* window) {
            QTest::mouseClick(button(window, "cmdCancel"), Qt::LeftButton);
        });
        QCOMPARE(runCdInstaller(folder(), *m_volumes), 0);
        QCOMPARE(starts.starts().size(), backToMorvala == "Y" ? 1 : 0);
        if (backToMorvala == "Y")
            QCOMPARE(QFileInfo(starts.starts()[0].program).fileName(), QString("Morvala"));
        QCOMPARE(m_env->storedSettings().value("BackToMorvala"), QString("N"));
        QCOMPARE(m_env->storedSettings().value("LastUsedInstallater"), QString("MorvalaInstallOnCD"));
    }
};

QTEST_MAIN(TestFrmInstallDictionaryOnCD)
#include "tst_frminstalldictionaryoncd.moc"
