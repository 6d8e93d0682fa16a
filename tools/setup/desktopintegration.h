#pragma once

#include <QString>
#include <QStringList>

// Morvala in the user's desktop: the icon at every size of the hicolor icon theme, the launcher in
// the applications menu and the description for software centres, all under $XDG_DATA_HOME
// (~/.local/share). Nothing here touches the user's settings, databases or sound files.
namespace DesktopIntegration {

// The sizes of the icon theme the program folder carries an icon for (morvala-<size>.png).
const QList<int>& iconSizes();

// The launcher's file: $XDG_DATA_HOME/applications/morvala.desktop.
QString launcherPath();
// The icon theme's file for one size: $XDG_DATA_HOME/icons/hicolor/<size>x<size>/apps/morvala.png.
QString iconPath(int size);
// The description's file: $XDG_DATA_HOME/metainfo/<id>.metainfo.xml.
QString metainfoPath();

// Places the icons, the launcher (which starts folder/Morvala in folder) and the description, each
// replaced whole. Gives the problems found (a file missing from the folder, a file that cannot be
// written); empty when all is in place.
QStringList install(const QString& folder);

// Whether the launcher there starts this folder's Morvala.
bool launcherStarts(const QString& folder);

// Removes the launcher, the icons and the description when the launcher is this folder's.
void remove(const QString& folder);

} // namespace DesktopIntegration
