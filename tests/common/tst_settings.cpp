/*
 * Exercises the settings store and the lock files that guard it and the running program. Values go
 * in through SaveSetting and are read back through GetSetting, through the environment's view of
 * the stored keys, or through a separate QSettings on the same INI file that plays another
 * program. Except for the colour conversion, the tests build a TestEnvironment before their first
 * settings or lock call, since the paths they expect lie in its folders. Later tests damage the
 * store, block its folder or leave a dead lock behind, and check what survives.
 */
#include "failure.h"
#include "settings.h"
#include "singleinstance.h"
#include "testsupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSettings>
#include <QtTest>

namespace {
QByteArray fileBytes(const QString& path)
{
    // A file that cannot be opened reads as empty, so a comparison with non-empty content fails
    // instead of stopping here.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// An empty lock file as a program leaves it when it is killed before it writes its id.
void leaveEmptyLock(const QString& path)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // setFileTime needs an open file, so the order matters. Five seconds is well below the 30 that
    // QLockFile waits, so a quick take-over cannot come from its own age limit.
    QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-5), QFileDevice::FileModificationTime));
}
} // namespace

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
    void colorsReadInTheirStoredForm_data();
    void colorsReadInTheirStoredForm();
    void saveIsVisibleToAnotherStoreAtOnce();
    void deleteSectionRemovesThatSectionOnly();
    void writeToUnwritableStoreFails();
    void singleInstanceLockExcludesSecondHolder();
    void unreadableStoreIsKeptAsideNotOverwritten_data();
    void unreadableStoreIsKeptAsideNotOverwritten();
    void abandonedEmptyLockIsTakenAtOnce_data();
    void abandonedEmptyLockIsTakenAtOnce();
};

void tst_settings::storeLivesInTheUsersConfigFolder()
{
    TestEnvironment env;
    QCOMPARE(settingsFilePath(), env.configHome() + "/MorvalaV14M28R17/MorvalaV14M28R17.ini");
    SaveSetting(kSectionMain, "MyTime", "20");
    QVERIFY(QFile::exists(settingsFilePath()));
    // Keys of the main section appear here under their bare names, without the "Main/" that a
    // plain QSettings needs.
    QCOMPARE(env.storedSettings().value("MyTime"), QString("20"));
}

void tst_settings::readGivesMarkerForAbsentKey()
{
    TestEnvironment env;
    // The third argument comes back unchanged when the key is missing. The two markers differ,
    // "XXX" and "X", so the caller's own marker decides what absent looks like.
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
    // A stored text equal to the marker passed in counts as missing. "XXX" read with marker "XXX"
    // gives CE and CE is saved, but read with marker "XX" it is an ordinary value and stays.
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
    // settingOrDefault writes as well as reads: when the default is used it must also be in the
    // store afterwards.
    QCOMPARE(env.storedSettings().value("FontScriptML"), expected);
}

void tst_settings::valuesRoundTripExactly_data()
{
    QTest::addColumn<QString>("value");
    // These texts have a meaning of their own in an INI file read by QSettings. A bare comma makes
    // a list, a semicolon or an outer blank is lost without quotes, and a leading @ marks an
    // encoded type, so each must be escaped on writing.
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

void tst_settings::colorsReadInTheirStoredForm_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<long>("color");
    // The fallback differs from every colour the table accepts, so a rejected text cannot pass for
    // a converted one. The column type is long, hence the L on the literals.
    const long fallback = 0x123456;
    QTest::newRow("black") << "0" << 0L;
    QTest::newRow("red, blanks around") << " 255 " << 255L;
    QTest::newRow("white") << "16777215" << 0xFFFFFFL;
    // The accepted range ends at 0xFFFFFF, which is 16777215; one more already gives the fallback.
    QTest::newRow("beyond white") << "16777216" << fallback;
    QTest::newRow("a system colour code") << "-2147483643" << fallback;
    QTest::newRow("hexadecimal") << "&HFF" << fallback;
    QTest::newRow("fraction") << "255.5" << fallback;
}

void tst_settings::colorsReadInTheirStoredForm()
{
    QFETCH(QString, text);
    QFETCH(long, color);
    QCOMPARE(settingToColor(text, 0x123456), color);
}

void tst_settings::saveIsVisibleToAnotherStoreAtOnce()
{
    TestEnvironment env;
    SaveSetting(kSectionMain, "ApplicationState", "RUN");
    {
        // Another program writes the same key.
        QSettings other(settingsFilePath(), QSettings::IniFormat);
        other.setValue("Main/ApplicationState", "CLOSED");
        // sync() puts the change in the file before the next read. That read must then take the
        // file's present content, not the RUN this process saved earlier.
        other.sync();
    }
    QCOMPARE(GetSetting(kSectionMain, "ApplicationState", kAbsent), QString("CLOSED"));
    DeleteSetting(kSectionMain, "ApplicationState");
    QCOMPARE(GetSetting(kSectionMain, "ApplicationState", kAbsent), QString("XXX"));
}

void tst_settings::deleteSectionRemovesThatSectionOnly()
{
    TestEnvironment env;
    SaveSetting(kSectionMain, "ApplicationState", "RUN");
    SaveSetting(kSectionToolTipText, "cmdFind", "Find");
    SaveSetting("Lang", "Lang1", "German");
    {
        // Another program adds a key to the section after this one last read the store.
        QSettings other(settingsFilePath(), QSettings::IniFormat);
        other.setValue("Main/BackToMorvala", "Y");
        other.sync();
    }
    // The section is cleared as it now stands in the file, so the BackToMorvala key added by the
    // other store goes too.
    DeleteSection(kSectionMain);
    DeleteSection(QString()); // names no section, so nothing goes
    DeleteSection("NoSuchSection");
    QStringList left = QSettings(settingsFilePath(), QSettings::IniFormat).allKeys();
    // Sorted so that the comparison does not rest on the order in which the keys are listed.
    left.sort();
    QCOMPARE(left, (QStringList{"Lang/Lang1", "ToolTipText/cmdFind"}));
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
        // Reached only if the save returns normally. An error has to arrive as a Failure
        // exception, because a silent return would leave the caller believing the value was kept.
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
    // Both holders live in one process, so the lock has to exclude by object and not merely by
    // process.
    QVERIFY(!second.tryLock());
    // Another program of the system has a lock of its own.
    SingleInstanceLock other("MorvalaINT");
    QVERIFY(other.tryLock());
}

void tst_settings::unreadableStoreIsKeptAsideNotOverwritten_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("noReadPermission");
    const QByteArray settings("[Main]\nMyTime=7\nCurrentDictionary=Dict_BsDe\n");
    QByteArray randomBytes;
    // Looks random but is the same on each run: the first bytes are 13 and 151, and values stay
    // within 0 to 250. A failing row can therefore be repeated.
    for (int i = 0; i < 4096; ++i)
        randomBytes.append(char((i * 7919 + 13) % 251));
    QByteArray utf16("\xff\xfe");
    const QString text = QString::fromLatin1(settings);
    // size() counts 16-bit units, so the byte length is twice that. ASCII letters then bring a
    // zero byte each, which an INI file in UTF-8 would not hold.
    utf16.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    QTest::newRow("random bytes") << randomBytes << false;
    QTest::newRow("UTF-16 with its byte-order mark") << utf16 << false;
    // The byte e8 opens a three-byte UTF-8 sequence, but a line feed follows it, so the text
    // cannot be decoded.
    QTest::newRow("not UTF-8") << QByteArray("[Main]\nLastUsedMotherLanguage=Bosanski \xe8\n") << false;
    QTest::newRow("a line the INI reader rejects") << QByteArray("[Main]\nMyTime=7\nMyTime 8\n") << false;
    QTest::newRow("no permission to read") << settings << true;
}

void tst_settings::unreadableStoreIsKeptAsideNotOverwritten()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, noReadPermission);
    TestEnvironment env;
    QStringList notices;
    setSettingsNoticeHandler([&](const QString& text) { notices << text; });
    // The handler holds a reference to notices. The guard is declared later, so it is destroyed
    // first and the handler is gone before the list is, also when a check or the skip leaves the
    // function early.
    const auto restore = qScopeGuard([] { setSettingsNoticeHandler(nullptr); });
    const QString path = settingsFilePath();
    // The file is planted directly, without a save that could make its folder, so the folder has
    // to be made here.
    QDir().mkpath(QFileInfo(path).absolutePath());
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    if (noReadPermission) {
        QFile::setPermissions(path, QFileDevice::WriteOwner);
        // Root can read a file whatever its permission bits say, so for that user the row could
        // not produce the case it tests.
        if (QFileInfo(path).isReadable())
            QSKIP("this user reads every file");
    }

    // The program goes on with defaults and saves them.
    QCOMPARE(settingOrDefault("MyTime", "20"), QString("20"));
    SaveSetting(kSectionMain, "ApplicationState", "RUN");
    // The damaged content is not merged into the new store: the dictionary name written in some of
    // the rows is no longer found.
    QCOMPARE(GetSetting(kSectionMain, "CurrentDictionary", kAbsent), kAbsent);

    const QStringList aside = QDir(QFileInfo(path).absolutePath())
                                  .entryList({"MorvalaV14M28R17.ini.unreadable-*"}, QDir::Files | QDir::Hidden);
    // Three calls touched the store, yet there is one kept file and, further down, one notice.
    // Setting aside happens once, and the fresh store is then used normally.
    QCOMPARE(aside.size(), 1);
    const QString keptPath = QFileInfo(path).absolutePath() + "/" + aside.first();
    // In the row without read permission the kept file may still be closed to reading, so access
    // is given before its bytes are compared.
    QFile::setPermissions(keptPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QCOMPARE(fileBytes(keptPath), content);
    QCOMPARE(env.storedSettings().value("MyTime"), QString("20"));
    QCOMPARE(notices.size(), 1);
    QVERIFY2(notices.first().contains(keptPath), qPrintable(notices.first()));
}

void tst_settings::abandonedEmptyLockIsTakenAtOnce_data()
{
    QTest::addColumn<bool>("storeLock");
    QTest::newRow("the settings store's lock") << true;
    QTest::newRow("the single-instance lock") << false;
}

void tst_settings::abandonedEmptyLockIsTakenAtOnce()
{
    QFETCH(bool, storeLock);
    TestEnvironment env;
    if (storeLock) {
        // This first save creates the store's folder; without it the lock file beside the INI file
        // could not be created.
        SaveSetting(kSectionMain, "MyTime", "20");
        leaveEmptyLock(settingsFilePath() + ".lock");
        QElapsedTimer clock;
        clock.start();
        SaveSetting(kSectionMain, "MyTime", "12");
        // QLockFile would wait for the empty file to age 30 s.
        QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(env.storedSettings().value("MyTime"), QString("12"));
    } else {
        SingleInstanceLock lock("Morvala");
        leaveEmptyLock(lock.lockFilePath());
        QVERIFY(lock.tryLock());
        SingleInstanceLock second("Morvala");
        // The empty file was really taken over and not just ignored, since a second holder is now
        // refused.
        QVERIFY(!second.tryLock());
    }
}

QTEST_GUILESS_MAIN(tst_settings)
#include "tst_settings.moc"
