#include "failure.h"
#include "settings.h"
#include "singleinstance.h"
#include "testsupport.h"

#include <QSettings>
#include <QtTest>

class tst_settings : public QObject
{
    Q_OBJECT
private slots:
    void storeLivesInTheUsersConfigFolder();
    void readGivesMarkerForAbsentKey();
    void storedMarkerCountsAsAbsent_data();
    void storedMarkerCountsAsAbsent();
    void valuesRoundTripExactly_data();
    void valuesRoundTripExactly();
    void saveIsVisibleToAnotherStoreAtOnce();
    void writeToUnwritableStoreFails();
    void singleInstanceLockExcludesSecondHolder();
};

void tst_settings::storeLivesInTheUsersConfigFolder()
{
    TestEnvironment env;
    QCOMPARE(settingsFilePath(), env.configHome() + "/MorvalaV14M28R17/MorvalaV14M28R17.ini");
    SaveSetting(kSectionMain, "MyTime", "20");
    QVERIFY(QFile::exists(settingsFilePath()));
    QCOMPARE(env.storedSettings().value("MyTime"), QString("20"));
}

void tst_settings::readGivesMarkerForAbsentKey()
{
    TestEnvironment env;
    QCOMPARE(GetSetting(kSectionMain, "Nothing", kAbsent), QString("XXX"));
    QCOMPARE(GetSetting(kSectionToolTipText, "cmdFind", kAbsentX), QString("X"));
    QVERIFY(!hasSetting("Nothing"));
    // Reading writes nothing.
    QVERIFY(env.storedSettings().isEmpty());
}

void tst_settings::storedMarkerCountsAsAbsent_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("marker");
    QTest::addColumn<QString>("expected");
    QTest::newRow("XXX with XXX is absent, default written") << "XXX" << "XXX" << "CE";
    QTest::newRow("XXX with XX is a real value") << "XXX" << "XX" << "XXX";
    QTest::newRow("XX with XX is absent") << "XX" << "XX" << "CE";
    QTest::newRow("empty text is a real value") << "" << "XXX" << "";
    QTest::newRow("real value kept") << "CY" << "XXX" << "CY";
}

void tst_settings::storedMarkerCountsAsAbsent()
{
    QFETCH(QString, stored);
    QFETCH(QString, marker);
    QFETCH(QString, expected);
    TestEnvironment env;
    SaveSetting(kSectionMain, "FontScriptML", stored);
    QCOMPARE(settingOrDefault("FontScriptML", "CE", marker), expected);
    QCOMPARE(env.storedSettings().value("FontScriptML"), expected);
}

void tst_settings::valuesRoundTripExactly_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("comma") << "Bosanski, Njemački";
    QTest::newRow("quotes and equals") << "a \"b\" = c; d";
    QTest::newRow("leading blanks") << "   Foreign language  ";
    QTest::newRow("at sign") << "@Variant(x)";
    QTest::newRow("path") << "/home/user/Morvala dir/";
    QTest::newRow("unicode") << "ćčžšđ ÄÖÜß Ελληνικά Кирилица";
    QTest::newRow("number") << "7440";
}

void tst_settings::valuesRoundTripExactly()
{
    QFETCH(QString, value);
    TestEnvironment env;
    SaveSetting(kSectionMain, "Key", value);
    QCOMPARE(GetSetting(kSectionMain, "Key", kAbsent), value);
    // A second reader of the file (another program) sees the same text.
    QSettings other(settingsFilePath(), QSettings::IniFormat);
    QCOMPARE(other.value("Main/Key").toString(), value);
}

void tst_settings::saveIsVisibleToAnotherStoreAtOnce()
{
    TestEnvironment env;
    SaveSetting(kSectionMain, "ApplicationState", "RUN");
    {
        // Another program writes the same key.
        QSettings other(settingsFilePath(), QSettings::IniFormat);
        other.setValue("Main/ApplicationState", "CLOSED");
        other.sync();
    }
    QCOMPARE(GetSetting(kSectionMain, "ApplicationState", kAbsent), QString("CLOSED"));
    DeleteSetting(kSectionMain, "ApplicationState");
    QCOMPARE(GetSetting(kSectionMain, "ApplicationState", kAbsent), QString("XXX"));
}

void tst_settings::writeToUnwritableStoreFails()
{
    TestEnvironment env;
    // The store's folder is a file: nothing can be written there.
    QFile blocker(env.configHome() + "/MorvalaV14M28R17");
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    try {
        SaveSetting(kSectionMain, "MyTime", "20");
        QFAIL("saving into an unwritable store must fail");
    } catch (const Failure& f) {
        QCOMPARE(f.number(), FailureCode::PathFileAccessError);
    }
}

void tst_settings::singleInstanceLockExcludesSecondHolder()
{
    TestEnvironment env;
    SingleInstanceLock first("Morvala");
    QVERIFY(first.tryLock());
    QVERIFY(first.lockFilePath().startsWith(env.runtimeDir()));
    SingleInstanceLock second("Morvala");
    QVERIFY(!second.tryLock());
    // Another program of the system has a lock of its own.
    SingleInstanceLock other("MorvalaINT");
    QVERIFY(other.tryLock());
}

QTEST_GUILESS_MAIN(tst_settings)
#include "tst_settings.moc"
