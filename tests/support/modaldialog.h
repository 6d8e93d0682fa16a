#pragma once

#include <QString>

#include <functional>

class QWidget;

// Answers a modal window that is about to be shown: from the moment of the call the event loop is
// watched until a visible top-level window with the given objectName appears (at most
// timeoutMs), and then the action runs on it (click a button, choose a file, close it).
void whenWindowShows(const QString& objectName, std::function<void(QWidget*)> action, int timeoutMs = 5000);
