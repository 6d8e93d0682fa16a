/*
 * Finds the tray window and closes the others by walking Qt's list of top-level windows; menus and
 * windows with a parent are passed over.
 */
#include "windows.h"

#include "frmFormIcon.h"

#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <QWidget>

frmFormIcon* trayWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* tray = qobject_cast<frmFormIcon*>(w))
            return tray;
    }
    return nullptr;
}

void closeOtherWindows(QWidget* except)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == except || qobject_cast<QMenu*>(w) || w->parentWidget())
            continue;
        if (w->objectName() == QLatin1String("frmMiniDictionary")) {
            for (const char* name : {"Timer1", "Timer2"}) {
                if (auto* timer = w->findChild<QTimer*>(QLatin1String(name))) {
                    // Stopped first, because a new interval on a running timer would start it
                    // again, here with no delay.
                    timer->stop();
                    timer->setInterval(0);
                }
            }
            w->close();
            w->deleteLater();
            continue;
        }
        w->close();
    }
}
