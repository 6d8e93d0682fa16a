#pragma once

#include "dictionarybuilder.h"

#include <QString>
#include <QVector>

#include <memory>

class Database;
class Recordset;
class Workspace;

// The dictionaries the benchmarks run on, made by the project's builder in a temporary folder of
// the process: a generated one of 1,000,000 pairs and FreeDict German-English (Debian's
// dict-freedict-deu-eng) imported. Each is built the first time it is asked for.
namespace BenchDictionaries {

constexpr int kGeneratedPairs = 1000000;

// The password both dictionaries are built with.
QString password();

// The temporary folder that holds the files.
QString folder();

// Words that look like words: syllables in many combinations, with Bosnian and German letters.
// German words start with a capital letter.
QString word(quint64 n, bool german);

// The mother and the foreign word of pair number row (0 to kGeneratedPairs - 1).
QString generatedMotherWord(quint64 row);
QString generatedForeignWord(quint64 row);

QVector<WordPair> generatedPairs();

// A Bosnian–German description with the short name (which is also the word table's name).
DictionaryDescription describe(const QString& shortName);

// The generated dictionary "Dict_Bench.mdb": its table name, its path once built.
QString generatedTable();
QString ensureGenerated();

// FreeDict German-English, installed by dict-freedict-deu-eng.
bool freeDictInstalled();
QString freeDictTable();
// Imports FreeDict into the path (replacing it); gives the number of pairs stored.
long importFreeDict(const QString& path);
// "Dict_DeuEng.mdb", imported once; empty when the package is not installed.
QString ensureFreeDict();

// A dictionary file opened as the windows open it, with the ordered word set over its table.
struct OpenDictionary
{
    OpenDictionary(const QString& path, const QString& table);
    ~OpenDictionary();

    std::unique_ptr<Workspace> workspace;
    std::shared_ptr<Database> db;
    std::shared_ptr<Recordset> words; // "SELECT * FROM <table> ORDER BY [Foreign Words] Asc;"
};

// Opened once per process and kept.
OpenDictionary& generated();
OpenDictionary& freeDict(); // call only when freeDictInstalled()

} // namespace BenchDictionaries
