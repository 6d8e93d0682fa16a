/*
 * Opens the help window through ShowHelpContents and ShowHelpTopic, using compiled help files from
 * the folder MORVALA_HELP_DIR names, and checks what the window then shows. Both calls give back
 * "OK" or "BAD", and the window is reached afterwards through HelpViewer::instance(). That
 * instance is the state the tests share, so cleanup() deletes it after each test and the next one
 * starts without a window. Child widgets are looked up by object name, so those names are part of
 * what the tests rely on.
 */
#include "helpviewer.h"
#include "testsupport.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

namespace {
QString compiledHelp(const QString& name)
{
    return QDir(QStringLiteral(MORVALA_HELP_DIR)).filePath(name);
}

QTreeWidgetItem* contentsItem(QTreeWidget* tree, const QString& text)
{
    // Without the recursive flag findItems would look at the top-level entries alone. When several
    // entries have the same text the first one is taken, and null means there is none, so callers
    // check the result before using it.
    const QList<QTreeWidgetItem*> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

// Clicks the first link whose text is the given one, where the page shows it.
bool clickLink(QTextBrowser* browser, const QString& linkText)
{
    QTextDocument* doc = browser->document();
    // Each search starts behind the previous match, so the loop walks through the whole page and
    // ends when find() gives a null cursor. A match that is plain text, such as a heading with the
    // same words as the link, is passed over.
    for (QTextCursor c = doc->find(linkText); !c.isNull(); c = doc->find(linkText, c)) {
        QTextCursor inside(doc);
        // charFormat() describes the character before the cursor. For a match starting at 10 the
        // cursor goes to 11 and so reports character 10, the first of the match; at 10 it would
        // report the text in front of the link.
        inside.setPosition(c.selectionStart() + 1);
        if (!inside.charFormat().isAnchor())
            continue;
        // The order matters here: ensureCursorVisible() scrolls to the browser's own cursor, so
        // that is set first, and cursorRect() is in viewport coordinates, so it is read after the
        // scrolling.
        browser->setTextCursor(inside);
        browser->ensureCursorVisible();
        QApplication::processEvents();
        const QPoint at = browser->cursorRect(inside).center();
        QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, at);
        return true;
    }
    return false;
}
} // namespace

class tst_helpviewer : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void contentsOpenFromCompiledFile_data();
    void contentsOpenFromCompiledFile();
    void topicOpensBesideItsContentsEntry();
    void anchorTopicsScrollToTheirPart();
    void noUsableHelpFileOpensNothing_data();
    void noUsableHelpFileOpensNothing();
    void linksBetweenTopicsWork();
    void contentsEntryOpensItsTopic();
    void indexFindsAKeyword();
    void missingTopicShowsANotice();
    void oneViewerFollowsTheFileAskedFor();
    void outsideAddressWithoutBrowserIsLoggedAndTold();
};

void tst_helpviewer::cleanup()
{
    // Deleting null does nothing, so this also suits tests that opened no window. The check after
    // it makes sure instance() does not go on giving the deleted window.
    delete HelpViewer::instance();
    QVERIFY(!HelpViewer::instance());
}

void tst_helpviewer::contentsOpenFromCompiledFile_data()
{
    QTest::addColumn<QString>("help");
    QTest::addColumn<QString>("firstEntry");
    QTest::addColumn<QString>("heading");
    QTest::newRow("English") << "English.chm" << "Welcome to Morvala" << "Welcome to Morvala";
    QTest::newRow("Bosanski") << "Bosanski.chm" << QString::fromUtf8("Dobro došli u Morvalu")
                              << QString::fromUtf8("Dobro došli u Morvalu");
}

void tst_helpviewer::contentsOpenFromCompiledFile()
{
    QFETCH(QString, help);
    QFETCH(QString, heading);
    // Created before the window is opened, so that a message raised while opening is seen by the
    // check at the end of the test.
    MessageCapture messages;
    QCOMPARE(ShowHelpContents(nullptr, compiledHelp(help)), QString("OK"));
    HelpViewer* viewer = HelpViewer::instance();
    QVERIFY(viewer);
    QVERIFY(viewer->isVisible());
    QCOMPARE(viewer->objectName(), QString("HelpViewer"));

    auto* tree = viewer->findChild<QTreeWidget*>("treeContents");
    QVERIFY(tree);
    // Both data rows run these checks, so the English and the Bosnian help must have the same
    // outline: four top entries, the fourth with three below it. A new chapter in the help means
    // new numbers here.
    QCOMPARE(tree->topLevelItemCount(), 4);
    // QTEST takes the expected value straight from the data column it names, which is why
    // firstEntry has no QFETCH above.
    QTEST(tree->topLevelItem(0)->text(0), "firstEntry");
    QVERIFY(tree->topLevelItem(3)->childCount() == 3);
    auto* tabs = viewer->findChild<QTabWidget*>("tabNavigation");
    QCOMPARE(tabs->currentWidget(), static_cast<QWidget*>(tree));

    auto* topic = viewer->findChild<QTextBrowser*>("txtTopic");
    // No topic was asked for, so this is the start page the contents call picks itself.
    QCOMPARE(viewer->currentTopic(), QString("/START.htm"));
    QVERIFY(topic->toPlainText().startsWith(heading));
    QVERIFY(messages.messages().isEmpty());
}

void tst_helpviewer::topicOpensBesideItsContentsEntry()
{
    QCOMPARE(ShowHelpTopic(nullptr, compiledHelp("English.chm"), "MasterDictionary.htm"), QString("OK"));
    HelpViewer* viewer = HelpViewer::instance();
    QVERIFY(viewer);
    // The viewer reports a topic with a leading slash although it was asked for without one:
    // "MasterDictionary.htm" comes back as "/MasterDictionary.htm".
    QCOMPARE(viewer->currentTopic(), QString("/MasterDictionary.htm"));
    QVERIFY(viewer->browser()->toPlainText().contains("Find what :"));
    auto* tree = viewer->findChild<QTreeWidget*>("treeContents");
    // Asking for a topic directly must also move the contents tree to its entry, not just load the
    // page.
    QVERIFY(tree->currentItem());
    QCOMPARE(tree->currentItem()->text(0), QString("Master Dictionary"));
}

void tst_helpviewer::anchorTopicsScrollToTheirPart()
{
    QCOMPARE(ShowHelpTopic(nullptr, compiledHelp("English.chm"), "ApplicationSettings.htm#General"), QString("OK"));
    HelpViewer* viewer = HelpViewer::instance();
    // A window this low makes the page taller than the view, so the scroll bar has somewhere to
    // go. The new size changes the layout, so events are processed and the same anchor is asked
    // for again before its position is read.
    viewer->resize(640, 300);
    QApplication::processEvents();
    QCOMPARE(ShowHelpTopic(nullptr, compiledHelp("English.chm"), "ApplicationSettings.htm#General"), QString("OK"));
    QCOMPARE(viewer->currentTopic(), QString("/ApplicationSettings.htm"));
    QCOMPARE(viewer->currentAnchor(), QString("General"));
    QScrollBar* bar = viewer->browser()->verticalScrollBar();
    const int general = bar->value();
    QCOMPARE(ShowHelpTopic(nullptr, compiledHelp("English.chm"), "ApplicationSettings.htm#Dictionaries"), QString("OK"));
    QCOMPARE(viewer->currentAnchor(), QString("Dictionaries"));
    const int dictionaries = bar->value();
    // Dictionaries comes further down the page than General, so its scroll value must be strictly
    // larger. Equal values would mean that the second anchor did not scroll at all.
    QVERIFY2(dictionaries > general, qPrintable(QString("%1 > %2").arg(dictionaries).arg(general)));
    // The part at the top of the view is the Dictionaries tab's.
    const QTextCursor top = viewer->browser()->cursorForPosition(QPoint(5, 5));
    // The point near the top left corner can fall on the block just before or after the heading,
    // depending on margins and fonts, so the neighbouring blocks count too.
    QVERIFY(top.block().text().contains("Dictionaries") || top.block().next().text().contains("Dictionaries")
            || top.block().previous().text().contains("Dictionaries"));
}

void tst_helpviewer::noUsableHelpFileOpensNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    // An empty name stands for an empty path, and empty content means that no file is written.
    // "Missing.chm" is therefore a well-formed path with nothing behind it.
    QTest::newRow("no help file set") << "" << QByteArray();
    QTest::newRow("file missing") << "Missing.chm" << QByteArray();
    QTest::newRow("not compiled help") << "Text.chm" << QByteArray("just text");
}

void tst_helpviewer::noUsableHelpFileOpensNothing()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    TestEnvironment env;
    MessageCapture messages;
    QString path = name.isEmpty() ? QString() : env.programFolder() + "/" + name;
    if (!content.isEmpty())
        path = env.writeProgramFile(name, content);
    QCOMPARE(ShowHelpContents(nullptr, path), QString("BAD"));
    QCOMPARE(ShowHelpTopic(nullptr, path, "START.htm"), QString("BAD"));
    QVERIFY(!HelpViewer::instance());
    // Looks at all top-level windows, not just the viewer, so a window of another kind left open
    // by the failed call is noticed as well.
    for (QWidget* w : QApplication::topLevelWidgets())
        QVERIFY(!w->isVisible());
    QVERIFY(messages.messages().isEmpty());
}

void tst_helpviewer::linksBetweenTopicsWork()
{
    QCOMPARE(ShowHelpContents(nullptr, compiledHelp("English.chm")), QString("OK"));
    HelpViewer* viewer = HelpViewer::instance();
    // clickLink() works with positions on the screen, so the window gets a known size and must be
    // exposed before the first click.
    viewer->resize(900, 700);
    QVERIFY(QTest::qWaitForWindowExposed(viewer));
    QVERIFY(clickLink(viewer->browser(), "Quick Dictionary"));
    // Keeps the event loop running until the topic changes, so the test does not depend on the
    // page being loaded before the click returns.
    QTRY_COMPARE(viewer->currentTopic(), QString("/Morvala.htm"));

    // A link to an anchor of another topic.
    QVERIFY(clickLink(viewer->browser(), "General tab"));
    QTRY_COMPARE(viewer->currentTopic(), QString("/ApplicationSettings.htm"));
    QCOMPARE(viewer->currentAnchor(), QString("General"));

    // The pages seen so far are START, Morvala and ApplicationSettings. Back must therefore lead
    // to Morvala, and Home to START from wherever the reader is.
    auto* back = viewer->findChild<QToolButton*>("cmdBack");
    QVERIFY(back->isEnabled());
    QTest::mouseClick(back, Qt::LeftButton);
    QCOMPARE(viewer->currentTopic(), QString("/Morvala.htm"));
    QTest::mouseClick(viewer->findChild<QToolButton*>("cmdHome"), Qt::LeftButton);
    QCOMPARE(viewer->currentTopic(), QString("/START.htm"));
}

void tst_helpviewer::contentsEntryOpensItsTopic()
{
    QCOMPARE(ShowHelpContents(nullptr, compiledHelp("Bosanski.chm")), QString("OK"));
    HelpViewer* viewer = HelpViewer::instance();
    QVERIFY(QTest::qWaitForWindowExposed(viewer));
    auto* tree = viewer->findChild<QTreeWidget*>("treeContents");
    QTreeWidgetItem* item = contentsItem(tree, QString::fromUtf8("Redoslijed riječi"));
    QVERIFY(item);
    // The entry may lie below a closed parent, where it has no visible rectangle to click.
    // Scrolling to it opens the parents and brings it into view, so visualItemRect() is usable
    // afterwards.
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
    QCOMPARE(viewer->currentTopic(), QString("/ApplicationSettings.htm"));
    QCOMPARE(viewer->currentAnchor(), QString("WordOrder"));
    QVERIFY(viewer->browser()->toPlainText().contains(QString::fromUtf8("Redoslijed riječi (Word order)")));
}

void tst_helpviewer::indexFindsAKeyword()
{
    QCOMPARE(ShowHelpContents(nullptr, compiledHelp("English.chm")), QString("OK"));
    HelpViewer* viewer = HelpViewer::instance();
    auto* find = viewer->findChild<QLineEdit*>("txtIndexFind");
    auto* index = viewer->findChild<QListWidget*>("lstIndex");
    QVERIFY(find && index);
    // A lower bound rather than an exact count, so new keywords in the help do not break the test.
    QVERIFY(index->count() >= 30);
    // Real key events go through the line edit, and the list must follow them. Small letters are
    // typed on purpose: "web" has to find "Web page".
    QTest::keyClicks(find, "web");
    QVERIFY(index->currentItem());
    QCOMPARE(index->currentItem()->text(), QString("Web page"));
    // Emitted by hand because the platform style decides whether one click or two activate an
    // item.
    emit index->itemActivated(index->currentItem());
    QCOMPARE(viewer->currentTopic(), QString("/MainWindow.htm"));
    QCOMPARE(viewer->currentAnchor(), QString("Web"));
}

void tst_helpviewer::missingTopicShowsANotice()
{
    // The result is "OK" even though the page does not exist: it tells whether the help file could
    // be used. The missing page is reported inside the window, by its name.
    QCOMPARE(ShowHelpTopic(nullptr, compiledHelp("English.chm"), "NoSuchPage.htm"), QString("OK"));
    HelpViewer* viewer = HelpViewer::instance();
    QVERIFY(viewer->isVisible());
    QVERIFY(viewer->browser()->toPlainText().contains("NoSuchPage.htm"));
}

void tst_helpviewer::oneViewerFollowsTheFileAskedFor()
{
    QCOMPARE(ShowHelpTopic(nullptr, compiledHelp("English.chm"), "Morvala.htm"), QString("OK"));
    HelpViewer* first = HelpViewer::instance();
    QCOMPARE(ShowHelpTopic(nullptr, compiledHelp("Bosanski.chm"), "Morvala.htm"), QString("OK"));
    // The same pointer shows that the open window was reused; the text and the contents tree below
    // show that it really changed over to the other file.
    QCOMPARE(HelpViewer::instance(), first);
    QCOMPARE(first->helpFile(), compiledHelp("Bosanski.chm"));
    QVERIFY(first->browser()->toPlainText().startsWith(QString::fromUtf8("Brzi rječnik")));
    auto* tree = first->findChild<QTreeWidget*>("treeContents");
    QCOMPARE(tree->topLevelItem(0)->text(0), QString::fromUtf8("Dobro došli u Morvalu"));
    // Counting by object name also finds a second viewer that instance() would not give.
    int viewers = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        viewers += w->objectName() == "HelpViewer";
    QCOMPARE(viewers, 1);
}

void tst_helpviewer::outsideAddressWithoutBrowserIsLoggedAndTold()
{
    TestEnvironment env;
    MessageCapture messages;
    // No program on the path: no desktop helper and no browser can open an address.
    QTemporaryDir noPrograms;
    ScopedEnv path("PATH", noPrograms.path().toUtf8());
    QCOMPARE(ShowHelpContents(nullptr, compiledHelp("English.chm")), QString("OK"));
    HelpViewer* viewer = HelpViewer::instance();
    viewer->resize(900, 700);
    QVERIFY(QTest::qWaitForWindowExposed(viewer));
    // The page is set directly, so the link and its address do not depend on the text of the help
    // files.
    viewer->browser()->setHtml("<p>See <a href=\"https://www.morvala.example/news\">the product page</a>.</p>");
    QVERIFY(clickLink(viewer->browser(), "the product page"));

    QTRY_COMPARE(messages.messages().size(), 1);
    QCOMPARE(messages.messages().first().text,
             QString("No web browser could open the address https://www.morvala.example/news"));
    QVERIFY(HelpViewer::instance() == viewer && viewer->isVisible());
    const QStringList log = env.errorLogLines();
    // One click must leave exactly one line in the log, as it leaves one message. The line is
    // printed if its procedure name or number differs.
    QCOMPARE(log.size(), 1);
    QVERIFY2(log[0].contains(",\"HelpViewer onLinkClicked\",91,"), qPrintable(log[0]));
}

QTEST_MAIN(tst_helpviewer)
#include "tst_helpviewer.moc"
