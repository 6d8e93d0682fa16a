#include "copiedtext.h"
#include "modifierkeytap.h"

#include <QtTest>

// What the dictionary windows make of keys and copied text, without a window.
class tst_quickdictionaryinput : public QObject
{
    Q_OBJECT
private slots:
    void modifierTaps_data();
    void modifierTaps();
    void oneLineText_data();
    void oneLineText();
};

// Each step: "+Key" a press, "-Key" a release, "click" a mouse press; a press may carry the
// modifiers held ("+V/Ctrl"). The result is the keys whose release counted as a tap.
void tst_quickdictionaryinput::modifierTaps_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("tapped");
    QTest::newRow("Shift alone") << QStringList{"+Shift", "-Shift"} << QStringList{"Shift"};
    QTest::newRow("Shift reported by its own press") << QStringList{"+Shift/Shift", "-Shift"} << QStringList{"Shift"};
    QTest::newRow("a capital letter") << QStringList{"+Shift", "+H/Shift", "-H", "-Shift"} << QStringList{};
    QTest::newRow("Ctrl+V") << QStringList{"+Ctrl", "+V/Ctrl", "-V", "-Ctrl"} << QStringList{};
    QTest::newRow("Shift and Ctrl together") << QStringList{"+Shift", "+Ctrl/Shift", "-Ctrl", "-Shift"} << QStringList{};
    QTest::newRow("Shift with a click") << QStringList{"+Shift", "click", "-Shift"} << QStringList{};
    QTest::newRow("Ctrl held, repeating") << QStringList{"+Ctrl", "+Ctrl*", "-Ctrl"} << QStringList{"Ctrl"};
    QTest::newRow("released without a press") << QStringList{"-Ctrl"} << QStringList{};
    QTest::newRow("a plain key") << QStringList{"+A", "-A"} << QStringList{};
}

void tst_quickdictionaryinput::modifierTaps()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, tapped);
    const QHash<QString, int> keys{{"Shift", Qt::Key_Shift}, {"Ctrl", Qt::Key_Control}, {"H", Qt::Key_H},
                                   {"V", Qt::Key_V}, {"A", Qt::Key_A}};
    const QHash<QString, Qt::KeyboardModifiers> held{{"Shift", Qt::ShiftModifier}, {"Ctrl", Qt::ControlModifier}};
    ModifierKeyTap tap;
    QStringList taps;
    for (QString step : steps) {
        if (step == "click") {
            tap.interrupted();
            continue;
        }
        const bool repeat = step.endsWith('*');
        if (repeat)
            step.chop(1);
        const QStringList parts = step.mid(1).split('/');
        if (step.startsWith('+'))
            tap.pressed(keys.value(parts.first()), parts.size() > 1 ? held.value(parts.at(1)) : Qt::NoModifier, repeat);
        else if (tap.released(keys.value(parts.first())))
            taps << parts.first();
    }
    QCOMPARE(taps, tapped);
}

void tst_quickdictionaryinput::oneLineText_data()
{
    QTest::addColumn<QString>("copied");
    QTest::addColumn<QString>("shown");
    QTest::newRow("one line") << " Liebe  Hund " << "Liebe  Hund";
    QTest::newRow("CR LF is one blank") << "Liebe\r\nHund\n" << "Liebe Hund";
    QTest::newRow("tab") << "Liebe\tHund" << "Liebe Hund";
    QTest::newRow("empty lines between") << "Liebe\n\n\t\nHund" << "Liebe Hund";
    QTest::newRow("Unicode line separator") << QString("Liebe") + QChar(0x2028) + "Hund" << "Liebe Hund";
}

void tst_quickdictionaryinput::oneLineText()
{
    QFETCH(QString, copied);
    QFETCH(QString, shown);
    QCOMPARE(::oneLineText(copied), shown);
}

QTEST_GUILESS_MAIN(tst_quickdictionaryinput)
#include "tst_quickdictionaryinput.moc"
