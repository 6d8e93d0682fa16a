#pragma once

#include "importreport.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>

#include <zlib.h>

// Small dictionary files in the forms Morvala imports, written by the tests themselves.
namespace DictionaryFiles {

// dictd's base-64 numbers of an index.
inline QByteArray dictdNumber(quint64 n)
{
    const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    QByteArray out;
    do {
        out.prepend(digits[n % 64]);
        n /= 64;
    } while (n);
    return out;
}

// A gzip file, which is what dictzip's ".dz" files are to a reader.
inline void writeGzip(const QString& file, const QByteArray& content)
{
    gzFile gz = gzopen(QFile::encodeName(file).constData(), "wb");
    gzwrite(gz, content.constData(), unsigned(content.size()));
    gzclose(gz);
}

// "foreign = mother" for each pair, sorted.
inline QStringList pairsOf(const DictionaryImport& imported)
{
    QStringList pairs;
    for (const WordPair& pair : imported.pairs)
        pairs << pair.foreign + QStringLiteral(" = ") + pair.mother;
    pairs.sort();
    return pairs;
}

} // namespace DictionaryFiles
