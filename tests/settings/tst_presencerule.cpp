#include "presencerule.h"

#include <QtTest>

using Box = PresenceRule::Box;

// Where the program stays present as the three boxes are clicked.
class tst_presencerule : public QObject
{
    Q_OBJECT
private slots:
    void clicks_data();
    void clicks();
    void requestsReachTheProgramOnce();
    void nothingStoredLeavesTheDesktop();
};

namespace {
// A start as the store gives it: "Shortcut", "System trey", "Desktop".
PresenceRule stored(bool shortcut, bool tray, bool desktop, bool trayAvailable = true)
{
    PresenceRule rule(trayAvailable);
    rule.set(Box::Tray, tray);
    rule.set(Box::Shortcut, shortcut);
    rule.set(Box::Desktop, desktop);
    rule.takeShortcutWindow();
    rule.takeTrayIcon();
    return rule;
}

// "S", "T", "D" for a checked box, lower case when it is disabled, "-" when unchecked.
QString boxes(const PresenceRule& rule)
{
    QString text;
    const std::pair<Box, QChar> all[] = {{Box::Shortcut, 'S'}, {Box::Tray, 'T'}, {Box::Desktop, 'D'}};
    for (const auto& [box, letter] : all)
        text += !rule.checked(box) ? QChar('-') : rule.enabled(box) ? letter : letter.toLower();
    return text;
}
} // namespace

void tst_presencerule::clicks_data()
{
    QTest::addColumn<QString>("start");     // checked boxes of the store: S, T, D
    QTest::addColumn<bool>("trayAvailable");
    QTest::addColumn<int>("box");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QString>("boxes");
    QTest::addColumn<bool>("visibleEnabled"); // the main window's "Visible" and toolbar button
    QTest::addColumn<QString>("options");     // shortcut, tray, desktop as stored

    QTest::newRow("shortcut off with the tray off: the desktop is kept")
        << "SD" << true << int(Box::Shortcut) << false << "--d" << false << "No No Y";
    QTest::newRow("desktop off with the tray off: the shortcut is kept")
        << "D" << true << int(Box::Desktop) << false << "s--" << true << "Yes No N";
    QTest::newRow("desktop off with only the tray: the tray is kept")
        << "TD" << true << int(Box::Desktop) << false << "-t-" << true << "No Yes N";
    QTest::newRow("no notification area: the desktop is kept instead of the tray")
        << "TD" << false << int(Box::Desktop) << false << "-Td" << true << "No Yes Y";
    QTest::newRow("shortcut off, tray on, desktop off: the tray is kept")
        << "ST" << true << int(Box::Shortcut) << false << "-t-" << true << "No Yes N";
    QTest::newRow("desktop back on enables the others") << "ST" << true << int(Box::Desktop) << true << "STD" << true
                                                        << "Yes Yes Y";
    QTest::newRow("tray off leaves the others") << "STD" << true << int(Box::Tray) << false << "S-D" << true << "Yes No Y";
}

void tst_presencerule::clicks()
{
    QFETCH(QString, start);
    QFETCH(bool, trayAvailable);
    QFETCH(int, box);
    QFETCH(bool, checked);
    QFETCH(QString, boxes);
    QFETCH(bool, visibleEnabled);
    QFETCH(QString, options);
    PresenceRule rule = stored(start.contains('S'), start.contains('T'), start.contains('D'), trayAvailable);
    rule.set(Box(box), checked);
    QCOMPARE(::boxes(rule), boxes);
    QCOMPARE(rule.visibleEnabled(), visibleEnabled);
    QCOMPARE(rule.moveToTrayEnabled(), visibleEnabled);
    QCOMPARE(rule.shortcutOption() + ' ' + rule.trayOption() + ' ' + rule.desktopOption(), options);
    QCOMPARE(rule.takeNotice().isEmpty(), trayAvailable);
}

void tst_presencerule::requestsReachTheProgramOnce()
{
    PresenceRule rule = stored(true, true, true);
    rule.set(Box::Tray, false);
    QCOMPARE(rule.takeTrayIcon(), std::optional<bool>(false));
    QCOMPARE(rule.takeTrayIcon(), std::nullopt);
    // The shortcut window goes with its box, also while the tray keeps the program in reach.
    rule.set(Box::Tray, true);
    rule.set(Box::Shortcut, false);
    QCOMPARE(rule.takeShortcutWindow(), std::optional<bool>(false));
    QCOMPARE(rule.takeTrayIcon(), std::optional<bool>(true));
    rule.set(Box::Shortcut, true);
    QCOMPARE(rule.takeShortcutWindow(), std::optional<bool>(true));
    QVERIFY(rule.visibleChecked());
}

void tst_presencerule::nothingStoredLeavesTheDesktop()
{
    PresenceRule rule = stored(false, false, false);
    rule.ensureSomewhere();
    QCOMPARE(boxes(rule), QString("--d"));
    QCOMPARE(rule.desktopOption(), QString("Y"));
    // A tray-only store on a desktop without a notification area is told why the desktop stays.
    PresenceRule trayOnly = stored(false, true, false, false);
    trayOnly.ensureSomewhere();
    QCOMPARE(boxes(trayOnly), QString("-Td"));
    QVERIFY(!trayOnly.takeNotice().isEmpty());
}

QTEST_GUILESS_MAIN(tst_presencerule)
#include "tst_presencerule.moc"
