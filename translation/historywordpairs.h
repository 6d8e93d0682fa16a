#pragma once

#include "dictionarybuilder.h"
#include "translationengine.h"

#include <QString>
#include <QVector>

// The Quick Dictionary's history as word pairs, for flash-card programs: each looked-up word with
// its translations as the dictionary has them now, joined by "; ", one line per word in the order
// of the look-ups. The words stand in the dictionary's own columns whatever way they were looked
// up (a foreign word under "Foreign Words", its translations under "Mother Words"), so that one
// side of every card is one language. The file is the tab-separated form the builder and the
// import read back.
namespace HistoryWordPairs {

// The pairs of the history; a word without a translation any more (deleted meanwhile) is left out.
// A word whose direction the history does not know (after an Inverse) is looked up in `fallback`.
QVector<WordPair> pairs(const TranslationState& history, WordLookup& lookup, Direction fallback);

// Writes them through a temporary file renamed over the target (WordPairFile::write); gives how
// many pairs were written.
int save(const QString& path, const TranslationState& history, WordLookup& lookup, Direction fallback);

} // namespace HistoryWordPairs
