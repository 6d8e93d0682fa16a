/*
 * Adds an item with an object name; the menu owns the returned action.
 */
#include "menuitems.h"

#include <QAction>
#include <QMenu>

QAction* addMenuItem(QMenu* menu, const char* name, const QString& caption)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    return action;
}
