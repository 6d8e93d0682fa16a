#pragma once

#include <QString>

// The text handed to the speech engine: letters of every alphabet (with their combining marks),
// digits, blanks, apostrophes, commas, full stops, question marks, at signs and opening brackets
// stay; every other character becomes a blank; the result is trimmed.
QString speakableText(const QString& text);
