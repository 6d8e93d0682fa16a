/*
 * Covers what the program settles at start: its own folder, the help file, the icon and audio
 * folders, shared numbers, the windows to show and the tray tip. Most tests save settings or write
 * files into a TestEnvironment, run one startup step, and then look both at globals() and at the
 * stored keys, because a step may correct a value in memory and still leave the user's text alone.
 * Settings and files must be in place before the step runs, since it works out its results from
 * them.
 */
#include "appglobals.h"
#include "paths.h"
#include "settings.h"
#include "startup.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QtTest>

class tst_startup : public QObject
{
    Q_OBJECT
private slots:
    void programFolderFromCurrentDirectory_data();
    void programFolderFromCurrentDirectory();
    void storedProgramFolderWins();
    void helpFile_data();
    void helpFile();
    void iconFolderAndCurrentIcon_data();
    void iconFolderAndCurrentIcon();
    void sharedValuesDefaultedAndConverted_data();
    void sharedValuesDefaultedAndConverted();
    void handEditedNumbersReadInsideDialogRanges_data();
    void handEditedNumbersReadInsideDialogRanges();
    void trayOnlyWithoutNotificationAreaShowsMainWindow_data();
    void trayOnlyWithoutNotificationAreaShowsMainWindow();
    void trayTipCutTo64();
    void dictionaryCommands_data();
    void dictionaryCommands();
    void missingProgramFolderFallsBackToTheProgramsOwn();
};

void tst_startup::programFolderFromCurrentDirectory_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("saved");
    QTest::newRow("ordinary folder") << "program" << "";
    QTest::newRow("file-system root") << "/" << "";
}

void tst_startup::programFolderFromCurrentDirectory()
{
    QFETCH(QString, current);
    TestEnvironment env;
    // The environment does not exist yet when the table is built, so a row holds only a word and
    // the real folder is put in here.
    const QString dir = current == "/" ? QString("/") : env.programFolder();
    QVERIFY(QDir::setCurrent(dir));
    // An empty return means there is nothing to tell the user. The folder passed in differs from
    // the current directory, so the check below shows which of the two was taken.
    QVERIFY(fixProgramFolder(env.root()).isEmpty());
    const QString expected = current == "/" ? QString() : env.programFolder();
    // The root is stored as an empty text, which is not the same as a missing key: that would read
    // as the marker.
    QCOMPARE(GetSetting(kSectionMain, "TekuciPathPrograma", kAbsent), expected);
    QCOMPARE(programFolder(), expected);
    // Files are still found in the root, joined with one separator.
    if (current == "/") {
        QCOMPARE(inProgramFolder("ErrorLog.txt"), QString("/ErrorLog.txt"));
        // This leans on the machine's own /etc, and the capital letters show that the search in
        // the root ignores case as well.
        QCOMPARE(findFileCaseBlind(programFolder(), "ETC"), QString("/etc"));
    }
}

void tst_startup::storedProgramFolderWins()
{
    TestEnvironment env;
    SaveSetting(kSectionMain, "TekuciPathPrograma", "  " + env.programFolder() + "  ");
    // The current directory points elsewhere on purpose, so a correct result can only come from
    // the stored value, read with its outer blanks removed.
    QDir::setCurrent(env.root());
    QVERIFY(fixProgramFolder(env.root()).isEmpty());
    QCOMPARE(programFolder(), env.programFolder());
    // The stored value itself is not rewritten.
    QCOMPARE(GetSetting(kSectionMain, "TekuciPathPrograma", kAbsent), "  " + env.programFolder() + "  ");
}

// A stored folder that is gone is neither made again nor rewritten: the program's own folder serves.
void tst_startup::missingProgramFolderFallsBackToTheProgramsOwn()
{
    TestEnvironment env;
    // The parent pf0 is missing too. That lets the test see whether any part of the path gets
    // made.
    const QString gone = env.root() + "/pf0/program";
    SaveSetting(kSectionMain, "TekuciPathPrograma", gone);
    // The folder is passed with a trailing slash, but programFolder() must return it without one.
    const QString notice = fixProgramFolder(env.programFolder() + "/");
    QVERIFY2(notice.contains(gone) && notice.contains(env.programFolder()), qPrintable(notice));
    QCOMPARE(programFolder(), env.programFolder());
    // Runs after the folder has been settled, and so makes AudioText in the fallback folder and
    // not in the one that is gone.
    prepareAudioAndIconFolders();
    QVERIFY(QFileInfo(env.programFolder() + "/AudioText").isDir());
    QVERIFY(!QFileInfo::exists(env.root() + "/pf0"));
    // The stored path outlives the fallback, so it can serve again if the folder comes back, for
    // example on a drive that is mounted later.
    QCOMPARE(GetSetting(kSectionMain, "TekuciPathPrograma", kAbsent), gone);
}

void tst_startup::helpFile_data()
{
    QTest::addColumn<QString>("stored"); // "<absent>" for no key
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("expectedSetting");
    QTest::addColumn<QString>("expectedHelpFile");
    QTest::addColumn<QString>("language");
    const QStringList both = {"English.chm", "Bosanski.CHM"};
    QTest::newRow("absent, no help file: stays absent") << "<absent>" << QStringList{"readme.txt"} << "<absent>" << ""
                                                        << "en-US";
    // The first by name would be Bosanski: an English interface gets English help.
    QTest::newRow("absent, an English user") << "<absent>" << both << "English.chm" << "English.chm" << "en-GB";
    QTest::newRow("absent, a German user") << "<absent>" << both << "English.chm" << "English.chm" << "de-DE";
    // Bosnian, Croatian and Serbian users get the Bosnian help, and the other languages tried with
    // both files present get the English one. sr-Latn-RS shows that a script part in the tag does
    // not disturb the choice.
    QTest::newRow("absent, a Bosnian user") << "<absent>" << both << "Bosanski.CHM" << "Bosanski.CHM" << "bs-BA";
    QTest::newRow("absent, a Croatian user") << "<absent>" << both << "Bosanski.CHM" << "Bosanski.CHM" << "hr-HR";
    QTest::newRow("absent, a Serbian user") << "<absent>" << both << "Bosanski.CHM" << "Bosanski.CHM" << "sr-Latn-RS";
    // The preferred language only ranks the files. A help file in the other language is still
    // better than none.
    QTest::newRow("absent, only the other language") << "<absent>" << QStringList{"Bosanski.chm"} << "Bosanski.chm"
                                                     << "Bosanski.chm" << "en-US";
    QTest::newRow("absent, neither: first by name") << "<absent>" << QStringList{"Zulu.chm", "Aleut.CHM"} << "Aleut.CHM"
                                                    << "Aleut.CHM" << "en-US";
    // The marker for this key is "XX", not "XXX". A stored "XXX" is thus taken as a file name and
    // joined to the program folder, although no such file was written.
    QTest::newRow("stored XXX is a real file name") << "XXX" << QStringList{"English.chm"} << "XXX" << "XXX" << "bs-BA";
    QTest::newRow("stored XX is absent") << "XX" << QStringList{"English.chm"} << "English.chm" << "English.chm"
                                         << "en-US";
    // An empty value counts as a choice already made: no search follows, even though English.chm
    // is there, and the global path stays empty.
    QTest::newRow("stored empty: no usable help file") << "" << QStringList{"English.chm"} << "" << "" << "en-US";
}

void tst_startup::helpFile()
{
    QFETCH(QString, stored);
    QFETCH(QStringList, files);
    QFETCH(QString, expectedSetting);
    QFETCH(QString, expectedHelpFile);
    QFETCH(QString, language);
    TestEnvironment env;
    for (const QString& f : files)
        env.writeProgramFile(f);
    if (stored != "<absent>")
        SaveSetting(kSectionMain, "LastUsedHelp", stored);
    // Takes a list of interface languages; one entry is enough here. The files and the stored key
    // have to exist before this call.
    findHelpFile({language});
    const QMap<QString, QString> keys = env.storedSettings();
    QCOMPARE(keys.contains("LastUsedHelp") ? keys.value("LastUsedHelp") : QString("<absent>"), expectedSetting);
    QCOMPARE(globals().helpFile, expectedHelpFile.isEmpty() ? QString() : env.programFolder() + "/" + expectedHelpFile);
}

void tst_startup::iconFolderAndCurrentIcon_data()
{
    QTest::addColumn<bool>("iconFolderExists");
    QTest::addColumn<QString>("pairIcon"); // file in the icon folder, or empty
    QTest::addColumn<QString>("expected");   // relative to the program folder
    // With no icon folder, the default icon is copied into the new one and the current icon points
    // at the copy.
    QTest::newRow("first start: folder made, default copied") << false << "" << "PathDictIcons/XXX_XXXv14r28.ico";
    QTest::newRow("pair icon present") << true << "BS_DEv14r28.ico" << "PathDictIcons/BS_DEv14r28.ico";
    // The pair name is matched without regard to case, and the path that comes back keeps the
    // spelling on disk.
    QTest::newRow("pair icon in other letter case") << true << "bs_dev14r28.ICO" << "PathDictIcons/bs_dev14r28.ICO";
    // An icon folder that already exists gets no copy, so the fallback is the default icon in the
    // program folder itself.
    QTest::newRow("pair icon missing: default") << true << "" << "XXX_XXXv14r28.ico";
}

void tst_startup::iconFolderAndCurrentIcon()
{
    QFETCH(bool, iconFolderExists);
    QFETCH(QString, pairIcon);
    QFETCH(QString, expected);
    TestEnvironment env;
    env.writeProgramFile("XXX_XXXv14r28.ico", "icon");
    if (iconFolderExists)
        QDir().mkpath(env.programFolder() + "/PathDictIcons");
    if (!pairIcon.isEmpty())
        env.writeProgramFile("PathDictIcons/" + pairIcon, "pair");
    // The two short names form the icon's file name, mother language first: BS and DE lead to
    // BS_DEv14r28.ico.
    SaveSetting(kSectionMain, "LastSnUsedMotherLanguage", "BS");
    SaveSetting(kSectionMain, "LastSnUsedForeignLanguage", "DE");
    prepareAudioAndIconFolders();
    QCOMPARE(globals().currentIcon, env.programFolder() + "/" + expected);
    QVERIFY(QFile::exists(globals().currentIcon));
    QVERIFY(QFileInfo(env.programFolder() + "/AudioText").isDir());
    QCOMPARE(globals().audioFolder, env.programFolder() + "/AudioText");
    QCOMPARE(globals().iconFolder, env.programFolder() + "/PathDictIcons");
}

void tst_startup::sharedValuesDefaultedAndConverted_data()
{
    QTest::addColumn<QString>("myTime");
    QTest::addColumn<int>("pollTenths");
    QTest::addColumn<QString>("storedAfter");
    QTest::newRow("absent") << "<absent>" << 20 << "20";
    // A stored "XXX" is treated like a missing key, so the default 20 replaces it in the store as
    // well.
    QTest::newRow("marker stored") << "XXX" << 20 << "20";
    QTest::newRow("blanks trimmed") << " 15 " << 15 << " 15 ";
    // Two different repairs: a missing value is written back, but text that does not convert is
    // only replaced in memory.
    QTest::newRow("not a number: default used, text kept") << "abc" << 20 << "abc";
}

void tst_startup::sharedValuesDefaultedAndConverted()
{
    QFETCH(QString, myTime);
    QFETCH(int, pollTenths);
    QFETCH(QString, storedAfter);
    TestEnvironment env;
    if (myTime != "<absent>")
        SaveSetting(kSectionMain, "MyTime", myTime);
    SaveSetting(kSectionMain, "WidthOBP", "120.5");
    loadSharedValues();
    QCOMPARE(globals().clipboardPollTenths, pollTenths);
    // 120.5 has an exact binary form, so the float comparison cannot fail through rounding.
    QCOMPARE(globals().extraFrameWidth, 120.5f);
    QCOMPARE(globals().inverseWordsCount, 5);
    QCOMPARE(globals().fontScriptML, QString("CE"));
    const QMap<QString, QString> keys = env.storedSettings();
    QCOMPARE(keys.value("MyTime"), storedAfter);
    // Every key in this list must be in the store after loading, also those that no one had saved
    // before.
    for (const char* key : {"HeightOBP", "WidthOBP", "MyTime", "InverseWordsCount", "FontScriptML", "FontScriptFL"})
        QVERIFY2(keys.contains(key), key);
}

void tst_startup::handEditedNumbersReadInsideDialogRanges_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<double>("loaded");
    // A whole number below the range is raised to the lower limit 4, while text that is no whole
    // number, such as "7.5", gives the default 20.
    QTest::newRow("MyTime 0") << "MyTime" << "0" << 4.0;
    QTest::newRow("MyTime negative") << "MyTime" << "-20" << 4.0;
    // The value does not fit a 32-bit int. Limit and default cannot be told apart by this row, as
    // it yields 20, which is also the default.
    QTest::newRow("MyTime huge") << "MyTime" << "99999999999" << 20.0;
    QTest::newRow("MyTime text") << "MyTime" << "fast" << 20.0;
    QTest::newRow("MyTime fraction") << "MyTime" << "7.5" << 20.0;
    QTest::newRow("MyTime inside") << "MyTime" << "4" << 4.0;
    QTest::newRow("InverseWordsCount 0") << "InverseWordsCount" << "0" << 5.0;
    // Here the upper limit does show: 1000 comes down to 20, while the default for this key is 5.
    QTest::newRow("InverseWordsCount huge") << "InverseWordsCount" << "1000" << 20.0;
    QTest::newRow("InverseWordsCount text") << "InverseWordsCount" << "ten" << 5.0;
    QTest::newRow("HeightOBP negative") << "HeightOBP" << "-300" << 0.0;
    // 1e30 is a valid number and is cut to 2000, but "inf" in the last row is refused like text
    // and gives 0.
    QTest::newRow("HeightOBP huge") << "HeightOBP" << "1e30" << 2000.0;
    QTest::newRow("HeightOBP inside") << "HeightOBP" << "120.5" << 120.5;
    QTest::newRow("WidthOBP text") << "WidthOBP" << "wide" << 0.0;
    QTest::newRow("WidthOBP infinite") << "WidthOBP" << "inf" << 0.0;
}

void tst_startup::handEditedNumbersReadInsideDialogRanges()
{
    QFETCH(QString, key);
    QFETCH(QString, stored);
    QFETCH(double, loaded);
    TestEnvironment env;
    SaveSetting(kSectionMain, key, stored);
    loadSharedValues();
    const ApplicationGlobals& g = globals();
    // Gathers the four fields under their setting names, so one column of doubles can check
    // whichever key the row has set. The int and float fields widen to double without loss.
    const QMap<QString, double> values{{"MyTime", g.clipboardPollTenths},
                                       {"InverseWordsCount", g.inverseWordsCount},
                                       {"HeightOBP", g.extraFrameHeight},
                                       {"WidthOBP", g.extraFrameWidth}};
    QCOMPARE(values.value(key), loaded);
    // The user's text stays as it was written.
    QCOMPARE(env.storedSettings().value(key), stored);
}

void tst_startup::trayOnlyWithoutNotificationAreaShowsMainWindow_data()
{
    QTest::addColumn<bool>("mainWindow");
    QTest::addColumn<bool>("trayIcon");
    QTest::addColumn<bool>("shortcutWindow");
    QTest::addColumn<bool>("trayAvailable");
    QTest::addColumn<bool>("mainShown");
    // The main window is forced open in this case alone: the tray icon was the only thing asked
    // for and there is no place to show it, so the user would otherwise have no way to reach the
    // program.
    QTest::newRow("tray only, no notification area") << false << true << false << false << true;
    QTest::newRow("tray only, notification area") << false << true << false << true << false;
    QTest::newRow("tray and shortcut window") << false << true << true << false << false;
    // With nothing switched on, nothing is forced. The rule answers a tray icon that cannot
    // appear, not an empty selection.
    QTest::newRow("nothing switched on") << false << false << false << false << false;
}

void tst_startup::trayOnlyWithoutNotificationAreaShowsMainWindow()
{
    QFETCH(bool, mainWindow);
    QFETCH(bool, trayIcon);
    QFETCH(bool, shortcutWindow);
    QFETCH(bool, trayAvailable);
    QFETCH(bool, mainShown);
    const StartupSurfaces shown = surfacesToShow({mainWindow, trayIcon, shortcutWindow}, trayAvailable);
    QCOMPARE(shown.mainWindow, mainShown);
    // The tray wish is passed on as it was, even with no notification area; only the main window's
    // flag is changed.
    QCOMPARE(shown.trayIcon, trayIcon);
    QCOMPARE(shown.shortcutWindow, shortcutWindow);
}

void tst_startup::trayTipCutTo64()
{
    TestEnvironment env;
    QCOMPARE(trayTipText(), QString("Morvala Current langs: XXX / XXX"));
    SaveSetting(kSectionMain, "LastUsedForeignLanguage", "German");
    SaveSetting(kSectionMain, "LastUsedMotherLanguage", "Bosnian");
    QCOMPARE(trayTipText(), QString("Morvala Current langs: German / Bosnian"));
    // The fixed start is 23 characters long, so with these 39 the text reaches 62 and " /" fills
    // it to 64. The blank and "Bosnian" are cut off. The letter takes two bytes in UTF-8, so a cut
    // counted in bytes would fail here.
    SaveSetting(kSectionMain, "LastUsedForeignLanguage", QString(39, QChar(0x0107)));
    const QString tip = trayTipText();
    QCOMPARE(tip.size(), 64);
    QVERIFY(tip.endsWith(QString(QChar(0x0107)) + " /"));
    // Reading does not default these keys.
    QVERIFY(!env.storedSettings().contains("CurrentDictionary"));
}

void tst_startup::dictionaryCommands_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("absent: enabled") << "<absent>" << true;
    // Only a stored empty text disables the commands. A missing key reads as the marker, which is
    // not empty, and a single blank is not trimmed away.
    QTest::newRow("empty: disabled") << "" << false;
    QTest::newRow("named: enabled") << "Dict_BsDe" << true;
    QTest::newRow("blank is not empty") << " " << true;
}

void tst_startup::dictionaryCommands()
{
    QFETCH(QString, current);
    QFETCH(bool, enabled);
    TestEnvironment env;
    // The key is left out for this row, because saving any text, even an empty one, would turn it
    // into a different case.
    if (current != "<absent>")
        SaveSetting(kSectionMain, "CurrentDictionary", current);
    QCOMPARE(dictionaryCommandsEnabled(), enabled);
}

QTEST_GUILESS_MAIN(tst_startup)
#include "tst_startup.moc"
