/*
 * Checks the help chooser at two levels: the HelpList rules on plain file names, and a real
 * frmHELP with its viewer, messages and stored setting. Each test first places help files and the
 * LastUsedHelp setting in a fresh TestEnvironment, then calls open(), because the window reads
 * them as it starts. The outcome is read from the list, the setting, the captured messages and
 * HelpViewer::instance(). The window, the environment and the message capture are members, so
 * init() and cleanup() rebuild them around every test and data row.
 */
#include "appglobals.h"
#include "frmHELP.h"
#include "helplist.h"
#include "helpviewer.h"
#include "settings.h"
#include "testsupport.h"

#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

// The help-language chooser: its list rules, and its real window over help files the build compiled.
class tst_frmhelp : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void rowsAndSelection_data();
    void rowsAndSelection();
    void nothingToChoose();
    void storedNameOfAGoneFile();
    void okWithoutARowStoresEmpty();
    void startOpensTheStoredHelp();
    void okStoresBeforeOpening();

private:
    void copyHelp(const QString& compiled, const QString& as);
    void open();
    QListWidget* list() const { return m_window->findChild<QListWidget*>("List1"); }
    QString stored() const { return GetSetting(kSectionMain, "LastUsedHelp", kAbsent); }

    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<MessageCapture> m_messages;
    std::unique_ptr<frmHELP> m_window;
};

void tst_frmhelp::init()
{
    m_env = std::make_unique<TestEnvironment>();
    m_messages = std::make_unique<MessageCapture>();
}

// Takes things down from the top: the window first, then the viewer it may have opened, and the
// environment with the files and settings last. Tests that open neither are fine here, as
// resetting an empty pointer and deleting null do nothing.
void tst_frmhelp::cleanup()
{
    m_window.reset();
    delete HelpViewer::instance();
    m_messages.reset();
    m_env.reset();
}

// The name written may differ from the compiled one. A failed QVERIFY marks the test as failed but
// returns only from this helper, so the calling test still runs on.
void tst_frmhelp::copyHelp(const QString& compiled, const QString& as)
{
    QFile f(QDir(QStringLiteral(MORVALA_HELP_DIR)).filePath(compiled));
    QVERIFY(f.open(QIODevice::ReadOnly));
    m_env->writeProgramFile(as, f.readAll());
}

// QTRY_VERIFY runs the event loop while it waits, which lets Timer1 fire and the window do its
// start-up work. Files and settings have to be in place before this call.
void tst_frmhelp::open()
{
    m_window = std::make_unique<frmHELP>();
    m_window->show();
    QTRY_VERIFY(!m_window->findChild<QTimer*>("Timer1")->isActive());
}

void tst_frmhelp::rowsAndSelection_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("lastUsedHelp"); // "" for none stored
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("selected");
    // Despite its name this holds three files. The rows expected from it leave out notes.txt, drop
    // the extension in either case and come sorted, not in the order written.
    const QStringList two = {"English.chm", "Bosanski.CHM", "notes.txt"};
    QTest::newRow("stored one") << two << "English.chm" << QStringList{"Bosanski", "English"} << 1;
    QTest::newRow("nothing stored: the first") << two << "" << QStringList{"Bosanski", "English"} << 0;
    QTest::newRow("stored file gone") << two << "Deutsch.chm" << QStringList{"Bosanski", "English"} << -1;
    QTest::newRow("no help file") << QStringList{} << "" << QStringList{} << -1;
}

void tst_frmhelp::rowsAndSelection()
{
    QFETCH(QStringList, files);
    QFETCH(QString, lastUsedHelp);
    QFETCH(QStringList, rows);
    QFETCH(int, selected);
    for (const QString& name : files)
        m_env->writeProgramFile(name, "x");
    const QStringList listed = HelpList::rows(m_env->programFolder());
    QCOMPARE(listed, rows);
    // The last argument tells a stored name from none. "Deutsch.chm" matches no row and gives -1,
    // while no stored name gives row 0, or -1 when the list is empty too.
    QCOMPARE(HelpList::rowToSelect(listed, lastUsedHelp, !lastUsedHelp.isEmpty()), selected);
    // A row has lost its extension, so fileName() must find the name on disk again, with its own
    // case: "Bosanski" gives "Bosanski.CHM".
    if (!rows.isEmpty())
        QCOMPARE(HelpList::fileName(m_env->programFolder(), "Bosanski"), QString("Bosanski.CHM"));
}

void tst_frmhelp::nothingToChoose()
{
    open();
    QCOMPARE(list()->count(), 0);
    QVERIFY(!HelpViewer::instance());
    QVERIFY(m_messages->messages().isEmpty());
}

void tst_frmhelp::storedNameOfAGoneFile()
{
    copyHelp("English.chm", "English.chm");
    SaveSetting(kSectionMain, "LastUsedHelp", "Deutsch.chm");
    open();
    QCOMPARE(list()->count(), 1);
    QCOMPARE(list()->currentRow(), -1);
    // The viewer is asked for nothing it could show, and nothing is said.
    QVERIFY(!HelpViewer::instance());
    QVERIFY(m_messages->messages().isEmpty());
}

void tst_frmhelp::okWithoutARowStoresEmpty()
{
    copyHelp("English.chm", "English.chm");
    SaveSetting(kSectionMain, "LastUsedHelp", "Deutsch.chm");
    open();
    QTest::mouseClick(m_window->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    // No row is current after opening, so OK replaces the stored "Deutsch.chm" with an empty name,
    // and the window stays open.
    QCOMPARE(stored(), QString(""));
    QVERIFY(m_window->isVisible());
}

void tst_frmhelp::startOpensTheStoredHelp()
{
    copyHelp("English.chm", "English.chm");
    copyHelp("Bosanski.chm", "Bosanski.chm");
    SaveSetting(kSectionMain, "LastUsedHelp", "Bosanski.chm");
    open();
    QCOMPARE(list()->currentItem()->text(), QString("Bosanski"));
    QVERIFY(HelpViewer::instance());
    QCOMPARE(QFileInfo(HelpViewer::instance()->helpFile()).fileName(), QString("Bosanski.chm"));
}

void tst_frmhelp::okStoresBeforeOpening()
{
    copyHelp("English.chm", "English.chm");
    m_env->writeProgramFile("Broken.CHM", "no compiled help in here");
    open();
    // Nothing stored: the first row, the broken file, is tried at once and the user is told.
    QCOMPARE(list()->currentItem()->text(), QString("Broken"));
    QCOMPARE(m_messages->messages().size(), 1);
    // The message docs/help.md gives, word for word.
    QCOMPARE(m_messages->messages().first().text,
             QString("The file \"Broken.CHM\" is not a help file that Morvala can read. Please choose another one."));
    QCOMPARE(m_messages->messages().first().caption, QString("Help"));
    QVERIFY(m_window->isVisible());
    // OK stores the choice even when the viewer cannot show it.
    QTest::mouseClick(m_window->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    // OK tries the broken file once more after storing its name, which brings the captured
    // messages from one to two.
    QCOMPARE(stored(), QString("Broken.CHM"));
    QCOMPARE(m_messages->messages().size(), 2);
    // Another row, by double click: stored under its file's own name and shown.
    QListWidgetItem* english = list()->item(1);
    // Rows are sorted, so Broken is row 0 and English row 1. visualItemRect() gives viewport
    // coordinates, so the clicks below go to the viewport and not to the list itself.
    const QRect place = list()->visualItemRect(english);
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, place.center());
    QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, place.center());
    QCOMPARE(stored(), QString("English.chm"));
    QVERIFY(HelpViewer::instance());
    QCOMPARE(QFileInfo(HelpViewer::instance()->helpFile()).fileName(), QString("English.chm"));
    QVERIFY(m_window->isVisible());
}

// QTEST_MAIN sets up a QApplication, which the real windows need. The moc output is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_frmhelp)
#include "tst_frmhelp.moc"
