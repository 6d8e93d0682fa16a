#pragma once

#include <QString>

#include <cstddef>
#include <string>

// Jet's text equality and order: letters compare without regard to case in every alphabet
// ('Ć' = 'ć', 'Ä' = 'ä'), by simple case folding, so 'ß' stays different from "ss".
namespace JetText {

// Decodes one UTF-8 code point at p (end is one past the last byte) and advances p; a broken
// sequence yields U+FFFD and consumes one byte, so that every input compares somehow.
char32_t decodeUtf8(const unsigned char*& p, const unsigned char* end);

// Simple case folding of one code point.
char32_t fold(char32_t c);

// The letter a Latin letter with a diacritic is sorted with ('Ä' with 'A', 'Ć' with 'C'); other
// code points stand for themselves. Folded input.
char32_t baseLetter(char32_t folded);

// Three-way comparison of two UTF-8 texts. Equal exactly when equal after folding; ordered first by
// base letters, so that 'Äpfel' sorts among the A words as the engine's sort order had it, and
// then by the folded code points.
int compareUtf8(const char* a, std::size_t aLength, const char* b, std::size_t bLength);

// The folded code points of a UTF-8 text.
std::u32string foldedCodePoints(const char* text, std::size_t length);

bool equal(const QString& a, const QString& b);

// Appends one code point to a UTF-8 text.
void appendUtf8(std::string& out, char32_t c);

} // namespace JetText
