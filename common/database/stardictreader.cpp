/*
 * Turns a StarDict dictionary into pairs of headword and translation. readInfo() checks the
 * description file, whose values steer how read() decodes the rest; read() then walks the index,
 * cuts each article into typed fields and passes the readable ones to translationsOf().
 * Alternative headwords borrow the translations of the index entry they name, and a last loop
 * turns both lists into pairs. Trouble with the structure of the description or the index throws
 * and ends the import, while trouble inside a single article is noted in the report and reading
 * goes on.
 */
#include "stardictreader.h"

#include "failure.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

namespace {

// It does not return, so the code after a call can count on the tested condition being false.
[[noreturn]] void notADictionary(const QString& file, const QString& message)
{
    throw Failure(FailureCode::InvalidProcedureCall, file + QStringLiteral(": ") + message);
}

// Big-endian ("network order") numbers.
quint64 readNumber(const QByteArray& data, qsizetype at, int bytes)
{
    // The bytes 00 00 01 2C give 0x12C, which is 300. The cast to quint8 matters where char is
    // signed: a byte from 0x80 up would turn negative and overwrite the higher bits with ones.
    quint64 value = 0;
    for (int i = 0; i < bytes; ++i)
        value = (value << 8) | quint8(data.at(at + i));
    return value;
}

// The file beside the description with the given ending, the first that exists.
QString companion(const QString& base, std::initializer_list<const char*> endings)
{
    // The order of the endings is the order of preference, so an unpacked file wins over a packed
    // one beside it. Callers test for the empty string that means none was found.
    for (const char* ending : endings) {
        const QString name = base + QLatin1String(ending);
        if (QFileInfo(name).isFile())
            return name;
    }
    return QString();
}

// The words stand in brackets after the type letter in the report, as in "article of type 'k'
// (KingSoft XML)".
QString typeReason(char type)
{
    switch (type) {
    case 'k': return QStringLiteral("KingSoft XML");
    case 'w': return QStringLiteral("MediaWiki markup");
    case 'n': return QStringLiteral("WordNet data");
    case 'r': return QStringLiteral("a list of resource files");
    case 'W': return QStringLiteral("a sound");
    case 'P': return QStringLiteral("a picture");
    case 'X': return QStringLiteral("reserved data");
    case 'l': return QStringLiteral("text in a local character set that is not UTF-8");
    default: return QStringLiteral("of a type Morvala does not know");
    }
}

// Markup of the simple types as plain lines: breaks and block ends become line ends, the headword
// repeated in the article, transcriptions and examples are taken out, entities decoded.
QString plainFromMarkup(QString text, char type)
{
    static const QRegularExpression breaks(QStringLiteral("<\\s*(br|/p|/div|/li|/tr|/def)\\s*/?\\s*>"),
                                           QRegularExpression::CaseInsensitiveOption);
    // The back-reference \1 ties an opening tag to its own closing tag, and the dot also matches
    // line ends, because a part may span several lines.
    static const QRegularExpression xdxfParts(QStringLiteral("<(k|tr|ex|co|opt)>.*?</\\1>"),
                                              QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    static const QRegularExpression numeric(QStringLiteral("&#(x?)([0-9A-Fa-f]+);"));
    // Only XDXF loses these parts: its "tr" is a transcription, while in HTML the same tag is a
    // table row that holds text. This has to happen while the tags are still there to mark what
    // goes.
    if (type == 'x')
        text.remove(xdxfParts);
    // Breaks become line ends before the remaining tags are removed, or neighbouring lines would
    // run together. Entities are decoded after both steps, so that "&lt;b&gt;" ends up as the
    // visible text "<b>" and is not removed as a tag.
    text.replace(breaks, QStringLiteral("\n"));
    text.remove(tags);
    QString decoded;
    // The end of the last reference handled; the text between it and the next one is copied
    // unchanged.
    qsizetype last = 0;
    for (auto it = numeric.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        decoded += QStringView(text).mid(last, m.capturedStart() - last);
        bool ok = false;
        // The optional x selects the base: "&#x41;" and "&#65;" both give 65, the letter A.
        // Without the x, hexadecimal digits fail to convert.
        const uint code = m.captured(2).toUInt(&ok, m.captured(1).isEmpty() ? 10 : 16);
        // A reference that does not convert, is zero or lies above the last Unicode code point is
        // dropped, and the text around it stays.
        if (ok && code > 0 && code <= 0x10FFFF)
            decoded += QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
        last = m.capturedEnd();
    }
    decoded += QStringView(text).mid(last);
    // "&amp;" comes last. Decoded first, "&amp;lt;" would become "&lt;" and then "<", although the
    // article means the literal text "&lt;".
    decoded.replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">"))
        .replace(QLatin1String("&quot;"), QLatin1String("\""))
        .replace(QLatin1String("&apos;"), QLatin1String("'"))
        .replace(QLatin1String("&nbsp;"), QLatin1String(" "))
        .replace(QLatin1String("&amp;"), QLatin1String("&"));
    return decoded;
}

} // namespace

StarDictReader::Info StarDictReader::readInfo(const QString& ifoFile)
{
    QFile file(ifoFile);
    if (!file.exists())
        throw Failure(FailureCode::FileNotFound, ifoFile + QStringLiteral(": file not found"));
    if (!file.open(QIODevice::ReadOnly))
        throw Failure(FailureCode::PathFileAccessError, ifoFile + QStringLiteral(": cannot read"));
    // At most 1 MiB is read. An empty file still splits into one empty line, which fails the test
    // of the first line.
    const QStringList lines = QString::fromUtf8(file.read(1 << 20)).split(QLatin1Char('\n'));
    if (lines.isEmpty() || lines.first().trimmed() != QLatin1String("StarDict's dict ifo file"))
        notADictionary(ifoFile + QStringLiteral(":1"), QStringLiteral("not a StarDict description (its first line must be "
                                                                      "\"StarDict's dict ifo file\")"));
    Info info;
    for (int i = 1; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        // The first equals sign divides the line, so "bookname=A=B" gives the name "A=B". Lines
        // without a key or without an equals sign are passed over, and so are unknown keys.
        const int equals = line.indexOf(QLatin1Char('='));
        if (line.isEmpty() || equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        // The index counts from 0 and editors count lines from 1, hence i + 1 in the messages.
        const QString where = QStringLiteral("%1:%2").arg(ifoFile).arg(i + 1);
        bool ok = true;
        if (key == QLatin1String("version"))
            info.version = value;
        else if (key == QLatin1String("bookname"))
            info.bookName = value;
        else if (key == QLatin1String("wordcount"))
            info.wordCount = value.toLongLong(&ok);
        else if (key == QLatin1String("synwordcount"))
            info.synWordCount = value.toLongLong(&ok);
        else if (key == QLatin1String("idxoffsetbits"))
            info.offsetBits = value.toInt(&ok);
        else if (key == QLatin1String("sametypesequence"))
            info.sameTypeSequence = value;
        if (!ok)
            notADictionary(where, QStringLiteral("'%1' is not a number").arg(value));
        // Tested inside the loop so that the message can name the line that set the value.
        if (info.offsetBits != 32 && info.offsetBits != 64)
            notADictionary(where, QStringLiteral("the offsets are 32 or 64 bits, not %1").arg(value));
    }
    if (info.version != QLatin1String("2.4.2") && info.version != QLatin1String("3.0.0"))
        notADictionary(ifoFile, QStringLiteral("version '%1' of the StarDict format is not known (2.4.2 and 3.0.0 are)")
                                    .arg(info.version));
    // Only version 3.0.0 knows 64-bit offsets. In a 2.4.2 description the key is overruled, and
    // read() takes 4 bytes per offset.
    if (info.version != QLatin1String("3.0.0"))
        info.offsetBits = 32;
    // read() later compares this count with the headwords it found, so a description without one
    // cannot be used.
    if (info.wordCount <= 0)
        notADictionary(ifoFile, QStringLiteral("the description gives no word count"));
    return info;
}

// Each line is cut at commas and semicolons outside brackets. "1) house, home (a building, large);
// house" gives "house" and "home (a building, large)": the numbering goes, the bracketed comma
// does not divide, and the repeated word is dropped. The order of first appearance is kept.
QStringList StarDictReader::translationsOf(const QString& article, char type)
{
    // White space must follow the marker, so "3.5 mm" keeps its number. One marker per line is
    // removed: "1. a) house" becomes "a) house".
    static const QRegularExpression enumeration(QStringLiteral("^\\s*(?:\\d+[.)]|[a-z][).]|[IVX]+\\.)\\s+"));
    const QString text = type == 'm' || type == 'l' ? article : plainFromMarkup(article, type);
    QStringList translations;
    for (QString line : text.split(QLatin1Char('\n'))) {
        line.remove(enumeration);
        QString current;
        // The depth starts anew on each line, so a bracket left open affects no more than the rest
        // of its own line.
        int depth = 0;
        auto take = [&] {
            // White space is collapsed before the comparison, so differently spaced copies count
            // as one. Empty parts, as between two commas in a row, are dropped.
            const QString word = current.simplified();
            if (!word.isEmpty() && !translations.contains(word))
                translations << word;
            current.clear();
        };
        for (const QChar c : line) {
            // Round and square brackets share one counter. A closing bracket without an opening
            // one is kept as ordinary text, so the depth does not go below zero.
            if (c == QLatin1Char('(') || c == QLatin1Char('['))
                ++depth;
            else if ((c == QLatin1Char(')') || c == QLatin1Char(']')) && depth > 0)
                --depth;
            if (depth == 0 && (c == QLatin1Char(',') || c == QLatin1Char(';')))
                take();
            else
                current += c;
        }
        // The last part of a line has no separator after it and is taken here.
        take();
    }
    return translations;
}

DictionaryImport StarDictReader::read(const QString& ifoFile, HeadwordSide headwords, const ImportProgress& progress)
{
    const Info info = readInfo(ifoFile);
    QString base = ifoFile;
    // The file name is expected to end in four characters such as ".ifo"; they are cut off without
    // a check.
    base.chop(4); // ".ifo"
    const QString idxFile = companion(base, {".idx", ".idx.gz", ".IDX", ".IDX.GZ"});
    const QString dictFile = companion(base, {".dict", ".dict.dz", ".DICT", ".DICT.DZ"});
    if (idxFile.isEmpty())
        throw Failure(FailureCode::FileNotFound, base + QStringLiteral(".idx: file not found (nor .idx.gz)"));
    if (dictFile.isEmpty())
        throw Failure(FailureCode::FileNotFound, base + QStringLiteral(".dict: file not found (nor .dict.dz)"));
    // Both files are held in memory whole, because the index's offsets point into the unpacked
    // article data.
    const QByteArray idx = readMaybeCompressed(idxFile);
    const QByteArray dict = readMaybeCompressed(dictFile);
    const int offsetBytes = info.offsetBits / 8;

    // Every headword of the index with the translations of its article.
    struct Headword
    {
        QString word;
        QStringList translations;
    };
    QVector<Headword> words;
    words.reserve(info.wordCount);
    DictionaryImport result;
    auto decode = [&](const char* text, qsizetype size, bool* valid) {
        // A new decoder for each text keeps an error in one from marking the next as invalid.
        QStringDecoder check(QStringDecoder::Utf8);
        QString decoded = check.decode(QByteArrayView(text, size));
        *valid = !check.hasError();
        return decoded;
    };
    // An index entry is the headword, a zero byte, the article's offset and its size. With 32-bit
    // offsets and "cat" at 0, the zero is at 3, the offset at 4 to 7, the size at 8 to 11, and the
    // next entry starts at 12.
    qsizetype at = 0;
    while (at < idx.size()) {
        const qint64 number = words.size() + 1;
        const qsizetype end = idx.indexOf('\0', at);
        if (end < 0 || end + offsetBytes + 4 > idx.size())
            notADictionary(idxFile, QStringLiteral("headword %1 is cut short").arg(number));
        bool valid = false;
        const QString word = decode(idx.constData() + at, end - at, &valid).trimmed();
        if (!valid)
            notADictionary(idxFile, QStringLiteral("headword %1 is not UTF-8 text").arg(number));
        const QString where =
            QStringLiteral("%1: headword %2 (%3)").arg(QFileInfo(idxFile).fileName()).arg(number).arg(word.left(40));
        const quint64 offset = readNumber(idx, end + 1, offsetBytes);
        const quint64 size = readNumber(idx, end + 1 + offsetBytes, 4);
        at = end + 1 + offsetBytes + 4;
        // The size is compared with what remains after the offset, because offset + size could
        // overflow. With 100 bytes of data and offset 90, a size of 20 is refused, as 20 > 10. The
        // first test keeps the subtraction from wrapping round.
        if (offset > quint64(dict.size()) || size > quint64(dict.size()) - offset)
            notADictionary(idxFile, QStringLiteral("the article of headword %1 lies outside %2").arg(number).arg(dictFile));
        reportImportProgress(progress, number, info.wordCount);

        // The article's fields: with a type sequence the types are left out, and the last field
        // runs to the article's end.
        const char* data = dict.constData() + offset;
        qsizetype pos = 0;
        const auto length = qsizetype(size);
        QStringList translations;
        int field = 0;
        bool damaged = false;
        while (pos < length && !damaged) {
            const bool sequence = !info.sameTypeSequence.isEmpty();
            if (sequence && field >= info.sameTypeSequence.size())
                break;
            // Without a sequence each field starts with its type letter, which is read and stepped
            // over here. With the sequence "tm", the article "kat", zero byte, "Katze" has 9
            // bytes: field t is bytes 0 to 2, and field m runs from 4 to the end.
            const char type = sequence ? info.sameTypeSequence.at(field).toLatin1() : data[pos++];
            const bool last = sequence && field == info.sameTypeSequence.size() - 1;
            ++field;
            qsizetype fieldStart = pos, fieldEnd;
            if (last) {
                fieldEnd = length;
                pos = length;
            } else if (QChar::isLower(uchar(type))) {
                // Lower-case types hold text that ends in a zero byte. If that byte is missing,
                // the field takes the rest of the article; pos then lies one past the length,
                // which ends the loop.
                const void* nul = memchr(data + pos, '\0', size_t(length - pos));
                fieldEnd = nul ? static_cast<const char*>(nul) - data : length;
                pos = fieldEnd + 1;
            } else {
                // Upper-case types hold binary data behind a 4-byte size. If the size does not
                // fit, there is no telling where the next field starts, so the article is given
                // up; translations from earlier fields are kept.
                if (pos + 4 > length) {
                    damaged = true;
                    break;
                }
                // readNumber() works on the whole of dict, so the article's offset is added to
                // pos.
                const quint64 fieldSize = readNumber(dict, qsizetype(offset) + pos, 4);
                fieldStart = pos + 4;
                if (fieldSize > quint64(length - fieldStart)) {
                    damaged = true;
                    break;
                }
                fieldEnd = fieldStart + qsizetype(fieldSize);
                pos = fieldEnd;
            }
            if (type == 't' || type == 'y')
                continue; // a pronunciation
            // A type that cannot be read costs just this field; the article's other fields are
            // still used.
            if (type != 'm' && type != 'l' && type != 'g' && type != 'h' && type != 'x') {
                const QString reason = typeReason(type);
                result.report.skip(QStringLiteral("article of type '%1' (%2)").arg(QLatin1Char(type)).arg(reason),
                                   QStringLiteral("articles of type '%1' (%2)").arg(QLatin1Char(type)).arg(reason), where);
                continue;
            }
            const QString text = decode(data + fieldStart, fieldEnd - fieldStart, &valid);
            if (!valid) {
                result.report.skip(QStringLiteral("article that is not UTF-8 text"),
                                   QStringLiteral("articles that are not UTF-8 text"), where);
                continue;
            }
            // translationsOf() removes repeats within one field; this test removes them across the
            // fields of the article.
            for (const QString& t : translationsOf(text, type))
                if (!translations.contains(t))
                    translations << t;
        }
        if (damaged)
            result.report.skip(QStringLiteral("damaged article"), QStringLiteral("damaged articles"), where);
        // The entry is kept even with an empty word or no translations. Alternative headwords name
        // entries by position, so leaving one out would shift all those after it; the last loop
        // sorts them out.
        words.append({word, translations});
    }
    if (words.size() != info.wordCount)
        notADictionary(idxFile, QStringLiteral("holds %1 headwords; %2 says %3")
                                    .arg(words.size()).arg(QFileInfo(ifoFile).fileName()).arg(info.wordCount));

    // Alternative headwords: each names the index entry whose article it shares.
    QVector<Headword> synonyms;
    // This file is optional, and without it the list of alternatives stays empty.
    const QString synFile = companion(base, {".syn", ".SYN"});
    if (!synFile.isEmpty()) {
        const QByteArray syn = readMaybeCompressed(synFile);
        at = 0;
        while (at < syn.size()) {
            const qint64 number = synonyms.size() + 1;
            const qsizetype end = syn.indexOf('\0', at);
            if (end < 0 || end + 4 > syn.size())
                notADictionary(synFile, QStringLiteral("alternative headword %1 is cut short").arg(number));
            bool valid = false;
            const QString word = decode(syn.constData() + at, end - at, &valid).trimmed();
            // The number counts index entries from 0; the message below adds 1 to match the
            // numbering of headwords elsewhere in the report.
            const quint64 entry = readNumber(syn, end + 1, 4);
            // The zero byte and the four bytes of the number make 5.
            at = end + 5;
            if (!valid)
                notADictionary(synFile, QStringLiteral("alternative headword %1 is not UTF-8 text").arg(number));
            if (entry >= quint64(words.size()))
                notADictionary(synFile, QStringLiteral("alternative headword %1 names headword %2 of %3")
                                            .arg(number).arg(entry + 1).arg(words.size()));
            synonyms.append({word, words.at(qsizetype(entry)).translations});
        }
    }

    result.pairs.reserve(words.size() * 2);
    qint64 number = 0;
    // One loop serves both lists. The numbering restarts for each, so that a report line gives the
    // position within the file it names.
    for (const QVector<Headword>* list : {&words, &synonyms}) {
        const QString file = QFileInfo(list == &words ? idxFile : synFile).fileName();
        number = 0;
        for (const Headword& h : *list) {
            ++number;
            const QString where = QStringLiteral("%1: headword %2 (%3)").arg(file).arg(number).arg(h.word.left(40));
            // An alternative headword without translations is not reported, since its index entry
            // already was; it reaches the last branch and adds nothing. A headword longer than 255
            // UTF-16 units gives one pair, with its first translation.
            if (h.word.isEmpty())
                result.report.skip(QStringLiteral("empty headword"), QStringLiteral("empty headwords"), where);
            else if (h.translations.isEmpty() && list == &words)
                result.report.skip(QStringLiteral("entry without a translation"),
                                   QStringLiteral("entries without a translation"), where);
            else
                for (const QString& t : h.word.size() > 255 ? h.translations.mid(0, 1) : h.translations)
                    result.add(headwords, h.word, t, where);
        }
    }
    return result;
}
