#pragma once

class QString;
class QWidget;

// The open window of that name (a top-level window or a window inside the main window's workspace),
// or nullptr. Windows that share a connection ask this before they close it.
QWidget* findOpenWindow(const QString& objectName);
