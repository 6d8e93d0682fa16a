#pragma once

#include "dictionarybuilder.h"

#include <QString>
#include <QVector>

class Database;

// Word pairs written as a tab-separated file of UTF-8 text, the header "Mother Words<TAB>Foreign
// Words" first, as the builder reads it back (and flash-card programs import it). The file is
// written beside the target and renamed over it, so a failure leaves the old file or none.
namespace WordPairFile {

// The whole word table of a dictionary; gives the number of pairs written.
long exportDictionary(Database& dictionary, const QString& shortName, const QString& path);

// Given pairs; tabs and line ends inside a word become blanks, so that each pair stays one line.
void write(const QString& path, const QVector<WordPair>& pairs);

} // namespace WordPairFile
