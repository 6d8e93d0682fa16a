/*
 * Drives the CD installer's window as a user would: a drive or a copy of the CD is chosen, VERIFY
 * is clicked, and the message, buttons, program folder, settings and registered dictionaries are
 * compared. init builds a World with an application database and an empty set of FolderVolumes; a
 * test adds its drives there before it opens the window on them. Widgets are found by object name,
 * so renaming one in the window breaks these tests. Messages are polled with the QTRY macros where
 * the window may need the event loop to get there, and the remaining state is compared once they
 * have arrived.
 */
#include "cdtestsupport.h"
#include "databaseconnection.h"
#include "databasefixture.h"
#include "frmInstallDictionaryOnCD.h"
#include "modaldialog.h"
#include "paths.h"
#include "programcapture.h"
#include "settings.h"

#include <QComboBox>
#include <QDirIterator>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

#include <memory>

#include <archive.h>
#include <archive_entry.h>

using namespace InstallerTest;
using State = frmInstallDictionaryOnCD::MessageState;

// The CD installer's window over folders presented as drives, CDs made by the builder's cd command
// and an application database made by our builder.
class TestFrmInstallDictionaryOnCD : public QObject
{
    Q_OBJECT

    std::unique_ptr<World> m_env;
    // The windows get this object by reference, so it has to outlive them; they are locals of the
    // test functions and are gone before cleanup.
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
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user,
        // so it is emitted by hand. This also makes choosing the current drive a second time count
        // as a choice.
        emit list->activated(at);
    }


    // An image of the CD made as a CD writer makes one (ISO 9660 with Rock Ridge and Joliet names):
    // every file below root, folders included.
    static void makeImage(const QString& root, const QString& imagePath)
    {
        // The deleter frees the writer on an early return too, since a failed QVERIFY leaves the
        // function at once.
        std::unique_ptr<archive, int (*)(archive*)> a(archive_write_new(), archive_write_free);
        QVERIFY(archive_write_set_format_iso9660(a.get()) == ARCHIVE_OK);
        // Format options are accepted only until the archive is opened, so this has to stay before
        // the open call.
        archive_write_set_option(a.get(), "iso9660", "joliet", "1");
        QVERIFY(archive_write_open_filename(a.get(), QFile::encodeName(imagePath).constData()) == ARCHIVE_OK);
        QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo info(it.next());
            // Names are relative to root, so InstallFiles lies at the top of the image just as it
            // does on the CD: root/InstallFiles/Dict_BosDeu.mdb becomes
            // InstallFiles/Dict_BosDeu.mdb.
            const QByteArray name = QDir(root).relativeFilePath(info.filePath()).toUtf8();
            std::unique_ptr<archive_entry, void (*)(archive_entry*)> entry(archive_entry_new(), archive_entry_free);
            archive_entry_set_pathname(entry.get(), name.constData());
            archive_entry_set_filetype(entry.get(), info.isDir() ? AE_IFDIR : AE_IFREG);
            archive_entry_set_perm(entry.get(), info.isDir() ? 0755 : 0644);
            QByteArray content;
            if (!info.isDir()) {
                QFile f(info.filePath());
                QVERIFY(f.open(QIODevice::ReadOnly));
                content = f.readAll();
            }
            // The size belongs to the header and must be set before it is written, because the
            // writer accepts no more data than was announced. For a folder it is 0.
            archive_entry_set_size(entry.get(), content.size());
            QVERIFY(archive_write_header(a.get(), entry.get()) == ARCHIVE_OK);
            // Folders and empty files consist of their header alone.
            if (!content.isEmpty())
                QCOMPARE(archive_write_data(a.get(), content.constData(), size_t(content.size())), la_ssize_t(content.size()));
        }
        // archive_write_free would close the archive as well, but nobody looks at its result;
        // closing here lets an error in finishing the image fail the test.
        QVERIFY(archive_write_close(a.get()) == ARCHIVE_OK);
    }

    // Chooses a folder or an image in the file dialog as the user does: the path typed into the
    // name box, then Enter. A dialog that stays open is cancelled, so that the test goes on to fail.
    static void chooseCopy(QWidget* window, const char* button, const QString& path)
    {
        // The handler is set up before the click, because the click opens the dialog and may not
        // return until it is closed.
        whenWindowShows("cdSourceDialog", [path](QWidget* dialog) {
            auto* files = qobject_cast<QFileDialog*>(dialog);
            // fileNameEdit is the name box inside Qt's own file dialog. If it is not found,
            // nothing is typed and the dialog is cancelled below.
            auto* name = files ? files->findChild<QLineEdit*>("fileNameEdit") : nullptr;
            if (name) {
                name->setText(path);
                QTest::keyClick(name, Qt::Key_Return);
            }
            if (dialog->isVisible())
                static_cast<QDialog*>(dialog)->reject();
        });
        // The class name is needed because the parameter button hides the function of the same
        // name.
        QTest::mouseClick(TestFrmInstallDictionaryOnCD::button(window, button), Qt::LeftButton);
    }

private slots:
    void init()
    {
        m_env = std::make_unique<World>();
        m_volumes = std::make_unique<FolderVolumes>();
        {
            // The capture lasts for this block only, so it does not overlap with the captures in
            // which the tests count messages.
            MessageCapture quiet;
            PrepareDatabaseCredentials();
        }
        // This needs the World's program folder, so it comes after the World is made.
        DatabaseFixture::buildApplicationDatabase(folder(), true);
    }
    void cleanup()
    {
        DisKonekcijaNaExternuBazuPodataka();
        DisKonekcijaNaBazuPodataka();
        // The volumes present folders that lie in the World, so they go first.
        m_volumes.reset();
        m_env.reset();
    }

    void opensOnTheSystemDrive()
    {
        frmInstallDictionaryOnCD window(*m_volumes);
        window.show();
        QCOMPARE(drives(&window)->currentData().toString(), QDir::rootPath());
        // With the system drive selected there is nothing to install yet, so VERIFY must be off,
        // while the cancel button already serves as the way out.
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
        // The first two rows hold a complete CD, so the file system or the missing readiness alone
        // must cause the refusal. The last two pass as ready CDs, for iso9660 and udf alike, and
        // fail for want of InstallFiles; there the chosen drive stays selected.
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
        // makeCd returns the root of a full CD, which then takes the place of the folder holding
        // just a ReadMe.txt.
        if (withInstallFiles)
            root = makeCd(*m_env, "full", DatabaseFixture::description());
        m_volumes->add(root, fileSystem, ready);
        frmInstallDictionaryOnCD window(*m_volumes);
        window.show();
        choose(&window, root);
        QTRY_COMPARE(message(&window), frmInstallDictionaryOnCD::messageText(state));
        // A refusal must not leave the window stuck: the drive list stays usable for another
        // choice, and VERIFY stays off.
        QCOMPARE(drives(&window)->currentData().toString(), backToSystem ? QDir::rootPath() : root);
        QVERIFY(drives(&window)->isEnabled());
        QVERIFY(!button(&window, "cmdVERIFY")->isEnabled());
    }

    void alreadyInstalled()
    {
        // The name is in lower case, unlike Dict_BosDeu.mdb on the CD, and the content is no
        // database. The dictionary must count as installed by its file name alone, whatever the
        // case.
        m_env->writeProgramFile("dict_bosdeu.mdb", "installed");
        const QString root = makeCd(*m_env, "cd", DatabaseFixture::description());
        m_volumes->add(root, "iso9660");
        frmInstallDictionaryOnCD window(*m_volumes);
        window.show();
        choose(&window, root);
        QTRY_COMPARE(message(&window), frmInstallDictionaryOnCD::messageText(State::AlreadyInstalled));
        // The whole text is compared, heading and spaces included, so a change of wording in the
        // window has to be made here too.
        QCOMPARE(window.findChild<QPlainTextEdit*>("txtDicts")->toPlainText(),
                 QString("       Allready installed:   \n") + "BosDeu dictionary.");
        QVERIFY(!button(&window, "cmdVERIFY")->isEnabled());
    }

    void notEnoughSpace()
    {
        const QString root = makeCd(*m_env, "cd", DatabaseFixture::description());
        m_volumes->add(root, "iso9660");
        // 4092 * 1024 is 4190208 bytes, which the message has to give back as 4092 KB.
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
        // ReadMe.txt is asked for as an additional file on the CD.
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
        // Once installed, the same dictionary cannot be started again, but the window can still be
        // closed.
        QVERIFY(button(&window, "cmdCancel")->isEnabled());
        QVERIFY(QFileInfo::exists(joinPath(folder(), "Dict_BosDeu.mdb")));
        QVERIFY(QFileInfo::exists(joinPath(folder(), "PathDictIcons/BOS_DEUv14r28.ico")));
        // Copying the files is not enough: the new dictionary must also become the current one in
        // the settings and be registered with its languages in the application database.
        QCOMPARE(m_env->storedSettings().value("CurrentDictionary"), QString("Dict_BosDeu"));
        QCOMPARE(registeredDictionaries(), QStringList{"Dict_BosDeu:Bosnian:German:DA"});

        // The drive is still the current one, so setCurrentIndex changes nothing here; the
        // activated signal sent by choose is what makes the window examine the CD again.
        choose(&window, root);
        QTRY_COMPARE(message(&window), frmInstallDictionaryOnCD::messageText(State::AlreadyInstalled));
    }

    // A CD database that fails the check is refused before anything is written.
    void damagedCdRefused_data()
    {
        // The value goes to spoilDictionary unchanged and selects the kind of damage, so it must
        // be a word that function knows.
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
        // Choosing the drive does not reveal the damage: VERIFY is offered as for a good CD, and
        // the check follows on the click.
        QTRY_VERIFY(button(&window, "cmdVERIFY")->isEnabled());
        // Both snapshots are taken after the drive was chosen, so a difference later on comes from
        // the click.
        const QStringList folderBefore = folderState(folder());
        const auto settingsBefore = m_env->storedSettings();
        // Starting the capture just before the click makes the count of one apply to the refusal
        // itself.
        MessageCapture messages;
        QTest::mouseClick(button(&window, "cmdVERIFY"), Qt::LeftButton);
        QCOMPARE(messages.messages().size(), 1);
        QVERIFY2(messages.messages()[0].text.contains("nothing was changed"),
                 qPrintable(messages.messages()[0].text));
        // Only the refusal's line in the error log is new.
        QCOMPARE(m_env->errorLogLines().size(), 1);
        QStringList folderAfter = folderState(folder());
        // The space after the name limits the match to the entry of ErrorLog.txt itself; a file
        // such as ErrorLog.txt.bak would still show up as a difference.
        folderAfter.removeIf([](const QString& entry) { return entry.startsWith("ErrorLog.txt "); });
        QCOMPARE(folderAfter, folderBefore);
        QCOMPARE(m_env->storedSettings(), settingsBefore);
        QVERIFY(button(&window, "cmdCancel")->isEnabled());
    }


    // A copy of the CD in a folder, or an image of it, chosen in the file dialog: examined and
    // installed as the CD in a drive is.
    void installsFromACopy_data()
    {
        QTest::addColumn<QString>("source");
        QTest::newRow("the folder the CD was copied into") << "folder";
        QTest::newRow("its InstallFiles folder itself") << "InstallFiles";
        QTest::newRow("an image of the CD") << "image";
    }
    void installsFromACopy()
    {
        QFETCH(QString, source);
        const QString root = makeCd(*m_env, "cd", DatabaseFixture::description(), {"ReadMe.txt"});
        // Look-alikes outside InstallFiles and below it are no part of what is installed.
        m_env->writeWork("cd/Other/Dict_Evil.mdb", "not the CD's dictionary");
        m_env->writeWork("cd/InstallFiles/deeper/Dict_Deeper.mdb", "not directly in InstallFiles");
        // For the InstallFiles row the user points at the inner folder, one level below the CD's
        // root. The image row replaces the path below.
        QString path = source == "InstallFiles" ? joinPath(root, "InstallFiles") : root;
        if (source == "image") {
            // The image lies beside the CD's folder and not in it, otherwise makeImage would come
            // across its own output while walking through root. The name has spaces and brackets,
            // which must survive the file dialog.
            path = m_env->work("Morvala CD (1).iso");
            makeImage(root, path);
        }
        // No drive is added to m_volumes in this test, so the dictionary can come from the chosen
        // copy alone.
        frmInstallDictionaryOnCD window(*m_volumes);
        window.show();
        chooseCopy(&window, source == "image" ? "cmdImage" : "cmdFolder", path);
        QTRY_COMPARE(message(&window), frmInstallDictionaryOnCD::messageText(State::PushVerify));
        QCOMPARE(window.findChild<QPlainTextEdit*>("txtDicts")->toPlainText(),
                 QString("      For installation:  \n") + "BosDeu dictionary.");
        QTest::mouseClick(button(&window, "cmdVERIFY"), Qt::LeftButton);
        QTRY_COMPARE(message(&window), frmInstallDictionaryOnCD::messageText(State::Installed));
        QVERIFY(QFileInfo::exists(joinPath(folder(), "Dict_BosDeu.mdb")));
        QVERIFY(QFileInfo::exists(joinPath(folder(), "ReadMe.txt")));
        QVERIFY(QFileInfo::exists(joinPath(folder(), "PathDictIcons/BOS_DEUv14r28.ico")));
        // The look-alikes are on all three sources or next to them, yet neither name may reach the
        // program folder.
        QVERIFY(!QFileInfo::exists(joinPath(folder(), "Dict_Evil.mdb")));
        QVERIFY(!QFileInfo::exists(joinPath(folder(), "Dict_Deeper.mdb")));
        QCOMPARE(registeredDictionaries(), QStringList{"Dict_BosDeu:Bosnian:German:DA"});
        QCOMPARE(m_env->storedSettings().value("CurrentDictionary"), QString("Dict_BosDeu"));
    }

    // The checks of a CD hold for a copy: nothing to install, a damaged dictionary, a file that is
    // no image. Nothing is written.
    void copyRefused_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("told"); // the window's message, or the start of the message box
        // The expected text also decides how it is looked for: the window's own messages begin
        // with a line break, the texts of message boxes do not. copyRefused branches on that.
        QTest::newRow("a folder without InstallFiles") << "empty folder"
                                                       << frmInstallDictionaryOnCD::messageText(State::NothingInCopy);
        QTest::newRow("an image without InstallFiles") << "empty image"
                                                       << frmInstallDictionaryOnCD::messageText(State::NothingInCopy);
        QTest::newRow("a file that is no image") << "no image" << "The copy of the C.D. cannot be read:";
        QTest::newRow("an image with a damaged dictionary") << "damaged image" << "nothing was changed";
    }
    void copyRefused()
    {
        QFETCH(QString, source);
        QFETCH(QString, told);
        QString path = m_env->work("cd/empty");
        QDir().mkpath(path);
        m_env->writeWork("cd/empty/ReadMe.txt", "not a dictionary");
        // The empty image is made from the folder with the lone ReadMe.txt, the damaged one from a
        // complete CD whose database is spoilt before the image is written.
        if (source == "empty image" || source == "damaged image") {
            QString root = path;
            if (source == "damaged image") {
                root = makeCd(*m_env, "damaged", DatabaseFixture::description(), {"ReadMe.txt"});
                spoilDictionary(joinPath(root, "InstallFiles/Dict_BosDeu.mdb"), "no word table",
                                DatabaseFixture::kDictionaryPassword);
            }
            path = m_env->work("cd.iso");
            makeImage(root, path);
        } else if (source == "no image") {
            path = m_env->work("cd.iso");
            // The file exists and has content, so the failure comes from reading it as an image
            // and not from a missing or empty file.
            m_env->writeWork("cd.iso", QByteArray(40000, 'x'));
        }
        const QStringList folderBefore = folderState(folder());
        const auto settingsBefore = m_env->storedSettings();
        // Unlike in damagedCdRefused, the capture starts before the window opens, because an
        // unreadable image is reported as soon as it is chosen and a damaged dictionary only after
        // VERIFY.
        MessageCapture messages;
        frmInstallDictionaryOnCD window(*m_volumes);
        window.show();
        chooseCopy(&window, source == "empty folder" ? "cmdFolder" : "cmdImage", path);
        // A damaged dictionary passes the choice like a good one, so this row needs the click to
        // reach its refusal.
        if (source == "damaged image") {
            QTRY_VERIFY(button(&window, "cmdVERIFY")->isEnabled());
            QTest::mouseClick(button(&window, "cmdVERIFY"), Qt::LeftButton);
        }
        // A copy with nothing to install is reported in the window alone, without a message box.
        // If messageText for that state no longer began with a line break, these rows would
        // wrongly expect a box.
        if (told.startsWith("\r\n")) {
            QTRY_COMPARE(message(&window), told);
            QVERIFY(messages.messages().isEmpty());
        } else {
            QCOMPARE(messages.messages().size(), 1);
            QVERIFY2(messages.messages()[0].text.contains(told), qPrintable(messages.messages()[0].text));
        }
        // This holds for the damaged image too: its VERIFY was on before the click and must be off
        // after the refusal.
        QVERIFY(!button(&window, "cmdVERIFY")->isEnabled());
        QStringList folderAfter = folderState(folder());
        folderAfter.removeIf([](const QString& entry) { return entry.startsWith("ErrorLog.txt "); });
        QCOMPARE(folderAfter, folderBefore);
        QCOMPARE(m_env->storedSettings(), settingsBefore);
        QCOMPARE(registeredDictionaries(), QStringList{});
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
        // The settings are stored before the installer runs, as they tell it whether to go back
        // and where the program folder is.
        SaveSetting(kSectionMain, "BackToMorvala", backToMorvala);
        SaveSetting(kSectionMain, "TekuciPathPrograma", folder() + "/");
        // A file named Morvala has to be in the program folder as the program to go back to;
        // ProgramStartCapture records the start.
        m_env->writeProgramFile("Morvala", "#!/bin/sh\n");
        ProgramStartCapture starts;
        // runCdInstaller returns after its window has closed, so the click that closes it must be
        // arranged beforehand.
        whenWindowShows("frmInstallDictionaryOnCD", [](QWidget* window) {
            QTest::mouseClick(button(window, "cmdCancel"), Qt::LeftButton);
        });
        QCOMPARE(runCdInstaller(folder(), *m_volumes), 0);
        QCOMPARE(starts.starts().size(), backToMorvala == "Y" ? 1 : 0);
        if (backToMorvala == "Y")
            QCOMPARE(QFileInfo(starts.starts()[0].program).fileName(), QString("Morvala"));
        // The flag ends as N in both rows, so one handover leads to one return and a later start
        // by itself does not open Morvala again.
        QCOMPARE(m_env->storedSettings().value("BackToMorvala"), QString("N"));
        QCOMPARE(m_env->storedSettings().value("LastUsedInstallater"), QString("MorvalaInstallOnCD"));
    }
};

// QTEST_MAIN creates a QApplication, which the widgets here need.
QTEST_MAIN(TestFrmInstallDictionaryOnCD)
#include "tst_frminstalldictionaryoncd.moc"
