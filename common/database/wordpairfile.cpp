/*
 * Each function gathers the whole file in memory and hands the bytes to AtomicFile in one call, so
 * a failure while the pairs are collected leaves the target untouched.
 */
#include "wordpairfile.h"

#include "atomicfile.h"

#include <QTextStream>

namespace WordPairFile {

long exportDictionary(Database& dictionary, const QString& shortName, const QString& path)
{
    QByteArray content;
    long count = 0;
    {
        // The inner block ends the stream's life before content is used: QTextStream buffers, and
        // its destructor flushes what is left into content.
        QTextStream out(&content);
        count = DictionaryBuilder::exportWordPairs(dictionary, shortName, out);
    }
    AtomicFile::write(path, content);
    return count;
}

void write(const QString& path, const QVector<WordPair>& pairs)
{
    auto field = [](QString text) {
        for (QChar& c : text)
            if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
                c = QLatin1Char(' ');
        return text;
    };
    QString text = QStringLiteral("Mother Words\tForeign Words\n");
    for (const WordPair& pair : pairs)
        text += field(pair.mother) + QLatin1Char('\t') + field(pair.foreign) + QLatin1Char('\n');
    AtomicFile::write(path, text.toUtf8());
}

} // namespace WordPairFile
