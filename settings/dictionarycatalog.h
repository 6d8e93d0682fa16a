#pragma once

#include "dictionarybuilder.h"

#include <QString>
#include <QVector>

#include <optional>

class Database;

// The installed dictionaries as the settings dialog's Dictionaries tab reads and changes them: the
// rows of `DictionaryLanguages` in the application database. Every statement is made of the code
// texts; language names and short names are bound, never written into the text.
namespace DictionaryCatalog {

struct Row
{
    QString mother;       // MotherLanguage
    QString foreign;      // ForeignLanguage
    QString shortName;    // SkracDictionaryName: the file is program folder + short name + ".mdb"
    QString lastSelected; // "DA" on the dictionary in use
    QString icon;         // DictionaryIcon, a file of the icons folder
    QString countRecords; // CountRecords
    QString motherShort;  // SkraceniNazivML
    QString foreignShort; // SkraceniNazivFL
    QString fontScriptML;
    QString fontScriptFL;
};

// The dictionary a row describes, as the settings of the dictionary in use name it.
DictionaryDescription descriptionOf(const Row& row);

// The list row of a pair: 15 spaces, the mother language, "   <=>   ", the foreign language.
QString rowText(const QString& mother, const QString& foreign);
// The pair of a list row (trimmed or not): the mother language before the separator, the foreign one
// after it.
struct Pair
{
    QString mother;
    QString foreign;
};
Pair splitRowText(const QString& text);

// The listed dictionaries (icon not a single space), ordered by mother then foreign language.
QVector<Row> listed(Database& database);

// The listed row of a pair, if any.
std::optional<Row> find(Database& database, const Pair& pair);

// Exactly the rows of the pair carry "DA" afterwards; both statements fail on error.
void markInUse(Database& database, const Pair& pair);

// The outcome of a deletion.
struct Deletion
{
    QString shortName;         // the deleted dictionary's short name (empty: no row of the pair)
    bool wasInUse = false;     // it carried "DA"
    std::optional<Row> nowInUse; // the dictionary that took its place, when it was in use and others remain
};

// Removes the pair's dictionary from the table: its row is hidden first (icon a single space), a
// dictionary in use hands "DA" to the first other row, then the rows of its short name go. The
// dictionary file is the caller's to remove.
Deletion remove(Database& database, const Pair& pair);

// Whether a short name can name a dictionary file in the program folder: a plain file name.
bool isPlainName(const QString& shortName);

} // namespace DictionaryCatalog
