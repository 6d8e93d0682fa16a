/*
 * Checks which web address the program opens and what it says when that fails. PozivInterneta()
 * chooses between the product page from the web configuration and the user's own start page in the
 * settings, while WebCapture records the address instead of opening a browser. Settings,
 * configuration and both catchers have to be in place before the call. The last test leaves out
 * WebCapture to exercise the real opener.
 */
#include "PozivInterneta.h"
#include "settings.h"
#include "testsupport.h"
#include "webcapture.h"
#include "webconfig.h"

#include <QTemporaryDir>
#include <QtTest>

class tst_webpage : public QObject
{
    Q_OBJECT
private slots:
    void configurationComesFromTheFile();
    void addressChoice_data();
    void addressChoice();
    void noConfigurationGoesHome();
    void noBrowserIsToldOnce();
    void otherFailuresAreShownAndLogged();
    void realOpenerWithoutAnyBrowserSaysSo();
};

void tst_webpage::configurationComesFromTheFile()
{
    TestEnvironment env;
    // Before the configuration file is installed the product address is simply empty; reading it
    // does not fail.
    QCOMPARE(readWebConfiguration().productAddress, QString());
    installWebConfiguration(env);
    const WebConfiguration config = readWebConfiguration();
    QCOMPARE(config.productAddress, QString("www.morvala.example"));
    QCOMPARE(config.packPattern, QString("MorvalaPack*.tar.gz"));
    // Surrounding blanks are dropped and https is added when no scheme is given. An address that
    // has one, even plain http, is left alone, and a blank text stays empty instead of becoming a
    // bare scheme.
    QCOMPARE(fullWebAddress(" www.morvala.example "), QString("https://www.morvala.example"));
    QCOMPARE(fullWebAddress("http://a.example/x"), QString("http://a.example/x"));
    QCOMPARE(fullWebAddress("  "), QString());
}

void tst_webpage::addressChoice_data()
{
    // The marker has to equal kAbsent, against which addressChoice() compares it. If the two
    // differed, the text "XXX" would be stored as a real setting.
    QTest::addColumn<QString>("lokalniHost"); // "XXX": absent
    QTest::addColumn<QString>("internetURL");  // "XXX": absent
    QTest::addColumn<QUrl>("opened");          // empty: the browser's home page
    QTest::addColumn<QString>("savedURL");

    const QUrl product("https://www.morvala.example");
    // The address is saved as the configuration spells it, without scheme; https is added only for
    // opening.
    QTest::newRow("first use: product page, default saved") << "XXX" << "XXX" << product << "www.morvala.example";
    QTest::newRow("no LokalniHost: product page whatever InternetURL holds")
        << "XXX" << "http://other.example/start" << product << "http://other.example/start";
    QTest::newRow("no LokalniHost, blank InternetURL: still the product page") << "XXX" << "   " << product << "   ";
    QTest::newRow("LokalniHost: the user's start page") << "1" << "http://other.example/start"
                                                         << QUrl("http://other.example/start") << "http://other.example/start";
    // The blanks around the address are removed for opening but stay in the saved setting, which
    // shows that an existing InternetURL is not rewritten.
    QTest::newRow("LokalniHost, start page without scheme") << "" << " start.example " << QUrl("https://start.example")
                                                           << " start.example ";
    // Blank and absent differ: a blank start page means the browser's home page, whereas an absent
    // one is filled with the product page, as in the next row.
    QTest::newRow("LokalniHost, blank InternetURL: home page") << "1" << "    " << QUrl() << "    ";
    QTest::newRow("LokalniHost, InternetURL absent: product page saved and opened")
        << "1" << "XXX" << product << "www.morvala.example";
}

void tst_webpage::addressChoice()
{
    QFETCH(QString, lokalniHost);
    QFETCH(QString, internetURL);
    QFETCH(QUrl, opened);
    QFETCH(QString, savedURL);
    TestEnvironment env;
    installWebConfiguration(env);
    if (lokalniHost != kAbsent)
        SaveSetting(kSectionMain, "LokalniHost", lokalniHost);
    if (internetURL != kAbsent)
        SaveSetting(kSectionMain, "InternetURL", internetURL);
    // Has to exist before the call, or the real opener would be used.
    WebCapture web;
    MessageCapture messages;

    PozivInterneta();

    QCOMPARE(web.opened().size(), 1);
    QCOMPARE(web.opened().first(), opened);
    QCOMPARE(web.opened().first().isEmpty(), opened.isEmpty());
    QCOMPARE(GetSetting(kSectionMain, "InternetURL", kAbsent), savedURL);
    // For the absent rows this compares the marker with itself, so it fails if the call creates
    // the key.
    QCOMPARE(GetSetting(kSectionMain, "LokalniHost", kAbsent), lokalniHost); // never written here
    QVERIFY(messages.messages().isEmpty());
    QVERIFY(env.errorLogLines().isEmpty());
}

void tst_webpage::noConfigurationGoesHome()
{
    TestEnvironment env; // no web.ini: no product address is known
    WebCapture web;
    PozivInterneta();
    QCOMPARE(web.opened(), QList<QUrl>({QUrl()}));
}

void tst_webpage::noBrowserIsToldOnce()
{
    TestEnvironment env;
    installWebConfiguration(env);
    WebCapture web;
    // This one failure code is taken to mean that there is no browser. The user gets a mild
    // warning and the error log stays empty, unlike the failure in the next test.
    web.failWith(Failure(FailureCode::ObjectVariableNotSet, "Object variable or With block variable not set"));
    MessageCapture messages;
    PozivInterneta();
    QCOMPARE(messages.messages().size(), 1);
    const ShownMessage m = messages.messages().first();
    // The leading blanks and the spelling are part of the expected text and are compared exactly.
    QCOMPARE(m.text, QString("           Not found application: Microsoft Internet Exproler."));
    QCOMPARE(m.caption, QString("Morvala."));
    QCOMPARE(m.icon, int(vbExclamation));
    QVERIFY(env.errorLogLines().isEmpty());
}

void tst_webpage::otherFailuresAreShownAndLogged()
{
    TestEnvironment env;
    installWebConfiguration(env);
    WebCapture web;
    web.failWith(Failure(FailureCode::InvalidProcedureCall, "Invalid procedure call or argument"));
    MessageCapture messages;
    PozivInterneta();
    QCOMPARE(messages.messages().size(), 1);
    const ShownMessage m = messages.messages().first();
    // Any failure not treated as a missing browser is shown with its number, and the same 5 has to
    // appear in the log line below.
    QCOMPARE(m.text, QString("System error number : 5 = Invalid procedure call or argument"));
    QCOMPARE(m.caption, QString("System message."));
    QCOMPARE(m.icon, int(vbCritical));
    const QStringList log = env.errorLogLines();
    QCOMPARE(log.size(), 1);
    QVERIFY(log.first().contains("\"MDIForm1 PozivInterneta\",5,"));
}

void tst_webpage::realOpenerWithoutAnyBrowserSaysSo()
{
    // No catcher: the real opener looks for the user's browser and finds none on an empty PATH.
    TestEnvironment env;
    SaveSetting(kSectionMain, "LokalniHost", "1");
    SaveSetting(kSectionMain, "InternetURL", "");
    QTemporaryDir emptyPath;
    // Points the program search at an empty folder, so a browser installed on the machine running
    // the test is not found there.
    ScopedEnv path("PATH", emptyPath.path().toUtf8());
    ScopedEnv browser("BROWSER", "");
    MessageCapture messages;
    PozivInterneta();
    QCOMPARE(messages.messages().size(), 1);
    // The same text as in noBrowserIsToldOnce(), so the real opener reports a missing browser in
    // the way the simulated failure does there.
    QCOMPARE(messages.messages().first().text, QString("           Not found application: Microsoft Internet Exproler."));
}

QTEST_MAIN(tst_webpage)
#include "tst_webpage.moc"
