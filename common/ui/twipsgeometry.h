#pragma once

class QLabel;
class QString;
class QWidget;

// Windows laid out at their design measures: a control placed at left, top, width and height in
// twips of its parent.
void placeInTwips(QWidget* widget, int left, int top, int width, int height);

// Moves a window to the middle of the primary screen's free area.
void centerOnScreen(QWidget* window);

// A one-line label at left and top (twips), width wide and a text line high; name may be null for
// a caption nobody looks up.
QLabel* labelInTwips(QWidget* parent, const char* name, const QString& text, int left, int top, int width);
