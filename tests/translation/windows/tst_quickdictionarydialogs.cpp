/*
 * Drives the Quick Dictionary window through the two dialogs it opens, using real clicks against a
 * sample database built afresh for each test. Each test opens the window through open(), puts text
 * in the txtPrebac box, and registers a callback for the dialog before clicking the button that
 * brings it up. The callback works the dialog while that click is still being handled, so the
 * checks after the click see the finished result.
 */
#include "appglobals.h"
#include "databaseconnection.h"
#include "databasefixture.h"
#include "frmAddNewWord.h"
#include "frmAutoComplete.h"
#include "frmMiniDictionary.h"
#include "modaldialog.h"
#include "quickdictionarystandin.h"
#include "settings.h"
#include "sharedvalues.h"
#include "testsupport.h"
#include "windowopeners.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>

// The Quick Dictionary with the real autocomplete list and add-new-word dialog it opens.
class tst_quickdictionarydialogs : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void chosenWordReplacesTheSelectionAndTranslates();
    void newPairTranslatesRightAfterTheDialog();

private:
    void open();
    QPlainTextEdit* box() const { return m_window->findChild<QPlainTextEdit*>("txtPrebac"); }
    QString translations() const { return m_window->findChild<QPlainTextEdit*>("txtPrevod")->toPlainText(); }

    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<MessageCapture> m_messages;
    // A QPointer turns null if the window is destroyed elsewhere, so the delete in cleanup()
    // cannot hit a dangling pointer.
    QPointer<frmMiniDictionary> m_window;
};

void tst_quickdictionarydialogs::init()
{
    m_env = std::make_unique<TestEnvironment>();
    m_messages = std::make_unique<MessageCapture>();
    // The sample pairs go into the environment's program folder, so m_env has to exist first.
    prepareQuickDictionaryWorld(m_env->programFolder(), DatabaseFixture::samplePairs());
    frmMiniDictionary::registerOpener();
    frmAutoComplete::registerOpener();
    frmAddNewWord::registerOpener();
}

void tst_quickdictionarydialogs::cleanup()
{
    // The window goes before the database connections are closed, and the environment goes last,
    // the reverse of how they were set up.
    delete m_window;
    DisKonekcijaNaExternuBazuPodataka();
    DisKonekcijaNaBazuPodataka();
    m_messages.reset();
    m_env.reset();
}

void tst_quickdictionarydialogs::open()
{
    QVERIFY(openQuickDictionary());
    m_window = frmMiniDictionary::instance();
    QTRY_VERIFY(m_window->wordSetReady() && !m_window->findChild<QTimer*>("Timer3")->isActive());
    // Stopped here so that finding Timer1 active later proves that choosing a word started it.
    m_window->findChild<QTimer*>("Timer1")->stop();
}

void tst_quickdictionarydialogs::chosenWordReplacesTheSelectionAndTranslates()
{
    open();
    box()->setPlainText("Hausa");
    // Set inside the callback and checked in the test body, because a QVERIFY in the lambda would
    // leave only the lambda.
    bool listed = false;
    whenWindowShows("frmAutoComplete", [&](QWidget* list) {
        auto* grid = list->findChild<QTableView*>("DBGrid1");
        QAbstractItemModel* model = grid->model();
        // The list fills itself just after it shows.
        if (!QTest::qWaitFor([&] { return model->rowCount() > 0; }, 3000))
            qWarning("the list stayed empty");
        QModelIndex hausaufgabe;
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, 0).data().toString().compare("Hausaufgabe", Qt::CaseInsensitive) == 0)
                hausaufgabe = model->index(row, 0);
        }
        listed = hausaufgabe.isValid();
        if (!listed) {
            // Closes the list on failure too, so the test can go on to report it through listed.
            QMetaObject::invokeMethod(list, "reject");
            return;
        }
        // visualRect() gives viewport coordinates, so the click is sent to the viewport and not to
        // the grid itself.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(hausaufgabe).center());
    });
    // Nothing selected and more than two characters: the whole text is offered and replaced.
    m_window->findChild<QPushButton*>("cmdAutoComplete")->click();
    QVERIFY(listed);
    // Compared in lower case, since the row was also matched without regard to case.
    QCOMPARE(box()->toPlainText().toLower(), QString("hausaufgabe"));
    QCOMPARE(translations(), QString("domaća zadaća"));
    QVERIFY(m_window->findChild<QTimer*>("Timer1")->isActive());
}

void tst_quickdictionarydialogs::newPairTranslatesRightAfterTheDialog()
{
    open();
    box()->setPlainText("Katze");
    // Shows that the pair is absent beforehand, so the later match can only come from the dialog.
    QCOMPARE(translations(), QString("not found"));
    whenWindowShows("frmAddNewWord", [&](QWidget* dialog) {
        // A word the dictionary does not hold is not kept in its box: it is typed again.
        auto* foreign = dialog->findChild<QLineEdit*>("txtEnglishWord");
        if (foreign->text().isEmpty())
            foreign->insert("Katze");
        // The trailing space is deliberate input: the translation expected below is "Mačka"
        // without it, capital kept.
        dialog->findChild<QLineEdit*>("txtBosnianWord")->insert("Mačka ");
        QTest::mouseClick(dialog->findChild<QPushButton*>("cmdAddNewWord"), Qt::LeftButton);
        QTest::mouseClick(dialog->findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
    });
    m_window->findChild<QPushButton*>("cmdAddNewWord")->click();
    // The new pair is found at once, in the text the box still holds, stored as it was typed.
    QCOMPARE(box()->toPlainText(), QString("Katze"));
    QCOMPARE(translations(), QString("Mačka"));
    QVERIFY(m_messages->messages().isEmpty());
}

QTEST_MAIN(tst_quickdictionarydialogs)
#include "tst_quickdictionarydialogs.moc"
