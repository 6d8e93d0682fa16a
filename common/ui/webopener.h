#pragma once

#include <QUrl>

#include <functional>

// Opens a web address with the desktop's browser. An empty address starts the user's browser
// on its own home page. Raises failure 91 when no browser can be started.
void openWebAddress(const QUrl& address);

// Tests see the address instead of a browser starting: while a catcher is set it receives every
// address (an empty one for the home page) and nothing is started.
using WebOpenCatcher = std::function<void(const QUrl& address)>;
void setWebOpenCatcher(WebOpenCatcher catcher);
