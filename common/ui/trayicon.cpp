/*
 * Keeps the live tray icons in one list, which the constructor and destructor maintain, and hands
 * out the oldest.
 */
#include "trayicon.h"

#include <QList>

namespace {
QList<TrayIcon*>& liveTrayIcons()
{
    static QList<TrayIcon*> icons;
    return icons;
}
} // namespace

TrayIcon::TrayIcon()
{
    liveTrayIcons().append(this);
}

TrayIcon::~TrayIcon()
{
    liveTrayIcons().removeOne(this);
}

TrayIcon* trayIcon()
{
    const QList<TrayIcon*>& icons = liveTrayIcons();
    return icons.isEmpty() ? nullptr : icons.first();
}
