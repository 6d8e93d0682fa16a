#pragma once

#include "translationengine.h"

#include <QString>

#include <memory>

class Database;

// The engine's look-up over a dictionary's word table: every candidate is one indexed query on the
// searched column (the column's collation ignores letter case), its rows in the word set's order.
// An entry that is the word followed by a trailing annotation in parentheses ("Katze (f)") answers
// for the bare word in the same query; an entry that is exactly the word wins over it.
class DictionaryWordLookup : public WordLookup
{
public:
    // The table is the dictionary's short name; descending follows `NacinSortiranja` = "Desc".
    DictionaryWordLookup(std::shared_ptr<Database> database, const QString& table, bool descending);

    QStringList find(Direction direction, const QString& text) override;
    QString foundEntry() const override { return m_foundEntry; }
    // The entries one edit away from the word (a letter left out, added, changed, or two letters
    // swapped), each one indexed query: the nearest spellings a one-letter slip can come from.
    QStringList suggestions(Direction direction, const QString& word, int count) override;

    // The statement a direction's look-up runs (for a look at its query plan).
    static std::string statement(const QString& table, Direction direction, bool descending);

private:
    QString m_foundEntry;
    std::shared_ptr<Database> m_database;
    std::string m_foreignToMother;
    std::string m_motherToForeign;
    std::string m_foreignEntry;
    std::string m_motherEntry;
};
