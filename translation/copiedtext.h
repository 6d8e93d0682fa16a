#pragma once

#include <QString>

// Copied text as the one-line input box takes it: trimmed, and each run of line breaks and tabs
// one blank, so that the box shows all of it and the word walk goes on past the end of a line.
QString oneLineText(const QString& text);
