#pragma once

#include "messages.h"

// Windowed programs call this first: every message is shown in a message box, and so are the
// settings store's notices (a settings file that could not be read and was kept aside), which
// otherwise go to standard error.
void showMessagesInWindows();
