#pragma once

#include "TranslationEngine.h"

#include <QString>

#include <memory>

class Database;

// The engine's look-up over a dictionary's word table: every candidate is one indexed query on the
// searched column (the column's collation ignores letter case), its rows in the word set's order.
class DictionaryWordLookup : public WordLookup
{
public:
    // The table is the dictionary's short name; descending follows `NacinSortiranja` = "Desc".
    DictionaryWordLookup(std::shared_ptr<Database> database, const QString& table, bool descending);

    QStringList find(Direction direction, const QString& text) override;

private:
    std::shared_ptr<Database> m_database;
    std::string m_foreignToMother;
    std::string m_motherToForeign;
};
