#pragma once

#include <QString>

// Entries that carry a trailing annotation in parentheses: "Katze (f)", "Haus (n)". Such an entry
// answers for its bare word wherever a word is looked up or listed.
namespace AnnotatedEntry {

// The word of an entry that is a word, a blank and one trailing parenthesis without others inside
// ("Katze (f)" gives "Katze"); empty for any other entry.
QString bareWord(const QString& entry);

} // namespace AnnotatedEntry
