#include "appglobals.h"
#include "database.h"
#include "databaseconnection.h"
#include "databasecredentials.h"
#include "databasefixture.h"
#include "failure.h"
#include "frmAutoComplete.h"
#include "frmCheckVoice.h"
#include "frmMiniDictionary.h"
#include "helpviewer.h"
#include "menuitems.h"
#include "modaldialog.h"
#include "quickdictionarystandin.h"
#include "settings.h"
#include "sharedvalues.h"
#include "speechlanguages.h"
#include "startup.h"
#include "testsupport.h"
#include "texttospeech.h"
#include "twips.h"
#include "windowopeners.h"
#include "workspacewindow.h"

#include <QApplication>
#include <QDir>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTableView>
#include <QTextBlock>
#include <QTimer>
#include <QWindow>
#include <QScreen>
#include <QtTest>

// The Quick Dictionary, the real window on a real dictionary made by the project's builder.
class tst_frmminidictionary : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void startsWithCaptionsAndDirection();
    void speechSettingsChangeTheVoice();
    void findsTheDictionaryFileInAnyLetterCase();
    void clipboardTextIsTranslatedOnce();
    void clipboardTextWaitsForTheWordSet();
    void aCopyIsTranslatedOnItsChangeSignal();
    void noSignalIsHeardWhileTheWatcherIsOff();
    void selectionFollowedOnlyWhenAskedFor_data();
    void selectionFollowedOnlyWhenAskedFor();
    void opensWhileLookupsRun();
    void dontCopyTakesTheInputBox();
    void clipboardFailuresPauseTheWatcher();
    void zeroPollIntervalNeverSpins_data();
    void zeroPollIntervalNeverSpins();
    void copyButton();
    void backAndForward();
    void historyListChoisAndDelete();
    void directionChangeEmptiesTheShownHistory();
    void inverse();
    void inverseDisabledForALargeResult();
    void wordWalking_data();
    void wordWalking();
    void speaking();
    void shiftAsAModifierDoesNotSpeak();
    void historyListCloses_data();
    void historyListCloses();
    void stayOnTop();
    void compactAndFullSize();
    void autocompleteConditions_data();
    void autocompleteConditions();
    void addNewWordReloadsLimitAndWordSet();
    void previewGetsTagAndText();
    void refreshSeesRowsChangedElsewhere();
    void refreshTranslatesWhatTheBoxShows();
    void clipboardWatchedWhileThePreviewIsOpen();
    void voiceLabelShowsATakenVoiceOnly_data();
    void voiceLabelShowsATakenVoiceOnly();
    void closingSavesPlaceAndDisconnects();
    void storedPlaceKeptOnScreen_data();
    void storedPlaceKeptOnScreen();
    void everyButtonSaysWhatItDoes();
    void tabFollowsTheLayout();
    void optionsAnswerAltAndALetter();
    void f1OpensTheHelpTopic();
    void enterChoosesInTheAutocompleteList();
    void annotatedEntryByItsBareWord();
    void closingWhileInverseRuns_data();
    void withoutItsDatabasesTheCauseIsShownOnce_data();
    void withoutItsDatabasesTheCauseIsShownOnce();
    void closingWhileInverseRuns();
    void inflectedWordShowsItsEntry();
    void missSaysNotFoundWithSuggestions();
    void otherDirectionFollows();

private:
    frmMiniDictionary* open();
    template <typename T>
    T* control(const char* name) const
    {
        return requiredChild<T>(m_window, name);
    }
    void type(const QString& text) { control<QPlainTextEdit>("txtPrebac")->setPlainText(text); }
    QString translations() const { return control<QPlainTextEdit>("txtPrevod")->toPlainText(); }
    QStringList shownHistory() const;
    void insertPair(const QString& mother, const QString& foreign);

    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<MessageCapture> m_messages;
    QPointer<frmMiniDictionary> m_window;
};

namespace {
const QVector<WordPair> kPairs = {
    {"kuća", "Haus"},   {"dom", "Haus"},       {"pas", "Hund"},     {"pseto", "Hund"},
    {"zadaća", "Hausaufgabe"}, {"šuma", "Wald"}, {"ljubav", "Liebe"}, {"", "Leer"},
    {"djevojčica", "Mädchen"}, {"tri", "drei"}, {"trojka", "drei"}, {"trica", "drei"},
};

// A clipboard that cannot be opened.
class LockedClipboard : public ClipboardAccess
{
public:
    int opened = 0;
    bool hasText() override
    {
        ++opened;
        throw Failure(FailureCode::CannotOpenClipboard, QStringLiteral("Can't open Clipboard"));
    }
    QString text() override
    {
        ++opened;
        throw Failure(FailureCode::CannotOpenClipboard, QStringLiteral("Can't open Clipboard"));
    }
    void setText(const QString&) override {}
};
// The desktop's clipboard with a primary selection beside it, and a say in what Morvala itself
// put into either.
class ClipboardWithSelection : public ClipboardAccess
{
public:
    QString selection;
    bool clipboardOwnedHere = false;
    bool selectionOwnedHere = false;
    int selectionReads = 0;
    std::shared_ptr<ClipboardAccess> desktop = frmMiniDictionary::desktopClipboard();
    bool hasText() override { return desktop->hasText(); }
    QString text() override { return desktop->text(); }
    void setText(const QString& text) override { desktop->setText(text); }
    QString selectedText() override
    {
        ++selectionReads;
        return selection;
    }
    bool ownedHere(CopySource source) override
    {
        return source == CopySource::Clipboard ? clipboardOwnedHere : selectionOwnedHere;
    }
};
} // namespace

void tst_frmminidictionary::init()
{
    m_env = std::make_unique<TestEnvironment>();
    m_messages = std::make_unique<MessageCapture>();
    prepareQuickDictionaryWorld(m_env->programFolder(), kPairs);
    globals().clipboardPollTenths = 1;
    globals().inverseWordsCount = 5;
    QGuiApplication::clipboard()->clear();
    frmMiniDictionary::registerOpener();
}

void tst_frmminidictionary::cleanup()
{
    delete m_window;
    frmMiniDictionary::setClipboardAccess(nullptr);
    for (const char* name : {"frmAutoComplete", "frmAddNewWord", "frmTextToSpeech"})
        setWindowOpener(QLatin1String(name), nullptr);
    DisKonekcijaNaExternuBazuPodataka();
    DisKonekcijaNaBazuPodataka();
    m_messages.reset();
    m_env.reset();
}

frmMiniDictionary* tst_frmminidictionary::open()
{
    if (!openQuickDictionary())
        qFatal("the Quick Dictionary did not open");
    m_window = frmMiniDictionary::instance();
    // Ready once the start-up step opened the word set and the speech step has run.
    if (!QTest::qWaitFor([&] { return m_window->wordSetReady() && !control<QTimer>("Timer3")->isActive() &&
                                      !control<QTimer>("Timer5")->isActive(); }, 5000)) {
        QStringList shown;
        for (const ShownMessage& m : m_messages->messages())
            shown << m.text;
        qFatal("the word set did not open: %s", qPrintable(shown.join(" | ")));
    }
    return m_window;
}

QStringList tst_frmminidictionary::shownHistory() const
{
    QStringList entries;
    auto* list = control<QListWidget>("lstHistory");
    for (int i = 0; i < list->count(); ++i)
        entries << list->item(i)->text();
    return entries;
}

void tst_frmminidictionary::insertPair(const QString& mother, const QString& foreign)
{
    dictionaryDatabase()->execute(QStringLiteral("INSERT INTO Dict_BosDeu ([Mother Words], [Foreign Words]) VALUES (?, ?)"),
                                  0, {mother, foreign});
}

void tst_frmminidictionary::startsWithCaptionsAndDirection()
{
    open();
    QCOMPARE(m_window->windowTitle(), QString("Quick Dictionary >>     BOS / DEU"));
    // What the user reads; the letter Alt takes is marked in the caption.
    QCOMPARE(shownCaption(control<QRadioButton>("optBiH")->text()), QString("Translate Bosnian word"));
    QCOMPARE(shownCaption(control<QRadioButton>("optEng")->text()), QString("Translate German word"));
    QVERIFY(control<QRadioButton>("optEng")->isChecked());
    // The limit is the longest foreign entry, as the application database describes it.
    QCOMPARE(m_window->phraseLengthLimit(), QString("Hausaufgabe").size());
    QCOMPARE(quickDictionaryValues().displaySide, QString("Foreign language"));
    QCOMPARE(quickDictionaryValues().tableName, QString("Dict_BosDeu"));
    QCOMPARE(control<QPlainTextEdit>("txtPrebac")->property("charset").toInt(), 238);
    QCOMPARE(m_env->storedSettings().value("NacinSortiranja"), QString("Asc"));
    QCOMPARE(m_env->storedSettings().value("FontScriptML"), QString("CE"));
    QVERIFY(m_env->storedSettings().contains("MiniDictLeft"));
    // The voice of the foreign language speaks here.
    QVERIFY(control<QLabel>("Label1")->text().startsWith("Voice languge: "));
    QVERIFY(m_window->speechEngine());
    QVERIFY(!control<QListWidget>("lstHistory")->isVisible());
    QVERIFY(m_messages->messages().isEmpty());
}

void tst_frmminidictionary::findsTheDictionaryFileInAnyLetterCase()
{
    const QString folder = m_env->programFolder();
    QVERIFY(QFile::rename(folder + "/Dict_BosDeu.mdb", folder + "/DICT_BOSDEU.MDB"));
    open();
    type("Wald");
    QCOMPARE(translations(), QString("šuma"));
}

void tst_frmminidictionary::clipboardTextIsTranslatedOnce()
{
    open();
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText("  Hunde\n");
    QTRY_COMPARE(control<QPlainTextEdit>("txtPrebac")->toPlainText(), QString("Hunde"));
    // An inflected word is taken whole to its entry.
    QCOMPARE(control<QLineEdit>("Text2")->text(), QString("Hund \u2190 Hunde"));
    QCOMPARE(control<QLineEdit>("Text1")->text(), QString());
    QCOMPARE(translations(), QString("pas\npseto"));
    QCOMPARE(shownHistory(), QStringList{"hund"});
    QVERIFY(!m_window->isTopmost()); // to the front, but not kept on top

    // The same text again does not bring the window back.
    m_window->hide();
    clipboard->setText("  Hunde\n");
    QTest::qWait(400);
    QVERIFY(!m_window->isVisible());

    // Different text does, hidden or not.
    clipboard->setText("Wald");
    QTRY_VERIFY(m_window->isVisible());
    QTRY_COMPARE(translations(), QString("šuma"));
    QCOMPARE(shownHistory(), (QStringList{"hund", "wald"}));
}

void tst_frmminidictionary::clipboardTextWaitsForTheWordSet()
{
    // Text on the clipboard when the window opens, polled before the start-up step has run.
    QGuiApplication::clipboard()->setText("Wald");
    QVERIFY(openQuickDictionary());
    m_window = frmMiniDictionary::instance();
    control<QTimer>("Timer1")->start(1);
    QTRY_COMPARE(translations(), QString("šuma"));
    QVERIFY(m_messages->messages().isEmpty());
}

// With a poll of a minute, only the clipboard's change signal can bring the word in time; the
// window says so with its signal once the translation shows.
void tst_frmminidictionary::aCopyIsTranslatedOnItsChangeSignal()
{
    globals().clipboardPollTenths = 600;
    open();
    QCOMPARE(control<QTimer>("Timer1")->interval(), 60000);
    QSignalSpy shown(m_window.data(), &frmMiniDictionary::copiedTextShown);
    m_window->hide();
    QGuiApplication::clipboard()->setText("Wald\n");
    QTRY_COMPARE_WITH_TIMEOUT(shown.size(), 1, 5000);
    QCOMPARE(shown.first().first().toString(), QString("Wald"));
    QVERIFY(m_window->isVisible());
    QCOMPARE(translations(), QString("šuma"));
    // The same text again is no new text; another one is.
    QGuiApplication::clipboard()->setText("Wald\n");
    QGuiApplication::clipboard()->setText("Hund");
    QTRY_COMPARE(shown.size(), 2);
    QCOMPARE(translations(), QString("pas\npseto"));
    // A copy made in Morvala's own window is no text to translate, by signal or by poll.
    auto clipboard = std::make_shared<ClipboardWithSelection>();
    clipboard->clipboardOwnedHere = true;
    frmMiniDictionary::setClipboardAccess(clipboard);
    QGuiApplication::clipboard()->setText("pas");
    control<QTimer>("Timer1")->start(1);
    QTest::qWait(300);
    QCOMPARE(shown.size(), 2);
    QCOMPARE(control<QPlainTextEdit>("txtPrebac")->toPlainText(), QString("Hund"));
}

// A paused watcher (a modal dialog, Inverse) and one switched off (no poll interval) do not hear
// the signal either.
void tst_frmminidictionary::noSignalIsHeardWhileTheWatcherIsOff()
{
    globals().clipboardPollTenths = 0;
    open();
    QVERIFY(!control<QTimer>("Timer1")->isActive());
    QGuiApplication::clipboard()->setText("Wald");
    QTest::qWait(300);
    QCOMPARE(translations(), QString());
    // Running again (a minute's poll), the next change is heard at once.
    control<QTimer>("Timer1")->start(60000);
    QGuiApplication::clipboard()->setText("Hund");
    QTRY_COMPARE(translations(), QString("pas\npseto"));
}

void tst_frmminidictionary::selectionFollowedOnlyWhenAskedFor_data()
{
    QTest::addColumn<QString>("option"); // TranslateSelection; empty: not set
    QTest::addColumn<bool>("selectedHere");
    QTest::addColumn<QString>("shown");
    QTest::newRow("not set: off") << "" << false << "";
    QTest::newRow("off") << "No" << false << "";
    QTest::newRow("on") << "Yes" << false << "šuma";
    QTest::newRow("on, selected in Morvala's own window") << "Yes" << true << "";
}

void tst_frmminidictionary::selectionFollowedOnlyWhenAskedFor()
{
    QFETCH(QString, option);
    QFETCH(bool, selectedHere);
    QFETCH(QString, shown);
    if (!option.isEmpty())
        SaveSetting(kSectionMain, "TranslateSelection", option);
    auto clipboard = std::make_shared<ClipboardWithSelection>();
    clipboard->selection = "Wald";
    clipboard->selectionOwnedHere = selectedHere;
    frmMiniDictionary::setClipboardAccess(clipboard);
    open();
    QTest::qWait(400); // a few polls
    QCOMPARE(translations(), shown);
    // Off, nothing about the selection is read.
    if (option != "Yes")
        QCOMPARE(clipboard->selectionReads, 0);
    else
        QVERIFY(clipboard->selectionReads > 0);
    // The default is written, as every setting's is.
    QCOMPARE(m_env->storedSettings().value("TranslateSelection"), option.isEmpty() ? QString("No") : option);
    if (shown.isEmpty())
        return;
    // A copy after the selection is taken; the unchanged selection does not come back after it.
    QGuiApplication::clipboard()->setText("Hund");
    QTRY_COMPARE(translations(), QString("pas\npseto"));
    QTest::qWait(300);
    QCOMPARE(translations(), QString("pas\npseto"));
    clipboard->selection = "Liebe";
    QTRY_COMPARE(translations(), QString("ljubav"));
}

// Twenty MorvalaLookup loops read the dictionary while the window opens and closes 50 times:
// every opening gets its word set without a message, and every look-up answers.
void tst_frmminidictionary::opensWhileLookupsRun()
{
    SaveSetting(kSectionMain, "TekuciPathPrograma", m_env->programFolder());
    const QString stop = m_env->root() + "/stop";
    const QString lookup = DatabaseFixture::binary("MorvalaLookup");
    std::vector<std::unique_ptr<QProcess>> loops;
    for (int n = 0; n < 20; ++n) {
        auto loop = std::make_unique<QProcess>();
        loop->setEnvironment(m_env->processEnvironment());
        loop->start("bash", {"-c",
                             "ok=0; bad=0; while [ ! -e \"$1\" ]; do "
                             "if [ \"$(\"$2\" Hund)\" = \"$(printf 'found: Hund\\nrest: \\npas\\npseto')\" ]; "
                             "then ok=$((ok+1)); else bad=$((bad+1)); fi; done; echo \"$ok $bad\"",
                             "loop", stop, lookup});
        loops.push_back(std::move(loop));
    }
    for (int i = 0; i < 50; ++i) {
        QVERIFY(openQuickDictionary());
        m_window = frmMiniDictionary::instance();
        QVERIFY2(QTest::qWaitFor([&] { return m_window->wordSetReady() || !m_messages->messages().isEmpty(); }, 10000),
                 qPrintable(QString("opening %1 did not get ready").arg(i + 1)));
        if (!m_messages->messages().isEmpty())
            QFAIL(qPrintable(QString("opening %1: %2").arg(i + 1).arg(m_messages->messages().first().text)));
        m_window->close();
        QTRY_VERIFY(!m_window);
    }
    QFile(stop).open(QIODevice::WriteOnly);
    int ok = 0, bad = 0;
    for (auto& loop : loops) {
        QVERIFY(loop->waitForFinished(30000));
        const QStringList counts = QString::fromUtf8(loop->readAllStandardOutput()).split(' ');
        QCOMPARE(counts.size(), 2);
        ok += counts.at(0).toInt();
        bad += counts.at(1).toInt();
    }
    QCOMPARE(bad, 0);
    QVERIFY(ok >= 20);
}

void tst_frmminidictionary::dontCopyTakesTheInputBox()
{
    open();
    QGuiApplication::clipboard()->setText("Haus");
    QTRY_COMPARE(translations(), QString("kuća\ndom"));
    control<QCheckBox>("chkDontCopy")->click();
    QGuiApplication::clipboard()->setText("Wald");
    QTest::qWait(400);
    QCOMPARE(control<QPlainTextEdit>("txtPrebac")->toPlainText(), QString("Haus"));
    // The box's own text counts as new once it differs from what the watcher took last.
    m_window->hide();
    type("Liebe");
    QTRY_VERIFY(m_window->isVisible());
    QCOMPARE(translations(), QString("ljubav"));
}

void tst_frmminidictionary::clipboardFailuresPauseTheWatcher()
{
    open();
    auto locked = std::make_shared<LockedClipboard>();
    frmMiniDictionary::setClipboardAccess(locked);
    auto* timer1 = control<QTimer>("Timer1");
    auto* timer2 = control<QTimer>("Timer2");
    // Four failures in a row: the first try and three at once; then a pause of 3 seconds.
    QTRY_VERIFY(!timer1->isActive());
    QCOMPARE(locked->opened, 4);
    QVERIFY(timer2->isActive());
    QCOMPARE(timer2->interval(), 3000);
    QVERIFY(m_messages->messages().isEmpty());

    // Each later failure pauses again; the user hears of it only once seven are counted.
    for (int pause = 0; pause < 3; ++pause) {
        timer2->start(0);
        QTRY_VERIFY(timer2->isActive() && timer2->interval() == 3000);
    }
    QCOMPARE(locked->opened, 7);
    QVERIFY(m_messages->messages().isEmpty());
    control<QCheckBox>("chkStay")->setChecked(true);
    timer2->start(0);
    QTRY_COMPARE(m_messages->messages().size(), 1);
    QCOMPARE(m_messages->messages().first().text, QString("521 Can't open Clipboard"));
    QVERIFY(!control<QCheckBox>("chkStay")->isChecked());
    QVERIFY(m_env->errorLogLines().join('\n').contains("frmMiniDictionary Timer1_Timer"));
    // The count starts again: the next failures are tried again at once.
    const int before = locked->opened;
    QTRY_VERIFY(locked->opened >= before + 4);

    // The clipboard opens again: the watcher goes on.
    frmMiniDictionary::setClipboardAccess(nullptr);
    QGuiApplication::clipboard()->setText("Liebe");
    timer2->start(0);
    QTRY_COMPARE(translations(), QString("ljubav"));
}

void tst_frmminidictionary::zeroPollIntervalNeverSpins_data()
{
    QTest::addColumn<bool>("handEdited");
    QTest::addColumn<int>("interval"); // 0: the watcher does not run
    QTest::newRow("MyTime 0 in the settings: the dialog's shortest") << true << 400;
    QTest::newRow("no interval in memory: switched off") << false << 0;
}

void tst_frmminidictionary::zeroPollIntervalNeverSpins()
{
    QFETCH(bool, handEdited);
    QFETCH(int, interval);
    if (handEdited) {
        SaveSetting(kSectionMain, "MyTime", "0");
        loadSharedValues();
    } else {
        globals().clipboardPollTenths = 0;
    }
    open();
    m_window->activateWindow();
    QApplication::processEvents();
    auto* timer1 = control<QTimer>("Timer1");
    QCOMPARE(timer1->isActive(), interval != 0);
    if (interval != 0)
        QCOMPARE(timer1->interval(), interval);
}

void tst_frmminidictionary::copyButton()
{
    open();
    control<QTimer>("Timer1")->stop();
    QGuiApplication::clipboard()->setText(" drei ");
    control<QPushButton>("cmdFind")->click();
    QCOMPARE(control<QPlainTextEdit>("txtPrebac")->toPlainText(), QString("drei"));
    // Three rows of one word: three lines, in the word set's order.
    QCOMPARE(translations(), QString("tri\ntrojka\ntrica"));

    auto locked = std::make_shared<LockedClipboard>();
    frmMiniDictionary::setClipboardAccess(locked);
    control<QCheckBox>("chkStay")->setChecked(true);
    control<QPushButton>("cmdFind")->click();
    QCOMPARE(locked->opened, 4);
    QCOMPARE(m_messages->messages().size(), 1);
    QVERIFY(!control<QCheckBox>("chkStay")->isChecked());
    QCOMPARE(control<QPlainTextEdit>("txtPrebac")->toPlainText(), QString("drei"));
}

void tst_frmminidictionary::backAndForward()
{
    open();
    control<QTimer>("Timer1")->stop();
    auto* box = control<QPlainTextEdit>("txtPrebac");
    // "B" on a fresh window does nothing.
    control<QPushButton>("cmdBack")->click();
    QCOMPARE(box->toPlainText(), QString());
    for (const char* word : {"Haus", "Hund", "Wald"})
        type(QLatin1String(word));
    // A word already in the history in another letter case is not added again.
    type("HAUS");
    QCOMPARE(shownHistory(), (QStringList{"haus", "hund", "wald"}));
    control<QPushButton>("cmdBack")->click();
    QCOMPARE(box->toPlainText(), QString("Haus"));
    control<QPushButton>("cmdForward")->click();
    control<QPushButton>("cmdForward")->click();
    QCOMPARE(box->toPlainText(), QString("Wald"));
    // Past the last entry the box is emptied, and so are the translations.
    control<QPushButton>("cmdForward")->click();
    QCOMPARE(box->toPlainText(), QString());
    QCOMPARE(translations(), QString());
    QVERIFY(!control<QPushButton>("cmdTextToSpeech")->isEnabled());
    QVERIFY(!control<QPushButton>("cmdPrevodNaDesno")->isEnabled());
}

void tst_frmminidictionary::historyListChoisAndDelete()
{
    open();
    control<QTimer>("Timer1")->stop();
    for (const char* word : {"Wald", "Haus", "Liebe"})
        type(QLatin1String(word));
    control<QPushButton>("chkSorted")->click();
    QCOMPARE(control<QPushButton>("chkSorted")->text(), QString("Sorted"));
    QCOMPARE(shownHistory(), (QStringList{"haus", "liebe", "wald"}));

    control<QPushButton>("cmdChois")->click();
    auto* list = control<QListWidget>("lstHistory");
    QVERIFY(list->isVisible());
    QCOMPARE(list->geometry(), QRect(twipsToPixels(110), twipsToPixels(30), twipsToPixels(3730), twipsToPixels(6329)));
    QCOMPARE(list->currentRow(), 0);
    QVERIFY(control<QTimer>("Timer1")->isActive());

    // Delete asks first; No keeps the entry.
    m_messages->answerNext(vbNo);
    list->setCurrentRow(1);
    QTest::keyClick(list, Qt::Key_Delete);
    QCOMPARE(shownHistory().size(), 3);
    QCOMPARE(m_messages->messages().last().text, QString("Are you sure to want to delete that selected word ?"));
    m_messages->answerNext(vbYes);
    QTest::keyClick(list, Qt::Key_Delete);
    QCOMPARE(shownHistory(), (QStringList{"haus", "wald"}));

    // A click takes the entry into the box and hides the list.
    const QRect item = list->visualItemRect(list->item(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
    QVERIFY(!list->isVisible());
    QCOMPARE(control<QPlainTextEdit>("txtPrebac")->toPlainText(), QString("wald"));
    QCOMPARE(translations(), QString("šuma"));

    // Unsorted again: the look-up order without the deleted word.
    control<QPushButton>("chkSorted")->click();
    QCOMPARE(control<QPushButton>("chkSorted")->text(), QString("Unsorted"));
    QCOMPARE(shownHistory(), (QStringList{"wald", "haus"}));

    // "C" empties the history and allows Inverse.
    control<QPushButton>("cmdClearChois")->click();
    QVERIFY(shownHistory().isEmpty());
    QCOMPARE(control<QLabel>("lblWordsInLesson")->text(), QString("0"));
    QCOMPARE(quickDictionaryValues().historyCount, 0);
}

void tst_frmminidictionary::directionChangeEmptiesTheShownHistory()
{
    open();
    control<QTimer>("Timer1")->stop();
    type("Hund");
    QCOMPARE(shownHistory(), QStringList{"hund"});
    control<QRadioButton>("optBiH")->click();
    QVERIFY(shownHistory().isEmpty());
    QCOMPARE(m_env->storedSettings().value("JezikZaPrikaz"), QString("Mother language"));
    // A click on an option keeps to it, also when the text is found only the other way.
    QVERIFY(control<QRadioButton>("optBiH")->isChecked());
    QCOMPARE(translations(), QString("not found"));
    type("kuća, je");
    QCOMPARE(control<QLineEdit>("Text2")->text(), QString("kuća"));
    QCOMPARE(control<QLineEdit>("Text1")->text(), QString(", je"));
    QCOMPARE(translations(), QString("Haus"));
    QCOMPARE(shownHistory(), QStringList{"kuća"});
    control<QRadioButton>("optEng")->click();
    QVERIFY(shownHistory().isEmpty());
    QVERIFY(control<QRadioButton>("optEng")->isChecked());
    // Foreign to mother: nothing matches, and no leftover letter reads as a found part.
    QCOMPARE(control<QLineEdit>("Text2")->text(), QString());
    QCOMPARE(translations(), QString("not found"));
    QCOMPARE(m_env->storedSettings().value("JezikZaPrikaz"), QString("Foreign language"));
}

void tst_frmminidictionary::inverse()
{
    open();
    control<QTimer>("Timer1")->stop();
    for (const char* word : {"Haus", "Hund", "Leer"})
        type(QLatin1String(word));
    auto* inverse = control<QPushButton>("cmdInverse");
    inverse->click();
    // The history holds the sorted, distinct translations; the word without one gives one empty entry.
    QCOMPARE(shownHistory(), (QStringList{"", "dom", "kuća", "pas", "pseto"}));
    QVERIFY(control<QRadioButton>("optBiH")->isChecked());
    QCOMPARE(control<QPlainTextEdit>("txtPrebac")->toPlainText(), QString());
    QCOMPARE(control<QLabel>("lblWordsInLesson")->text(), QString("5"));
    QVERIFY(control<QProgressBar>("ProgressBar1")->isVisibleTo(m_window));
    QVERIFY(!inverse->isEnabled());
    QVERIFY(control<QTimer>("Timer1")->isActive());
    // Timer4 ends it: within ten times the inverse word count, Inverse is allowed again.
    QTRY_VERIFY_WITH_TIMEOUT(!control<QProgressBar>("ProgressBar1")->isVisibleTo(m_window), 5000);
    QVERIFY(inverse->isEnabled());
    QVERIFY(control<QLabel>("Label1")->isVisibleTo(m_window));
    QVERIFY(control<QLabel>("Label1")->text().startsWith("Voice languge: "));

    // And back: the mother words translate to their foreign words.
    control<QTimer>("Timer1")->stop();
    inverse->click();
    QCOMPARE(shownHistory(), (QStringList{"", "Haus", "Hund"}));
    QVERIFY(control<QRadioButton>("optEng")->isChecked());
}

void tst_frmminidictionary::inverseDisabledForALargeResult()
{
    globals().inverseWordsCount = 0;
    open();
    control<QTimer>("Timer1")->stop();
    type("Haus");
    auto* inverse = control<QPushButton>("cmdInverse");
    inverse->click();
    QTRY_VERIFY_WITH_TIMEOUT(!control<QProgressBar>("ProgressBar1")->isVisibleTo(m_window), 5000);
    QVERIFY(!inverse->isEnabled());
    type("šuma"); // looking up more does not allow it
    QVERIFY(!inverse->isEnabled());
    control<QPushButton>("cmdClearChois")->click();
    QVERIFY(inverse->isEnabled());
}

void tst_frmminidictionary::wordWalking_data()
{
    QTest::addColumn<QString>("copied");
    QTest::newRow("one line") << "Liebe Hund Wald";
    // Line breaks and tabs count as blanks: the walk goes on, and the box shows all of it on its line.
    QTest::newRow("lines and tabs") << "Liebe\r\nHund\tWald\n";
}

void tst_frmminidictionary::wordWalking()
{
    QFETCH(QString, copied);
    open();
    QGuiApplication::clipboard()->setText(copied);
    QTRY_COMPARE(translations(), QString("ljubav"));
    control<QTimer>("Timer1")->stop();
    auto* box = control<QPlainTextEdit>("txtPrebac");
    QCOMPARE(box->toPlainText(), QString("Liebe Hund Wald"));
    control<QPushButton>("cmdPrevodNaDesno")->click();
    QCOMPARE(box->toPlainText().trimmed(), QString("Hund Wald"));
    QCOMPARE(control<QLineEdit>("Text2")->text(), QString("Hund"));
    QCOMPARE(translations(), QString("pas\npseto"));
    control<QPushButton>("cmdPrevodNaDesno")->click();
    QCOMPARE(box->toPlainText().trimmed(), QString("Wald"));
    QCOMPARE(translations(), QString("šuma"));
    // Past the last word the box keeps its text.
    control<QPushButton>("cmdPrevodNaDesno")->click();
    QCOMPARE(box->toPlainText().trimmed(), QString("Wald"));
    control<QPushButton>("cmdPrevodNaLJevo")->click();
    QVERIFY(box->toPlainText().trimmed().endsWith("Wald"));
    QVERIFY(box->hasFocus() || !m_window->isActiveWindow());
}

// OK in the speech output settings makes the chosen voice the open Quick Dictionary's at once.
void tst_frmminidictionary::speechSettingsChangeTheVoice()
{
    open();
    TextToSpeech* before = m_window->speechEngine();
    QVERIFY(before);
    const int german = modeForLanguage(*before, 1031);
    const int bosnian = modeForLanguage(*before, 5146);
    QCOMPARE(before->CurrentMode(), german);

    WorkspaceWindow main;
    frmCheckVoice::registerOpener();
    QVERIFY(openSpeechOutputSettings());
    QPointer<frmCheckVoice> settings = frmCheckVoice::instance();
    QTRY_VERIFY(!settings->findChild<QTimer*>("Timer1")->isActive());
    auto* list = settings->findChild<QListWidget*>("List1");
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->data(Qt::UserRole).toInt() == bosnian)
            list->setCurrentRow(row);
    }
    settings->findChild<QSlider*>("Slider1")->setValue(220);
    settings->findChild<QPushButton*>("cmdOK")->click();
    QTRY_VERIFY(!settings);

    TextToSpeech* engine = m_window->speechEngine();
    QVERIFY(engine);
    QCOMPARE(engine->CurrentMode(), bosnian);
    QCOMPARE(engine->Speed(), 220);
    QCOMPARE(control<QLabel>("Label1")->text(), "Voice languge: " + GetTtsNameLanguageOfLangID(5146));
    QVERIFY(control<QPushButton>("cmdTextToSpeech")->isVisible());
    QVERIFY(m_messages->messages().isEmpty());
}

void tst_frmminidictionary::speaking()
{
    open();
    control<QTimer>("Timer1")->stop();
    TextToSpeech* engine = m_window->speechEngine();
    QVERIFY(engine);
    QSignalSpy started(engine, &TextToSpeech::AudioStart);
    QSignalSpy done(engine, &TextToSpeech::TextDataDone);
    QSignalSpy words(engine, &TextToSpeech::WordPosition);
    type("Mädchen, 2 Äpfel");
    control<QPushButton>("cmdTextToSpeech")->click();
    QTRY_COMPARE(done.size(), 1);
    QCOMPARE(started.size(), 1);
    // Every word is spoken, the umlauts with it: none of them became a blank.
    QVERIFY2(words.size() >= 3, qPrintable(QString::number(words.size())));
    QTRY_VERIFY(control<QPushButton>("cmdTextToSpeech")->isEnabled());
    QVERIFY(!engine->lastSpeakFailure());

    // Only punctuation: nothing is spoken.
    type("(!)");
    control<QPushButton>("cmdTextToSpeech")->click();
    QTest::qWait(200);
    QCOMPARE(started.size(), 1);
    // Releasing Shift in the box speaks too.
    type("Haus");
    QTest::keyClick(control<QPlainTextEdit>("txtPrebac"), Qt::Key_Shift);
    QTRY_COMPARE(started.size(), 2);
    control<QPushButton>("cmdStopSpeech")->click();
    QVERIFY(m_messages->messages().isEmpty());
}

// Shift held for a capital letter or a selection is a modifier, not a request to speak.
void tst_frmminidictionary::shiftAsAModifierDoesNotSpeak()
{
    open();
    control<QTimer>("Timer1")->stop();
    QSignalSpy started(m_window->speechEngine(), &TextToSpeech::AudioStart);
    auto* box = control<QPlainTextEdit>("txtPrebac");
    type("Haus");
    box->moveCursor(QTextCursor::End);
    QTest::keyClick(box, 'H', Qt::ShiftModifier);
    QTest::keyClick(box, Qt::Key_Home, Qt::ShiftModifier);
    QCOMPARE(box->toPlainText(), QString("HausH"));
    QCOMPARE(box->textCursor().selectedText(), QString("HausH"));
    QTest::qWait(200);
    QCOMPARE(started.size(), 0);
    // Shift pressed and released alone still speaks.
    QTest::keyClick(box, Qt::Key_Shift);
    QTRY_COMPARE(started.size(), 1);
}

// The history list covers the window; it must always be possible to get out of it, also when it
// is empty.
void tst_frmminidictionary::historyListCloses_data()
{
    QTest::addColumn<bool>("filled");
    QTest::addColumn<QString>("action"); // a key, or "click" outside the list
    QTest::newRow("empty, Esc") << false << "Esc";
    QTest::newRow("empty, Tab") << false << "Tab";
    QTest::newRow("empty, a letter") << false << "a";
    QTest::newRow("empty, click outside") << false << "click";
    QTest::newRow("filled, Esc") << true << "Esc";
    QTest::newRow("filled, click outside") << true << "click";
    QTest::newRow("empty, Shift") << false << "Shift";
    QTest::newRow("filled, another window comes in front") << true << "other window";
    QTest::newRow("filled, new clipboard text") << true << "clipboard";
}

void tst_frmminidictionary::historyListCloses()
{
    QFETCH(bool, filled);
    QFETCH(QString, action);
    open();
    control<QTimer>("Timer1")->stop();
    type("Haus");
    if (!filled)
        control<QPushButton>("cmdClearChois")->click();
    control<QPushButton>("cmdChois")->click();
    auto* list = control<QListWidget>("lstHistory");
    QVERIFY(list->isVisible());
    QCOMPARE(list->count(), filled ? 1 : 0);
    // A key is pressed in the list; it is released where the focus is then, as a keyboard does.
    auto pressAndRelease = [&](Qt::Key key) {
        QTest::keyPress(list, key);
        QTest::keyRelease(QApplication::focusWidget() ? QApplication::focusWidget() : list, key);
    };
    QWidget other;
    QVERIFY(m_window->speechEngine());
    QSignalSpy spoken(m_window->speechEngine(), &TextToSpeech::AudioStart);
    if (action == "click") {
        QTest::mouseClick(m_window, Qt::LeftButton, {}, QPoint(3, m_window->height() - 3));
    } else if (action == "Esc") {
        pressAndRelease(Qt::Key_Escape);
    } else if (action == "Tab") {
        pressAndRelease(Qt::Key_Tab);
    } else if (action == "Shift") {
        pressAndRelease(Qt::Key_Shift);
    } else if (action == "other window") {
        m_window->show();
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        QVERIFY(list->isVisible());
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
    } else if (action == "clipboard") {
        control<QTimer>("Timer1")->start(100);
        QGuiApplication::clipboard()->setText("Wald");
        QTRY_COMPARE(translations(), QString("šuma"));
        QVERIFY(!list->isVisible());
        return;
    } else {
        pressAndRelease(Qt::Key(action.at(0).toUpper().unicode()));
    }
    QVERIFY(!list->isVisible());
    // The key that closed the list did nothing in the input box: it keeps its text and is not spoken.
    QCOMPARE(control<QPlainTextEdit>("txtPrebac")->toPlainText(), QString("Haus"));
    QTest::qWait(100);
    QCOMPARE(spoken.size(), 0);
}

void tst_frmminidictionary::stayOnTop()
{
    open();
    m_window->show();
    auto* stay = control<QCheckBox>("chkStay");
    stay->click();
    QVERIFY(m_window->isTopmost());
    QVERIFY(m_window->windowHandle()->flags() & Qt::WindowStaysOnTopHint);
    QVERIFY(!control<QPushButton>("cmdPreviewTextToSpeech")->isEnabled());
    QVERIFY(m_window->isVisible());
    // New clipboard text leaves it on top while "Stay" is checked.
    QGuiApplication::clipboard()->setText("Wald");
    QTRY_COMPARE(translations(), QString("šuma"));
    QVERIFY(m_window->isTopmost());
    stay->click();
    QVERIFY(!m_window->isTopmost());
    QVERIFY(!(m_window->windowHandle()->flags() & Qt::WindowStaysOnTopHint));
    QVERIFY(m_window->isVisible());
}

void tst_frmminidictionary::compactAndFullSize()
{
    open();
    m_window->show();
    const QSize full(twipsToPixels(4035), twipsToPixels(6900));
    QCOMPARE(m_window->size(), full);
    m_window->resize(200, 200);
    QTRY_COMPARE(m_window->size(), full);

    control<QPushButton>("cmdDecrase")->click();
    QCOMPARE(m_window->height(), twipsToPixels(960));
    auto* increase = control<QPushButton>("cmdIncrase");
    QVERIFY(increase->isVisible());
    QVERIFY(!control<QRadioButton>("optBiH")->isVisible());
    QVERIFY(!control<QPushButton>("chkSorted")->isVisible());
    // Compact: a size the user gives is kept.
    m_window->resize(300, 80);
    QTest::qWait(50);
    QCOMPARE(m_window->size(), QSize(300, 80));

    increase->click();
    QTRY_COMPARE(m_window->size(), full);
    QVERIFY(!increase->isVisible());
    QVERIFY(control<QRadioButton>("optBiH")->isVisible());
}

void tst_frmminidictionary::autocompleteConditions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selectFrom");
    QTest::addColumn<int>("selectLength");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("selected"); // empty: the list does not open
    QTest::newRow("three letters, nothing selected") << "Hau" << 0 << 0 << "" << "Hau";
    QTest::newRow("blank-padded two letters") << " Ha " << 0 << 0 << "" << "";
    QTest::newRow("selection of two") << "Hausaufgabe" << 0 << 2 << "" << "";
    QTest::newRow("selection of three") << "Hausaufgabe" << 4 << 3 << "" << "auf";
    QTest::newRow("switched off") << "Hausaufgabe" << 0 << 0 << "No" << "";
}

void tst_frmminidictionary::autocompleteConditions()
{
    QFETCH(QString, text);
    QFETCH(int, selectFrom);
    QFETCH(int, selectLength);
    QFETCH(QString, setting);
    QFETCH(QString, selected);
    if (!setting.isEmpty())
        SaveSetting(kSectionMain, "AutoCompleteWord", setting);
    QStringList opened;
    bool watcherStopped = false;
    setWindowOpener("frmAutoComplete", [&](const QStringList&) {
        auto* box = m_window->findChild<QPlainTextEdit*>("txtPrebac");
        opened << box->textCursor().selectedText();
        watcherStopped = !m_window->findChild<QTimer*>("Timer1")->isActive();
        return true;
    });
    open();
    type(text);
    auto* box = control<QPlainTextEdit>("txtPrebac");
    QTextCursor cursor = box->textCursor();
    cursor.setPosition(selectFrom);
    cursor.setPosition(selectFrom + selectLength, QTextCursor::KeepAnchor);
    box->setTextCursor(cursor);
    control<QPushButton>("cmdAutoComplete")->click();
    QCOMPARE(opened, selected.isEmpty() ? QStringList() : QStringList{selected});
    if (!selected.isEmpty()) {
        QVERIFY(watcherStopped);
        QVERIFY(control<QTimer>("Timer1")->isActive());
    }
    if (setting.isEmpty())
        QCOMPARE(m_env->storedSettings().value("AutoCompleteWord"), QString("Yes"));
    // The End key asks too; its press moves the cursor to the end, as in any text box, so the whole
    // text is offered.
    opened.clear();
    QTest::keyClick(box, Qt::Key_End);
    const bool whole = setting != "No" && text.trimmed().size() > 2;
    QCOMPARE(opened, whole ? QStringList{text} : QStringList());
    // A release whose press went to another window (the End or Esc that closed the autocomplete
    // list) does nothing in the box.
    opened.clear();
    QTest::keyRelease(box, Qt::Key_End);
    QTest::keyRelease(box, Qt::Key_Escape);
    QCOMPARE(opened, QStringList());
    QCOMPARE(box->toPlainText(), text);
    QTest::keyClick(box, Qt::Key_Escape);
    QCOMPARE(box->toPlainText(), QString());
}

void tst_frmminidictionary::addNewWordReloadsLimitAndWordSet()
{
    QStringList arguments;
    setWindowOpener("frmAddNewWord", [&](const QStringList& args) {
        arguments = args;
        insertPair("automobilska industrija", "Automobilindustrie");
        return true;
    });
    open();
    control<QTimer>("Timer1")->stop();
    type("Automobilindustrie");
    QCOMPARE(translations(), QString("not found"));
    control<QPushButton>("cmdAddNewWord")->click();
    // The proposed word is cut at the limit; 1: the foreign side is shown.
    QCOMPARE(arguments, (QStringList{"Automobilin", "1"}));
    // The new, longer word raised the limit and translates at once.
    QCOMPARE(m_window->phraseLengthLimit(), QString("Automobilindustrie").size());
    QCOMPARE(translations(), QString("automobilska industrija"));
    type("Automobilindustrie, heute");
    QCOMPARE(control<QLineEdit>("Text2")->text(), QString("Automobilindustrie"));
    QVERIFY(control<QRadioButton>("optEng")->isChecked());
    QVERIFY(control<QTimer>("Timer1")->isActive());
}

void tst_frmminidictionary::previewGetsTagAndText()
{
    QStringList arguments;
    setWindowOpener("frmTextToSpeech", [&](const QStringList& args) {
        arguments = args;
        return true;
    });
    open();
    for (const char* word : {"Haus", "Hund"})
        type(QLatin1String(word));
    control<QPushButton>("cmdPreviewTextToSpeech")->click();
    QCOMPARE(arguments, (QStringList{"Text", "Hund"}));
    control<QCheckBox>("chkWord")->click();
    control<QPushButton>("cmdPreviewTextToSpeech")->click();
    QCOMPARE(arguments, (QStringList{"Words", "haus. hund."}));
}

void tst_frmminidictionary::refreshSeesRowsChangedElsewhere()
{
    open();
    control<QTimer>("Timer1")->stop();
    type("Wald");
    QCOMPARE(translations(), QString("šuma"));
    insertPair("gaj", "Wald");
    refreshQuickDictionary();
    QCOMPARE(translations(), QString("šuma\ngaj"));
}

// The watcher keeps the clipboard's text as the current text on every tick; a refresh after an
// edit elsewhere still translates what the user sees in the box.
void tst_frmminidictionary::refreshTranslatesWhatTheBoxShows()
{
    open();
    QGuiApplication::clipboard()->setText("Mädchen");
    QTRY_COMPARE(translations(), QString("djevojčica"));
    type("Hund");
    QSignalSpy ticks(control<QTimer>("Timer1"), &QTimer::timeout);
    QTRY_VERIFY(ticks.size() >= 2);
    insertPair("psić", "Hund");
    refreshQuickDictionary();
    QCOMPARE(control<QPlainTextEdit>("txtPrebac")->toPlainText(), QString("Hund"));
    QCOMPARE(translations(), QString("pas\npseto\npsić"));
}

// A window opened from here takes the activation away; copying a word still reaches the window.
void tst_frmminidictionary::clipboardWatchedWhileThePreviewIsOpen()
{
    setWindowOpener("frmTextToSpeech", [](const QStringList&) { return true; });
    open();
    type("Hund");
    control<QPushButton>("cmdPreviewTextToSpeech")->click();
    QGuiApplication::clipboard()->setText("Wald");
    QTRY_COMPARE(translations(), QString("šuma"));
}

void tst_frmminidictionary::voiceLabelShowsATakenVoiceOnly_data()
{
    QTest::addColumn<QString>("languageId"); // empty: the foreign language's
    QTest::addColumn<QString>("shown");
    QTest::newRow("German has a voice") << "" << "Voice languge: German";
    QTest::newRow("a language no voice speaks") << "1" << "";
}

void tst_frmminidictionary::voiceLabelShowsATakenVoiceOnly()
{
    QFETCH(QString, languageId);
    QFETCH(QString, shown);
    if (!languageId.isEmpty())
        SaveSetting(kSectionMain, "CurrentLangID", languageId);
    open();
    QCOMPARE(control<QLabel>("Label1")->text(), shown);
    QVERIFY(m_window->speechEngine());
}

void tst_frmminidictionary::storedPlaceKeptOnScreen_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("top");
    QTest::newRow("right of the screen") << "30000" << "900";
    QTest::newRow("below it") << "900" << "30000";
    QTest::newRow("above and left of it") << "-15000" << "-15000";
}

// A place saved on a larger screen (or on a second one that is gone) comes back onto the screen,
// the whole window in view.
void tst_frmminidictionary::storedPlaceKeptOnScreen()
{
    QFETCH(QString, left);
    QFETCH(QString, top);
    SaveSetting(kSectionMain, "MiniDictLeft", left);
    SaveSetting(kSectionMain, "MiniDictTop", top);
    open();
    m_window->show();
    QVERIFY(m_window->screen()->availableGeometry().contains(m_window->frameGeometry()));
}


// Every button carries a tooltip, the slim autocomplete button and the mode button included; the
// mode button's follows its caption.
void tst_frmminidictionary::everyButtonSaysWhatItDoes()
{
    open();
    for (QPushButton* b : m_window->findChildren<QPushButton*>())
        QVERIFY2(!b->toolTip().isEmpty(), qPrintable(b->objectName()));
    QCOMPARE(control<QPushButton>("cmdPreviewTextToSpeech")->toolTip(),
             QString("Preview: open the text-to-speech box with this text."));
    QCOMPARE(control<QPushButton>("cmdAddNewWord")->toolTip(), QString("Add a new word to the dictionary."));
    QCOMPARE(control<QPushButton>("cmdTextToSpeech")->toolTip(), QString("Speak the text (or tap Shift in the text box)."));
    QVERIFY(control<QPushButton>("cmdAutoComplete")->toolTip().startsWith("Autocomplete: list the dictionary's words"));
    QVERIFY(control<QPushButton>("cmdChois")->toolTip().startsWith("Choose from the words looked up so far"));
    // The tooltips the window always had stay.
    QCOMPARE(control<QPushButton>("cmdBack")->toolTip(), QString("Back"));
    QCOMPARE(control<QPushButton>("cmdForward")->toolTip(), QString("Forwar"));
    auto* mode = control<QPushButton>("cmdDirection");
    QCOMPARE(mode->text(), QString("L"));
    QVERIFY(mode->toolTip().contains("begin with the text (L)"));
    // Each caption a click gives has its own tooltip.
    const QMap<QString, QString> meaning{{"L", "begin with the text (L)"}, {"R", "end with the text (R)"},
                                         {"M", "contain the text (M)"}};
    QSet<QString> seen;
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(mode, Qt::LeftButton);
        seen << mode->text();
        QVERIFY2(mode->toolTip().contains(meaning.value(mode->text(), "?")), qPrintable(mode->toolTip()));
    }
    QCOMPARE(seen.size(), 3);
}

// Tab goes row by row, left to right, from the input box; Shift+Tab goes back the same way.
void tst_frmminidictionary::tabFollowsTheLayout()
{
    open();
    m_window->show();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    control<QPlainTextEdit>("txtPrebac")->setFocus();
    const QStringList layout = {"cmdAutoComplete", "cmdFind", "Text2", "Text1", "cmdPrevodNaLJevo", "cmdPrevodNaDesno",
                                "cmdTextToSpeech", "cmdStopSpeech", "cmdPreviewTextToSpeech", "cmdBack", "cmdForward",
                                "cmdInverse", "cmdAddNewWord", "chkStay", "chkDontCopy", "chkSpeak", "cmdDirection",
                                "cmdClearChois", "txtPrevod", "chkWord", "cmdChois", "cmdDecrase", "cmdHelp", "cmdExit"};
    QStringList visited;
    for (int i = 0; i <= layout.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited.mid(0, layout.size()), layout);
    // Round again to the top row; back from there is the last button.
    QVERIFY2(visited.last() == "optEng" || visited.last() == "optBiH", qPrintable(visited.last()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QString("cmdExit"));
}

// The directions and the check boxes answer Alt and a letter; a direction takes its language's.
void tst_frmminidictionary::optionsAnswerAltAndALetter()
{
    open();
    m_window->show();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    QCOMPARE(control<QRadioButton>("optBiH")->text(), QString("Translate &Bosnian word"));
    QCOMPARE(control<QRadioButton>("optEng")->text(), QString("Translate &German word"));
    QCOMPARE(control<QCheckBox>("chkStay")->text(), QString("&Stay"));
    QCOMPARE(control<QCheckBox>("chkDontCopy")->text(), QString("&Dont Copy"));
    QCOMPARE(control<QCheckBox>("chkSpeak")->text(), QString("S&peak"));
    QCOMPARE(control<QCheckBox>("chkWord")->text(), QString("&Text"));
    QVERIFY(control<QRadioButton>("optEng")->isChecked());
    QTest::keyClick(m_window, Qt::Key_B, Qt::AltModifier);
    QTRY_VERIFY(control<QRadioButton>("optBiH")->isChecked());
    QCOMPARE(m_env->storedSettings().value("JezikZaPrikaz"), QString("Mother language"));
    QTest::keyClick(m_window, Qt::Key_G, Qt::AltModifier);
    QTRY_VERIFY(control<QRadioButton>("optEng")->isChecked());
    QCOMPARE(m_env->storedSettings().value("JezikZaPrikaz"), QString("Foreign language"));
    QVERIFY(!control<QCheckBox>("chkDontCopy")->isChecked());
    QTest::keyClick(m_window, Qt::Key_D, Qt::AltModifier);
    QTRY_VERIFY(control<QCheckBox>("chkDontCopy")->isChecked());
}

// F1 opens the Quick Dictionary's help topic, as Help does.
void tst_frmminidictionary::f1OpensTheHelpTopic()
{
    globals().helpFile = QDir(QStringLiteral(MORVALA_HELP_DIR)).filePath("English.chm");
    open();
    m_window->show();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    HelpViewer* viewer = HelpViewer::instance();
    QVERIFY(viewer);
    QCOMPARE(viewer->currentTopic(), QString("/Morvala.htm"));
    delete viewer;
    globals().helpFile.clear();
}

// In the real autocomplete list the arrows move and Enter takes the word into the input box.
void tst_frmminidictionary::enterChoosesInTheAutocompleteList()
{
    frmAutoComplete::registerOpener();
    open();
    m_window->show();
    auto* box = control<QPlainTextEdit>("txtPrebac");
    type("hau");
    QTextCursor all = box->textCursor();
    all.select(QTextCursor::Document);
    box->setTextCursor(all);
    QStringList listed;
    int reached = -1;
    bool closed = false;
    whenWindowShows("frmAutoComplete", [&](QWidget* list) {
        auto* grid = list->findChild<QTableView*>("DBGrid1");
        if (!QTest::qWaitFor([&] { return grid->model()->rowCount() > 0; }, 5000))
            return;
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            listed << grid->model()->index(row, 0).data().toString();
        grid->setFocus();
        // From the top, down to the word wanted.
        for (int i = 0; i <= int(listed.indexOf("Hausaufgabe")); ++i)
            QTest::keyClick(grid, Qt::Key_Down);
        reached = grid->currentIndex().row();
        QTest::keyClick(grid, Qt::Key_Return);
        closed = !list->isVisible();
    });
    QTest::mouseClick(control<QPushButton>("cmdAutoComplete"), Qt::LeftButton);
    QVERIFY2(listed.contains("Hausaufgabe"), qPrintable(listed.join(",")));
    QCOMPARE(reached, int(listed.indexOf("Hausaufgabe")));
    QVERIFY(closed);
    QCOMPARE(box->toPlainText(), QString("Hausaufgabe"));
}

void tst_frmminidictionary::closingSavesPlaceAndDisconnects()
{
    open();
    m_window->show();
    m_window->move(150, 90);
    QVERIFY(dictionaryDatabase());
    const QPoint frame = m_window->frameGeometry().topLeft();
    QVERIFY(m_window->close());
    QVERIFY(!frmMiniDictionary::instance());
    QCOMPARE(globals().lastCloseReason, CloseReason::ByProgram);
    const auto stored = m_env->storedSettings();
    QCOMPARE(stored.value("MiniDictLeft").toDouble(), pixelsToTwips(frame.x()));
    QCOMPARE(stored.value("MiniDictTop").toDouble(), pixelsToTwips(frame.y()));
    QVERIFY(!dictionaryDatabase());
    QVERIFY(!applicationDatabase());
    // Opening again goes back to the saved place.
    QTRY_VERIFY(!m_window);
    open();
    QCOMPARE(m_window->pos(), QPoint(150, 90));

    // While a Master Dictionary is open, its connections stay.
    QWidget master;
    master.setObjectName("frmDictionary");
    master.show();
    m_window->close();
    QVERIFY(dictionaryDatabase());
    QVERIFY(applicationDatabase());
}

// Inverse lets events through between its words; a close or the program's shutdown arriving then
// ends the window cleanly instead of pulling the word set from under the loop.
void tst_frmminidictionary::closingWhileInverseRuns_data()
{
    QTest::addColumn<bool>("deleted");
    QTest::newRow("closed") << false;
    QTest::newRow("deleted by the shutdown") << true;
}

void tst_frmminidictionary::closingWhileInverseRuns()
{
    QFETCH(bool, deleted);
    if (!isChildRun()) {
        const ChildRun run = runTestFunctionInChild(QStringLiteral("closingWhileInverseRuns:") +
                                                    QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY2(!run.crashed && run.exitCode == 0, qPrintable(run.output));
        return;
    }
    open();
    control<QTimer>("Timer1")->stop();
    for (const char* word : {"Haus", "Hund", "Wald", "Liebe", "drei"})
        type(QLatin1String(word));
    QPointer<frmMiniDictionary> window = m_window;
    QTimer::singleShot(0, [window, deleted] {
        if (deleted)
            delete window.data();
        else
            window->close();
    });
    control<QPushButton>("cmdInverse")->click();
    QTRY_VERIFY(!window);
    QVERIFY(!frmMiniDictionary::instance());
    QVERIFY(!dictionaryDatabase());
    QVERIFY(m_env->storedSettings().contains("MiniDictLeft"));
}

// A window that cannot reach its dictionary says why once, with the log line first; typing then
// shows nothing more (it used to show failure 91 for every keystroke), and a dictionary name that
// is a path never opens a file elsewhere.
void tst_frmminidictionary::withoutItsDatabasesTheCauseIsShownOnce_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("logged");
    QTest::newRow("damaged application database")
        << "damaged" << "Error Description: Unrecognized database format '" << "Morvala.mdb'.";
    QTest::newRow("missing application database") << "missing" << "Morvala.mdb" << "Morvala.mdb";
    QTest::newRow("wrong password") << "password" << "Error Number: 3031" << ",3031,";
    QTest::newRow("dictionary name that is a path")
        << "path" << "'../pf0/Dict_BosDeu' is no dictionary short name" << "'../pf0/Dict_BosDeu' is no dictionary";
    QTest::newRow("missing dictionary") << "missing dictionary" << "Dict_BosDeu" << "Dict_BosDeu";
    QTest::newRow("damaged dictionary") << "damaged dictionary" << "Unrecognized database format" << "Dict_BosDeu";
}

void tst_frmminidictionary::withoutItsDatabasesTheCauseIsShownOnce()
{
    QFETCH(QString, fault);
    QFETCH(QString, shown);
    QFETCH(QString, logged);
    const QString folder = m_env->programFolder();
    const QString elsewhere = m_env->root() + "/pf0/Dict_BosDeu.mdb";
    if (fault == "damaged") {
        m_env->writeProgramFile("Morvala.mdb", QByteArray(12000, 'g'));
        SaveSetting(kSectionMain, "BK", "NE");
    } else if (fault == "missing") {
        QVERIFY(QFile::remove(folder + "/Morvala.mdb"));
    } else if (fault == "password") {
        m_env->writeProgramFile("DatabaseAccess.ini", "[Passwords]\nApplication=0000\nDictionary=" +
                                                          DatabaseFixture::kDictionaryPassword.toUtf8() + "\n");
        PrepareDatabaseCredentials();
        preparedCredentials().fallbackPassword = "not the fallback either";
    } else if (fault == "missing dictionary") {
        QVERIFY(QFile::remove(folder + "/Dict_BosDeu.mdb"));
    } else if (fault == "damaged dictionary") {
        QVERIFY(QFile::remove(folder + "/Dict_BosDeu.mdb"));
        m_env->writeProgramFile("Dict_BosDeu.mdb", QByteArray(12000, 'g'));
    } else {
        QDir().mkpath(m_env->root() + "/pf0");
        QVERIFY(QFile::copy(folder + "/Dict_BosDeu.mdb", elsewhere));
        SaveSetting(kSectionMain, "CurrentDictionary", "../pf0/Dict_BosDeu");
    }
    QVERIFY(openQuickDictionary());
    m_window = frmMiniDictionary::instance();
    QTRY_VERIFY(!control<QTimer>("Timer5")->isActive() && !control<QTimer>("Timer3")->isActive());
    QCOMPARE(m_messages->messages().size(), 1);
    QVERIFY2(m_messages->messages().first().text.contains(shown), qPrintable(m_messages->messages().first().text));
    const QStringList log = m_env->errorLogLines();
    QVERIFY2(!log.isEmpty() && log.last().contains(logged), qPrintable(log.join('\n')));
    QVERIFY(!dictionaryDatabase());
    QVERIFY(!m_window->wordSetReady());

    type("Haus");
    QTest::keyClicks(control<QPlainTextEdit>("txtPrebac"), "hund");
    QCOMPARE(m_messages->messages().size(), 1);
    QCOMPARE(translations(), QString());
    if (fault == "path") {
        // The file elsewhere was never opened, so nobody holds it.
        QFile other(elsewhere);
        QVERIFY(other.open(QIODevice::ReadWrite));
    }
}

// Typing the bare word finds an entry that carries a trailing annotation, and the found-part box
// names that entry.
void tst_frmminidictionary::annotatedEntryByItsBareWord()
{
    open();
    control<QTimer>("Timer1")->stop();
    insertPair("mačka", "Katze (f)");
    refreshQuickDictionary();
    type("Katze");
    QCOMPARE(translations(), QString("mačka"));
    QCOMPARE(control<QLineEdit>("Text2")->text(), QString("Katze (f)"));
}

void tst_frmminidictionary::inflectedWordShowsItsEntry()
{
    open();
    control<QTimer>("Timer1")->stop();
    type("Häuser und");
    QCOMPARE(control<QLineEdit>("Text2")->text(), QString("Haus \u2190 Häuser"));
    QCOMPARE(control<QLineEdit>("Text1")->text(), QString(" und"));
    QCOMPARE(translations(), QString("kuća\ndom"));
    QCOMPARE(shownHistory(), QStringList{"haus"});
    // Switched off, a word is taken only as it stands.
    m_window->close();
    QTRY_VERIFY(!m_window);
    SaveSetting(kSectionMain, "FindInflectedForms", "No");
    open();
    control<QTimer>("Timer1")->stop();
    type("Häuser");
    QCOMPARE(control<QLineEdit>("Text2")->text(), QString());
    QCOMPARE(translations(), QString("not found"));
    // Switched on again while the window is open, a refresh (as the settings dialog's OK or an edit
    // of the dictionary gives) reads it.
    SaveSetting(kSectionMain, "FindInflectedForms", "Yes");
    refreshQuickDictionary();
    QCOMPARE(control<QLineEdit>("Text2")->text(), QString("Haus ← Häuser"));
    QCOMPARE(translations(), QString("kuća\ndom"));
}

void tst_frmminidictionary::missSaysNotFoundWithSuggestions()
{
    open();
    control<QTimer>("Timer1")->stop();
    type("Hnud");
    auto* result = control<QPlainTextEdit>("txtPrevod");
    QCOMPARE(translations(), QString("not found\nHund"));
    // A click on a suggestion translates it.
    const QRect line = result->cursorRect(QTextCursor(result->document()->findBlockByNumber(1)));
    QTest::mouseClick(result->viewport(), Qt::LeftButton, {}, line.center());
    QCOMPARE(control<QPlainTextEdit>("txtPrebac")->toPlainText(), QString("Hund"));
    QCOMPARE(translations(), QString("pas\npseto"));
    // A miss in both directions says so; the line "not found" itself is no suggestion.
    type("xyzq");
    QCOMPARE(translations(), QString("not found"));
    QTest::mouseClick(result->viewport(), Qt::LeftButton, {}, result->cursorRect(QTextCursor(result->document())).center());
    QCOMPARE(control<QPlainTextEdit>("txtPrebac")->toPlainText(), QString("xyzq"));
}

void tst_frmminidictionary::otherDirectionFollows()
{
    open();
    control<QTimer>("Timer1")->stop();
    QVERIFY(control<QRadioButton>("optEng")->isChecked());
    type("Wald");
    // A Bosnian word while German is chosen is translated the other way, and the option follows.
    type("kuća");
    QVERIFY(control<QRadioButton>("optBiH")->isChecked());
    QCOMPARE(translations(), QString("Haus"));
    QCOMPARE(quickDictionaryValues().displaySide, QString("Mother language"));
    QCOMPARE(GetSetting(kSectionMain, "JezikZaPrikaz", kAbsent), QString("Mother language"));
    // The history is kept, and Back and Forward bring each word back in its own direction.
    QCOMPARE(shownHistory(), (QStringList{"wald", "kuća"}));
    control<QPushButton>("cmdBack")->click();
    QCOMPARE(control<QPlainTextEdit>("txtPrebac")->toPlainText(), QString("Wald"));
    QVERIFY(control<QRadioButton>("optEng")->isChecked());
    QCOMPARE(translations(), QString("šuma"));
    control<QPushButton>("cmdForward")->click();
    QCOMPARE(control<QPlainTextEdit>("txtPrebac")->toPlainText(), QString("kuća"));
    QVERIFY(control<QRadioButton>("optBiH")->isChecked());
    QCOMPARE(translations(), QString("Haus"));
}

QTEST_MAIN(tst_frmminidictionary)
#include "tst_frmminidictionary.moc"
