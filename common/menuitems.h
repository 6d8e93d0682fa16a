#pragma once

class QAction;
class QMenu;
class QString;

// Appends a menu item that tests and commands find by its name.
QAction* addMenuItem(QMenu* menu, const char* name, const QString& caption);
