/*
 * Runs the uninstaller inside the test process against a fresh installation and compares what is
 * left on disk, in the settings and in the registry with what has to be left. init() prepares the
 * environment, the message and program-start captures and the installation. run() then queues an
 * answer for the confirmation, hooks one click into the window and calls runUninstaller(). A test
 * places its registry entries and takes its snapshots of the state before that call, because
 * everything it compares afterwards is measured against them. Tests with a _data function run once
 * for each of its rows.
 */
#include "frmUninstall.h"
#include "modaldialog.h"
#include "paths.h"
#include "programcapture.h"
#include "registry.h"
#include "settings.h"
#include "testsupport.h"
#include "uninstallation.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QtTest>

// UninstallMorvala in-process: its real window on the offscreen platform, the real settings store,
// the registry's real hive files and autostart folder; program starts are captured.
class tst_uninstaller : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void fileTableRemovedInOrder();
    void installationRemoved();
    void folderRefused_data();
    void folderRefused();
    void autostartEntry_data();
    void autostartEntry();
    void otherSettingsSectionsKept();
    void uninstallCommand_data();
    void uninstallCommand();
    void declined_data();
    void declined();
    void refusedWhileRunning();

private:
    // Clicks a button of the window (and answers the confirmation); gives the window's texts.
    QStringList run(const QString& button = "cmdYes", int confirmation = vbYes);
    QStringList folderState() const;
    void layOutInstallation();
    void placeUninstallEntry(int n, const QString& application, const QString& command);
    QString autostartData() const;
    QString autostartFile() const;
    QString makeProgram(const QString& path) const;

    // The environment and both captures belong to one test or data row: init() makes them and
    // cleanup() releases them, as the test object itself lives for the whole run.
    std::unique_ptr<TestEnvironment> m_env;
    // Its message list is what the tests count, so the confirmation is included: one message means
    // the question or a refusal alone, two mean the question and then a report.
    std::unique_ptr<MessageCapture> m_messages;
    std::unique_ptr<ProgramStartCapture> m_starts;
};

namespace {
// Compared word for word in declined(), where it must be the text of the one message shown after
// the Yes button.
const QString kConfirmation = "Please confirm your command to uninstall the application.";

// What the table removes, as an installation has it: letter case as the user's system left it.
const QStringList kRemovable = {
    "Dict_BosDeu.mdb", "DICT_ENGDEU.MDB", "SetupMorvala.txt", "msttsm22l", "lhtts_de", "LHTTS_EN",
    "errorlog.txt", "CMorvala.mdb", "AudioText/one.wav", "AudioText/Two.WAV", "Morvala_EN.chm",
    "HELP_BS.CHM", "PathDictIcons/BosDeu.ico", "SetupMorvalav1428", "NoticeMorvala.txt"};
// What stays: the programs, the application database and the user's own files.
const QStringList kKept = {".morvala-installed-files", "Morvala", "Morvala.mdb", "MorvalaINT", "MorvalaInstallOnCD", "UninstallMorvala",
                           "Help", "notes.txt", "Dict_BosDeu.txt", "words.wav", "SetupMorvala.txt.bak",
                           "PathDictIcons/mine.png"};
} // namespace

// Qt Test calls this before each test function and again before each data row. The environment has
// to come first, because layOutInstallation() and the stored program folder take their paths from
// it.
void tst_uninstaller::init()
{
    m_env = std::make_unique<TestEnvironment>();
    m_messages = std::make_unique<MessageCapture>();
    m_starts = std::make_unique<ProgramStartCapture>();
    layOutInstallation();
    // This is the same folder that the tests pass to runUninstaller(), so the folder check
    // succeeds by default. folderRefused() overwrites or deletes the value to make it fail.
    SaveSetting(kSectionMain, "TekuciPathPrograma", m_env->programFolder());
    // The two sections filled here are the ones a completed run has to empty, so each needs at
    // least one value at the start.
    SaveSetting(kSectionMain, "CurrentDictionary", "Dict_BosDeu");
    SaveSetting(kSectionToolTipText, "cmdFind", "Find the word");
}

// Qt Test calls this after a failed test too, so a failure does not carry the captures over to the
// next test.
void tst_uninstaller::cleanup()
{
    // Released in the reverse order of init(), so the environment outlives the captures made
    // inside it.
    m_starts.reset();
    m_messages.reset();
    m_env.reset();
}

// Makes the missing folders, writes a one-line script and marks it executable. The path is given
// back so that the call can stand directly as the argument of placeUninstallEntry(). An existing
// file is emptied first, which layOutInstallation() relies on.
QString tst_uninstaller::makeProgram(const QString& path) const
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write("#!/bin/sh\n");
    file.close();
    // The owner's execute bit is added to the permissions the file has already, so reading and
    // writing stay as they were.
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    return path;
}

// Lays out both lists in one folder, so that every test sees the uninstaller choose between files
// to remove and files to keep.
void tst_uninstaller::layOutInstallation()
{
    // Each file holds its own name as its contents.
    for (const QString& name : kRemovable + kKept)
        m_env->writeProgramFile(name, name.toUtf8());
    // These five names are also in kKept, so the loop above has written them as plain text. Here
    // they are overwritten by executable scripts.
    for (const char* program : {"Morvala", "MorvalaINT", "MorvalaInstallOnCD", "UninstallMorvala", "Help"})
        makeProgram(joinPath(m_env->programFolder(), program));
}

// Every file and folder below the program folder, relative to it.
QStringList tst_uninstaller::folderState() const
{
    QStringList state;
    // Hidden entries are asked for because the list of installed files starts with a dot. Folders
    // are listed as well, so an emptied folder that stays behind shows up as a difference.
    QDirIterator it(m_env->programFolder(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        state << QDir(m_env->programFolder()).relativeFilePath(it.next());
    // The iterator promises no order, so two snapshots can be compared only after sorting.
    state.sort();
    return state;
}

// The number becomes part of the key's name: 7 gives the key "ST6UNST #7". The entry goes into the
// machine's hive, while the autostart value lies in the user's.
void tst_uninstaller::placeUninstallEntry(int n, const QString& application, const QString& command)
{
    const QString key = kUninstallKey + "\\ST6UNST #" + QString::number(n);
    Registry::setValue(RegistryHive::LocalMachine, key, "ApplicationName", application);
    Registry::setValue(RegistryHive::LocalMachine, key, "UninstallString", command);
}

// A missing value reads as "(none)", which keeps it apart from a value that exists but is empty.
QString tst_uninstaller::autostartData() const
{
    return Registry::queryValue(RegistryHive::CurrentUser, kRunKey, "Morvala").value_or("(none)");
}

// The desktop file that goes with the Run value: autostartEntry() expects it to exist exactly when
// that value was set.
QString tst_uninstaller::autostartFile() const
{
    return m_env->configHome() + "/autostart/Morvala.desktop";
}

// The answer and the window handler are set up before runUninstaller(), because the click has to
// happen while that call is running. Once it returns, the tests look at the results at once.
QStringList tst_uninstaller::run(const QString& button, int confirmation)
{
    QStringList texts;
    // With the button cmdNo no question is asked and this answer stays unused.
    m_messages->answerNext(confirmation);
    whenWindowShows("frmUninstall", [&](QWidget* window) {
        // The order is title, Label1, Label2, and declined() compares the texts in that order.
        texts << window->windowTitle();
        for (const char* name : {"Label1", "Label2"})
            texts << window->findChild<QLabel*>(name)->text();
        QTest::mouseClick(window->findChild<QPushButton*>(button), Qt::LeftButton);
    });
    // A slow end gives only a warning; no test fails because of it.
    QElapsedTimer ended;
    ended.start();
    runUninstaller(m_env->programFolder());
    if (ended.elapsed() > 10000)
        qWarning("the uninstaller took long to end");
    return texts;
}

// Calls the removal directly, without window, settings or registry, so only the matching and the
// order are tested. Names are ordered by character code, capitals first: DICT_ENGDEU.MDB comes
// before Dict_BosDeu.mdb because "I" (73) is below "i" (105). PathDictIcons is not in the list,
// since mine.png keeps it in place.
void tst_uninstaller::fileTableRemovedInOrder()
{
    const QStringList removed = Uninstallation::removeProgramFiles(m_env->programFolder());
    // The table's order; a pattern's matches by name; a folder goes once its files have gone,
    // unless something of the user's is left in it.
    QCOMPARE(removed, (QStringList{"DICT_ENGDEU.MDB", "Dict_BosDeu.mdb", "SetupMorvala.txt", "msttsm22l",
                                   "LHTTS_EN", "lhtts_de", "errorlog.txt", "CMorvala.mdb", "AudioText/Two.WAV",
                                   "AudioText/one.wav", "AudioText", "HELP_BS.CHM", "Morvala_EN.chm",
                                   "PathDictIcons/BosDeu.ico", "SetupMorvalav1428", "NoticeMorvala.txt"}));
    // The returned list is checked against the disk too, including the folder AudioText that it
    // names.
    for (const QString& name : removed)
        QVERIFY2(!QFileInfo::exists(joinPath(m_env->programFolder(), name)), qPrintable(name));
}

void tst_uninstaller::installationRemoved()
{
    placeUninstallEntry(1, "Morvala.exe", makeProgram(m_env->root() + "/setup/st6unst"));
    run();
    QStringList kept = kKept;
    // folderState() lists folders as entries of their own, while kKept names only the file in this
    // one. The list is sorted again afterwards, since the snapshot is sorted.
    kept << "PathDictIcons";
    kept.sort();
    QCOMPARE(folderState(), kept);
    QCOMPARE(m_messages->messages().size(), 1); // the confirmation alone
    // The one start is the command of the entry placed above.
    QCOMPARE(m_starts->starts().size(), 1);
}

void tst_uninstaller::folderRefused_data()
{
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("folder");  // a name below the test's root stands for that folder
    QTest::addColumn<QString>("current"); // the folder the uninstaller is started from, the same way
    QTest::addColumn<bool>("autostartChanged");
    QTest::addColumn<QString>("message"); // %1: the stored folder
    // Missing, empty and blank values all end in this message. It carries no marker, so nothing is
    // filled into it.
    const QString notNamed = "The settings do not name the program folder of Morvala, so no file was removed.\r\n"
                             "Remove the program folder yourself if it is still there.";
    const QString relative = "No file was removed: the settings name the program folder of Morvala as \"%1\", "
                             "which is not a full path, so it cannot be told from the folder you started in.";
    // %2 is the folder passed to runUninstaller(), which the stored folder has to match.
    const QString notOwn = "No file was removed from the folder \"%1\": it is not the folder that this uninstaller "
                           "was installed in (\"%2\").";
    const QString noList = "No file was removed from the folder \"%1\": it does not hold the list of installed files "
                           "(.morvala-installed-files), so it is not an installation of Morvala.";
    // Without a program folder the autostart step is skipped too; with one it runs.
    QTest::newRow("missing") << false << "" << "program" << false << notNamed;
    QTest::newRow("empty") << true << "" << "program" << true << notNamed;
    // Two spaces count as no folder at all and are not taken for a relative path.
    QTest::newRow("blank") << true << "  " << "program" << true << notNamed;
    // A full path, so it gets past the check for relative ones and is refused only because it is
    // not the uninstaller's own folder.
    QTest::newRow("root") << true << "/" << "program" << true << notOwn;
    QTest::newRow("another program's folder") << true << "other" << "program" << true << notOwn;
    // A user's folder that holds everything an installation holds, down to the list, is still not
    // the folder the uninstaller lies in.
    QTest::newRow("a user's look-alike folder") << true << "user" << "program" << true << notOwn;
    // "." means whichever folder the process was started in, here one full of files that match the
    // table.
    QTest::newRow("relative, started from a user's folder") << true << "." << "user" << true << relative;
    // Here "." would even lead to the right folder. It is refused all the same, so the result does
    // not depend on where the user started.
    QTest::newRow("relative, started from the program folder") << true << "." << "program" << true << relative;
    // "nolist" is no folder: folderRefused() turns it into the program folder and deletes the list
    // of installed files from it.
    QTest::newRow("the program folder without its list") << true << "nolist" << "program" << true << noList;
}

// A refused folder stops the removal of files only. The settings sections are still emptied and
// the uninstall command still starts, and the autostart value is changed unless the folder setting
// is missing.
void tst_uninstaller::folderRefused()
{
    QFETCH(bool, stored);
    QFETCH(QString, folder);
    QFETCH(QString, current);
    QFETCH(bool, autostartChanged);
    QFETCH(QString, message);
    // Folders that hold what the table removes; the user's also the programs, the application
    // database, the list of installed files and files of the user's own.
    const QString root = m_env->root();
    for (const char* name : {"other", "user"}) {
        // The three added names resemble the table's by extension or prefix, so a removal in the
        // wrong folder would take them along and show.
        for (const QString& file : kRemovable + QStringList{"thesis.chm", "AudioText/holiday.wav", "Dict_Mine.mdb"}) {
            // Opening a file for writing does not make its folder, and some names lie in
            // subfolders such as AudioText.
            QDir().mkpath(QFileInfo(root + "/" + name + "/" + file).absolutePath());
            QFile f(root + "/" + name + "/" + file);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
    }
    for (const char* program : {"Morvala", "UninstallMorvala"})
        makeProgram(root + "/user/" + program);
    for (const char* file : {"Morvala.mdb", ".morvala-installed-files", "notes.txt"}) {
        QFile f(root + "/user/" + file);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    makeProgram(root + "/other/gimp");

    // Turns "program", "other" and "user" into full paths. Everything else, such as "", "/" or
    // ".", is passed on as it stands, because those rows test exactly that text.
    const auto place = [&](const QString& name) {
        if (name == "program")
            return m_env->programFolder();
        return (name == "other" || name == "user") ? root + "/" + name : name;
    };
    QString path = place(folder);
    if (folder == "nolist") {
        path = m_env->programFolder();
        // Removed before the snapshot below is taken, so its absence does not count as a change
        // made by the uninstaller.
        QVERIFY(QFile::remove(joinPath(path, ".morvala-installed-files")));
    }
    if (stored)
        SaveSetting(kSectionMain, "TekuciPathPrograma", path);
    else
        DeleteSetting(kSectionMain, "TekuciPathPrograma");
    // A relative stored folder would be resolved against this one, which is why the rows choose
    // it.
    QDir::setCurrent(place(current));
    Registry::setValue(RegistryHive::CurrentUser, kRunKey, "Morvala", joinPath(m_env->programFolder(), "Morvala"));
    placeUninstallEntry(1, "Morvala.exe", makeProgram(root + "/setup/st6unst"));
    // Taken after all the preparation, so that any difference later comes from the uninstaller.
    const QStringList before = folderState();
    // What the table would remove anywhere below the test's root, the other folders included.
    const auto tableFiles = [&] {
        QStringList found;
        // Name filters ignore letter case by default, so "*.mdb" finds DICT_ENGDEU.MDB too.
        QDirIterator it(root, {"*.mdb", "*.wav", "*.chm", "*.txt"}, QDir::Files | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            found << it.next();
        found.sort();
        return found;
    };
    const QStringList othersBefore = tableFiles();

    run();

    QCOMPARE(folderState(), before);
    QCOMPARE(tableFiles(), othersBefore);
    // The confirmation comes first and the reason for the refusal second.
    QCOMPARE(m_messages->messages().size(), 2);
    // Filled in with replace() instead of arg(), because some messages have no marker or only %1
    // and have to pass through unchanged.
    QCOMPARE(m_messages->messages().at(1).text, QString(message).replace("%1", path).replace("%2", m_env->programFolder()));
    QCOMPARE(autostartData(), autostartChanged ? QString("SoymxZvxl8741") : joinPath(m_env->programFolder(), "Morvala"));
    QVERIFY(m_env->storedSettings("Main").isEmpty());
    QVERIFY(m_env->storedSettings("ToolTipText").isEmpty());
    QCOMPARE(m_starts->starts().size(), 1);
}

void tst_uninstaller::autostartEntry_data()
{
    QTest::addColumn<bool>("existed");
    QTest::newRow("missing") << false;
    QTest::newRow("existing") << true;
}

// An existing value is overwritten and its desktop file kept in a disabled form. Where there was
// no value, none may be made.
void tst_uninstaller::autostartEntry()
{
    QFETCH(bool, existed);
    if (existed)
        Registry::setValue(RegistryHive::CurrentUser, kRunKey, "Morvala", joinPath(m_env->programFolder(), "Morvala"));
    run();
    QCOMPARE(QFileInfo::exists(autostartFile()), existed);
    QCOMPARE(autostartData(), existed ? QString("SoymxZvxl8741") : QString("(none)"));
    if (existed) {
        // The desktop starts nothing from it any more.
        QFile entry(autostartFile());
        QVERIFY(entry.open(QIODevice::ReadOnly));
        const QByteArray text = entry.readAll();
        // By the desktop entry standard, Hidden=true makes the session treat the entry as deleted.
        // The line breaks on both sides make sure that it is a line of its own.
        QVERIFY(text.contains("\nHidden=true\n"));
        QVERIFY(!text.contains(joinPath(m_env->programFolder(), "Morvala").toUtf8()));
    }
}

void tst_uninstaller::otherSettingsSectionsKept()
{
    // A "ToolTipText" section goes too when it lacks cmdFind.
    DeleteSetting(kSectionToolTipText, "cmdFind");
    SaveSetting(kSectionToolTipText, "cmdSpeak", "Speak");
    SaveSetting("Lang", "Lang1", "German");
    SaveSetting("Lang", "LangKeyName1", "de");
    SaveSetting("Windows", "frmDictionaryTop", "1200");
    run();
    // Read from the settings file itself, where a key appears as Section/Key, so a leftover of any
    // section would show up.
    QStringList left = QSettings(settingsFilePath(), QSettings::IniFormat).allKeys();
    left.sort();
    QCOMPARE(left, (QStringList{"Lang/Lang1", "Lang/LangKeyName1", "Windows/frmDictionaryTop"}));
}

void tst_uninstaller::uninstallCommand_data()
{
    QTest::addColumn<QList<int>>("entries");         // entry numbers; the last names Morvala, the others not
    QTest::addColumn<QString>("command");            // %1: the uninstall program, in a folder with a space
    QTest::addColumn<bool>("programExists");
    QTest::addColumn<QStringList>("arguments");      // empty: nothing started
    QTest::addColumn<QString>("message");            // after the confirmation, or empty
    const QStringList confirmed{"--confirmed"};
    // The registry is not empty even here: uninstallCommand() adds entry 4 for another program,
    // which must not be taken for a match.
    QTest::newRow("no entry") << QList<int>{} << "\"%1\"" << true << QStringList{} << "";
    QTest::newRow("first entry") << QList<int>{1} << "\"%1\"" << true << confirmed << "";
    QTest::newRow("after other programs' entries, with a gap")
        << QList<int>{1, 2, 7} << "\"%1\" -n \"/opt/Morvala/ST6UNST.LOG\"" << true
        << QStringList{"-n", "/opt/Morvala/ST6UNST.LOG", "--confirmed"} << "";
    // Together with the next row this fixes the end of the search: entry 4999 is still found, 5000
    // no longer.
    QTest::newRow("the last entry looked at") << QList<int>{4999} << "\"%1\"" << true << confirmed << "";
    QTest::newRow("beyond the entries looked at") << QList<int>{5000} << "\"%1\"" << true << QStringList{} << "";
    // A shell would run the second command; as arguments they are plain text.
    QTest::newRow("shell syntax is no command") << QList<int>{3} << "\"%1\" \"; rm -rf ~\" $(reboot)" << true
                                                << QStringList{"; rm -rf ~", "$(reboot)", "--confirmed"} << "";
    // The program's path is filled into the message, and the failed start must not undo the work
    // done before it.
    QTest::newRow("missing uninstall program") << QList<int>{1} << "\"%1\"" << false << QStringList{}
                                               << "File not found: %1\r\n53";
}

// Does not go through run(), because it needs the time of the click to measure the delay before
// the start.
void tst_uninstaller::uninstallCommand()
{
    QFETCH(QList<int>, entries);
    QFETCH(QString, command);
    QFETCH(bool, programExists);
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    // The space in the folder's name makes the quotes in the command matter: split at blanks
    // alone, the program would end at "setup".
    const QString program = m_env->root() + "/setup files/st6unst";
    if (programExists)
        makeProgram(program);
    for (int n : entries)
        placeUninstallEntry(n, n == entries.last() ? "Morvala.exe" : "Other.exe", command.arg(program));
    // Another program of the system has an entry of its own, which is not Morvala's.
    placeUninstallEntry(4, "MorvalaINT.exe", program);

    QElapsedTimer sinceYes;
    bool sectionsGoneAtStart = false;
    // Runs at the moment of the start, the only point where it can be seen that the settings were
    // gone before the command began. Afterwards they would be gone in either order.
    m_starts->onEachStart([&](const ProgramStartCapture::Start&) {
        sectionsGoneAtStart = m_env->storedSettings("Main").isEmpty();
        QVERIFY2(sinceYes.elapsed() >= 200, "the uninstall command starts 200 ms after the work");
    });
    m_messages->answerNext(vbYes);
    whenWindowShows("frmUninstall", [&](QWidget* window) {
        // Started just before the click, so the measured time covers the removal as well as the
        // pause after it.
        sinceYes.start();
        QTest::mouseClick(window->findChild<QPushButton*>("cmdYes"), Qt::LeftButton);
    });
    runUninstaller(m_env->programFolder());

    // An empty list can stand for "nothing started", because each row that starts the command
    // expects at least --confirmed.
    if (arguments.isEmpty()) {
        QVERIFY(m_starts->starts().isEmpty());
    } else {
        QCOMPARE(m_starts->starts().size(), 1);
        QCOMPARE(m_starts->starts().first().program, program);
        QCOMPARE(m_starts->starts().first().arguments, arguments);
        QVERIFY(sectionsGoneAtStart);
    }
    QCOMPARE(m_messages->messages().size(), message.isEmpty() ? 1 : 2);
    if (!message.isEmpty())
        QCOMPARE(m_messages->messages().last().text, message.arg(program));
    // The work is done whether or not a command follows.
    QVERIFY(m_env->storedSettings("Main").isEmpty());
    QVERIFY(!QFileInfo::exists(joinPath(m_env->programFolder(), "Dict_BosDeu.mdb")));
}

void tst_uninstaller::declined_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("confirmation");
    QTest::addColumn<int>("messages");
    // The queued Yes must not matter here: the window's No button ends everything before a
    // question is asked.
    QTest::newRow("No") << "cmdNo" << int(vbYes) << 0;
    QTest::newRow("No at the confirmation") << "cmdYes" << int(vbNo) << 1;
}

void tst_uninstaller::declined()
{
    QFETCH(QString, button);
    QFETCH(int, confirmation);
    QFETCH(int, messages);
    // The autostart value and the uninstall entry are placed so that there is something to change.
    // Without them "unchanged" would hold even for a run that did the work.
    Registry::setValue(RegistryHive::CurrentUser, kRunKey, "Morvala", joinPath(m_env->programFolder(), "Morvala"));
    placeUninstallEntry(1, "Morvala.exe", makeProgram(m_env->root() + "/setup/st6unst"));
    const QStringList before = folderState();
    const auto mainBefore = m_env->storedSettings("Main");
    const auto tipsBefore = m_env->storedSettings("ToolTipText");

    const QStringList texts = run(button, confirmation);

    QCOMPARE(texts, (QStringList{"Uninstall Morvala v.14.28.1757", "Thank you for using Morvala.",
                                 "     Do you really want to uninstall Morvala and remove all dictionaries?"}));
    QCOMPARE(m_messages->messages().size(), messages);
    if (messages) {
        const ShownMessage& asked = m_messages->messages().first();
        QCOMPARE(asked.text, kConfirmation);
        QCOMPARE(asked.caption, QString("Uninstall Morvala and all dictionaries."));
        QCOMPARE(asked.buttons, int(vbYesNo));
    }
    QCOMPARE(folderState(), before);
    QCOMPARE(m_env->storedSettings("Main"), mainBefore);
    QCOMPARE(m_env->storedSettings("ToolTipText"), tipsBefore);
    QCOMPARE(autostartData(), joinPath(m_env->programFolder(), "Morvala"));
    QVERIFY(m_starts->starts().isEmpty());
}

// While one of Morvala's programs runs from the folder nothing at all is done: no file, no
// setting, no autostart change, no uninstall command; the user learns which program runs.
void tst_uninstaller::refusedWhileRunning()
{
    // A real program running from the program folder under Morvala's name.
    const QString program = joinPath(m_env->programFolder(), "MorvalaINT");
    // QFile::copy() does not overwrite, so the script has to go first. A binary is needed because
    // a running script is executed by its interpreter, which lies outside the program folder.
    QFile::remove(program);
    QVERIFY(QFile::copy(QStandardPaths::findExecutable("sleep"), program));
    QProcess running;
    // Thirty seconds keep it alive during the first run; it is killed below without waiting for
    // them to pass.
    running.start(program, {"30"});
    QVERIFY(running.waitForStarted());
    Registry::setValue(RegistryHive::CurrentUser, kRunKey, "Morvala", joinPath(m_env->programFolder(), "Morvala"));
    placeUninstallEntry(1, "Morvala.exe", makeProgram(m_env->root() + "/setup/st6unst"));
    const QStringList before = folderState();
    const auto mainBefore = m_env->storedSettings("Main");

    run();

    // The refusal is the only message, so no confirmation was asked before it.
    QCOMPARE(m_messages->messages().size(), 1);
    QCOMPARE(m_messages->messages().first().text,
             QString("MorvalaINT is still running from the folder \"%1\".\r\nClose it and start the uninstallation "
                     "again; nothing was removed.")
                 .arg(m_env->programFolder()));
    QCOMPARE(folderState(), before);
    QCOMPARE(m_env->storedSettings("Main"), mainBefore);
    QCOMPARE(autostartData(), joinPath(m_env->programFolder(), "Morvala"));
    QVERIFY(m_starts->starts().isEmpty());

    // Once it has ended, the same folder is uninstalled.
    running.kill();
    // Waits until the process has really ended, as otherwise the second run could still find it.
    running.waitForFinished();
    // Released before the new one is made. In a plain assignment the new capture would be created
    // while the old one still existed.
    m_messages.reset();
    m_messages = std::make_unique<MessageCapture>();
    run();
    QVERIFY(!QFileInfo::exists(joinPath(m_env->programFolder(), "Dict_BosDeu.mdb")));
    // Counts the starts of both runs, so the refused one has added none.
    QCOMPARE(m_starts->starts().size(), 1);
}

// Supplies main(). The moc output is included after it because a class with Q_OBJECT that is
// declared in a .cpp file needs its generated code in the same unit.
QTEST_MAIN(tst_uninstaller)
#include "tst_uninstaller.moc"
