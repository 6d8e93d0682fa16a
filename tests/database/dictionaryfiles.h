#pragma once

#include "importreport.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>

#include <algorithm>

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

// A StarDict dictionary "<base>.ifo" with its ".idx" and ".dict" in the folder: one plain-text
// article ("m") per headword, in the order given. Gives the ".ifo" file.
inline QString writeStarDict(const QString& folder, const QString& base,
                             const QList<QPair<QString, QByteArray>>& articles)
{
    auto bigEndian = [](quint32 value) {
        QByteArray out(4, '\0');
        for (int i = 3; i >= 0; --i, value >>= 8)
            out[i] = char(value & 0xFF);
        return out;
    };
    QByteArray idx, dict;
    for (const auto& [word, article] : articles) {
        idx += word.toUtf8() + '\0' + bigEndian(quint32(dict.size())) + bigEndian(quint32(article.size()));
        dict += article;
    }
    auto write = [&](const QString& suffix, const QByteArray& content) {
        QFile file(folder + QLatin1Char('/') + base + suffix);
        if (file.open(QIODevice::WriteOnly))
            file.write(content);
    };
    write(QStringLiteral(".idx"), idx);
    write(QStringLiteral(".dict"), dict);
    write(QStringLiteral(".ifo"), "StarDict's dict ifo file\nversion=2.4.2\nbookname=" + base.toUtf8() +
                                      "\nwordcount=" + QByteArray::number(articles.size()) + "\nidxfilesize=" +
                                      QByteArray::number(idx.size()) + "\nsametypesequence=m\n");
    return folder + QLatin1Char('/') + base + QStringLiteral(".ifo");
}

// A FreeDict dictionary "<base>.index" and "<base>.dict.dz" in the folder, each entry (its first
// line the headword) listed under its key. Gives the index file.
inline QString writeFreeDict(const QString& folder, const QString& base, const QList<QPair<QByteArray, QByteArray>>& keyedEntries)
{
    QByteArray body = "00-database-info\nA test dictionary.\n\n";
    QList<QPair<QByteArray, QByteArray>> lines{{"00-database-info", "A\t" + dictdNumber(quint64(body.size()))}};
    for (const auto& [key, entry] : keyedEntries) {
        const QByteArray text = entry + "\n\n";
        lines.append({key, dictdNumber(quint64(body.size())) + "\t" + dictdNumber(quint64(text.size()))});
        body += text;
    }
    std::sort(lines.begin(), lines.end());
    QByteArray index;
    for (const auto& line : lines)
        index += line.first + "\t" + line.second + "\n";
    QFile file(folder + QLatin1Char('/') + base + QStringLiteral(".index"));
    if (file.open(QIODevice::WriteOnly))
        file.write(index);
    file.close();
    writeGzip(folder + QLatin1Char('/') + base + QStringLiteral(".dict.dz"), body);
    return file.fileName();
}

} // namespace DictionaryFiles
