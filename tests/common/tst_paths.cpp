/*
 * Checks the small helpers for charset numbers, paths, program names and twips against fixed
 * answers. A function ending in _data fills a table, and Qt Test runs the function of the same
 * name without that ending once per row, fetching the columns by name. Only the look-up test puts
 * files on disk, in a TestEnvironment of its own; the others compare plain return values, so the
 * tests do not depend on their order.
 */
#include "fontscript.h"
#include "paths.h"
#include "testsupport.h"
#include "twips.h"

#include <QtTest>

class tst_paths : public QObject
{
    Q_OBJECT
private slots:
    void charsetOfFontScript_data();
    void charsetOfFontScript();
    void joinPath_data();
    void joinPath();
    void normalizeProgramFolder_data();
    void normalizeProgramFolder();
    void caseBlindLookUp();
    void programNames_data();
    void programNames();
    void twips();
};

void tst_paths::charsetOfFontScript_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("charset");
    // Codes match exactly: "CE" gives 238, while "ce", " CE" and "CEE" fall to 0. WE also maps to
    // 0, so that result does not tell a known code from an unknown one.
    const QList<QPair<const char*, int>> table = {{"CE", 238}, {"WE", 0},   {"CY", 204}, {"BL", 186}, {"HB", 177},
                                                  {"AR", 178}, {"GR", 161}, {"TR", 162}, {"VI", 163}, {"ce", 0},
                                                  {"Cy", 0},   {"", 0},     {"XX", 0},   {" CE", 0},  {"CEE", 0}};
    // The empty code still needs a row name that can be read in the test log.
    for (const auto& row : table)
        QTest::newRow(row.first[0] ? row.first : "empty") << QString(row.first) << row.second;
}

void tst_paths::charsetOfFontScript()
{
    QFETCH(QString, code);
    QFETCH(int, charset);
    QCOMPARE(CharsetOfFontScript(code), charset);
}

void tst_paths::joinPath_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("joined");
    QTest::newRow("no separator") << "/opt/Morvala" << "ErrorLog.txt" << "/opt/Morvala/ErrorLog.txt";
    QTest::newRow("folder ends with one") << "/opt/Morvala/" << "ErrorLog.txt" << "/opt/Morvala/ErrorLog.txt";
    QTest::newRow("both have one") << "/opt/Morvala/" << "/AudioText" << "/opt/Morvala/AudioText";
    QTest::newRow("root folder saved as empty") << "" << "XXX_XXXv14r28.ico" << "/XXX_XXXv14r28.ico";
    QTest::newRow("root folder as slash") << "/" << "AudioText" << "/AudioText";
    QTest::newRow("relative") << "dir" << "a/b" << "dir/a/b";
}

void tst_paths::joinPath()
{
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QFETCH(QString, joined);
    // The leading :: is needed because the test member of the same name hides the free function.
    QCOMPARE(::joinPath(folder, name), joined);
}

void tst_paths::normalizeProgramFolder_data()
{
    QTest::addColumn<QString>("directory");
    QTest::addColumn<QString>("folder");
    QTest::newRow("plain") << "/opt/Morvala" << "/opt/Morvala";
    QTest::newRow("trailing separator dropped once") << "/opt/Morvala/" << "/opt/Morvala";
    QTest::newRow("blanks trimmed") << "  /opt/Morvala  " << "/opt/Morvala";
    // Dropping the one trailing separator of "/" leaves an empty text. joinPath accepts that form
    // and puts the slash back, as its row for an empty folder shows.
    QTest::newRow("root") << "/" << "";
}

void tst_paths::normalizeProgramFolder()
{
    QFETCH(QString, directory);
    QFETCH(QString, folder);
    QCOMPARE(::normalizeProgramFolder(directory), folder);
}

void tst_paths::caseBlindLookUp()
{
    TestEnvironment env;
    const QString folder = env.programFolder();
    env.writeProgramFile("DICT_X.MDB");
    env.writeProgramFile("Dict_a.mdb");
    env.writeProgramFile("English.chm");
    env.writeProgramFile("Bosanski.CHM");
    env.writeProgramFile("SPCHAPI");
    // The result carries the spelling found on disk, not the one asked for, so it can be opened on
    // a case-sensitive file system.
    QCOMPARE(findFileCaseBlind(folder, "dict_x.mdb"), folder + "/DICT_X.MDB");
    QCOMPARE(findFileCaseBlind(folder + "/", "Dict_a.mdb"), folder + "/Dict_a.mdb");
    QCOMPARE(findFileCaseBlind(folder, "missing.mdb"), QString());
    QCOMPARE(findFileCaseBlind(folder, ""), QString());
    // The expected order is case-sensitive: "DICT_X.MDB" comes first because 'I' sorts before 'i'.
    // An order that ignored case would put Dict_a.mdb first.
    QCOMPARE(filesMatchingCaseBlind(folder, "Dict_*.mdb"), (QStringList{"DICT_X.MDB", "Dict_a.mdb"}));
    QCOMPARE(filesMatchingCaseBlind(folder, "*.CHM"), (QStringList{"Bosanski.CHM", "English.chm"}));
    // The .EXE ending is dropped before the look-up, so the file SPCHAPI is found under either
    // spelling of the name.
    QCOMPARE(findProgram(folder, "SPCHAPI.EXE"), folder + "/SPCHAPI");
    QCOMPARE(findProgram(folder, "spchapi.exe"), folder + "/SPCHAPI");
    QCOMPARE(findProgram(folder, "MorvalaINT.exe"), QString());
}

void tst_paths::programNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("file");
    QTest::newRow("exe") << "MorvalaInstallOnCD.exe" << "MorvalaInstallOnCD";
    QTest::newRow("EXE") << "SPCHAPI.EXE" << "SPCHAPI";
    QTest::newRow("bare") << "Morvala" << "Morvala";
    QTest::newRow("other extension kept") << "msttsm22l.bin" << "msttsm22l.bin";
}

void tst_paths::programNames()
{
    QFETCH(QString, name);
    QFETCH(QString, file);
    QCOMPARE(programFileName(name), file);
}

void tst_paths::twips()
{
    QCOMPARE(twipsToPixels(6960), 464);
    QCOMPARE(twipsToPixels(7440), 496);
    // At 15 twips to a pixel, 6960 / 15 is exactly 464, but 22 / 15 is about 1.47 and the fraction
    // is lost.
    QCOMPARE(twipsToPixels(22), 1);
    QCOMPARE(pixelsToTwips(464), 6960.0);
}

QTEST_GUILESS_MAIN(tst_paths)
#include "tst_paths.moc"
