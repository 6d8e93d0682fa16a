#include "freedictreader.h"

#include "failure.h"

#include <QFile>
#include <QSet>
#include <QStringList>

#include <limits>

#include <zlib.h>

namespace {

constexpr int kMaxWordLength = 255;

QByteArray readGzip(const QString& file)
{
    if (!QFile::exists(file))
        throw Failure(FailureCode::FileNotFound, file + QStringLiteral(": file not found"));
    gzFile in = gzopen(QFile::encodeName(file).constData(), "rb");
    if (!in)
        throw Failure(FailureCode::PathFileAccessError, file + QStringLiteral(": cannot read"));
    QByteArray content;
    char buffer[1 << 16];
    int got;
    while ((got = gzread(in, buffer, sizeof buffer)) > 0)
        content.append(buffer, got);
    const bool failed = got < 0;
    gzclose(in);
    if (failed)
        throw Failure(FailureCode::PathFileAccessError, file + QStringLiteral(": the compressed data is damaged"));
    return content;
}

// Removes every "<...>" and "[...]" part.
QString withoutTags(const QString& text)
{
    QString out;
    int angle = 0, square = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char('<'))
            ++angle;
        else if (c == QLatin1Char('>') && angle > 0)
            --angle;
        else if (c == QLatin1Char('['))
            ++square;
        else if (c == QLatin1Char(']') && square > 0)
            --square;
        else if (angle == 0 && square == 0)
            out += c;
    }
    return out.simplified();
}

// Splits at commas that are not inside parentheses or tags.
QStringList splitTranslations(const QString& line)
{
    QStringList parts;
    QString current;
    int depth = 0;
    for (const QChar c : line) {
        if (c == QLatin1Char('(') || c == QLatin1Char('<') || c == QLatin1Char('['))
            ++depth;
        else if ((c == QLatin1Char(')') || c == QLatin1Char('>') || c == QLatin1Char(']')) && depth > 0)
            --depth;
        if (c == QLatin1Char(',') && depth == 0) {
            parts << current;
            current.clear();
        } else {
            current += c;
        }
    }
    parts << current;
    return parts;
}

} // namespace

quint64 FreeDictReader::decodeNumber(const QString& text, bool* ok)
{
    static const QString digits = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/");
    constexpr quint64 largest = std::numeric_limits<quint64>::max();
    quint64 value = 0;
    for (const QChar c : text) {
        const int digit = digits.indexOf(c);
        if (digit < 0) {
            if (ok)
                *ok = false;
            return 0;
        }
        value = value > (largest - quint64(digit)) / 64 ? largest : value * 64 + quint64(digit);
    }
    if (ok)
        *ok = !text.isEmpty();
    return value;
}

QVector<WordPair> FreeDictReader::parseEntry(const QString& entry, HeadwordSide headwords)
{
    QVector<WordPair> pairs;
    const QStringList lines = entry.split(QLatin1Char('\n'));
    if (lines.isEmpty())
        return pairs;
    // The first line is the headword, then its pronunciation "/.../" and its grammar "<...>".
    QString headword = lines.first();
    for (const QString& stop : {QStringLiteral(" /"), QStringLiteral(" <")}) {
        const int at = headword.indexOf(stop);
        if (at > 0)
            headword = headword.left(at);
    }
    headword = withoutTags(headword).trimmed();
    if (headword.isEmpty() || headword.size() > kMaxWordLength)
        return pairs;
    for (int i = 1; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        if (line.trimmed().isEmpty())
            break; // the translations end at the first blank line; cross-references follow
        int indent = 0;
        while (indent < line.size() && line.at(indent) == QLatin1Char(' '))
            ++indent;
        const QString body = line.trimmed();
        // Translations start at the margin (or one blank before a field label); notes, synonyms,
        // examples and references are indented further or start with their keyword.
        if (indent > 1 || body.startsWith(QLatin1String("see:")) || body.startsWith(QLatin1Char('"')) ||
            body.startsWith(QLatin1String("Note:")) || body.startsWith(QLatin1String("Synonym")))
            continue;
        for (const QString& part : splitTranslations(body)) {
            const QString translation = withoutTags(part).trimmed();
            if (translation.isEmpty() || translation.size() > kMaxWordLength || translation.contains(QLatin1Char('{')))
                continue;
            if (headwords == HeadwordSide::Foreign)
                pairs.append({translation, headword});
            else
                pairs.append({headword, translation});
        }
    }
    return pairs;
}

QVector<WordPair> FreeDictReader::read(const QString& indexFile, const QString& dictFile, HeadwordSide headwords)
{
    QFile index(indexFile);
    if (!index.exists())
        throw Failure(FailureCode::FileNotFound, indexFile + QStringLiteral(": file not found"));
    if (!index.open(QIODevice::ReadOnly))
        throw Failure(FailureCode::PathFileAccessError, indexFile + QStringLiteral(": cannot read"));
    const QByteArray data = readGzip(dictFile);
    QVector<WordPair> pairs;
    QSet<quint64> seenEntries;
    int lineNumber = 0;
    while (!index.atEnd()) {
        ++lineNumber;
        const QString line = QString::fromUtf8(index.readLine()).remove(QLatin1Char('\n'));
        if (line.isEmpty())
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        bool okOffset = false, okLength = false;
        const quint64 offset = fields.size() == 3 ? decodeNumber(fields.at(1), &okOffset) : 0;
        const quint64 length = fields.size() == 3 ? decodeNumber(fields.at(2), &okLength) : 0;
        if (!okOffset || !okLength)
            throw Failure(FailureCode::InvalidProcedureCall,
                          QStringLiteral("%1:%2: expected a headword, an offset and a length").arg(indexFile).arg(lineNumber));
        // Compared so that no sum can wrap around: the entry must lie wholly inside the data.
        const auto size = quint64(data.size());
        if (offset > size || length > size - offset)
            throw Failure(FailureCode::InvalidProcedureCall,
                          QStringLiteral("%1:%2: the entry lies outside %3").arg(indexFile).arg(lineNumber).arg(dictFile));
        // Information entries of the dictionary itself, and entries listed under several headwords.
        if (fields.at(0).startsWith(QLatin1String("00database")) || fields.at(0).startsWith(QLatin1String("00-database")))
            continue;
        if (seenEntries.contains(offset))
            continue;
        seenEntries.insert(offset);
        pairs += parseEntry(QString::fromUtf8(data.constData() + offset, qsizetype(length)), headwords);
    }
    return pairs;
}
