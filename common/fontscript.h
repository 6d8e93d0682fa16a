#pragma once

#include <QString>

// Character-set number of a font-script code ("CE", "WE", "CY", ...). The comparison is exact and
// case-sensitive; any other text is Western (0).
int CharsetOfFontScript(const QString& code);
