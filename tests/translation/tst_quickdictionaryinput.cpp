/*
 * Replays short scripts of key and copy events against the input helpers and compares what they
 * let through. A step is a string that the test splits into its kind and its value. A new
 * ModifierKeyTap or CopiedTextWatch is made for each row, so state carries over from step to step
 * but not from row to row. The one-line text and the platform check are plain functions, compared
 * value by value.
 */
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
    void copiedTextWatch_data();
    void copiedTextWatch();
    void platformsThatHideOtherProgramsCopies_data();
    void platformsThatHideOtherProgramsCopies();
};

// Each step: "+Key" a press, "-Key" a release, "click" a mouse press; a press may carry the
// modifiers held ("+V/Ctrl"). The result is the keys whose release counted as a tap.
void tst_quickdictionaryinput::modifierTaps_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("tapped");
    // A tap is a modifier key pressed and released with nothing in between. The rows below break
    // that with another key, a second modifier or a click.
    QTest::newRow("Shift alone") << QStringList{"+Shift", "-Shift"} << QStringList{"Shift"};
    // The press may already list its own modifier as held. That must not count as a second
    // modifier, or Shift alone would not be a tap.
    QTest::newRow("Shift reported by its own press") << QStringList{"+Shift/Shift", "-Shift"} << QStringList{"Shift"};
    QTest::newRow("a capital letter") << QStringList{"+Shift", "+H/Shift", "-H", "-Shift"} << QStringList{};
    QTest::newRow("Ctrl+V") << QStringList{"+Ctrl", "+V/Ctrl", "-V", "-Ctrl"} << QStringList{};
    // Neither key counts: the second press spoils the first, and the Shift already held spoils the
    // second.
    QTest::newRow("Shift and Ctrl together") << QStringList{"+Shift", "+Ctrl/Shift", "-Ctrl", "-Shift"} << QStringList{};
    QTest::newRow("Shift with a click") << QStringList{"+Shift", "click", "-Shift"} << QStringList{};
    // Automatic repeats of the held key are not new presses of another key, so the release still
    // counts.
    QTest::newRow("Ctrl held, repeating") << QStringList{"+Ctrl", "+Ctrl*", "-Ctrl"} << QStringList{"Ctrl"};
    QTest::newRow("released without a press") << QStringList{"-Ctrl"} << QStringList{};
    QTest::newRow("a plain key") << QStringList{"+A", "-A"} << QStringList{};
}

void tst_quickdictionaryinput::modifierTaps()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, tapped);
    // A name missing from these tables gives key 0 or no modifier without an error, so a new name
    // in a step has to be added here too.
    const QHash<QString, int> keys{{"Shift", Qt::Key_Shift}, {"Ctrl", Qt::Key_Control}, {"H", Qt::Key_H},
                                   {"V", Qt::Key_V}, {"A", Qt::Key_A}};
    const QHash<QString, Qt::KeyboardModifiers> held{{"Shift", Qt::ShiftModifier}, {"Ctrl", Qt::ControlModifier}};
    ModifierKeyTap tap;
    QStringList taps;
    // Each step is copied, because the star is cut off it below.
    for (QString step : steps) {
        if (step == "click") {
            tap.interrupted();
            continue;
        }
        // The star goes before the split, or "+Ctrl*" would look up a key called "Ctrl*". After it
        // "+V/Ctrl" splits into "V" and "Ctrl".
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
    // Blanks at the ends go, but the two blanks inside stay. Just runs with line breaks or tabs
    // shrink to one blank, so QString::simplified would give another result.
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

// Each step offers a source's text: "c:Haus" the clipboard, "s:Haus" the selection, "c*:Haus" and
// "s*:Haus" text that Morvala itself put there, "b:Haus" the input box with "Dont Copy", "f:Haus" a
// translation that failed on its text. The result is the texts taken, in order.
void tst_quickdictionaryinput::copiedTextWatch_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("taken");
    QTest::newRow("a new copy") << QStringList{"c:Haus"} << QStringList{"Haus"};
    QTest::newRow("the same copy by signal and by poll") << QStringList{"c:Haus", "c:Haus", "c:Haus"}
                                                         << QStringList{"Haus"};
    QTest::newRow("another copy") << QStringList{"c:Haus", "c:Hund"} << QStringList{"Haus", "Hund"};
    // A text is compared with the latest one of its source, not with every text taken before, so
    // an earlier copy counts as new again.
    QTest::newRow("back to an earlier copy") << QStringList{"c:Haus", "c:Hund", "c:Haus"}
                                             << QStringList{"Haus", "Hund", "Haus"};
    // The program's own copy is not taken, but it is remembered. The same text offered later
    // without the mark is therefore not new.
    QTest::newRow("a copy made in Morvala") << QStringList{"c*:Haus", "c:Haus"} << QStringList{};
    QTest::newRow("a selection made in Morvala") << QStringList{"s*:Wald", "s:Wald"} << QStringList{};
    // The last text taken counts across the sources: "Wald" arrives by a second way and is not
    // taken twice.
    QTest::newRow("selection then the same text copied") << QStringList{"s:Wald", "c:Wald"} << QStringList{"Wald"};
    // Two sources with different texts: each is taken once when it changes, never in turns.
    QTest::newRow("two sources, polled again and again")
        << QStringList{"c:Haus", "s:Wald", "c:Haus", "s:Wald", "c:Haus"} << QStringList{"Haus", "Wald"};
    QTest::newRow("a source changes while the other stays")
        << QStringList{"c:Haus", "s:Wald", "c:Haus", "s:Liebe", "c:Haus"} << QStringList{"Haus", "Wald", "Liebe"};
    // The box still holds "Haus", which the clipboard already gave, so its first offer yields
    // nothing.
    QTest::newRow("Dont Copy: the box's text once") << QStringList{"c:Haus", "b:Haus", "b:Hund", "b:Hund"}
                                                     << QStringList{"Haus", "Hund"};
    QTest::newRow("a failed text is not brought back") << QStringList{"f:Ha*s", "b:Ha*s"} << QStringList{};
}

void tst_quickdictionaryinput::copiedTextWatch()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, taken);
    CopiedTextWatch watch;
    QStringList result;
    for (const QString& step : steps) {
        // The kind is what stands before the first colon and the text is everything after it, so a
        // text may hold colons itself. "c*:Haus" gives "c*" and "Haus".
        const QString kind = step.section(':', 0, 0);
        const QString text = step.section(':', 1);
        // Stays empty for an "f" step, which records a text without taking one. A kind that is not
        // "b", "f" or begins with "c" is offered as a selection.
        std::optional<QString> took;
        if (kind == "b")
            took = watch.offerInputBox(text);
        else if (kind == "f")
            watch.setLastTaken(text);
        else
            took = watch.offer(kind.startsWith('c') ? CopySource::Clipboard : CopySource::Selection, text,
                               kind.endsWith('*'));
        if (took)
            result << *took;
    }
    QCOMPARE(result, taken);
}

void tst_quickdictionaryinput::platformsThatHideOtherProgramsCopies_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<bool>("sees");
    // These are the names of Qt's platform plugins. Wayland gives the clipboard to the focused
    // program, and its variants must be recognised as well as the plain name.
    QTest::newRow("X11") << "xcb" << true;
    QTest::newRow("Wayland") << "wayland" << false;
    QTest::newRow("Wayland with EGL") << "wayland-egl" << false;
    QTest::newRow("offscreen") << "offscreen" << true;
}

void tst_quickdictionaryinput::platformsThatHideOtherProgramsCopies()
{
    QFETCH(QString, platform);
    QFETCH(bool, sees);
    QCOMPARE(platformSeesOtherProgramsClipboard(platform), sees);
}

// A QCoreApplication has no clipboard and no platform plugin, which is why texts and platform
// names are passed in as strings.
QTEST_GUILESS_MAIN(tst_quickdictionaryinput)
#include "tst_quickdictionaryinput.moc"
