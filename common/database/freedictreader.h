#pragma once

#include "importreport.h"

#include <QString>
#include <QStringList>
#include <QVector>

// Reads a FreeDict dictionary in the dictd format (".index" and ".dict.dz", as Debian's
// dict-freedict-* packages install them) into word pairs: every headword the index names, with each
// of its entry's translations. Pronunciations ("/.../"), grammar tags ("<n>"), field labels
// ("[min.]"), notes, synonyms, examples and cross-references are left out.
class FreeDictReader
{
public:
    using HeadwordSide = ::HeadwordSide;

    static DictionaryImport read(const QString& indexFile, const QString& dictFile,
                                 HeadwordSide headwords = HeadwordSide::Foreign,
                                 const ImportProgress& progress = ImportProgress());

    // The pairs of one entry's text under its main headword (exposed for tests).
    static QVector<WordPair> parseEntry(const QString& entry, HeadwordSide headwords);

    // The headwords an entry's first line names: the main one first (with any " / " it holds), then
    // each abbreviation in brackets after it ("Ultrakurzwelle /.../ (UKW /.../)"), then the main
    // headword's shorter beginnings up to a bracket.
    static QStringList headwordsOf(const QString& firstLine);
    // The translations of an entry's text: the lines at the margin up to the first blank line,
    // split at commas; an abbreviation after a grammar tag ("wave <n>USW") is a translation of its own.
    static QStringList translationsOf(const QString& entry);
    // The index's key for a headword: letters, digits and blanks, in lower case, blanks collapsed
    // (one at the end stays: "glauben, dass …" is "glauben dass ").
    static QString indexKey(const QString& headword);

    // dictd's base-64 numbers in the index. They are unsigned; a number too large for 64 bits
    // gives the largest one, which lies outside any data.
    static quint64 decodeNumber(const QString& text, bool* ok = nullptr);
};
