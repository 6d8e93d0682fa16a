#pragma once

#include <QString>

#include <memory>

class Database;
class Recordset;

// What the add-new-word dialog does to the databases, without its window: the rows of a word, the
// duplicate check, storing a pair, and the current dictionary's description row in the application
// database (its word count and its longest entries). Words are always bound, never spliced.
class WordPairStore
{
public:
    // The mother and foreign columns of the rows whose searched column (foreign or mother) equals
    // the word, ascending by that column; the head of the statement is the text given (the code
    // text of the caller's choice, "SELECT" as a rule). An updatable dynaset.
    static std::shared_ptr<Recordset> openWordRows(Database& dictionary, const QString& table, bool foreign,
                                                   const QString& word,
                                                   const QString& head = QStringLiteral("SELECT"));

    // True when the table holds the pair, letter case ignored (the engine's equality).
    static bool pairExists(Database& dictionary, const QString& table, const QString& mother, const QString& foreign);

    // Adds the pair through the word rows (which must be an updatable dynaset over the table).
    static void addPair(Recordset& wordRows, const QString& mother, const QString& foreign);

    // Moves the rows to the pair; false when they do not hold it.
    static bool moveToPair(Recordset& rows, const QString& mother, const QString& foreign);

    // The number of rows of the word table, counted with code text 2.
    static long countPairs(Database& dictionary, const QString& table);

    // The application database's description row of the dictionary: code text 479 with the
    // condition on the column named by code text 75555. Populated; no row is failure 3021.
    static std::shared_ptr<Recordset> openDictionaryRow(Database& application, const QString& table);

    // Writes the count into the column named by code text 7894 of the description row.
    static void storeCount(Recordset& dictionaryRow, long count);

    // Raises MaxLengthML / MaxLengthFL of the description row to the pair's lengths when they are
    // longer, so that the phrase length limit read at the next start lets the pair be found.
    static void raiseMaxLengths(Recordset& dictionaryRow, const QString& mother, const QString& foreign);
};
