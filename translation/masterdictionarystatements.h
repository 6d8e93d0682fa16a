#pragma once

#include <QString>

// The statements and texts of the Master Dictionary, apart from its window. Statement heads come
// from the code-text table; the table name comes from the settings and is checked to be a
// dictionary short name before it stands in a statement. Values from outside are bound.
class MasterDictionaryStatements
{
public:
    // The grid's query: rows of the word table with [Mother Words] first, ordered by the sort side's
    // column ("Y" mother words, anything else foreign words) in the order ("Asc" or "Desc"), as the
    // column's language (an ICU locale, "bs") orders its words: by the column's sort keys, which
    // the column's order index holds.
    static QString gridQuery(const QString& table, const QString& sortSide, const QString& sortOrder,
                             const QString& locale);

    // The current dictionary's row of DictionaryLanguages; its one value (the table name) is bound.
    static QString dictionaryRowQuery();

    // Counts the rows of the word table (first column).
    static QString countQuery(const QString& table);

    // Writes the count (first value) into CountRecords of the dictionary's row (second value: its
    // short name) in DictionaryLanguages.
    static QString countUpdate();

    // The find condition on the sort side's column: a pattern with '*' and '?', bound as one value.
    static QString findCriterion(const QString& sortSide);

    // The column the sort side searches and speaks: 0 mother words ("Y"), 1 foreign words.
    static int sortColumn(const QString& sortSide);

    // A word as it is spoken: "Haus (n)" becomes "Haus"; a word that ends with ")" without any "("
    // stays whole.
    static QString wordToSpeak(const QString& word);

    // Throws failure 5 unless the name is a dictionary short name ("Dict_" and letters, digits, "_").
    static QString checkedTable(const QString& table);
};
