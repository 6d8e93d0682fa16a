#pragma once

// The window openers live in common so that every window library can call them.
#include "windowopeners.h"

class QWidget;
class frmFormIcon;

// The hidden window that receives the tray icon's mouse messages, while it exists.
frmFormIcon* trayWindow();

// Closes every top-level window except the given one. The Quick Dictionary's clipboard timers stop
// before it closes, so that no tick runs into a closing window.
void closeOtherWindows(QWidget* except);
