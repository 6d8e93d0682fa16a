#pragma once

#include <QString>

// The tray icon as windows of other subsystems change it: the settings dialog shows, hides and
// refreshes it when the user switches the tray on or off or changes the dictionary. The main
// program's hidden tray window is the one implementation and registers itself while it exists, so
// that those windows reach it without knowing the main program's windows.
class TrayIcon
{
public:
    // Loads the icon file as the icon's picture and fills the record from it.
    virtual void fillTrayRecord(const QString& iconFile, const QString& tip) = 0;
    virtual void addTrayIcon() = 0;
    virtual void deleteTrayIcon() = 0;

protected:
    TrayIcon();
    virtual ~TrayIcon();
    TrayIcon(const TrayIcon&) = delete;
    TrayIcon& operator=(const TrayIcon&) = delete;
};

// The tray window of this program, the first made of those that still exist; null when none does.
TrayIcon* trayIcon();
