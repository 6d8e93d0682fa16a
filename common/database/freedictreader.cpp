#include "freedictreader.h"

#include "failure.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <limits>

namespace {

constexpr int kMaxWordLength = 255;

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

// Splits after a grammar tag that text follows at once: "ultra-short wave <n>USW" is the translation
// and its abbreviation.
QStringList splitAfterTags(const QString& part)
{
    QStringList pieces;
    int angle = 0, start = 0;
    for (int i = 0; i < part.size(); ++i) {
        const QChar c = part.at(i);
        if (c == QLatin1Char('<')) {
            ++angle;
        } else if (c == QLatin1Char('>') && angle > 0 && --angle == 0 && i + 1 < part.size()) {
            const QChar next = part.at(i + 1);
            if (!next.isSpace() && next != QLatin1Char('[') && next != QLatin1Char('<') && next != QLatin1Char(')')) {
                pieces << part.mid(start, i + 1 - start);
                start = i + 1;
            }
        }
    }
    pieces << part.mid(start);
    return pieces;
}

// A pronunciation: "/" after a blank (or at the start) and before a letter, up to the next "/".
const QRegularExpression& pronunciation()
{
    static const QRegularExpression re(QStringLiteral("(?:^|\\s)/[^\\s/][^/]*/(?=\\s|,|\\)|$)"));
    return re;
}

// Where a first line's headword may end: before a pronunciation, a grammar tag or a bracket.
bool isHeadwordEnd(const QString& line, int blank, bool bracketToo)
{
    if (blank + 1 >= line.size())
        return true;
    const QChar next = line.at(blank + 1);
    if (next == QLatin1Char('<'))
        return true;
    if (next == QLatin1Char('('))
        return bracketToo;
    return next == QLatin1Char('/') && blank + 2 < line.size() && !line.at(blank + 2).isSpace();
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

QString FreeDictReader::indexKey(const QString& headword)
{
    QString key;
    key.reserve(headword.size());
    for (const QChar c : headword) {
        if (c.isLetterOrNumber() || c.isMark())
            key += c.toLower();
        else if (c.isSpace() && !key.isEmpty() && !key.endsWith(QLatin1Char(' ')))
            key += QLatin1Char(' ');
    }
    return key; // a blank before a dropped "…" stays, as in the index
}

QStringList FreeDictReader::headwordsOf(const QString& firstLine)
{
    const QString line = firstLine.trimmed();
    QStringList found;
    auto add = [&](const QString& word) {
        const QString clean = withoutTags(word).trimmed();
        if (!clean.isEmpty() && !found.contains(clean))
            found << clean;
    };
    // The main headword ends at its pronunciation or grammar; " / " inside it is part of it.
    int mainEnd = line.size();
    for (int i = 0; i < line.size(); ++i)
        if (line.at(i) == QLatin1Char(' ') && isHeadwordEnd(line, i, false)) {
            mainEnd = i;
            break;
        }
    add(line.left(mainEnd));
    // Abbreviations in brackets after it, each with its own pronunciation.
    int depth = 0, open = -1;
    for (int i = mainEnd; i < line.size(); ++i) {
        if (line.at(i) == QLatin1Char('(')) {
            if (depth++ == 0)
                open = i + 1;
        } else if (line.at(i) == QLatin1Char(')') && depth > 0 && --depth == 0) {
            QString inner = line.mid(open, i - open);
            if (inner.contains(QLatin1Char('/')))
                inner.remove(pronunciation());
            while (inner.trimmed().endsWith(QLatin1Char(',')))
                inner = inner.trimmed().chopped(1);
            add(inner);
        }
    }
    // Shorter beginnings of the main headword, up to a bracket: what an index key may name instead.
    for (int i = 0; i < mainEnd; ++i)
        if (line.at(i) == QLatin1Char(' ') && isHeadwordEnd(line, i, true))
            add(line.left(i));
    return found;
}

QStringList FreeDictReader::translationsOf(const QString& entry)
{
    QStringList translations;
    const QStringList lines = entry.split(QLatin1Char('\n'));
    for (int i = 1; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        if (line.trimmed().isEmpty())
            break; // the translations end at the first blank line; cross-references follow
        int indent = 0;
        while (indent < line.size() && line.at(indent) == QLatin1Char(' '))
            ++indent;
        const QString body = line.trimmed();
        // Translations start at the margin (or one blank before a field label), quoted ones too;
        // notes, synonyms, examples and references are indented further or start with their keyword.
        if (indent > 1 || body.startsWith(QLatin1String("see:")) || body.startsWith(QLatin1String("Note:")) ||
            body.startsWith(QLatin1String("Synonym")))
            continue;
        for (const QString& part : splitTranslations(body)) {
            for (QString piece : splitAfterTags(part)) {
                if (piece.contains(QLatin1Char('/')))
                    piece.remove(pronunciation());
                const QString translation = withoutTags(piece).trimmed();
                if (translation.isEmpty() || translation.contains(QLatin1Char('{')))
                    continue;
                if (!translations.contains(translation))
                    translations << translation;
            }
        }
    }
    return translations;
}

QVector<WordPair> FreeDictReader::parseEntry(const QString& entry, HeadwordSide headwords)
{
    QVector<WordPair> pairs;
    const QStringList words = headwordsOf(entry.section(QLatin1Char('\n'), 0, 0));
    if (words.isEmpty() || words.first().size() > kMaxWordLength)
        return pairs;
    for (const QString& translation : translationsOf(entry)) {
        if (translation.size() > kMaxWordLength)
            continue;
        if (headwords == HeadwordSide::Foreign)
            pairs.append({translation, words.first()});
        else
            pairs.append({words.first(), translation});
    }
    return pairs;
}

DictionaryImport FreeDictReader::read(const QString& indexFile, const QString& dictFile, HeadwordSide headwords,
                                      const ImportProgress& progress)
{
    QFile index(indexFile);
    if (!index.exists())
        throw Failure(FailureCode::FileNotFound, indexFile + QStringLiteral(": file not found"));
    if (!index.open(QIODevice::ReadOnly))
        throw Failure(FailureCode::PathFileAccessError, indexFile + QStringLiteral(": cannot read"));
    const QByteArray data = readMaybeCompressed(dictFile);

    // The index first, whole: an entry listed under several keys (its headword and its
    // abbreviations) is read once, under every headword its keys name.
    struct Entry
    {
        quint64 offset, length;
        int firstLine;
        QStringList keys;
    };
    QVector<Entry> entries;
    QHash<quint64, int> entryAt;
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
        // Information entries of the dictionary itself.
        if (fields.at(0).startsWith(QLatin1String("00database")) || fields.at(0).startsWith(QLatin1String("00-database")))
            continue;
        const auto known = entryAt.constFind(offset);
        if (known != entryAt.constEnd()) {
            entries[*known].keys << fields.at(0);
            continue;
        }
        entryAt.insert(offset, int(entries.size()));
        entries.append({offset, length, lineNumber, {fields.at(0)}});
    }

    DictionaryImport result;
    result.pairs.reserve(entries.size() * 2);
    const QString indexName = QFileInfo(indexFile).fileName();
    const qint64 total = entries.size();
    qint64 done = 0;
    for (const Entry& entry : entries) {
        reportImportProgress(progress, ++done, total);
        const QString text = QString::fromUtf8(data.constData() + entry.offset, qsizetype(entry.length));
        const QString where = QStringLiteral("%1:%2").arg(indexName).arg(entry.firstLine);
        const QStringList candidates = headwordsOf(text.section(QLatin1Char('\n'), 0, 0));
        if (candidates.isEmpty()) {
            result.report.skip(QStringLiteral("entry without a headword"), QStringLiteral("entries without a headword"),
                               where);
            continue;
        }
        // Each key names the headword it is the key of; a key that names none stands for the main one.
        QStringList words;
        for (const QString& key : entry.keys) {
            QString word = candidates.first();
            for (const QString& candidate : candidates)
                if (indexKey(candidate) == key) {
                    word = candidate;
                    break;
                }
            if (!words.contains(word))
                words << word;
        }
        const QStringList translations = translationsOf(text);
        if (translations.isEmpty()) {
            result.report.skip(QStringLiteral("entry without a translation"),
                               QStringLiteral("entries without a translation"), where);
            continue;
        }
        // A headword too long for the field is counted once, not once per translation.
        for (const QString& word : words)
            for (const QString& translation : word.size() > kMaxWordLength ? translations.mid(0, 1) : translations)
                result.add(headwords, word, translation, where);
    }
    return result;
}
