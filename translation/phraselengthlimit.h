#pragma once

#include "translationengine.h"

#include <QString>

class Database;

// The length of the longest entry that can match, from the application database's description of
// the dictionary: the code text 203 (foreign to mother) or 204 (mother to foreign) with the pair's
// language names bound as its condition. Needs the application database connected.
int loadPhraseLengthLimit(Database& application, Direction direction, const QString& foreignLanguage,
                          const QString& motherLanguage);

// After a word was added: the longest foreign entry of the dictionary's word table (in either
// direction, as it always was).
int reloadPhraseLengthLimit(Database& dictionary, const QString& table);
