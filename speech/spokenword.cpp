#include "spokenword.h"

#include <algorithm>

namespace {

bool blank(QChar c)
{
    return c.isSpace();
}

// Whether the blank-separated word from `start` holds a letter or a digit, and where it ends.
bool spokenWord(const QString& text, int start, int* end)
{
    bool spoken = false;
    int i = start;
    for (; i < text.size() && !blank(text.at(i)); ++i)
        spoken = spoken || text.at(i).isLetterOrNumber();
    *end = i;
    return spoken;
}

} // namespace

namespace SpokenWord {

Span at(const QString& text, int position)
{
    const int size = int(text.size());
    int start = std::clamp(position, 0, size);
    // A place inside a word means that word from its beginning.
    while (start > 0 && start < size && !blank(text.at(start)) && !blank(text.at(start - 1)))
        --start;
    while (start < size) {
        if (blank(text.at(start))) {
            ++start;
            continue;
        }
        int end = start;
        if (spokenWord(text, start, &end))
            return {start, end};
        start = end; // a lone dash or other mark is not spoken: the word after it is
    }
    return {size, size};
}

} // namespace SpokenWord
