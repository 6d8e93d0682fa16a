#pragma once

class QMainWindow;
class QWidget;

// The program's main window with its workspace (objectName "MDIForm1"), or nullptr when it is not
// loaded (a window opened on its own, or in a test).
QMainWindow* mainWindowWithWorkspace();

class QMdiSubWindow;
class QString;

// A window already open in the workspace comes forward, restored and active.
void bringChildForward(QWidget* child);

// Puts a new window into the main window's workspace, which is shown first (a child shows only
// inside a shown main window); the frame is named frameName and goes with its window. nullptr
// without a main window. flags are the frame's (0: the workspace's usual frame).
QMdiSubWindow* addChildWindow(QWidget* window, const QString& frameName, int flags = 0);

// Closes a child window with its frame (a window shown on its own closes alone).
void closeChildWindow(QWidget* child);

// The same for a window with a fixed border and no minimise or maximise button: shown at 5, 5 twips
// in the workspace, its frame fixed at the size it takes.
QMdiSubWindow* addFixedChildWindow(QWidget* window, const QString& frameName);

// The main window takes the size of a child window's frame plus its own border allowance (210 twips
// across, 910 down) and the user's extra frame width and height, so that it fits around the child;
// a child too large for that on the screen is made smaller first, and the main window is kept on it.
void fitMainWindowAround(QWidget* frame);

// The main window's toolbar comes back; the children that hide it while they are open call this
// when they close.
void showMainToolbar();
