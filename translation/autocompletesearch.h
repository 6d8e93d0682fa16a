#pragma once

#include <QString>

#include <memory>

class Database;
class Recordset;

// The look-up behind the autocomplete list: every distinct entry of one column of the word table
// that begins with, ends with or contains a text, ascending in the order of the column's language
// (the dictionary's description names it). An entry with a trailing annotation ("Katze (f)") counts
// by its bare word too, so that it ends with "atze".
//
// Entries that begin with the text walk the column's index from the text on. For the other two
// modes the dictionary's search index (trigrams of the folded entries, made by the builder) names
// the few rows that can match, and the pattern operator then decides on those rows alone; a
// dictionary without that index, or a text whose literal parts are shorter than three characters,
// is searched row by row with the same result. The entries found are ordered and made distinct
// here and handed back as a read-only recordset.
namespace AutoCompleteSearch {

// The pattern of the mode shown on the Quick Dictionary's direction button: "L" the text followed
// by an asterisk, "R" an asterisk followed by the text, "M" the text between two asterisks. Any
// other caption is taken as "L", the button's first caption. Wildcards in the text stay wildcards.
QString pattern(const QString& searchText, const QString& directionCaption);

// The search-index query that names every row a pattern can match: the trigrams of the pattern's
// literal parts (three characters or more, folded as the engine compares), joined by AND; empty
// when the pattern has no such part.
QString searchIndexQuery(const QString& pattern);

// Foreign side: the distinct foreign entries that match the pattern or equal the search text.
std::shared_ptr<Recordset> AutocompleteEnglish(Database& dictionary, const QString& table, const QString& searchText,
                                               const QString& pattern);

// Mother side: the distinct mother entries that match the pattern.
std::shared_ptr<Recordset> AutoCompleteBosnian(Database& dictionary, const QString& table, const QString& pattern);

// True when the search runs over the search index rather than row by row (for tests and notes).
bool usesSearchIndex(Database& dictionary, const QString& table, const QString& pattern);

} // namespace AutoCompleteSearch
