/*
 * Drives the Quick Dictionary's history export end to end, from fresh sample files that init()
 * writes for each test. open() has to run first, because lookUp() and save() work on the window it
 * leaves in m_window. save() registers its answer to the file dialog before it sends the shortcut,
 * so the dialog is dealt with while the key press is still being handled. The tests then judge the
 * outcome by the content of the cards folder and by the messages that MessageCapture recorded.
 */
#include "appglobals.h"
#include "databaseconnection.h"
#include "databasefixture.h"
#include "frmMiniDictionary.h"
#include "modaldialog.h"
#include "quickdictionarystandin.h"
#include "settings.h"
#include "sharedvalues.h"
#include "testsupport.h"
#include "windowopeners.h"

#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTimer>
#include <QtTest>

// Saving the Quick Dictionary's history as word pairs through the real window: words looked up
// in it, Ctrl+S, the file dialog, the file read back; Cancel writes nothing.
class tst_historysave : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void savesTheLookedUpWords();
    void cancelWritesNothing();
    void anEmptyHistorySaysSo();

private:
    void open();
    void lookUp(const QString& word);
    // Ctrl+S in the window; the dialog gets the path typed into its name box, or is cancelled.
    void save(const QString& path);
    QString folder() const { return m_env->root() + QStringLiteral("/cards"); }

    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<MessageCapture> m_messages;
    QPointer<frmMiniDictionary> m_window;
};

void tst_historysave::init()
{
    m_env = std::make_unique<TestEnvironment>();
    m_messages = std::make_unique<MessageCapture>();
    prepareQuickDictionaryWorld(m_env->programFolder(), DatabaseFixture::samplePairs());
    frmMiniDictionary::registerOpener();
    // The folder starts out empty, so a later listing shows exactly what a save left behind.
    QDir().mkpath(folder());
}

void tst_historysave::cleanup()
{
    // The window goes before the connections it reads through, and the environment with the
    // database files goes last. Deleting a null pointer is harmless when open() failed.
    delete m_window;
    DisKonekcijaNaExternuBazuPodataka();
    DisKonekcijaNaBazuPodataka();
    m_messages.reset();
    m_env.reset();
}

void tst_historysave::open()
{
    QVERIFY(openQuickDictionary());
    m_window = frmMiniDictionary::instance();
    QTRY_VERIFY(m_window->wordSetReady() && !m_window->findChild<QTimer*>("Timer3")->isActive());
    m_window->findChild<QTimer*>("Timer1")->stop();
}

void tst_historysave::lookUp(const QString& word)
{
    auto* box = m_window->findChild<QPlainTextEdit*>("txtPrebac");
    box->setFocus();
    box->setPlainText(word);
    // There is no wait here, so the translation has to appear within the setPlainText() call. A
    // failure returns from lookUp() only; the calling test goes on.
    QVERIFY(!m_window->findChild<QPlainTextEdit*>("txtPrevod")->toPlainText().isEmpty());
}

void tst_historysave::save(const QString& path)
{
    whenWindowShows("historyFileDialog", [path](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        // An empty path stands for Cancel. A missing name box also rejects the dialog, so that it
        // cannot stay open and block the test.
        if (path.isEmpty() || !name) {
            dialog->reject();
            return;
        }
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
    });
    m_window->activateWindow();
    QTest::keySequence(m_window, QKeySequence(Qt::CTRL | Qt::Key_S));
}

void tst_historysave::savesTheLookedUpWords()
{
    open();
    lookUp("Haus");
    lookUp("Hund");
    lookUp("Hausaufgabe");
    QCOMPARE(m_window->translationState().lstHistory.size(), 3);
    // Offered in the history list's context menu too.
    auto* action = m_window->findChild<QAction*>("mnuSaveHistory");
    QVERIFY(action);
    QCOMPARE(action->text(), QString("Save history as a TSV file..."));
    QVERIFY(m_window->findChild<QListWidget*>("lstHistory")->actions().contains(action));
    QCOMPARE(m_window->findChild<QListWidget*>("lstHistory")->contextMenuPolicy(), Qt::ActionsContextMenu);

    const QString file = folder() + "/cards.tsv";
    save(file);
    QFile saved(file);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // The rows follow the order of the look-ups, with the mother word first although the foreign
    // one was typed: Haus gives kuća, a tab, Haus.
    QCOMPARE(QString::fromUtf8(saved.readAll()),
             QString("Mother Words\tForeign Words\nkuća\tHaus\npas\tHund\ndomaća zadaća\tHausaufgabe\n"));
    // Hidden files are listed too, so a leftover temporary file would fail the comparison.
    QCOMPARE(QDir(folder()).entryList(QDir::Files | QDir::Hidden), QStringList({"cards.tsv"}));
    QVERIFY(m_messages->messages().isEmpty());
    // The clipboard watcher runs again after the dialog.
    QVERIFY(m_window->findChild<QTimer*>("Timer1")->isActive());
}

void tst_historysave::cancelWritesNothing()
{
    open();
    lookUp("Hund");
    save(QString());
    QCOMPARE(QDir(folder()).entryList(QDir::Files | QDir::Hidden), QStringList());
    QVERIFY(m_messages->messages().isEmpty());
}

void tst_historysave::anEmptyHistorySaysSo()
{
    open();
    bool asked = false;
    // If the dialog does appear, it is rejected and noted in asked, so the test fails instead of
    // hanging.
    whenWindowShows("historyFileDialog", [&](QWidget* w) {
        asked = true;
        qobject_cast<QDialog*>(w)->reject();
    }, 1000);
    m_window->activateWindow();
    QTest::keySequence(m_window, QKeySequence(Qt::CTRL | Qt::Key_S));
    QVERIFY(!asked);
    QCOMPARE(m_messages->messages().size(), 1);
    QCOMPARE(m_messages->messages().first().text, QString("The history is empty: there is nothing to save."));
}

QTEST_MAIN(tst_historysave)
#include "tst_historysave.moc"
