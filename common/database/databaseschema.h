#pragma once

#include "database.h"

#include <QString>

// The tables of the two kinds of database file, with the sizes and indexes the look-ups need:
// every text column carries Jet's collation, so a find by equality or by a pattern with a fixed
// beginning walks an index instead of the table.
namespace DatabaseSchema {

inline const QString kDictionaryLanguages = QStringLiteral("DictionaryLanguages");
inline const QString kMotherWords = QStringLiteral("Mother Words");
inline const QString kForeignWords = QStringLiteral("Foreign Words");
inline const QString kCodeColumn = QStringLiteral("Kod");
inline const QString kTextColumn = QStringLiteral("Tekst");

TableDef dictionaryLanguagesTable();

// DictionaryLanguages and the code-text table named by the credentials.
void createApplicationTables(Database& database, const QString& codeTextTable);

// The word table named like the dictionary's short name, and its one-row description table.
void createDictionaryTables(Database& database, const QString& shortName);

// The indexes of the word table; the builder adds them after the rows, which is much faster.
void createWordIndexes(Database& database, const QString& shortName);

// The word table's order indexes: each word column's sort keys in the language the dictionary's
// description names (LanguageCollation::sortKeyExpression), ordered by their bytes, so that the word
// set opens sorted by either column with one walk of an index. An index is named after its
// column, locale and rules version; one made under other rules (another ICU), for another
// language, or an earlier release's collated index ("_SortML_") is replaced. A read-only database
// is left as it is (it still sorts correctly, only slower). True when both indexes are there.
bool ensureSortIndexes(Database& database, const QString& shortName);
// True when the column's order index for the locale under the present rules is there.
bool hasSortIndex(Database& database, const QString& shortName, bool foreign, const QString& locale);
// The name of a column's order index for a locale under the present rules.
QString sortIndexName(const QString& shortName, bool foreign, const QString& locale);
// Whether an index (its name and the statement that made it) is one of the word table's order
// indexes as ensureSortIndexes makes them, for any language and rules version: a dictionary built
// on another machine names that machine's rules, and the Master Dictionary remakes it here.
bool isSortIndex(const QString& shortName, const QString& indexName, const QString& sql);

} // namespace DatabaseSchema
