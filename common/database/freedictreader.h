#pragma once

#include "dictionarybuilder.h"

#include <QString>
#include <QVector>

// Reads a FreeDict dictionary in the dictd format (".index" and ".dict.dz", as Debian's
// dict-freedict-* packages install them) into word pairs: each headword with each of its
// translations. Grammar tags ("<n>"), field labels ("[min.]"), notes, synonyms, examples and
// cross-references are left out.
class FreeDictReader
{
public:
    enum class HeadwordSide { Foreign, Mother };

    static QVector<WordPair> read(const QString& indexFile, const QString& dictFile,
                                  HeadwordSide headwords = HeadwordSide::Foreign);

    // The pairs of one entry's text (exposed for tests).
    static QVector<WordPair> parseEntry(const QString& entry, HeadwordSide headwords);

    // dictd's base-64 numbers in the index. They are unsigned; a number too large for 64 bits
    // gives the largest one, which lies outside any data.
    static quint64 decodeNumber(const QString& text, bool* ok = nullptr);
};
