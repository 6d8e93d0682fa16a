#pragma once

#include "dictionarybuilder.h"

#include <QString>
#include <QVector>

#include <functional>

// Called while a dictionary file is read: how many of its entries are read, of how many. Returns
// false to stop; the reader then ends with failure 32755 and gives nothing.
using ImportProgress = std::function<bool(qint64 done, qint64 total)>;

// What an import could not take from its file, counted by cause, with the first place of each.
class ImportReport
{
public:
    // One more of a cause: "entry without a translation" / "entries without a translation".
    void skip(const QString& one, const QString& many, const QString& where = QString());
    int count(const QString& one) const;
    int total() const;
    // "787,298 pairs; 14 entries without a translation skipped; 1 headword longer than 255
    // characters skipped: <where>".
    QString summary(qint64 pairs) const;

private:
    struct Cause
    {
        QString one, many, first;
        int count = 0;
    };
    QVector<Cause> m_causes;
};

// Which language a dictionary file's headwords are in: the foreign one (as a FreeDict
// German-English dictionary is for a speaker of English) or the mother one.
enum class HeadwordSide { Foreign, Mother };

// The word pairs a dictionary file gave, and what it could not give.
struct DictionaryImport
{
    QVector<WordPair> pairs;
    ImportReport report;

    // Adds a headword with one of its translations; a word longer than a field holds (255
    // characters) is counted instead, with the place it came from.
    void add(HeadwordSide side, const QString& headword, const QString& translation, const QString& where);
};

// Reports progress every so many entries and stops with failure 32755 when asked to.
void reportImportProgress(const ImportProgress& progress, qint64 done, qint64 total);

// A file's whole content, gzip- or dictzip-compressed or plain (zlib reads both).
QByteArray readMaybeCompressed(const QString& file);
