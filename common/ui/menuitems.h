#pragma once

#include <QString>

class QAction;
class QMenu;
class QWidget;

// Appends a menu item that tests and commands find by its name. Its caption gets a keyboard
// mnemonic (see withMnemonic).
QAction* addMenuItem(QMenu* menu, const char* name, const QString& caption);

// The caption with a keyboard mnemonic: "&" before its first letter that no other entry of the
// menu or menu bar (container) uses yet, so that Alt and that letter reach every entry. What the
// user reads stays the caption.
QString withMnemonic(const QString& caption, const QWidget* container);

// An entry's caption as the user reads it, without its mnemonic mark.
QString shownCaption(const QAction* action);
