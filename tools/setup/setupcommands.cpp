/*
 * Parses one command line and carries out one of three commands on an installation folder: adding
 * it to the desktop, recording its uninstall command, or removing it. run makes the folder
 * absolute and passes it to the command's function, whose return value becomes the exit code; a
 * Failure thrown on the way ends as a message and code 1. Messages go to standard error, and only
 * the requested help goes to standard output. Registering and uninstalling meet in the uninstall
 * entry that UninstallEntry::find locates.
 */
#include "setupcommands.h"

#include "desktopintegration.h"
#include "failure.h"
#include "paths.h"
#include "registry.h"
#include "uninstallentry.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTextStream>

namespace SetupCommands {

namespace {

const QString kApplicationName = QStringLiteral("Morvala");
const QString& kInstalledList = UninstallEntry::kInstalledFilesList;

const char kUsage[] =
    "Usage:\n"
    "  MorvalaSetup --help\n"
    "      this text\n"
    "  MorvalaSetup install-desktop --folder DIR\n"
    "      adds DIR's Morvala to the desktop: its icon at every size of the icon theme, the launcher\n"
    "      in the applications menu and the description for software centres\n"
    "  MorvalaSetup register-uninstall --folder DIR\n"
    "      records DIR's uninstall command as Morvala's uninstall entry\n"
    "  MorvalaSetup uninstall --folder DIR --confirmed\n"
    "      removes the installation in DIR (the launcher and icons, the MorvalaLookup link, the programs the\n"
    "      installation placed) and the uninstall entry; only after the user confirmed it in\n"
    "      UninstallMorvala, which passes --confirmed\n";

QTextStream& err()
{
    // One stream for the whole run, created at the first message; the Qt::endl after each message
    // flushes it.
    static QTextStream stream(stderr);
    return stream;
}

QString lookupLinkPath()
{
    return QDir::home().filePath(QStringLiteral(".local/bin/MorvalaLookup"));
}

// The uninstall command of an installation folder: the program run with the folder, to which the
// uninstaller adds the user's confirmation.
QString uninstallCommand(const QString& folder)
{
    // Every part is quoted, so a folder with blanks stays one argument. A folder /opt/a"b is
    // written as "/opt/a"""b", which splitCommand turns back into /opt/a"b.
    QStringList parts;
    for (const QString& part : {joinPath(folder, QStringLiteral("MorvalaSetup")), QStringLiteral("uninstall"),
                                QStringLiteral("--folder"), folder}) {
        // Quoted the way QProcess::splitCommand reads it back: a quote inside is tripled.
        QString quoted = part;
        quoted.replace(QLatin1Char('"'), QStringLiteral("\"\"\""));
        parts << QLatin1Char('"') + quoted + QLatin1Char('"');
    }
    return parts.join(QLatin1Char(' '));
}

int registerUninstall(const QString& folder)
{
    // An entry that exists already is used again, so registering a second time overwrites its two
    // values instead of adding another entry. With no entry free this throws before anything is
    // written.
    const QString entry = uninstallEntryKey();
    Registry::setValue(RegistryHive::LocalMachine, entry, QStringLiteral("ApplicationName"), kApplicationName);
    Registry::setValue(RegistryHive::LocalMachine, entry, QStringLiteral("UninstallString"), uninstallCommand(folder));
    err() << "The uninstall entry of " << folder << " is recorded." << Qt::endl;
    return 0;
}

int installDesktop(const QString& folder)
{
    // Problems do not stop the installation: what could be placed stays, each problem gets its own
    // line, and a single one is enough for exit code 1.
    const QStringList problems = DesktopIntegration::install(folder);
    for (const QString& problem : problems)
        err() << "MorvalaSetup: " << problem << Qt::endl;
    return problems.isEmpty() ? 0 : 1;
}

int uninstall(const QString& folder, bool confirmed)
{
    if (!confirmed) {
        err() << "MorvalaSetup: an installation is removed by UninstallMorvala, which asks the user first."
              << Qt::endl;
        return 1;
    }
    // The list doubles as the mark of an installation. It is opened before anything is removed, so
    // a wrong folder is refused with its files, launcher and uninstall entry untouched.
    const QString list = joinPath(folder, kInstalledList);
    QFile placed(list);
    // Only a folder that an installation made is touched; its list names what it placed.
    if (!placed.open(QIODevice::ReadOnly)) {
        err() << "MorvalaSetup: " << folder << " holds no Morvala installation (" << kInstalledList
              << " is missing); nothing was removed." << Qt::endl;
        return 1;
    }
    // The whole list is read into memory before the first removal, so the loop does not depend on
    // the file staying there. Trimming also takes off the "\r" of a list with "\r\n" line ends.
    for (const QString& line : QString::fromUtf8(placed.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString name = line.trimmed();
        // Plain names of the folder only.
        if (name.isEmpty() || name.contains(QLatin1Char('/')) || name == QLatin1String(".") || name == QLatin1String(".."))
            continue;
        QFile::remove(joinPath(folder, name));
    }
    placed.close();
    QFile::remove(list);
    // Only our launcher, the one that starts this folder's program, and the icons that came with it.
    DesktopIntegration::remove(folder);
    // The link's target may be gone by now, since the loop above can have removed it. That does no
    // harm: isSymLink holds for a dangling link too, and the paths are compared as text. A link to
    // another folder's MorvalaLookup, or a plain file of that name, stays.
    const QFileInfo link(lookupLinkPath());
    if (link.isSymLink() && link.symLinkTarget() == QFileInfo(joinPath(folder, QStringLiteral("MorvalaLookup"))).absoluteFilePath())
        QFile::remove(link.filePath());
    // find gives 0 when there is no entry, and then there is nothing to delete.
    if (const int n = UninstallEntry::find()) {
        Registry::deleteValue(RegistryHive::LocalMachine, UninstallEntry::key(n), QStringLiteral("UninstallString"));
        Registry::deleteValue(RegistryHive::LocalMachine, UninstallEntry::key(n), QStringLiteral("ApplicationName"));
    }
    // The folder goes when nothing of the user's is left in it.
    QDir(folder).rmdir(folder);
    err() << "Morvala is removed from " << folder << "." << Qt::endl;
    return 0;
}

} // namespace

QString uninstallEntryKey()
{
    // Entry numbers start above 0, as 0 means "none" from both find and firstFree. If find gives 3
    // the key of entry 3 is returned and firstFree is not asked.
    int n = UninstallEntry::find();
    if (n == 0)
        n = UninstallEntry::firstFree();
    if (n == 0)
        throw Failure(FailureCode::PathFileAccessError, QStringLiteral("no free uninstall entry"));
    return UninstallEntry::key(n);
}

int run(const QStringList& arguments)
{
    // parse, unlike process, neither prints nor ends the program on a bad option, so the usage
    // text and the exit code stay in the hands of this function. It skips the first argument as
    // the program name.
    QCommandLineParser p;
    p.addOption(QCommandLineOption(QStringLiteral("folder"), QString(), QStringLiteral("DIR")));
    p.addOption(QCommandLineOption(QStringLiteral("confirmed")));
    p.addOption(QCommandLineOption(QStringList{QStringLiteral("h"), QStringLiteral("help")}));
    p.addPositionalArgument(QStringLiteral("command"), QString());
    // Help is answered before the other checks, so it needs neither a command nor a folder. -h and
    // --help are two names of one option, and asking for either finds both.
    if (p.parse(arguments) && p.isSet(QStringLiteral("help"))) {
        QTextStream(stdout) << kUsage;
        return 0;
    }
    if (!p.parse(arguments) || p.positionalArguments().size() != 1 || p.value(QStringLiteral("folder")).isEmpty()) {
        err() << kUsage;
        return 2;
    }
    // A relative folder is resolved against the current directory: "morvala" given in /opt becomes
    // /opt/morvala. The path is written into the launcher and the uninstall command, which are run
    // from other directories later.
    const QString folder = QFileInfo(p.value(QStringLiteral("folder"))).absoluteFilePath();
    const QString command = p.positionalArguments().first();
    try {
        if (command == QLatin1String("install-desktop"))
            return installDesktop(folder);
        if (command == QLatin1String("register-uninstall"))
            return registerUninstall(folder);
        if (command == QLatin1String("uninstall"))
            return uninstall(folder, p.isSet(QStringLiteral("confirmed")));
    } catch (const Failure& f) {
        err() << "MorvalaSetup: " << f.description() << " (" << f.number() << ")" << Qt::endl;
        return 1;
    }
    // Reached only by a command word that is none of the three.
    err() << kUsage;
    return 2;
}

} // namespace SetupCommands
