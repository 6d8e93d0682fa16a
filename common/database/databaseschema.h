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

} // namespace DatabaseSchema
