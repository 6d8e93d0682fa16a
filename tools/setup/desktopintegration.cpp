/*
 * Puts Morvala into the user's desktop and takes it out again, by copying shipped files out of the
 * program folder and writing a launcher, all below one data folder. The path functions serve
 * install and remove alike, so both work on the same files. install carries on past a file that
 * fails and collects a message for it, while remove does nothing unless launcherStarts finds that
 * the launcher belongs to the given folder. Both refresh the icon cache once the icons have
 * changed.
 */
#include "desktopintegration.h"

#include "desktopentry.h"
#include "paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

namespace DesktopIntegration {

namespace {

const QString kIconName = QStringLiteral("morvala");
const QString kMetainfo = QStringLiteral("example.morvala.Morvala.metainfo.xml");

QString dataHome()
{
    // An empty answer means that no location could be determined; the usual folder below the home
    // folder then stands in for it.
    const QString path = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return path.isEmpty() ? QDir::home().filePath(QStringLiteral(".local/share")) : path;
}

QString hicolorFolder()
{
    return joinPath(dataHome(), QStringLiteral("icons/hicolor"));
}

// Copies a shipped file into place whole, so that a reader never finds half of it.
bool place(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = in.readAll();
    // QSaveFile creates no folders, so the target's folder has to exist before the open; a failed
    // mkpath shows up as a failed open.
    QDir().mkpath(QFileInfo(target).absolutePath());
    QSaveFile out(target);
    // The bytes go to a temporary file that replaces the target only at commit. After a short
    // write commit is not reached, and a target already there stays as it was.
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit();
}

// Desktops that read the theme through a cache see the new icons at once; without the tool the
// desktop finds them by itself (the folder's time changed).
void refreshIconCache()
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("gtk-update-icon-cache"));
    if (tool.isEmpty() || !QFileInfo(hicolorFolder()).isDir())
        return;
    QProcess process;
    process.start(tool, {QStringLiteral("--quiet"), QStringLiteral("--ignore-theme-index"), QStringLiteral("--force"),
                         hicolorFolder()});
    // Waits at most 30000 ms; a tool still running then is killed when process goes out of scope.
    // Its outcome is not looked at and never becomes one of install's problems.
    process.waitForFinished(30000);
}

} // namespace

const QList<int>& iconSizes()
{
    static const QList<int> sizes{16, 32, 48, 64, 128, 256};
    return sizes;
}

QString launcherPath()
{
    return joinPath(dataHome(), QStringLiteral("applications/morvala.desktop"));
}

QString iconPath(int size)
{
    // The one arg call fills in both places of %1: size 48 gives 48x48/apps/morvala.png.
    return joinPath(hicolorFolder(), QStringLiteral("%1x%1/apps/").arg(size) + kIconName + QStringLiteral(".png"));
}

QString metainfoPath()
{
    return joinPath(dataHome(), QStringLiteral("metainfo/") + kMetainfo);
}

QStringList install(const QString& folder)
{
    QStringList problems;
    for (const int size : iconSizes()) {
        const QString source = joinPath(folder, QStringLiteral("morvala-%1.png").arg(size));
        if (!place(source, iconPath(size)))
            problems << QStringLiteral("the icon %1 could not be placed as %2").arg(source, iconPath(size));
    }
    refreshIconCache();

    DesktopEntry::Application launcher;
    launcher.name = QStringLiteral("Morvala");
    launcher.genericName = QStringLiteral("Dictionary");
    launcher.comment = QStringLiteral("Bilingual dictionary: translates what you copy");
    launcher.program = joinPath(folder, QStringLiteral("Morvala"));
    // The program starts in its folder, so that the first start records that folder.
    launcher.folder = folder;
    launcher.icon = kIconName;
    launcher.categories = QStringLiteral("Office;Dictionary;Education;");
    if (!DesktopEntry::writeFile(launcherPath(), DesktopEntry::text(launcher)))
        problems << QStringLiteral("the launcher %1 could not be written").arg(launcherPath());

    const QString metainfo = joinPath(folder, kMetainfo);
    if (!place(metainfo, metainfoPath()))
        problems << QStringLiteral("the description %1 could not be placed as %2").arg(metainfo, metainfoPath());
    return problems;
}

bool launcherStarts(const QString& folder)
{
    const QString program = joinPath(folder, QStringLiteral("Morvala"));
    if (DesktopEntry::readValue(launcherPath(), QStringLiteral("TryExec")) == program)
        return true;
    // A launcher of an earlier installation names the program only in its Exec line.
    QFile file(launcherPath());
    // A launcher that cannot be opened counts as not this folder's, which makes remove leave
    // everything in place.
    return file.open(QIODevice::ReadOnly) && QString::fromUtf8(file.readAll()).contains(program);
}

void remove(const QString& folder)
{
    // Has to come before the launcher is deleted, because the check reads that file. Its answer
    // decides for the icons and the description too.
    if (!launcherStarts(folder))
        return;
    QFile::remove(launcherPath());
    for (const int size : iconSizes())
        QFile::remove(iconPath(size));
    QFile::remove(metainfoPath());
    refreshIconCache();
}

} // namespace DesktopIntegration
