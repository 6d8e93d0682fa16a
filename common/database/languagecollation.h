#pragma once

#include <QString>

#include <memory>
#include <string>

class Database;
struct sqlite3;
struct UCollator;

// The order a language gives its words (ICU's collation for the language): Bosnian sorts č, ć, dž,
// đ, lj, nj, š, ž as letters of their own after c, c, d, d, l, n, s, z; German sorts ä with a and
// ß with ss. Every connection of the access layer knows these orders under the names
// "LANG_<locale>", so a word column can be ordered, and indexed, by the language its dictionary
// names ("ORDER BY [Mother Words] COLLATE LANG_bs").
namespace LanguageCollation {

// The ICU locale of a language as dictionaries name it, in English or in the language itself
// ("Bosnian" and "bosanski" are "bs", "German" "de", "Brazilian Portuguese" "pt"); "root" (the
// order common to all languages) for a name nobody knows.
QString localeOfLanguage(const QString& languageName);

// "LANG_" and the locale: the collation's name on every connection ("LANG_root" for anything that
// is not a locale's name).
QString collationName(const QString& locale);

// The locale of a word column as the dictionary's own description names its language.
QString localeOfColumn(Database& dictionary, bool foreignColumn);

// The version of the locale's rules, as letters and digits: an index made under other rules (a
// newer ICU) is out of order under the present ones and is made again.
QString rulesVersion(const QString& locale);

// The SQL function LanguageSortKey(locale, text): the text's sort key in the locale's order (ICU
// collation key bytes, NULL for NULL), whose plain byte order is the language's order. An index on
// it ("<table>_SortKeyML_...") is sorted and searched by memcmp, with no comparison callback, and
// SQLite keeps it current on every insert and change.
//
// The expression as statements and indexes name it: "LanguageSortKey('bs', [Mother Words])". The
// column is one of the word table's two; only a locale's letters, digits and "_" ever stand in it.
QString sortKeyExpression(bool foreignColumn, const QString& locale);

// Makes every "LANG_<locale>" collation available on the connection the moment a statement
// names one, and installs LanguageSortKey. ICU is opened only when one of them is used.
void install(sqlite3* db);

// The same order, in C++, for lists sorted outside SQLite and for searching a sorted word set.
class Collator
{
public:
    explicit Collator(const QString& locale);
    // Three-way comparison of two UTF-8 texts.
    int compare(const char* a, std::size_t aLength, const char* b, std::size_t bLength) const;
    int compare(const QString& a, const QString& b) const;
    // A byte key whose byte order is the collation's order.
    void appendSortKey(std::string& out, const QString& text) const;
    void appendSortKey(std::string& out, const void* utf16, std::size_t units) const;

private:
    std::shared_ptr<UCollator> m_collator;
};

// The collator of a locale, made once per process (opening one reads ICU's rules).
Collator collatorOf(const QString& locale);

} // namespace LanguageCollation
