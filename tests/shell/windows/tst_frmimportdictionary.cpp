/*
 * Operates the import window inside a temporary program folder and checks the window, the files
 * and the application database after each build. init() gives every test a fresh environment in
 * which Dict_BosDeu is registered and in use, and cleanup() takes it down again. A typical test
 * chooses a file, names the two languages, presses cmdImport and waits for a signal, since the
 * build goes on after the click returns. Then it compares folderState(), registered() and
 * m_quickOpenedOn with what should have changed or stayed.
 */
#include "appglobals.h"
#include "database.h"
#include "databaseconnection.h"
#include "databasefixture.h"
#include "dictionaryfiles.h"
#include "frmChois.h"
#include "frmImportDictionary.h"
#include "modaldialog.h"
#include "paths.h"
#include "settings.h"
#include "testsupport.h"
#include "windowopeners.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QtTest>

// The import window as the user meets it, found by its objectNames: the file chosen in its file
// dialog, the languages, the build with its progress, Cancel, and the dictionary that ends in use.
class tst_frmimportdictionary : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnvironment> m_env;
    QStringList m_quickOpenedOn; // CurrentDictionary each time the Quick Dictionary was opened

    // Valid only between init() and cleanup(), because m_env is null outside them.
    QString folder() const { return m_env->programFolder(); }
    QString work(const QString& name) const { return joinPath(m_env->root(), name); }

    // Never returns null, so callers use the result directly. A missing widget ends the whole test
    // program through qFatal, not just the current test.
    template <typename T>
    static T* child(QWidget* window, const char* name)
    {
        T* found = window->findChild<T*>(QLatin1String(name));
        if (!found)
            qFatal("no %s", name);
        return found;
    }

    // The user clicks Browse, types the file's path into the dialog's name box and presses Enter.
    static void chooseInDialog(frmImportDictionary& window, const QString& file)
    {
        // Registered before the click, since the click opens the dialog and the handler has to
        // answer it. The path is captured by value, so the handler does not depend on the caller's
        // string.
        whenWindowShows(QStringLiteral("importFileDialog"), [file](QWidget* w) {
            auto* name = w->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            // The name box belongs to Qt's own file dialog. If it is missing the dialog is
            // rejected, so the click is not left waiting; the caller then fails on its own checks.
            if (!name) {
                qobject_cast<QDialog*>(w)->reject();
                return;
            }
            name->setText(file);
            QTest::keyClick(name, Qt::Key_Return);
        });
        QTest::mouseClick(child<QPushButton>(&window, "cmdBrowse"), Qt::LeftButton);
    }

    static void typeLanguage(frmImportDictionary& window, const char* box, const QString& name)
    {
        auto* combo = child<QComboBox>(&window, box);
        // A name that is already in the box would otherwise be joined with the typed one. Typing
        // key by key sends the signals that a user's input sends, which enable cmdImport.
        combo->lineEdit()->clear();
        QTest::keyClicks(combo->lineEdit(), name);
    }

    // Gives one "name hash" string per file, sorted by name. Two equal lists mean that no file was
    // added, removed, renamed or altered in between. Hidden files are included so that a leftover
    // temporary file shows up; subfolders are not looked at.
    QStringList folderState() const
    {
        QStringList state;
        for (const QFileInfo& info : QDir(folder()).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
            QFile file(info.filePath());
            file.open(QIODevice::ReadOnly);
            state << info.fileName() + QLatin1Char(' ') +
                         QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex());
        }
        return state;
    }

    // Opens the application database, reads its rows and disconnects again, so that no connection
    // is held between checks. Rows look like "Dict_BosDeu:DA"; in these tests the dictionary in
    // use has DA and the other one NE.
    QStringList registered()
    {
        connectApplicationDatabase(globals().applicationDatabaseState);
        const QStringList rows = DatabaseFixture::describedDictionaries(openDatabaseOf(applicationDatabase()));
        DisKonekcijaNaBazuPodataka();
        return rows;
    }

private slots:
    void init()
    {
        // Has to come first: the steps below write into its folder.
        m_env = std::make_unique<TestEnvironment>();
        DatabaseFixture::writeCompanionAndConfiguration(folder());
        DatabaseFixture::buildApplicationDatabase(folder(), true, {DatabaseFixture::description()});
        DatabaseFixture::buildDictionary(folder(), DatabaseFixture::samplePairs());
        SaveSetting(kSectionMain, QStringLiteral("CurrentDictionary"), QStringLiteral("Dict_BosDeu"));
        PrepareDatabaseCredentials();
        // Qt Test uses one object for all tests, so entries from the previous test would still be
        // here.
        m_quickOpenedOn.clear();
        // Takes the place of the real Quick Dictionary window. Noting the setting at the moment of
        // opening shows whether the new dictionary was already in use by then, which a check after
        // the import could not tell.
        setWindowOpener(QStringLiteral("frmMiniDictionary"), [this](const QStringList&) {
            m_quickOpenedOn << GetSetting(kSectionMain, QStringLiteral("CurrentDictionary"), QString());
            return true;
        });
    }
    void cleanup()
    {
        // The opener holds `this`, so it is withdrawn after each test.
        setWindowOpener(QStringLiteral("frmMiniDictionary"), nullptr);
        // The connection is closed before the environment goes, because the open database file
        // lies in its folder.
        DisKonekcijaNaBazuPodataka();
        m_env.reset();
    }

    void looksAsDesigned()
    {
        frmImportDictionary window;
        QCOMPARE(window.objectName(), QStringLiteral("frmImportDictionary"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Add a dictionary from a dictionary file"));
        QVERIFY(child<QLineEdit>(&window, "txtFile")->isReadOnly());
        QCOMPARE(child<QPushButton>(&window, "cmdBrowse")->text(), QStringLiteral("&Browse..."));
        QCOMPARE(child<QLabel>(&window, "lblForeign")->buddy(), child<QComboBox>(&window, "cboForeign"));
        QCOMPARE(child<QLabel>(&window, "lblMother")->buddy(), child<QComboBox>(&window, "cboMother"));
        // findText returns -1 when the entry is missing, and 0 is a valid position.
        QVERIFY(child<QComboBox>(&window, "cboForeign")->findText(QStringLiteral("German")) >= 0);
        // The result is dropped on purpose: child() itself fails when the widget does not exist.
        child<QProgressBar>(&window, "ProgressBar1");
        child<QLabel>(&window, "lblProgress");
        child<QLabel>(&window, "lblFormat");
        // With no file and no languages there is nothing to import, while Cancel has to work from
        // the start.
        QVERIFY(!child<QPushButton>(&window, "cmdImport")->isEnabled());
        QVERIFY(child<QPushButton>(&window, "cmdCancel")->isEnabled());
        child<QPushButton>(&window, "cmdHelp");
        QCOMPARE(child<QShortcut>(&window, "helpKey")->key(), QKeySequence(Qt::Key_F1));
        // Every control has its name.
        for (QWidget* w : window.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            QVERIFY2(!w->objectName().isEmpty(), w->metaObject()->className());
    }

    // The chooser offers the third way, and it opens the import window.
    void theChooserOpensIt()
    {
        frmChois chooser;
        chooser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chooser));
        auto* fromFile = child<QPushButton>(&chooser, "cmdAddDictFromFile");
        QCOMPARE(fromFile->text(), QStringLiteral("Add dictionary from a dictionary file"));
        QVERIFY(fromFile->isEnabled());
        bool opened = false;
        // Cancels the import window as soon as it shows. The click on the chooser's button returns
        // only after that, so `opened` can be checked without waiting.
        whenWindowShows(QStringLiteral("frmImportDictionary"), [&](QWidget* w) {
            opened = true;
            QTest::mouseClick(child<QPushButton>(w, "cmdCancel"), Qt::LeftButton);
        });
        QTest::mouseClick(fromFile, Qt::LeftButton);
        QVERIFY(opened);
        // The chooser is gone even though the import was cancelled.
        QVERIFY(!chooser.isVisible());
    }

    // A StarDict file, whose languages the user names: built, registered, in use, and the Quick
    // Dictionary opens on it.
    void importsAStarDictFile()
    {
        // Two headwords make three pairs: "house; home" is split at the semicolon into two, and
        // "dog" is the third. The message checked below gives that count.
        const QString ifo = DictionaryFiles::writeStarDict(m_env->root(), QStringLiteral("mine"),
                                                           {{QStringLiteral("Haus"), "house; home"}, {QStringLiteral("Hund"), "dog"}});
        MessageCapture messages;
        frmImportDictionary window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        chooseInDialog(window, ifo);
        QCOMPARE(child<QLineEdit>(&window, "txtFile")->text(), ifo);
        QCOMPARE(child<QLabel>(&window, "lblFormat")->text(), QStringLiteral("A StarDict dictionary. Name its two languages."));
        // The file alone is not enough, and neither is one language; the button is enabled only
        // after the second box is filled.
        QVERIFY(!child<QPushButton>(&window, "cmdImport")->isEnabled());
        typeLanguage(window, "cboForeign", QStringLiteral("German"));
        QVERIFY(!child<QPushButton>(&window, "cmdImport")->isEnabled());
        // Typed in lower case on purpose: the name is still recognised, and the message shows
        // "English".
        typeLanguage(window, "cboMother", QStringLiteral("english"));
        QVERIFY(child<QPushButton>(&window, "cmdImport")->isEnabled());
        // The spy must exist before the click, or a quick build could emit the signal unseen.
        QSignalSpy added(&window, &frmImportDictionary::dictionaryAdded);
        QTest::mouseClick(child<QPushButton>(&window, "cmdImport"), Qt::LeftButton);
        // Checked right after the click, while the build is still under way: the file cannot be
        // exchanged during it.
        QVERIFY(!child<QPushButton>(&window, "cmdBrowse")->isEnabled());
        QVERIFY(added.wait(60000));
        // The mother language comes first in the name: English gives "Eng", then German gives
        // "Deu".
        QCOMPARE(added.first().first().toString(), QStringLiteral("Dict_EngDeu"));
        QTRY_VERIFY(!window.isVisible());
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QCOMPARE(messages.messages().size(), 1);
        QCOMPARE(messages.messages().first().text,
                 QStringLiteral("The dictionary German - English is added and is the dictionary in use.\n\n3 pairs"));
        // The bar must end full; its top value is 1000, not 100.
        QCOMPARE(child<QProgressBar>(&window, "ProgressBar1")->value(), 1000);
        QCOMPARE(registered(), QStringList({QStringLiteral("Dict_BosDeu:NE"), QStringLiteral("Dict_EngDeu:DA")}));
        // Exactly one opening, and CurrentDictionary already named the new dictionary at that
        // time.
        QCOMPARE(m_quickOpenedOn, QStringList({QStringLiteral("Dict_EngDeu")}));
        QVERIFY(QFileInfo::exists(joinPath(folder(), QStringLiteral("Dict_EngDeu.mdb"))));
    }

    // A long report (what was skipped, with the file's name and line) wraps in the window instead
    // of widening it past the screen, as FreeDict German-English's report did.
    void aLongReportKeepsTheWindowNarrow()
    {
        // Every cause of a skip once, as FreeDict German-English has them.
        const QByteArray longWord(300, 'a');
        // Only "haus" is a usable entry. "leer" has no translation line, the third has an empty
        // headword, and the last has 300 characters, more than the 255 that the report names as
        // the limit.
        const QString index = DictionaryFiles::writeFreeDict(
            m_env->root(), QStringLiteral("freedict-deu-eng"),
            {{"haus", "Haus <n>\nhouse"}, {"leer", "leer <adj>"}, {"", "<n>\nnothing"}, {longWord, longWord + "\nlong"}});
        MessageCapture messages;
        frmImportDictionary window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Taken before the file is chosen, so it is the width without any report text.
        const int width = window.width();
        // Skips the file dialog, which other tests cover. No language is typed either, as the file
        // name supplies both.
        window.chooseFile(index);
        QSignalSpy added(&window, &frmImportDictionary::dictionaryAdded);
        QTest::mouseClick(child<QPushButton>(&window, "cmdImport"), Qt::LeftButton);
        QVERIFY(added.wait(60000));
        QVERIFY(child<QLabel>(&window, "lblProgress")->text().contains(QStringLiteral("255 characters skipped: freedict-deu-eng.index:")));
        // The minimum size hint is what would force the window wider, so it must not exceed the
        // earlier width even with the full report in the label.
        QVERIFY2(window.minimumSizeHint().width() <= width, qPrintable(QString::number(window.minimumSizeHint().width())));
    }

    // FreeDict's name says its languages: no question, Import is ready at once.
    void aFreeDictNamesItsLanguages()
    {
        const QString index = DictionaryFiles::writeFreeDict(m_env->root(), QStringLiteral("freedict-deu-eng"),
                                                             {{"haus", "Haus <n>\nhouse"}});
        frmImportDictionary window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        chooseInDialog(window, index);
        // From "freedict-deu-eng" the first code, deu, becomes the foreign language and the
        // second, eng, the mother language.
        QCOMPARE(child<QComboBox>(&window, "cboForeign")->currentText(), QStringLiteral("German"));
        QCOMPARE(child<QComboBox>(&window, "cboMother")->currentText(), QStringLiteral("English"));
        QVERIFY(child<QPushButton>(&window, "cmdImport")->isEnabled());
    }

    // Cancel while it builds: the window stays, says so, and nothing is left or registered.
    void cancelLeavesNothing()
    {
        // A header line and 200000 rows make the build long enough for Cancel to arrive while it
        // is still working.
        QByteArray tsv = "Mother Words\tForeign Words\n";
        for (int i = 0; i < 200000; ++i)
            tsv += "word" + QByteArray::number(i) + "\tWort" + QByteArray::number(i) + "\n";
        // The "../" places the file beside the program folder, so it does not appear in
        // folderState().
        const QString file = m_env->writeProgramFile(QStringLiteral("../many.tsv"), tsv);
        const QStringList before = folderState();
        MessageCapture messages;
        frmImportDictionary window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.chooseFile(file);
        typeLanguage(window, "cboForeign", QStringLiteral("German"));
        typeLanguage(window, "cboMother", QStringLiteral("English"));
        // Waits for finished, not dictionaryAdded, because a cancelled import adds no dictionary
        // and the wait would run out.
        QSignalSpy finished(&window.import(), &DictionaryFileImport::finished);
        // The user presses Cancel as soon as the progress shows.
        connect(&window.import(), &DictionaryFileImport::progress, &window,
                [&] { QTest::mouseClick(child<QPushButton>(&window, "cmdCancel"), Qt::LeftButton); });
        // The build reports progress later, and the connection above then clicks Cancel in the
        // middle of it.
        QTest::mouseClick(child<QPushButton>(&window, "cmdImport"), Qt::LeftButton);
        QVERIFY(finished.wait(60000));
        QVERIFY(window.isVisible());
        QCOMPARE(child<QLabel>(&window, "lblProgress")->text(), QStringLiteral("Cancelled. Nothing was added."));
        QVERIFY(messages.messages().isEmpty());
        // Equal hashes show that the partly built dictionary was removed and the application
        // database file was left as it was.
        QCOMPARE(folderState(), before);
        QCOMPARE(registered(), QStringList({QStringLiteral("Dict_BosDeu:DA")}));
        QVERIFY(m_quickOpenedOn.isEmpty());
        // Idle again, Cancel closes the window.
        QVERIFY(child<QPushButton>(&window, "cmdImport")->isEnabled());
        // The same button has two roles: during a build it stops the build and keeps the window
        // open, and when idle it closes the window.
        QTest::mouseClick(child<QPushButton>(&window, "cmdCancel"), Qt::LeftButton);
        QVERIFY(!window.isVisible());
    }

    // A file that is no dictionary: one message naming the file and the line, nothing written.
    void refusesWhatIsNoDictionary()
    {
        // The length 16 is given because the data contains three zero bytes; without it QByteArray
        // would stop at the first one and keep only 8 bytes.
        const QString file = m_env->writeProgramFile(QStringLiteral("../holiday.png"), QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
        const QStringList before = folderState();
        MessageCapture messages;
        frmImportDictionary window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        chooseInDialog(window, file);
        // The languages are named so that cmdImport can be pressed at all. The file is refused
        // when the import runs, not when it is chosen.
        typeLanguage(window, "cboForeign", QStringLiteral("German"));
        typeLanguage(window, "cboMother", QStringLiteral("English"));
        QSignalSpy finished(&window.import(), &DictionaryFileImport::finished);
        QTest::mouseClick(child<QPushButton>(&window, "cmdImport"), Qt::LeftButton);
        QVERIFY(finished.wait(60000));
        QCOMPARE(messages.messages().size(), 1);
        QVERIFY2(messages.messages().first().text.contains(QStringLiteral("holiday.png:1:")),
                 qPrintable(messages.messages().first().text));
        QVERIFY(messages.messages().first().text.startsWith(QStringLiteral("The dictionary could not be added. Nothing was written.")));
        // The window stays open after a refusal, so another file can be chosen.
        QVERIFY(window.isVisible());
        QCOMPARE(folderState(), before);
        QCOMPARE(registered(), QStringList({QStringLiteral("Dict_BosDeu:DA")}));
    }
};

QTEST_MAIN(tst_frmimportdictionary)
#include "tst_frmimportdictionary.moc"
