/*
 * Checks the help reader in two stages. The first works on literal input: help paths split into
 * file, topic and anchor, sitemaps parsed into entries, and files that are no help refused. The
 * second opens the English and Bosnian help the build compiled and checks that contents, index,
 * links and anchors agree with each other and with the topics the windows open. Each test opens
 * its own ChmFile, so no state passes between them, but the second stage needs the help files to
 * be built first.
 */
#include "chmfile.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// The help files the build compiled from data/help.
QString compiledHelp(const QString& name)
{
    // MORVALA_HELP_DIR has to be defined by the build as a quoted string, because QStringLiteral
    // accepts only a literal.
    return QDir(QStringLiteral(MORVALA_HELP_DIR)).filePath(name);
}

// The topics the program's windows open.
const QStringList kWindowTopics = {"START.htm", "MasterDictionary.htm", "Morvala.htm", "ModuleTexToSpeech.htm",
                                   "SpeechOutputSettings.htm", "ModuleAddNewWord.htm", "ApplicationSettings.htm",
                                   "LoudSpeakers.htm", "ModuleWaveSoundRecorder.htm", "Morvalashortcut.htm",
                                   "ImportDictionary.htm"};

// Names a page defines as anchors (<a name="..."> or id="...").
QSet<QString> anchorsOf(const QString& html)
{
    QSet<QString> anchors;
    // Looks at attributes anywhere in the page, not only in <a> tags, and only at values in double
    // quotes. The attribute name may be in either letter case, but the captured value keeps its
    // own, so later lookups are case-sensitive: ID="General" yields "General".
    static const QRegularExpression re(QStringLiteral("(?:name|id)\\s*=\\s*\"([^\"]+)\""), QRegularExpression::CaseInsensitiveOption);
    for (auto it = re.globalMatch(html); it.hasNext();)
        anchors << it.next().captured(1);
    return anchors;
}
} // namespace

class tst_chmfile : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs a test with its _data slot by name, so the two must be renamed together.
    void splitsHelpPaths_data();
    void splitsHelpPaths();
    void parsesNestedSitemap();
    void sitemapDecodesEntitiesAndIgnoresOtherObjects();
    void refusesWhatIsNoHelpFile_data();
    void refusesWhatIsNoHelpFile();
    void compiledFilesDescribeThemselves_data();
    void compiledFilesDescribeThemselves();
    void everyWindowTopicIsThere_data();
    void everyWindowTopicIsThere();
    void settingsTopicHasTheTabAnchors_data();
    void settingsTopicHasTheTabAnchors();
    void everyLinkReachesATopicAndAnchor_data();
    void everyLinkReachesATopicAndAnchor();
    void namesCompareWithoutLetterCase();
};

void tst_chmfile::splitsHelpPaths_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QString>("anchor");
    QTest::newRow("file only") << "/p/English.chm" << "/p/English.chm" << "" << "";
    QTest::newRow("topic") << "/p/English.chm::/START.htm" << "/p/English.chm" << "/START.htm" << "";
    QTest::newRow("anchor") << "/p/English.chm::/ApplicationSettings.htm#WordOrder" << "/p/English.chm"
                            << "/ApplicationSettings.htm" << "WordOrder";
    // A topic comes back with a leading slash even when the path has none after the colons.
    QTest::newRow("no slash after ::") << "E.chm::Morvala.htm" << "E.chm" << "/Morvala.htm" << "";
    // A slash alone names no topic, so the result is empty and not "/".
    QTest::newRow("empty topic") << "E.chm::/" << "E.chm" << "" << "";
    // Backslashes turn into slashes, and the leading one is not doubled.
    QTest::newRow("backslashes") << "E.chm::\\sub\\a.htm" << "E.chm" << "/sub/a.htm" << "";
}

void tst_chmfile::splitsHelpPaths()
{
    QFETCH(QString, path);
    const HelpLocation where = splitHelpPath(path);
    // QTEST compares with the named column of the current row, so the expected values need no
    // QFETCH.
    QTEST(where.file, "file");
    QTEST(where.topic, "topic");
    QTEST(where.anchor, "anchor");
}

void tst_chmfile::parsesNestedSitemap()
{
    // The inner lists stand beside their <LI>, not inside it, so an entry's parent is the last
    // entry one level up. The result is a flat list in document order, with parents given as
    // positions in it: One 0, One.a 1, Deep 2, One.b 3, Two 4.
    const QByteArray hhc = R"(<HTML><BODY><UL>
<LI><OBJECT type="text/sitemap"><param name="Name" value="One"><param name="Local" value="one.htm"></OBJECT>
<UL>
  <LI><OBJECT type="text/sitemap"><param name="Name" value="One.a"><param name="Local" value="a.htm#x"></OBJECT>
  <UL><LI><OBJECT type="text/sitemap"><param name="Name" value="Deep"><param name="Local" value="d.htm"></OBJECT></UL>
  <LI><OBJECT type="text/sitemap"><param name="Name" value="One.b"><param name="Local" value="b.htm"></OBJECT>
</UL>
<LI><OBJECT type="text/sitemap"><param name="Name" value="Two"><param name="Local" value="two.htm"></OBJECT>
</UL></BODY></HTML>)";
    const QList<HelpSitemapEntry> e = parseHelpSitemap(hhc);
    QCOMPARE(e.size(), 5);
    QCOMPARE(e[0].name, QString("One"));
    QCOMPARE(e[0].parent, -1);
    QCOMPARE(e[1].name, QString("One.a"));
    QCOMPARE(e[1].local, QString("a.htm#x"));
    QCOMPARE(e[1].parent, 0);
    QCOMPARE(e[2].name, QString("Deep"));
    QCOMPARE(e[2].parent, 1);
    QCOMPARE(e[2].depth, 2);
    // One.b follows Deep, so closing the innermost list must lead back to One as parent, not to
    // One.a.
    QCOMPARE(e[3].name, QString("One.b"));
    QCOMPARE(e[3].parent, 0);
    QCOMPARE(e[4].name, QString("Two"));
    QCOMPARE(e[4].parent, -1);
    QCOMPARE(e[4].depth, 0);
}

void tst_chmfile::sitemapDecodesEntitiesAndIgnoresOtherObjects()
{
    // The first object has another type and must leave no entry, although it has a Name. The
    // second mixes single-quoted and unquoted attributes, and a named entity with a numeric one:
    // &#268; is U+010C, the letter Č.
    const QByteArray hhc = "<UL><OBJECT type=\"text/site properties\"><param name=\"Name\" value=\"ignored\"></OBJECT>"
                           "<LI><OBJECT type='text/sitemap'><param name='Name' value='Tom &amp; Jerry &#268;'>"
                           "<param name=Local value=t.htm></OBJECT></UL>";
    const QList<HelpSitemapEntry> e = parseHelpSitemap(hhc);
    QCOMPARE(e.size(), 1);
    QCOMPARE(e[0].name, QString::fromUtf8("Tom & Jerry Č"));
    QCOMPARE(e[0].local, QString("t.htm"));
}

void tst_chmfile::refusesWhatIsNoHelpFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("create");
    QTest::newRow("missing") << QByteArray() << false;
    // Same content as the row before; only the create flag tells an empty file from an absent one.
    QTest::newRow("empty") << QByteArray() << true;
    QTest::newRow("text") << QByteArray("<html>not compiled</html>") << true;
}

void tst_chmfile::refusesWhatIsNoHelpFile()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, create);
    // A new directory for each row, so in the "missing" row the path really does not exist.
    QTemporaryDir dir;
    const QString path = dir.filePath("Broken.chm");
    if (create) {
        // The block closes the file before ChmFile opens it, so the content is on disk by then.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    ChmFile file;
    QVERIFY(!file.open(path));
    QVERIFY(!file.isOpen());
    // After a failed open the object must still answer: nothing read, nothing contained.
    QVERIFY(file.read("START.htm").isEmpty());
    QVERIFY(!file.contains("START.htm"));
}

void tst_chmfile::compiledFilesDescribeThemselves_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("firstEntry");
    QTest::addColumn<QString>("settingsEntry");
    QTest::newRow("English") << "English.chm" << "Morvala Help" << "Welcome to Morvala" << "Application settings";
    QTest::newRow("Bosanski") << "Bosanski.chm" << QString::fromUtf8("Morvala pomoć") << QString::fromUtf8("Dobro došli u Morvalu")
                              << "Postavke aplikacije";
}

void tst_chmfile::compiledFilesDescribeThemselves()
{
    QFETCH(QString, name);
    ChmFile file;
    QVERIFY2(file.open(compiledHelp(name)), qPrintable(compiledHelp(name)));
    QTEST(file.title(), "title");
    QCOMPARE(file.defaultTopic(), QString("START.htm"));
    QVERIFY(file.contentsFile().endsWith(".hhc"));
    QVERIFY(file.indexFile().endsWith(".hhk"));

    const QList<HelpSitemapEntry> contents = file.contents();
    // A lower limit, so entries can be added without changing the test. The first entry and the
    // settings tabs are compared exactly.
    QVERIFY(contents.size() >= 15);
    QTEST(contents.first().name, "firstEntry");
    QCOMPARE(contents.first().local, QString("START.htm"));
    // The three tabs of the settings hang under the settings entry, each at its anchor.
    QFETCH(QString, settingsEntry);
    // Stays -1 when no top-level entry has the translated name. The parent check keeps an entry of
    // the same name deeper in the tree from being taken.
    int settings = -1;
    for (int i = 0; i < contents.size(); ++i) {
        if (contents[i].parent == -1 && contents[i].name == settingsEntry)
            settings = i;
    }
    QVERIFY(settings >= 0);
    QStringList anchors;
    for (const HelpSitemapEntry& e : contents) {
        if (e.parent == settings)
            anchors << e.local;
    }
    // Compares the order as well as the targets, and allows no further direct child. The anchors
    // are the same in both languages; only the entry names are translated.
    QCOMPARE(anchors, QStringList({"ApplicationSettings.htm#General", "ApplicationSettings.htm#WordOrder",
                                   "ApplicationSettings.htm#Dictionaries"}));

    const QList<HelpSitemapEntry> index = file.index();
    QVERIFY(index.size() >= 30);
    // The target is passed on as it stands; no anchor is split off, as the link test does.
    for (const HelpSitemapEntry& e : index)
        QVERIFY2(file.contains(e.local), qPrintable(e.local));
}

void tst_chmfile::everyWindowTopicIsThere_data()
{
    QTest::addColumn<QString>("help");
    QTest::addColumn<QString>("topic");
    // Two help files times eleven topics give 22 rows. A topic added to the list needs its page in
    // both languages.
    for (const char* help : {"English.chm", "Bosanski.chm"}) {
        for (const QString& topic : kWindowTopics)
            QTest::addRow("%s %s", help, qPrintable(topic)) << QString(help) << topic;
    }
}

void tst_chmfile::everyWindowTopicIsThere()
{
    QFETCH(QString, help);
    QFETCH(QString, topic);
    ChmFile file;
    QVERIFY(file.open(compiledHelp(help)));
    const QString html = QString::fromUtf8(file.read(topic));
    // Looks for the bare tag, so a heading with attributes does not count.
    QVERIFY(html.contains("<h1>"));
    // A real page: several hundred characters of text once the markup is gone.
    QString text = html;
    // Only the tags go; the words of a <title> still count. simplified() then folds runs of white
    // space, so indentation and blank lines do not help a page over the limit.
    text.remove(QRegularExpression("<[^>]*>"));
    QVERIFY2(text.simplified().size() > 600, qPrintable(QString::number(text.simplified().size())));
}

void tst_chmfile::settingsTopicHasTheTabAnchors_data()
{
    QTest::addColumn<QString>("help");
    QTest::newRow("English") << "English.chm";
    QTest::newRow("Bosanski") << "Bosanski.chm";
}

void tst_chmfile::settingsTopicHasTheTabAnchors()
{
    QFETCH(QString, help);
    ChmFile file;
    QVERIFY(file.open(compiledHelp(help)));
    // If the topic cannot be read, the set is empty and the first anchor checked fails.
    const QSet<QString> anchors = anchorsOf(QString::fromUtf8(file.read("ApplicationSettings.htm")));
    for (const char* a : {"General", "WordOrder", "Dictionaries"})
        QVERIFY2(anchors.contains(a), a);
}

void tst_chmfile::everyLinkReachesATopicAndAnchor_data()
{
    // Uses the same column and rows, so a language added there is run by both tests.
    settingsTopicHasTheTabAnchors_data();
}

void tst_chmfile::everyLinkReachesATopicAndAnchor()
{
    QFETCH(QString, help);
    ChmFile file;
    QVERIFY(file.open(compiledHelp(help)));
    static const QRegularExpression link("href\\s*=\\s*\"([^\"]+)\"", QRegularExpression::CaseInsensitiveOption);
    int links = 0;
    for (const QString& name : file.names()) {
        if (!name.endsWith(".htm"))
            continue;
        const QString html = QString::fromUtf8(file.read(name));
        for (auto it = link.globalMatch(html); it.hasNext();) {
            const QString target = it.next().captured(1);
            // A stylesheet is no topic, so it is neither looked up nor counted.
            if (target.endsWith(".css"))
                continue;
            // "b.htm#x" gives page b.htm and anchor x; "#x" gives an empty page, which stands for
            // the page holding the link; "b.htm" gives no anchor, so only the page is checked. The
            // page is looked up as written, not relative to the folder of the linking page.
            const QString page = target.section('#', 0, 0);
            const QString anchor = target.section('#', 1);
            const QString resolved = page.isEmpty() ? name : page;
            QVERIFY2(file.contains(resolved), qPrintable(name + " -> " + target));
            // Reads the target page, which may differ from the one being scanned. The message
            // names both ends of the broken link.
            if (!anchor.isEmpty())
                QVERIFY2(anchorsOf(QString::fromUtf8(file.read(resolved))).contains(anchor), qPrintable(name + " -> " + target));
            ++links;
        }
    }
    // Keeps the test from passing on nothing: without pages or matches the loops would run through
    // with no check made.
    QVERIFY(links > 60);
}

void tst_chmfile::namesCompareWithoutLetterCase()
{
    ChmFile file;
    QVERIFY(file.open(compiledHelp("English.chm")));
    QVERIFY(file.contains("start.HTM"));
    // The leading slash is optional too, so topics from splitHelpPath() can be read as they come.
    QCOMPARE(file.read("/START.htm"), file.read("start.htm"));
    QVERIFY(!file.contains("Missing.htm"));
}

QTEST_GUILESS_MAIN(tst_chmfile)
#include "tst_chmfile.moc"
