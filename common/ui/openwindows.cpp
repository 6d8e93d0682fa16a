/*
 * Searches all widgets of the application, not only top-level ones, for a visible one.
 */
#include "openwindows.h"

#include <QApplication>
#include <QWidget>

QWidget* findOpenWindow(const QString& objectName)
{
    for (QWidget* w : QApplication::allWidgets()) {
        if (w->objectName() == objectName && w->isVisible())
            return w;
    }
    return nullptr;
}
