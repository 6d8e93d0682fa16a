#pragma once

#include "importreport.h"

#include <QString>
#include <QStringList>

// Reads a StarDict dictionary: the ".ifo" description, the ".idx" (or gzip-compressed ".idx.gz")
// headword index, the ".dict" (or dictzip-compressed ".dict.dz") articles and, when there is one,
// the ".syn" file of alternative headwords. Articles of plain text ("m", and "l" when it is UTF-8)
// and of simple markup (Pango "g", HTML "h", XDXF "x") give translations: one per line, split at
// commas and semicolons. Pronunciations ("t", "y") are never translations; every other article type
// is counted and skipped with its reason.
class StarDictReader
{
public:
    struct Info
    {
        QString version;
        QString bookName;
        qint64 wordCount = 0;
        qint64 synWordCount = 0;
        int offsetBits = 32;
        QString sameTypeSequence;
    };
    // The description; a file that is not one is failure 5 naming the file and the line.
    static Info readInfo(const QString& ifoFile);

    static DictionaryImport read(const QString& ifoFile, HeadwordSide headwords = HeadwordSide::Foreign,
                                 const ImportProgress& progress = ImportProgress());

    // The translations of an article's text, its markup of the given type taken off.
    static QStringList translationsOf(const QString& article, char type);
};
