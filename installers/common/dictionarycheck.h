#pragma once

#include "dictionarybuilder.h"

#include <QString>

// What a dictionary database says about itself, once it has passed the check.
struct CheckedDictionary
{
    DictionaryDescription description;
    long wordCount = 0; // rows of its word table
};

// Checks a dictionary database before anything installs it or ships it, reading it only (read-only,
// shared open through the access layer). Refused, with a Failure that names the file and the reason:
// - a file the access layer cannot open (missing 3024, not a database 3343, wrong password 3031, ...);
// - a file that fails SQLite's integrity check (3343);
// - no DictionaryLanguages row (3021);
// - a description whose short name is no "Dict_" name, or whose icon name is not a plain file name,
//   so that neither can name a file outside the program folder or its icons folder (5);
// - a short name other than expectedShortName, when one is given (5);
// - no word table named like the short name (3078).
// The description row's short name is the file's name in the program folder and the table's name.
CheckedDictionary checkDictionaryDatabase(const QString& path, const QString& password,
                                          const QString& expectedShortName = QString());
