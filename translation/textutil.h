#pragma once

#include <QString>

// Trims blanks (spaces) at both ends, and only blanks: a tab or a line break is part of a word.
QString trimBlanks(const QString& text);
