#pragma once

#include <QString>

// Where the word being spoken stands in the spoken text, from the place the engine gives with its
// word event (a QString offset and length).
//
// eSpeak NG's places are the starting point, not the word itself: after a full stop it reports one
// character early (the blank before the word), inside a number it reports each spoken part ("1995"
// is spoken in five parts that all point into it), and the word after a lone dash is reported at the
// dash. The word is therefore the blank-separated word at that place that holds a letter or a digit:
// blanks and lone punctuation in front of it are passed over, and a place inside a word means that
// word from its first character. Its punctuation belongs to it ("haus." is highlighted whole).
namespace SpokenWord {

struct Span
{
    int start = 0; // QString offset of the first character
    int end = 0;   // offset after the last character
    int length() const { return end - start; }
};

// The word of `text` that a word event at `position` means; an empty span at the end of the text
// when none is left there.
Span at(const QString& text, int position);

} // namespace SpokenWord
