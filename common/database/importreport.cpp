/*
 * Collects the word pairs of a dictionary import and counts what had to be left out.
 * DictionaryImport::add either appends a pair or passes its cause to the report's skip, and count,
 * total and summary read the list of causes built that way. Two helpers support reading: one loads
 * a whole file through zlib, the other turns a callback's refusal into a Failure.
 */
#include "importreport.h"

#include "failure.h"

#include <QFile>
#include <QLocale>

#include <zlib.h>

void ImportReport::skip(const QString& one, const QString& many, const QString& where)
{
    // The singular text is the key of a cause, so callers must word it the same each time. On a
    // repeat only the number grows; "many" and "where" keep their first values.
    for (Cause& cause : m_causes)
        if (cause.one == one) {
            ++cause.count;
            return;
        }
    m_causes.append({one, many, where, 1});
}

int ImportReport::count(const QString& one) const
{
    for (const Cause& cause : m_causes)
        if (cause.one == one)
            return cause.count;
    return 0;
}

int ImportReport::total() const
{
    int sum = 0;
    for (const Cause& cause : m_causes)
        sum += cause.count;
    return sum;
}

QString ImportReport::summary(qint64 pairs) const
{
    // A fixed locale groups digits the same way on each machine.
    const QLocale english(QLocale::English);
    QString text = english.toString(pairs) + (pairs == 1 ? QStringLiteral(" pair") : QStringLiteral(" pairs"));
    for (const Cause& cause : m_causes) {
        text += QStringLiteral("; ") + english.toString(cause.count) + QLatin1Char(' ') +
                (cause.count == 1 ? cause.one : cause.many) + QStringLiteral(" skipped");
        if (!cause.first.isEmpty())
            text += (cause.count == 1 ? QStringLiteral(": ") : QStringLiteral(", the first: ")) + cause.first;
    }
    return text;
}

void DictionaryImport::add(HeadwordSide side, const QString& headword, const QString& translation,
                           const QString& where)
{
    constexpr int kMaxWordLength = 255;
    // Lengths are in UTF-16 units, and exactly 255 still passes. If both words are too long, only
    // the headword is counted.
    if (headword.size() > kMaxWordLength) {
        report.skip(QStringLiteral("headword longer than %1 characters").arg(kMaxWordLength),
                    QStringLiteral("headwords longer than %1 characters").arg(kMaxWordLength), where);
        return;
    }
    if (translation.size() > kMaxWordLength) {
        report.skip(QStringLiteral("translation longer than %1 characters").arg(kMaxWordLength),
                    QStringLiteral("translations longer than %1 characters").arg(kMaxWordLength), where);
        return;
    }
    // The mother-language word goes first in the pair, whichever side the headwords are on.
    if (side == HeadwordSide::Foreign)
        pairs.append({translation, headword});
    else
        pairs.append({headword, translation});
}

void reportImportProgress(const ImportProgress& progress, qint64 done, qint64 total)
{
    // Calls back at 0, 1024, 2048 and so on and at the last entry. An empty callback is not called
    // and cancels nothing.
    if (progress && (done % 1024 == 0 || done == total) && !progress(done, total))
        throw Failure(FailureCode::CancelError, QStringLiteral("the import was cancelled"));
}

QByteArray readMaybeCompressed(const QString& file)
{
    if (!QFile::exists(file))
        throw Failure(FailureCode::FileNotFound, file + QStringLiteral(": file not found"));
    gzFile in = gzopen(QFile::encodeName(file).constData(), "rb");
    if (!in)
        throw Failure(FailureCode::PathFileAccessError, file + QStringLiteral(": cannot read"));
    // zlib accepts a buffer size only before the first read.
    gzbuffer(in, 1 << 17);
    QByteArray content;
    char buffer[1 << 16];
    int got;
    while ((got = gzread(in, buffer, sizeof buffer)) > 0)
        content.append(buffer, got);
    // gzread gives 0 at the end and -1 on an error; the result is noted so that the file is closed
    // before the throw.
    const bool failed = got < 0;
    gzclose(in);
    if (failed)
        throw Failure(FailureCode::PathFileAccessError, file + QStringLiteral(": the compressed data is damaged"));
    return content;
}
