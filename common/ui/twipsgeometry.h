#pragma once

class QLabel;
class QSize;
class QString;
class QWidget;

// Windows laid out at their design measures: a control placed at left, top, width and height in
// twips of its parent.
void placeInTwips(QWidget* widget, int left, int top, int width, int height);

// Moves a window to the middle of the primary screen's free area (made to fit it first).
void centerOnScreen(QWidget* window);

// Every top-level window that takes a stored or computed place or size calls this afterwards: the
// window (its frame included) is made to fit the free area of its screen, the screen its place is
// on, else the owner's, else the primary one. A size larger than the area shrinks to it; a place
// partly or wholly off the area moves on. Until the window manager has framed the window, room for
// a title bar and borders is kept.
void keepOnScreen(QWidget* window, const QWidget* owner = nullptr);

// The largest size of a top-level window (without its frame) that fits the free area of its screen.
QSize roomOnScreen(const QWidget* window);

// A one-line label at left and top (twips), width wide and a text line high; name may be null for
// a caption nobody looks up.
QLabel* labelInTwips(QWidget* parent, const char* name, const QString& text, int left, int top, int width);
