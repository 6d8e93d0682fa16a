/*
 * Carries out the uninstaller's work on files, registry and settings, and leaves showing messages
 * to the caller. runningRefusal() and removalRefusal() answer with a text to show, empty when
 * nothing stands in the way; removeProgramFiles() asks neither of them, so the caller must do so
 * first. The program folder is itself a setting, so storedProgramFolder() has to be read before
 * deleteSettingsSections(). Finding the uninstall command is separate from starting it, so that
 * the caller can keep it in between.
 */
#include "uninstallation.h"

#include "autostartentry.h"
#include "paths.h"
#include "programstart.h"
#include "registry.h"
#include "uninstallentry.h"
#include "settings.h"
#include "singleinstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace Uninstallation {

namespace {

// One item of the removal table: files matching a pattern, either in the program folder or in a
// subfolder that goes too once it is empty.
struct RemovalItem
{
    // Empty means the program folder itself, which is never removed here.
    QString subfolder;
    QString pattern;
};

// The order of the rows is the order of removal and of the names reported. A subfolder is tried
// for removal right after its own row, so a second pattern for the same subfolder would have to
// come before that point.
QList<RemovalItem> removalTable()
{
    return {
        {{}, QStringLiteral("Dict_*.mdb")},
        {{}, QStringLiteral("SetupMorvala.txt")},
        {{}, programFileName(QStringLiteral("msttsm22l.exe"))},
        {{}, programFileName(QStringLiteral("lhtts*.exe"))},
        {{}, QStringLiteral("ErrorLog.TXT")},
        {{}, QStringLiteral("CMorvala.MDB")},
        {QStringLiteral("AudioText"), QStringLiteral("*.wav")},
        {{}, QStringLiteral("*.chm")},
        {QStringLiteral("PathDictIcons"), QStringLiteral("*.ICO")},
        {{}, programFileName(QStringLiteral("SetupMorvalav1428.exe"))},
        {{}, QStringLiteral("NoticeMorvala.txt")},
    };
}

// Removes the matching files of one folder; names are given relative to the program folder.
void removeMatching(const QString& folder, const QString& pattern, const QString& prefix, QStringList& removed)
{
    for (const QString& name : filesMatchingCaseBlind(folder, pattern)) {
        if (QFile::remove(joinPath(folder, name)))
            removed << prefix + name;
    }
}

} // namespace

std::optional<QString> storedProgramFolder()
{
    // kAbsent as the default tells a missing key from a stored empty text: the first gives no
    // value, the second an empty folder name, which removalRefusal() turns down as well.
    const QString folder = GetSetting(kSectionMain, QStringLiteral("TekuciPathPrograma"), kAbsent);
    if (folder == kAbsent)
        return std::nullopt;
    return folder;
}

QString removalRefusal(const std::optional<QString>& storedFolder, const QString& ownFolder)
{
    if (!storedFolder || storedFolder->trimmed().isEmpty())
        return QCoreApplication::translate(
            "Uninstallation",
            "The settings do not name the program folder of Morvala, so no file was removed.\r\n"
            "Remove the program folder yourself if it is still there.");
    const QString& folder = *storedFolder;
    // Tested before the paths are compared, because canonicalFilePath() resolves a relative path
    // against the current folder: "." would match whenever the user started from the program
    // folder.
    if (!QFileInfo(folder).isAbsolute())
        return QCoreApplication::translate(
                   "Uninstallation",
                   "No file was removed: the settings name the program folder of Morvala as \"%1\", "
                   "which is not a full path, so it cannot be told from the folder you started in.")
            .arg(folder);
    // The canonical path resolves symbolic links and dots, so two spellings of one folder compare
    // equal. It is empty for a folder that does not exist; testing own for that keeps two missing
    // folders from counting as the same one.
    const QString own = QFileInfo(ownFolder).canonicalFilePath();
    if (own.isEmpty() || QFileInfo(folder).canonicalFilePath() != own)
        return QCoreApplication::translate(
                   "Uninstallation",
                   "No file was removed from the folder \"%1\": it is not the folder that this "
                   "uninstaller was installed in (\"%2\").")
            .arg(folder, ownFolder);
    if (!QFileInfo(joinPath(own, UninstallEntry::kInstalledFilesList)).isFile())
        return QCoreApplication::translate(
                   "Uninstallation",
                   "No file was removed from the folder \"%1\": it does not hold the list of installed "
                   "files (%2), so it is not an installation of Morvala.")
            .arg(folder, UninstallEntry::kInstalledFilesList);
    return QString();
}

QString runningRefusal(const QString& ownFolder)
{
    const QStringList running = programsRunningFrom(ownFolder);
    if (running.isEmpty())
        return QString();
    return QCoreApplication::translate(
               "Uninstallation", "%1 is still running from the folder \"%2\".\r\nClose it and start the "
                                 "uninstallation again; nothing was removed.")
        .arg(running.join(QStringLiteral(", ")), ownFolder);
}

QStringList removeProgramFiles(const QString& folder)
{
    QStringList removed;
    for (const RemovalItem& item : removalTable()) {
        if (item.subfolder.isEmpty()) {
            removeMatching(folder, item.pattern, QString(), removed);
            continue;
        }
        // The search ignores letter case, so the folder on disk may be spelled differently from
        // the table; a plain file of that name is passed over.
        const QString sub = findFileCaseBlind(folder, item.subfolder);
        if (sub.isEmpty() || !QFileInfo(sub).isDir())
            continue;
        // The spelling found on disk is used for rmdir() and for the reported names: a folder
        // "audiotext" gives "audiotext/a.wav".
        const QString name = QFileInfo(sub).fileName();
        removeMatching(sub, item.pattern, name + QLatin1Char('/'), removed);
        // Only an empty folder goes: what the user put there besides stays.
        if (QDir(folder).rmdir(name))
            removed << name;
    }
    return removed;
}

void disableAutostartEntry()
{
    const QString entry = AutostartEntry::name(QStringLiteral("Morvala"));
    if (Registry::queryValue(RegistryHive::CurrentUser, kRunKey, entry))
        Registry::setValue(RegistryHive::CurrentUser, kRunKey, entry, QStringLiteral("SoymxZvxl8741"));
}

void deleteSettingsSections()
{
    DeleteSection(kSectionToolTipText);
    DeleteSection(kSectionMain);
}

QString findUninstallCommand()
{
    // Zero stands for no registered entry; other numbers select the entry's key.
    const int n = UninstallEntry::find();
    if (n == 0)
        return QString();
    // An entry without this value gives the same empty text as no entry, so the caller has one
    // case to test.
    return Registry::queryValue(RegistryHive::LocalMachine, UninstallEntry::key(n), QStringLiteral("UninstallString"))
        .value_or(QString());
}

void startUninstallCommand(const QString& command)
{
    // Double quotes keep a path with spaces together: "/opt/a b/setup" --remove gives the program
    // /opt/a b/setup and the argument --remove.
    QStringList arguments = QProcess::splitCommand(command);
    QString program = arguments.isEmpty() ? QString() : arguments.takeFirst();
    // Only a bare name is searched for in PATH. When nothing is found the name stays as
    // registered, and startProgram() deals with it.
    if (!program.isEmpty() && !program.contains(QLatin1Char('/'))) {
        const QString found = QStandardPaths::findExecutable(program);
        if (!found.isEmpty())
            program = found;
    }
    // The confirmation goes last, after the arguments that were registered.
    startProgram(program, arguments << kConfirmedArgument);
}

} // namespace Uninstallation
