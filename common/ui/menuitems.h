#pragma once

#include <QList>
#include <QString>

class QAbstractButton;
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

// The same with the letters already taken given; the search starts at the caption's character
// from (a word that names the entry best) and falls back to the caption's beginning.
QString withMnemonic(const QString& caption, const QString& usedLetters, int from = 0);

// Buttons of one window answer Alt and a letter: each gets, in order, the first letter of its
// caption (from the character given in from, when there is one) that no earlier one uses. Called
// again after a caption changed, it marks the captions afresh.
void giveMnemonics(const QList<QAbstractButton*>& buttons, const QList<int>& from = {});

// An entry's caption as the user reads it, without its mnemonic mark.
QString shownCaption(const QAction* action);
QString shownCaption(const QString& text);
