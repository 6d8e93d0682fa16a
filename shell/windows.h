#pragma once

class QWidget;
class frmFormIcon;

// The hidden window that receives the tray icon's mouse messages, while it exists.
frmFormIcon* trayWindow();

// Closes every top-level window except the given one. The Quick Dictionary's clipboard timers stop
// before it closes, so that no tick runs into a closing window.
void closeOtherWindows(QWidget* except);

// One opening function per window that the shell's commands open. Windows that are not part of
// the program yet open nothing.
void openShortcutWindow();
void openQuickDictionary();
