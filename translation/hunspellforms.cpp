/*
 * Finds the stems of a word with Hunspell, which works on bytes in the dictionary's own encoding.
 * The constructor opens the two files and keeps the encoding name; each call then encodes the
 * word, asks for stems and decodes the answers. A conversion that fails yields an empty string,
 * which is dropped rather than raised.
 */
#include "hunspellforms.h"

#include "failure.h"

#include <QFile>
#include <QFileInfo>

#include <hunspell.hxx>
#include <unicode/ucnv.h>

#include <memory>

namespace {
// The dictionary's encoding to and from Unicode, through ICU's converters.
struct Converter
{
    explicit Converter(const QString& encoding)
    {
        UErrorCode status = U_ZERO_ERROR;
        converter = ucnv_open(encoding.toLatin1().constData(), &status);
        // A null converter marks an encoding ICU cannot open; both directions then fall back to
        // UTF-8.
        if (U_FAILURE(status)) {
            ucnv_close(converter);
            converter = nullptr;
        }
    }
    // ucnv_close accepts null, so the fallback state needs no test.
    ~Converter() { ucnv_close(converter); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    std::string from(const QString& text) const
    {
        if (!converter)
            return text.toStdString();
        UErrorCode status = U_ZERO_ERROR;
        // Four bytes for each UTF-16 unit and four spare: "Haus" gets 20. A result that still did
        // not fit would count as a failure and come back empty.
        std::string out(std::size_t(text.size()) * 4 + 4, '\0');
        const int32_t length = ucnv_fromUChars(converter, out.data(), int32_t(out.size()),
                                               reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()),
                                               &status);
        if (U_FAILURE(status))
            return std::string();
        // Cuts the unused zero bytes off, which would otherwise be part of the word.
        out.resize(std::size_t(length));
        return out;
    }

    QString to(const std::string& text) const
    {
        if (!converter)
            return QString::fromStdString(text);
        UErrorCode status = U_ZERO_ERROR;
        // Two UTF-16 units for each byte leave room for surrogate pairs.
        std::u16string out(text.size() * 2 + 2, u'\0');
        const int32_t length =
            ucnv_toUChars(converter, out.data(), int32_t(out.size()), text.data(), int32_t(text.size()), &status);
        if (U_FAILURE(status))
            return QString();
        return QString::fromUtf16(out.data(), length);
    }

    UConverter* converter = nullptr;
};
} // namespace

HunspellStems::HunspellStems(const QString& affixFile, const QString& dictionaryFile)
{
    // Checked first because Hunspell's constructor does not throw for a file it cannot open.
    for (const QString& file : {affixFile, dictionaryFile})
        if (!QFileInfo(file).isReadable())
            throw Failure(FailureCode::FileNotFound, QStringLiteral("The Hunspell dictionary file %1 is missing or cannot be read.").arg(file));
    m_speller = std::make_unique<Hunspell>(QFile::encodeName(affixFile).constData(),
                                           QFile::encodeName(dictionaryFile).constData());
    m_encoding = QString::fromStdString(m_speller->get_dict_encoding());
}

// Defined here, where Hunspell is a complete type, as the unique_ptr must be able to delete it.
HunspellStems::~HunspellStems() = default;

QStringList HunspellStems::stems(const QString& word)
{
    const Converter converter(m_encoding);
    const std::string encoded = converter.from(word);
    QStringList found;
    // Covers both an empty word and one that could not be encoded.
    if (encoded.empty())
        return found;
    for (const std::string& stem : m_speller->stem(encoded)) {
        const QString text = converter.to(stem);
        // The first spelling wins: after "Haus", a later "haus" is skipped.
        if (!text.isEmpty() && !found.contains(text, Qt::CaseInsensitive))
            found << text;
    }
    return found;
}
