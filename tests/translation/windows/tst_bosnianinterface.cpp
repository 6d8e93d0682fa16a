/*
 * Runs the real Quick Dictionary window over a three-pair dictionary and compares its captions,
 * tooltips and answers with the expected Bosnian or English text. init prepares a fresh world for
 * each test, the test then decides about the translation, and open comes last, so that the window
 * is built with the translator already in place or absent. cleanup takes this down again,
 * translators included, because these hang on the one application object that the tests share.
 */
#include "appglobals.h"
#include "databaseconnection.h"
#include "databasecredentials.h"
#include "databasefixture.h"
#include "frmMiniDictionary.h"
#include "menuitems.h"
#include "quickdictionarystandin.h"
#include "settings.h"
#include "sharedvalues.h"
#include "testsupport.h"
#include "uilanguage.h"
#include "windowopeners.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

// The Quick Dictionary in Bosnian through the translation the build compiles into the program
// folder, and the rule that decides who gets it.
class tst_bosnianinterface : public QObject
{
    Q_OBJECT
private slots:
    void prefersBosnian_data();
    void prefersBosnian();
    void init();
    void cleanup();
    void quickDictionarySpeaksBosnian();
    void quickDictionaryStaysEnglishForOthers();

private:
    frmMiniDictionary* open();
    template <typename T>
    T* control(const char* name) const
    {
        return requiredChild<T>(m_window, name);
    }

    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<MessageCapture> m_messages;
    // Turns null by itself when the window is destroyed, so cleanup can delete it even if a test
    // failed before open had set it.
    QPointer<frmMiniDictionary> m_window;
};

namespace {
const QVector<WordPair> kPairs = {{"kuća", "Haus"}, {"pas", "Hund"}, {"šuma", "Wald"}};

// The build's compiled translation; the program folder gets a copy of it.
QString translationFolder()
{
    return QStringLiteral(MORVALA_TRANSLATIONS_DIR);
}
} // namespace

void tst_bosnianinterface::prefersBosnian_data()
{
    QTest::addColumn<QStringList>("languages");
    QTest::addColumn<bool>("bosnian");
    QTest::newRow("Bosnian") << QStringList{"bs-BA", "en-US"} << true;
    QTest::newRow("Bosnian alone") << QStringList{"bs"} << true;
    // Script and region after the language code do not change the answer.
    QTest::newRow("Bosnian in Cyrillic") << QStringList{"bs-Cyrl-BA"} << true;
    QTest::newRow("Croatian") << QStringList{"hr-HR"} << true;
    QTest::newRow("Serbian in Latin") << QStringList{"sr-Latn-RS"} << true;
    QTest::newRow("Serbian") << QStringList{"sr"} << true;
    QTest::newRow("upper case") << QStringList{"BS-ba"} << true;
    // The first language decides: Bosnian in second place does not win over English.
    QTest::newRow("English first") << QStringList{"en-US", "bs-BA"} << false;
    QTest::newRow("German") << QStringList{"de-DE"} << false;
    QTest::newRow("Slovenian") << QStringList{"sl-SI"} << false;
    QTest::newRow("C locale") << QStringList{"C"} << false;
    // An empty list is valid input and gives false.
    QTest::newRow("none") << QStringList{} << false;
    // Three-letter languages that only begin like the three.
    QTest::newRow("Sranan Tongo") << QStringList{"srn"} << false;
    QTest::newRow("Hunsrik") << QStringList{"hrx"} << false;
    QTest::newRow("Burushaski") << QStringList{"bsk"} << false;
}

void tst_bosnianinterface::prefersBosnian()
{
    QFETCH(QStringList, languages);
    QFETCH(bool, bosnian);
    // The leading colons reach the free function; without them the name would mean this slot.
    QCOMPARE(::prefersBosnian(languages), bosnian);
}

void tst_bosnianinterface::init()
{
    // The environment has to exist first, since the world is prepared in its program folder.
    m_env = std::make_unique<TestEnvironment>();
    m_messages = std::make_unique<MessageCapture>();
    prepareQuickDictionaryWorld(m_env->programFolder(), kPairs);
    // The clipboard outlives a single test, so text left there by an earlier one is removed.
    QGuiApplication::clipboard()->clear();
    frmMiniDictionary::registerOpener();
}

void tst_bosnianinterface::cleanup()
{
    // The window goes first, while the two database connections are still open.
    delete m_window;
    // Each test installs what its user would get; nothing is left for the next one.
    for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
        // The loop runs over a list of pointers collected beforehand, so deleting a translator
        // does not disturb it.
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    // Both connections are closed before the environment goes, whose program folder the world was
    // prepared in.
    DisKonekcijaNaExternuBazuPodataka();
    DisKonekcijaNaBazuPodataka();
    m_messages.reset();
    m_env.reset();
}

// Failures end the program through qFatal, because QVERIFY returns without a value and cannot be
// used in a function that returns a pointer.
frmMiniDictionary* tst_bosnianinterface::open()
{
    if (!openQuickDictionary())
        qFatal("the Quick Dictionary did not open");
    m_window = frmMiniDictionary::instance();
    // Polls for up to five seconds until the word set is ready and Timer5 has stopped, so that the
    // tests do not read a window that is still loading.
    if (!QTest::qWaitFor([&] { return m_window->wordSetReady() && !control<QTimer>("Timer5")->isActive(); }, 5000))
        qFatal("the word set did not open");
    return m_window;
}

void tst_bosnianinterface::quickDictionarySpeaksBosnian()
{
    QVERIFY(QFileInfo::exists(translationFolder() + "/" + kBosnianTranslationFile));
    QVERIFY(installInterfaceTranslation(*qApp, translationFolder(), {"bs-BA", "en-US"}));
    open();
    QCOMPARE(m_window->windowTitle(), QString("Brzi rječnik >>     BOS / DEU"));
    // The language names come from the dictionary and stay as it has them.
    QCOMPARE(shownCaption(control<QRadioButton>("optBiH")->text()), QString("Prevedi riječ: Bosnian"));
    QCOMPARE(shownCaption(control<QRadioButton>("optEng")->text()), QString("Prevedi riječ: German"));
    QCOMPARE(shownCaption(control<QCheckBox>("chkStay")->text()), QString("Ostani"));
    QCOMPARE(control<QPushButton>("cmdChois")->text(), QString("Izbor"));
    QCOMPARE(control<QPushButton>("cmdHelp")->text(), QString("Pomoć"));
    QCOMPARE(control<QPushButton>("cmdExit")->toolTip(), QString("Zatvori Brzi rječnik."));
    // The letters of the buttons stay: they are what the help names.
    QCOMPARE(control<QPushButton>("cmdAddNewWord")->text(), QString("A"));

    // A miss says so in Bosnian; the suggestion below it is the dictionary's word.
    control<QPlainTextEdit>("txtPrebac")->setPlainText("Hundd");
    // Just the first line is compared; the suggestion follows on the next one.
    QTRY_COMPARE(control<QPlainTextEdit>("txtPrevod")->toPlainText().section('\n', 0, 0), QString("nije pronađeno"));
    QCOMPARE(control<QPlainTextEdit>("txtPrevod")->toolTip(),
             QString("Kliknite riječ ispod „nije pronađeno“ da je prevedete."));
    // The sort button's caption is the state the history follows, translated both ways.
    control<QPushButton>("chkSorted")->click();
    QCOMPARE(control<QPushButton>("chkSorted")->text(), QString("Sortirano"));
    control<QPushButton>("chkSorted")->click();
    QCOMPARE(control<QPushButton>("chkSorted")->text(), QString("Nesortirano"));
    QVERIFY(m_messages->messages().isEmpty());
}

void tst_bosnianinterface::quickDictionaryStaysEnglishForOthers()
{
    QVERIFY(!installInterfaceTranslation(*qApp, translationFolder(), {"en-US", "bs-BA"}));
    // The refusal must leave no translator behind on the application, the same place where cleanup
    // looks for them.
    QVERIFY(qApp->findChildren<QTranslator*>().isEmpty());
    open();
    QCOMPARE(m_window->windowTitle(), QString("Quick Dictionary >>     BOS / DEU"));
    QCOMPARE(shownCaption(control<QRadioButton>("optBiH")->text()), QString("Translate Bosnian word"));
    QCOMPARE(control<QPushButton>("cmdChois")->text(), QString("Chois"));
}

QTEST_MAIN(tst_bosnianinterface)
#include "tst_bosnianinterface.moc"
