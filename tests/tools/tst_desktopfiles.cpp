/*
 * Installs, switches and removes desktop files inside a temporary home, then reads them back with
 * the program's own reader and with external tools. init builds a fresh world for each data row,
 * makeProgramFolder fills it, and checkLaunches proves that an entry really starts the program.
 * The launcher and removal tests compare userDataSums before and after, to show that settings and
 * dictionary stay untouched. The tests need MORVALA_SOURCE_DIR in the environment, and
 * desktop-file-validate, gio and appstreamcli on the path.
 */
#include "autostartentry.h"
#include "desktopentry.h"
#include "desktopintegration.h"
#include "paths.h"
#include "registry.h"
#include "settings.h"
#include "setupcommands.h"
#include "testsupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QtEndian>
#include <QtTest>

#include <memory>

// The desktop files Morvala writes, for program folders whose names hold what the Desktop Entry
// format escapes or quotes. Each file is checked by desktop-file-validate and started with
// `gio launch`, as a GLib-based desktop starts it: the stand-in program records its working folder
// and the path it was started by.
class tst_desktopfiles : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    // Qt Test pairs a slot with the one named like it plus _data, so both tests run once for each
    // row of folders().
    void launcherAndIcons_data() { folders(); }
    void launcherAndIcons();
    void autostartEntry_data() { folders(); }
    void autostartEntry();
    void removalTakesOnlyThisFoldersFiles();
    void metainfoValidates();

private:
    void folders();
    QString makeProgramFolder(const QString& name);
    QByteArray userDataSums() const;
    QString ranRecord() const { return joinPath(m_env->root(), QStringLiteral("ran.txt")); }
    static std::pair<int, QString> runTool(const QString& program, const QStringList& arguments);
    void checkLaunches(const QString& entry, const QString& folder);

    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<ScopedEnv> m_dataHome;
    std::unique_ptr<ScopedEnv> m_home;
};

// TestEnvironment redirects the settings and runtime folders but not XDG_DATA_HOME or HOME, so
// these two are added here; without them the launcher and icons would land in the real user's
// folders. The data folder is not created, which leaves that to the installation.
void tst_desktopfiles::init()
{
    m_env = std::make_unique<TestEnvironment>();
    QVERIFY(m_env->isValid());
    m_dataHome = std::make_unique<ScopedEnv>("XDG_DATA_HOME", (m_env->root() + "/data").toUtf8());
    m_home = std::make_unique<ScopedEnv>("HOME", (m_env->root() + "/home").toUtf8());
    QVERIFY(QDir().mkpath(m_env->root() + "/home"));
}

void tst_desktopfiles::cleanup()
{
    // Reverse order of init: both variables get their old values back before the folder they point
    // into is deleted.
    m_home.reset();
    m_dataHome.reset();
    m_env.reset();
}

void tst_desktopfiles::folders()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "Morvala";
    // The slash makes this a folder within a folder, both with a blank in their names.
    QTest::newRow("spaces") << "My Programs/Morvala 14";
    // Blanks, quotes, backticks, dollar signs and semicolons are reserved in an Exec line and have
    // to be quoted there.
    QTest::newRow("shell characters") << "a;b $HOME `x` \"q\" 'y' & (z)";
    // In Exec a percent sign starts a field code such as %u, so a literal one has to be doubled.
    QTest::newRow("percent") << "100% sure %u %%";
    // The name is back\slash\s. In a desktop entry \s stands for a blank, so an unescaped
    // backslash would change the path when it is read back.
    QTest::newRow("backslash") << "back\\slash\\s";
    QTest::newRow("trailing space") << "trailing ";
    // Blanks after the equals sign are ignored when an entry is read, so a leading one survives
    // only when escaped.
    QTest::newRow("leading space and tab") << " lead\ttab";
    QTest::newRow("letters") << "Rječnik čćžšđ";
}

// A program folder as the installation lays it out, with a stand-in Morvala.
QString tst_desktopfiles::makeProgramFolder(const QString& name)
{
    const QString folder = joinPath(m_env->root(), QStringLiteral("place/") + name);
    // Failures are reported as an empty string because QVERIFY returns without a value and cannot
    // be used in this function; callers verify the result instead.
    if (!QDir().mkpath(folder))
        return QString();
    for (const int size : DesktopIntegration::iconSizes()) {
        const QString icon = QStringLiteral("morvala-%1.png").arg(size);
        if (!QFile::copy(joinPath(QStringLiteral(MORVALA_THEME_ICON_DIR), icon), joinPath(folder, icon)))
            return QString();
    }
    const QString metainfo = QStringLiteral("example.morvala.Morvala.metainfo.xml");
    if (!QFile::copy(qEnvironmentVariable("MORVALA_SOURCE_DIR") + "/data/desktop/" + metainfo, joinPath(folder, metainfo)))
        return QString();
    QFile program(joinPath(folder, QStringLiteral("Morvala")));
    if (!program.open(QIODevice::WriteOnly))
        return QString();
    // The braces send both outputs to one file: first the working folder, then the path the script
    // was started by, each on its own line. checkLaunches compares exactly these two lines.
    program.write("#!/bin/sh\n{ pwd; printf '%s\\n' \"$0\"; } >'" + ranRecord().toUtf8() + "'\n");
    program.close();
    // A new file is not executable, and an entry whose TryExec target cannot be executed is
    // ignored by the desktop.
    program.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // What the user made: settings and a database.
    SaveSetting(kSectionMain, QStringLiteral("MyTime"), QStringLiteral("7"));
    QFile database(joinPath(folder, QStringLiteral("Dict_BosDeu.mdb")));
    if (!database.open(QIODevice::WriteOnly) || database.write("words the user added") < 0)
        return QString();
    return folder;
}

// Gives one text that changes when a database or settings file is edited, added, removed or moved,
// because each path is hashed along with its content. The file count follows the hash, so a file
// that cannot be opened still counts.
QByteArray tst_desktopfiles::userDataSums() const
{
    QCryptographicHash hash(QCryptographicHash::Md5);
    QDirIterator it(m_env->root(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    QStringList files;
    while (it.hasNext()) {
        const QString f = it.next();
        if (f.endsWith(QLatin1String(".mdb")) || f.endsWith(QLatin1String(".ini")))
            files << f;
    }
    // Directory iteration has no guaranteed order; without sorting, the same files could give
    // different sums.
    files.sort();
    for (const QString& f : files) {
        QFile file(f);
        if (file.open(QIODevice::ReadOnly))
            hash.addData(f.toUtf8() + file.readAll());
    }
    return hash.result().toHex() + " " + QByteArray::number(files.size());
}

// Returns the exit code and the combined output. A tool that is not installed, runs longer than 60
// seconds or crashes gives -1, so callers only need to compare with 0.
std::pair<int, QString> tst_desktopfiles::runTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        return {-1, QStringLiteral("%1 did not finish: %2").arg(program, process.errorString())};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, QString::fromUtf8(process.readAll())};
}

// The entry passes the validator (hints about the menu aside) and starts the program in its folder.
void tst_desktopfiles::checkLaunches(const QString& entry, const QString& folder)
{
    const auto [validated, report] = runTool(QStringLiteral("desktop-file-validate"), {entry});
    QVERIFY2(validated == 0, qPrintable(report));
    // The validator can exit with 0 although it printed warnings, so its report is searched as
    // well.
    QVERIFY2(!report.contains(QLatin1String("error")) && !report.contains(QLatin1String("warning")), qPrintable(report));

    // A record left by an earlier launch would satisfy the wait below at once.
    QFile::remove(ranRecord());
    const auto [launched, output] = runTool(QStringLiteral("gio"), {QStringLiteral("launch"), entry});
    QVERIFY2(launched == 0, qPrintable(output));
    // gio may return before the started program has written anything, hence the wait of up to 10
    // seconds.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(ranRecord()).size() > 0, 10000);
    // The size is above zero as soon as the first of the two lines is written; the pause gives the
    // script time to write the second.
    QTest::qWait(200);
    QFile record(ranRecord());
    QVERIFY(record.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(record.readAll()), folder + "\n" + joinPath(folder, "Morvala") + "\n");
}

void tst_desktopfiles::launcherAndIcons()
{
    QFETCH(QString, name);
    const QString folder = makeProgramFolder(name);
    QVERIFY(!folder.isEmpty());
    const QByteArray before = userDataSums();

    // An upgrade runs it again over the first installation's files.
    for (int run = 0; run < 2; ++run)
        QCOMPARE(SetupCommands::run({"MorvalaSetup", "install-desktop", "--folder", folder}), 0);

    const QString launcher = DesktopIntegration::launcherPath();
    QCOMPARE(launcher, m_env->root() + "/data/applications/morvala.desktop");
    // The icon is given by its theme name, not by a path, so the desktop picks the fitting size
    // from the hicolor folders checked below.
    QCOMPARE(DesktopEntry::readValue(launcher, "Icon"), std::optional<QString>("morvala"));
    // readValue must undo the escaping: for the row "percent" the result has to be the plain
    // folder name again.
    QCOMPARE(DesktopEntry::readValue(launcher, "Path"), std::optional<QString>(folder));
    QCOMPARE(DesktopEntry::readValue(launcher, "TryExec"), std::optional<QString>(joinPath(folder, "Morvala")));
    QCOMPARE(DesktopEntry::readValue(launcher, "Categories"), std::optional<QString>("Office;Dictionary;Education;"));
    checkLaunches(launcher, folder);

    for (const int size : DesktopIntegration::iconSizes()) {
        // The size is used twice: 48 would give hicolor/48x48/apps/morvala.png.
        const QString icon = QStringLiteral("%1/data/icons/hicolor/%2x%2/apps/morvala.png").arg(m_env->root()).arg(size);
        QCOMPARE(DesktopIntegration::iconPath(size), icon);
        QFile file(icon);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(icon));
        // A PNG starts with 8 signature bytes, a 4-byte chunk length and the type IHDR at offset
        // 12. The width follows at 16 and the height at 20, both big-endian, so 24 bytes are
        // enough.
        const QByteArray head = file.read(24);
        QVERIFY(head.startsWith("\x89PNG\r\n\x1a\n"));
        QCOMPARE(head.mid(12, 4), QByteArray("IHDR"));
        QCOMPARE(qFromBigEndian<quint32>(head.constData() + 16), quint32(size));
        QCOMPARE(qFromBigEndian<quint32>(head.constData() + 20), quint32(size));
    }
    QVERIFY(QFileInfo::exists(DesktopIntegration::metainfoPath()));
    QCOMPARE(userDataSums(), before);
}

void tst_desktopfiles::autostartEntry()
{
    QFETCH(QString, name);
    const QString folder = makeProgramFolder(name);
    QVERIFY(!folder.isEmpty());
    const QString entryName = AutostartEntry::name(QStringLiteral("Morvala"));
    const QString entry = m_env->configHome() + "/autostart/" + entryName + ".desktop";

    AutostartEntry::write(entryName, true, joinPath(folder, "Morvala"));
    QCOMPARE(DesktopEntry::readValue(entry, "Path"), std::optional<QString>(folder));
    QCOMPARE(DesktopEntry::readValue(entry, "TryExec"), std::optional<QString>(joinPath(folder, "Morvala")));
    // Writing the entry also has to show in the registry's Run key, where the value is the
    // program's path.
    QCOMPARE(Registry::queryValue(RegistryHive::CurrentUser, kRunKey, entryName), std::optional<QString>(joinPath(folder, "Morvala")));
    checkLaunches(entry, folder);

    // Switched off, the entry stays, valid, and starts nothing.
    AutostartEntry::write(entryName, false, joinPath(folder, "Morvala"));
    // checkLaunches cannot be used here, as it expects the program to start.
    const auto [validated, report] = runTool(QStringLiteral("desktop-file-validate"), {entry});
    QVERIFY2(validated == 0 && !report.contains(QLatin1String("error")), qPrintable(report));
    // Hidden=true tells the desktop to treat the entry as if it did not exist.
    QCOMPARE(DesktopEntry::readValue(entry, "Hidden"), std::optional<QString>("true"));
    QCOMPARE(DesktopEntry::readValue(entry, "TryExec"), std::nullopt);
    QCOMPARE(Registry::queryValue(RegistryHive::CurrentUser, kRunKey, entryName), std::optional<QString>("help"));
}

void tst_desktopfiles::removalTakesOnlyThisFoldersFiles()
{
    const QString folder = makeProgramFolder(QStringLiteral("mine"));
    QVERIFY(!folder.isEmpty());
    QCOMPARE(SetupCommands::run({"MorvalaSetup", "install-desktop", "--folder", folder}), 0);
    // Taken after the installation, so the comparison at the end covers the two removals alone.
    const QByteArray before = userDataSums();

    // Another folder's removal leaves this folder's launcher and icons alone.
    DesktopIntegration::remove(joinPath(m_env->root(), "place/other"));
    QVERIFY(QFileInfo::exists(DesktopIntegration::launcherPath()));
    // The launcher must not only exist but still belong to this folder. The other folder was never
    // created, so its removal works from the path alone.
    QVERIFY(DesktopIntegration::launcherStarts(folder));

    DesktopIntegration::remove(folder);
    QVERIFY(!QFileInfo::exists(DesktopIntegration::launcherPath()));
    QVERIFY(!QFileInfo::exists(DesktopIntegration::metainfoPath()));
    for (const int size : DesktopIntegration::iconSizes())
        QVERIFY(!QFileInfo::exists(DesktopIntegration::iconPath(size)));
    QCOMPARE(userDataSums(), before);
}

// The description passes appstreamcli without the network, and every screenshot it names is in
// docs/screenshots/ at the size it states.
void tst_desktopfiles::metainfoValidates()
{
    const QString source = qEnvironmentVariable("MORVALA_SOURCE_DIR");
    const QString metainfo = source + "/data/desktop/example.morvala.Morvala.metainfo.xml";
    const auto [validated, report] = runTool(QStringLiteral("appstreamcli"), {"validate", "--no-net", metainfo});
    QVERIFY2(validated == 0, qPrintable(report));
    // The multiline option lets ^ match at every line start, so a line marked E: or W: anywhere in
    // the report fails the test.
    QVERIFY2(!report.contains(QRegularExpression("^[EW]:", QRegularExpression::MultilineOption)), qPrintable(report));

    QFile file(metainfo);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // The groups capture width, height and file name. The raw string needs the delimiter re
    // because the pattern itself contains a parenthesis followed by a quote, which would end a
    // plain one.
    const QRegularExpression image(R"re(<image type="source" width="(\d+)" height="(\d+)">https://[^<]*/screenshots/([a-z]+\.png)</image>)re");
    int count = 0;
    for (auto it = image.globalMatch(text); it.hasNext(); ++count) {
        const auto m = it.next();
        QFile png(source + "/docs/screenshots/" + m.captured(3));
        QVERIFY2(png.open(QIODevice::ReadOnly), qPrintable(png.fileName()));
        const QByteArray head = png.read(24);
        QVERIFY(head.startsWith("\x89PNG\r\n\x1a\n"));
        // The description holds the size as text, so the number from the PNG header is turned into
        // text for the comparison.
        QCOMPARE(QString::number(qFromBigEndian<quint32>(head.constData() + 16)), m.captured(1));
        QCOMPARE(QString::number(qFromBigEndian<quint32>(head.constData() + 20)), m.captured(2));
    }
    // Without this the test would pass when the pattern matches nothing and the loop never runs.
    QVERIFY(count >= 1);
}

QTEST_GUILESS_MAIN(tst_desktopfiles)
#include "tst_desktopfiles.moc"
