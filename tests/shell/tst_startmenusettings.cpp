/*
 * Checks how the start menu maps its rows to modules and how its place and list look pass through
 * the stored settings. Tests that touch settings build a TestEnvironment first, seed keys with
 * SaveSetting where needed, call the function under test, then compare both the returned value and
 * the stored text. The reading tests share one rule: an absent key is filled from the value passed
 * in and saved, while an unreadable one gives that value but keeps its own text.
 */
#include "settings.h"
#include "startmenusettings.h"
#include "testsupport.h"

#include <QtTest>

#include <limits>

// QFETCH and the data columns carry the enum inside a QVariant, which needs this declaration. It
// has to stand outside any namespace.
Q_DECLARE_METATYPE(StartMenuModule)

namespace {
// The fallback handed to readListLook. Bold, italic, strikethru and underline are left at
// ListLook's own defaults, which the first-opening test expects to be saved as "False".
ListLook designLook()
{
    ListLook look;
    look.fontName = "DejaVu Sans";
    look.fontSize = 9;
    look.foreColor = 0;
    look.backColor = 0xFFFFFF;
    return look;
}
} // namespace

class tst_startmenusettings : public QObject
{
    Q_OBJECT
private slots:
    void entriesInOrder();
    void moduleForEntry_data();
    void moduleForEntry();
    void firstOpeningSavesThePresentPlace();
    void storedPlaceIsRead_data();
    void storedPlaceIsRead();
    void firstOpeningSavesTheDesignLook();
    void storedLookIsRead();
    void unreadableLookValuesShowTheDesignAndStay();
    void wholeFontSize_data();
    void wholeFontSize();
    void chosenFontAndBackColorSaved();
};

void tst_startmenusettings::entriesInOrder()
{
    // The position in this list is the index that startMenuModuleFor takes, so moving an entry
    // means changing the table in moduleForEntry_data too. The empty text at 7 is a row that leads
    // to Nothing.
    QCOMPARE(startMenuEntries(), QStringList({"Master Dictionary", "Quick Dictionary", "Basic sreen", "Application settings",
                                              "Speech output settings", "About", "Help", "", "Exit application"}));
}

void tst_startmenusettings::moduleForEntry_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("currentDictionary");
    QTest::addColumn<StartMenuModule>("module");
    const struct {
        int index;
        StartMenuModule module;
    } entries[] = {{0, StartMenuModule::MasterDictionary},    {1, StartMenuModule::QuickDictionary},
                   {2, StartMenuModule::BasicScreen},         {3, StartMenuModule::ApplicationSettings},
                   {4, StartMenuModule::SpeechOutputSettings}, {5, StartMenuModule::About},
                   {6, StartMenuModule::Help},                {7, StartMenuModule::Nothing},
                   {8, StartMenuModule::Exit}};
    // Each entry yields two rows, one with a current dictionary and one without. The index in the
    // row name keeps the names apart in a failure report.
    for (const auto& e : entries) {
        QTest::addRow("%d, dictionary current", e.index) << e.index << "Dict_BosDeu" << e.module;
        // Only the two dictionaries need a current dictionary.
        const bool dictionary = e.index <= 1;
        // With the empty text, index 1 must give Nothing, while index 3 still gives
        // ApplicationSettings.
        QTest::addRow("%d, CurrentDictionary empty", e.index)
            << e.index << "" << (dictionary ? StartMenuModule::Nothing : e.module);
    }
    // An absent key reads as its marker, which is not the empty text.
    QTest::newRow("0, CurrentDictionary absent") << 0 << "XXX" << StartMenuModule::MasterDictionary;
    // A single blank is not the empty text, so the dictionary name must not be trimmed before the
    // check.
    QTest::newRow("1, blanks only") << 1 << " " << StartMenuModule::QuickDictionary;
    // Valid indexes run from 0 to 8; -1 and 9 lie just outside on either side and must both give
    // Nothing, even with a dictionary current.
    QTest::newRow("nothing selected") << -1 << "Dict_BosDeu" << StartMenuModule::Nothing;
    QTest::newRow("past the end") << 9 << "Dict_BosDeu" << StartMenuModule::Nothing;
}

void tst_startmenusettings::moduleForEntry()
{
    QFETCH(int, index);
    QFETCH(QString, currentDictionary);
    QFETCH(StartMenuModule, module);
    QCOMPARE(startMenuModuleFor(index, currentDictionary), module);
}

void tst_startmenusettings::firstOpeningSavesThePresentPlace()
{
    TestEnvironment env;
    // The present place is given as left, top, width, height. No key is stored yet, so all four
    // come back unchanged and are saved.
    const StoredStartMenuPlace stored = readStartMenuPlace({15, 30, 2910, 3315});
    // The flag tells what was stored before the call: it is false here although the keys exist by
    // the time it is checked.
    QVERIFY(!stored.positionStored);
    QCOMPARE(stored.place.left, 15.0);
    QCOMPARE(stored.place.height, 3315.0);
    const QMap<QString, QString> keys = env.storedSettings();
    // Whole numbers are stored without a decimal part, so 15.0 becomes "15".
    QCOMPARE(keys.value("StartMenuLeft"), QString("15"));
    QCOMPARE(keys.value("StartMenuTop"), QString("30"));
    QCOMPARE(keys.value("StartMenuWidth"), QString("2910"));
    QCOMPARE(keys.value("StartMenuHeight"), QString("3315"));
}

void tst_startmenusettings::storedPlaceIsRead_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("width");
    QTest::addColumn<double>("readLeft");
    QTest::addColumn<double>("readWidth");
    QTest::newRow("whole numbers") << "1500" << "4000" << 1500.0 << 4000.0;
    // Fractions must survive reading; the place is not rounded to whole units.
    QTest::newRow("single-precision text") << "1234.5" << "3999.75" << 1234.5 << 3999.75;
    QTest::newRow("negative left (a second screen on the left)") << "-3000" << "4000" << -3000.0 << 4000.0;
    // A hand edit that is no number: the present value, and the text stays as the user wrote it.
    QTest::newRow("no number") << "left" << "wide" << 15.0 << 2910.0;
}

void tst_startmenusettings::storedPlaceIsRead()
{
    QFETCH(QString, left);
    QFETCH(QString, width);
    QFETCH(double, readLeft);
    QFETCH(double, readWidth);
    TestEnvironment env;
    // Only left and width are seeded. Top and height stay absent, so one call covers stored and
    // missing keys together.
    SaveSetting(kSectionMain, "StartMenuLeft", left);
    SaveSetting(kSectionMain, "StartMenuWidth", width);
    const StoredStartMenuPlace stored = readStartMenuPlace({15, 30, 2910, 3315});
    // This holds for the "no number" row as well: a key that is there counts as stored even if its
    // text cannot be read.
    QVERIFY(stored.positionStored);
    QCOMPARE(stored.place.left, readLeft);
    QCOMPARE(stored.place.width, readWidth);
    // The absent ones are the present values, saved.
    QCOMPARE(stored.place.top, 30.0);
    QCOMPARE(env.storedSettings().value("StartMenuTop"), QString("30"));
    QCOMPARE(env.storedSettings().value("StartMenuHeight"), QString("3315"));
    // For the text "left" the place reads as 15, yet the key must still hold "left" and not "15".
    QCOMPARE(env.storedSettings().value("StartMenuLeft"), left);
    QCOMPARE(env.storedSettings().value("StartMenuWidth"), width);
}

void tst_startmenusettings::firstOpeningSavesTheDesignLook()
{
    TestEnvironment env;
    const ListLook look = readListLook(designLook());
    QCOMPARE(look.fontName, QString("DejaVu Sans"));
    QCOMPARE(look.fontSize, 9.0);
    QCOMPARE(look.backColor, 0xFFFFFFL);
    // The whole map is compared, so a ninth key would fail the test as surely as a missing one.
    // Colours are stored in decimal: 0xFFFFFF becomes "16777215".
    QMap<QString, QString> expected{{"List1FontName", "DejaVu Sans"},  {"List1FontSize", "9"},
                                    {"List1FontBold", "False"},        {"List1FontItalic", "False"},
                                    {"List1FontStrikethru", "False"},  {"List1FontUnderline", "False"},
                                    {"List1ForeColor", "0"},           {"List1BackColor", "16777215"}};
    QCOMPARE(env.storedSettings(), expected);
}

void tst_startmenusettings::storedLookIsRead()
{
    TestEnvironment env;
    SaveSetting(kSectionMain, "List1FontName", "Liberation Serif");
    SaveSetting(kSectionMain, "List1FontSize", "10.5");
    SaveSetting(kSectionMain, "List1FontBold", "True");
    SaveSetting(kSectionMain, "List1FontUnderline", "True");
    SaveSetting(kSectionMain, "List1ForeColor", "255");
    SaveSetting(kSectionMain, "List1BackColor", "65280");
    const ListLook look = readListLook(designLook());
    QCOMPARE(look.fontName, QString("Liberation Serif"));
    QCOMPARE(look.fontSize, 10.5);
    QVERIFY(look.bold);
    QVERIFY(!look.italic);
    QVERIFY(!look.strikethru);
    QVERIFY(look.underline);
    // The L suffix makes the literal a long, so that both sides of QCOMPARE have the same type.
    QCOMPARE(look.foreColor, 255L);
    QCOMPARE(look.backColor, 65280L);
    // The absent two were saved from the design.
    QCOMPARE(env.storedSettings().value("List1FontItalic"), QString("False"));
    QCOMPARE(env.storedSettings().value("List1FontStrikethru"), QString("False"));
}

void tst_startmenusettings::unreadableLookValuesShowTheDesignAndStay()
{
    TestEnvironment env;
    // "yes", "true" and "1" must not switch a style on; the form that does is "True". The negative
    // fore colour is a well-formed integer, yet the design's 0 is expected in its place.
    const QMap<QString, QString> edited{{"List1FontName", "Liberation Serif"}, {"List1FontSize", "big"},
                                        {"List1FontBold", "yes"},              {"List1FontItalic", "true"},
                                        {"List1FontStrikethru", "False"},      {"List1FontUnderline", "1"},
                                        {"List1ForeColor", "-2147483640"},     {"List1BackColor", "white"}};
    // All eight keys are seeded, so nothing is absent and nothing needs filling in. The final
    // comparison of the map therefore catches any rewritten value.
    for (auto it = edited.begin(); it != edited.end(); ++it)
        SaveSetting(kSectionMain, it.key(), it.value());
    const ListLook look = readListLook(designLook());
    QCOMPARE(look.fontSize, 9.0);
    QVERIFY(!look.bold && !look.italic && !look.underline);
    QCOMPARE(look.foreColor, 0L);
    QCOMPARE(look.backColor, 0xFFFFFFL);
    QCOMPARE(env.storedSettings(), edited);
}

void tst_startmenusettings::wholeFontSize_data()
{
    QTest::addColumn<double>("size");
    QTest::addColumn<int>("whole");
    QTest::newRow("whole") << 12.0 << 12;
    QTest::newRow("fraction below a half") << 10.4 << 10;
    QTest::newRow("fraction above a half") << 9.75 << 10;
    QTest::newRow("8.25") << 8.25 << 8;
    QTest::newRow("rounds to one") << 0.5 << 1;
    // 0.4 rounds to 0, which is no usable size, so the fallback 7 comes back; 0.5 still rounds up
    // to 1.
    QTest::newRow("rounds to nothing") << 0.4 << 7;
    QTest::newRow("negative") << -12.0 << 7;
    // Infinity has no int value, so it must be caught before the conversion.
    QTest::newRow("not finite") << std::numeric_limits<double>::infinity() << 7;
}

void tst_startmenusettings::wholeFontSize()
{
    QFETCH(double, size);
    QFETCH(int, whole);
    // The leading :: reaches the free function; without it the name would mean this test slot,
    // which takes no arguments. The 7 is the fallback size.
    QCOMPARE(::wholeFontSize(size, 7), whole);
}

void tst_startmenusettings::chosenFontAndBackColorSaved()
{
    TestEnvironment env;
    // Bold and underline are not set below, so their expected "False" rests on ListLook's
    // defaults.
    ListLook look;
    look.fontName = "Liberation Mono";
    look.fontSize = 10.5;
    look.italic = true;
    look.strikethru = true;
    look.foreColor = 0x0000FF;
    // The fore colour is saved along with the font, since the other call receives nothing but the
    // back colour. 0xC0C0C0 is stored as 12632256.
    saveListFont(look);
    saveListBackColor(0xC0C0C0);
    const QMap<QString, QString> expected{{"List1FontName", "Liberation Mono"}, {"List1FontSize", "10.5"},
                                          {"List1FontBold", "False"},           {"List1FontItalic", "True"},
                                          {"List1FontStrikethru", "True"},      {"List1FontUnderline", "False"},
                                          {"List1ForeColor", "255"},            {"List1BackColor", "12632256"}};
    QCOMPARE(env.storedSettings(), expected);
}

// No widgets are used, so a core application without a display is enough. The moc include below is
// needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(tst_startmenusettings)
#include "tst_startmenusettings.moc"
