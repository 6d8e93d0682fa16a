#pragma once

#include <QString>
#include <QStringList>

#include <cstddef>
#include <memory>

class Database;
class Recordset;
struct sqlite3_stmt;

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

// The same entries, handed out in order a few at a time, so that a list can show its first rows
// at once however many there are. Up to `sortedAtMost` matching entries are read and sorted when
// the listing is made (a few tens of milliseconds); a search that finds more walks the column's
// order index instead (the language's sort keys, LanguageCollation::sortKeyExpression) and tests
// each row met, so that the entries arrive already in order. A dictionary without that index (or
// sortedAtMost 0) has all its matching entries read and sorted at once. Of entries that differ
// only in letter case the first met stays. equalText (foreign side) also lists the entries equal
// to the search text. The listing holds the dictionary open, and while it walks, a read of it.
class Listing
{
public:
    Listing(std::shared_ptr<Database> dictionary, const QString& table, bool foreign, const QString& pattern,
            const QString* equalText, std::size_t sortedAtMost);
    ~Listing();
    Listing(const Listing&) = delete;
    Listing& operator=(const Listing&) = delete;

    // The next entries, at most `wanted`; a walk also stops after about budgetMs milliseconds
    // (negative: no limit), so that it never holds a window long. Fewer than wanted (even none)
    // only means "not yet" until complete().
    QStringList readMore(int wanted, int budgetMs);
    // True when every entry was handed out.
    bool complete() const;
    // True while the entries come from a walk of the order index (for tests and notes).
    bool walksOrderIndex() const;
    // The rows a walk of the order index has read so far (for tests and notes).
    qint64 rowsRead() const;

private:
    class Filter;
    bool readAndSort(const QString& table, bool foreign, const QString& pattern, const QString* equalText,
                     const QString& locale, std::size_t atMost);
    void finishWalk();

    std::shared_ptr<Database> m_dictionary;
    std::unique_ptr<Filter> m_filter;
    QStringList m_sorted;
    qsizetype m_handedOut = 0;
    sqlite3_stmt* m_walk = nullptr;
    qint64 m_rowsRead = 0;
};

} // namespace AutoCompleteSearch
