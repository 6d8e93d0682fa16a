/*
 * Checks the registry that is kept in files: values written with setValue have to come back
 * unchanged from queryValue, be found in any letter case, and be gone after deleteValue. Run
 * entries of the current user take another path and become desktop entries in the autostart
 * folder. init() gives every test a fresh TestEnvironment and cleanup() drops it, so no value
 * carries over to the next test.
 */
#include "testsupport.h"

#include "failure.h"
#include "paths.h"
#include "registry.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>

#include <QTest>

#include <memory>

class TestRegistry : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_env = std::make_unique<TestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    void missingValueIsNothing()
    {
        QVERIFY(!Registry::queryValue(RegistryHive::LocalMachine, kUninstallKey + QStringLiteral("\\eSpeakNG_de"),
                                      QStringLiteral("DisplayName")));
        // With X stored, the two checks below cover a missing value in an existing key and the
        // same key and name in the other hive.
        Registry::setValue(RegistryHive::LocalMachine, QStringLiteral("SOFTWARE\\A"), QStringLiteral("X"), QStringLiteral("1"));
        QVERIFY(!Registry::queryValue(RegistryHive::LocalMachine, QStringLiteral("SOFTWARE\\A"), QStringLiteral("Y")));
        QVERIFY(!Registry::queryValue(RegistryHive::CurrentUser, QStringLiteral("SOFTWARE\\A"), QStringLiteral("X")));
    }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("data");
        QTest::newRow("plain") << "DisplayName" << "eSpeak NG German voice";
        // Empty data must come back as a present, empty string; comparing optionals tells that
        // from a missing value.
        QTest::newRow("empty data") << "DisplayName" << "";
        // Past the C++ escapes the data is C:\x=1\\y\n, which ends in a backslash and the letter
        // n; reading it back must not make a line break of the two.
        QTest::newRow("equals and backslashes") << "a=b\\c" << "C:\\x=1\\\\y\\n";
        QTest::newRow("line breaks and tabs") << "Multi" << "one\ntwo\r\n\tthree";
        // Text that looks like a key header has to stay a plain name and plain data.
        QTest::newRow("brackets") << "[Section]" << "[not a key]";
        QTest::newRow("unicode") << "Name" << "Čaj že Übung";
        QTest::newRow("blanks kept") << " spaced " << "  two  ";
    }
    void roundTrip()
    {
        QFETCH(QString, name);
        QFETCH(QString, data);
        const QString key = kUninstallKey + QStringLiteral("\\Test");
        // Before and After are written around the tested value, so data that spills into a
        // neighbouring entry shows in the last two checks.
        Registry::setValue(RegistryHive::LocalMachine, key, QStringLiteral("Before"), QStringLiteral("b"));
        Registry::setValue(RegistryHive::LocalMachine, key, name, data);
        Registry::setValue(RegistryHive::LocalMachine, key, QStringLiteral("After"), QStringLiteral("a"));
        QCOMPARE(Registry::queryValue(RegistryHive::LocalMachine, key, name), std::optional<QString>(data));
        QCOMPARE(Registry::queryValue(RegistryHive::LocalMachine, key, QStringLiteral("Before")), std::optional<QString>("b"));
        QCOMPARE(Registry::queryValue(RegistryHive::LocalMachine, key, QStringLiteral("After")), std::optional<QString>("a"));
    }

    void namesCompareWithoutCase()
    {
        Registry::setValue(RegistryHive::LocalMachine, kUninstallKey + QStringLiteral("\\MSTTS"), QStringLiteral("DisplayName"),
                           QStringLiteral("one"));
        // The same key in lower case and with a trailing backslash, neither of which may make it a
        // different key.
        const QString other = QStringLiteral("software\\microsoft\\windows\\currentversion\\uninstall\\mstts\\");
        QCOMPARE(Registry::queryValue(RegistryHive::LocalMachine, other, QStringLiteral("DISPLAYNAME")), std::optional<QString>("one"));
        Registry::setValue(RegistryHive::LocalMachine, other, QStringLiteral("displayname"), QStringLiteral("two"));
        QCOMPARE(Registry::queryValue(RegistryHive::LocalMachine, kUninstallKey + QStringLiteral("\\MSTTS"),
                                      QStringLiteral("DisplayName")),
                 std::optional<QString>("two"));
        QFile hive(Registry::hiveFile(RegistryHive::LocalMachine));
        QVERIFY(hive.open(QIODevice::ReadOnly));
        // The search leaves out the first letter and so finds DisplayName and displayname alike;
        // an entry added beside the old one would give 2.
        QCOMPARE(hive.readAll().count("isplay"), 1); // one value, not two
    }

    void deleteValue()
    {
        const QString key = QStringLiteral("SOFTWARE\\B");
        Registry::setValue(RegistryHive::CurrentUser, key, QStringLiteral("X"), QStringLiteral("1"));
        // The name differs in case from the stored X and still has to remove it.
        Registry::deleteValue(RegistryHive::CurrentUser, key, QStringLiteral("x"));
        QVERIFY(!Registry::queryValue(RegistryHive::CurrentUser, key, QStringLiteral("X")));
        Registry::deleteValue(RegistryHive::CurrentUser, key, QStringLiteral("X")); // harmless
    }

    void invalidKeysAreRefused()
    {
        // Written out as a try block because the failure's number is checked too; the macro
        // further down checks the type alone.
        try {
            Registry::setValue(RegistryHive::LocalMachine, QStringLiteral("A\nB"), QStringLiteral("X"), QStringLiteral("1"));
            QFAIL("a key with a line break was written");
        } catch (const Failure& f) {
            QCOMPARE(f.number(), 5L);
        }
        QVERIFY_THROWS_EXCEPTION(Failure, Registry::setValue(RegistryHive::LocalMachine, QString(), QStringLiteral("X"), QString()));
    }

    void unwritableHiveIsFailure75()
    {
        // A file where the hive folder belongs cannot be written into, not even by root.
        QDir().mkpath(QFileInfo(Registry::folder()).absolutePath());
        // The parent folder was made first, because QFile creates no folders.
        QFile blocker(Registry::folder());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // An empty result would mean that the write went through.
        const auto failure = attempt([] {
            Registry::setValue(RegistryHive::LocalMachine, QStringLiteral("SOFTWARE\\C"), QStringLiteral("X"), QStringLiteral("1"));
        });
        QVERIFY(failure);
        QCOMPARE(failure->number(), 75L);
    }

    void autostartEntries()
    {
        const QString program = m_env->writeProgramFile(QStringLiteral("Morvala"), "#!/bin/sh\n");
        QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        Registry::setValue(RegistryHive::CurrentUser, kRunKey, QStringLiteral("Morvala.Exe"), program);
        // The entry's file name is the value's name with .desktop added.
        const QString entry = joinPath(m_env->configHome(), QStringLiteral("autostart/Morvala.Exe.desktop"));
        QFile file(entry);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(file.readAll());
        file.close();
        QVERIFY(text.contains(QStringLiteral("Exec=\"") + program + QLatin1Char('"')));
        QVERIFY(!text.contains(QStringLiteral("Hidden=true")));
        // Key and name are both given in lower case, and the data comes back as the plain path,
        // without the quotes of the Exec line.
        QCOMPARE(Registry::queryValue(RegistryHive::CurrentUser, kRunKey.toLower(), QStringLiteral("morvala.exe")),
                 std::optional<QString>(program));

        // Data that is no program keeps the entry but starts nothing.
        Registry::setValue(RegistryHive::CurrentUser, kRunKey, QStringLiteral("Morvala.Exe"), QStringLiteral("help"));
        // Opening by name again reads the entry as the second setValue left it; this works only
        // because the file was closed above, as an open QFile refuses another open.
        QVERIFY(file.open(QIODevice::ReadOnly));
        text = QString::fromUtf8(file.readAll());
        // Hidden=true makes a desktop treat the entry as absent, while the data itself can still
        // be read back.
        QVERIFY(text.contains(QStringLiteral("Hidden=true")));
        QCOMPARE(Registry::queryValue(RegistryHive::CurrentUser, kRunKey, QStringLiteral("Morvala.Exe")),
                 std::optional<QString>("help"));
        // This test wrote nothing but Run entries for the current user, so no hive file may have
        // been created.
        QVERIFY(!QFileInfo::exists(Registry::hiveFile(RegistryHive::CurrentUser)));

        Registry::deleteValue(RegistryHive::CurrentUser, kRunKey, QStringLiteral("Morvala.Exe"));
        // Deleting the value has to remove the whole entry file; an entry merely marked as hidden
        // would fail here.
        QVERIFY(!QFileInfo::exists(entry));
    }

private:
    std::unique_ptr<TestEnvironment> m_env;
};

QTEST_GUILESS_MAIN(TestRegistry)
#include "tst_registry.moc"
