/*
 * Compares and folds UTF-8 text so that letter case does not count but accents still do.
 * decodeUtf8 yields code points, fold brings them to one case, and baseLetter, which expects
 * folded input, gives the plain letter that compareUtf8 ranks by first. JetPattern folds through
 * the same functions and writes its fixed beginning with appendUtf8. The two lookup tables are
 * shared and built on first use.
 */
#include "jettext.h"

#include <unicode/uchar.h>

namespace JetText {

// Needs p below end. A broken or cut-off sequence gives 0xFFFD and moves p by just one byte, so a
// loop over the text still ends and the next byte is tried as a new start.
char32_t decodeUtf8(const unsigned char*& p, const unsigned char* end)
{
    const unsigned char c = *p++;
    if (c < 0x80)
        return c;
    int extra = 0;
    char32_t cp = 0;
    if ((c & 0xE0) == 0xC0) {
        extra = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
        cp = c & 0x07;
    } else {
        return 0xFFFD;
    }
    if (end - p < extra)
        return 0xFFFD;
    for (int i = 0; i < extra; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0xFFFD;
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    p += extra;
    return cp;
}

namespace {
// The Latin, Greek and Cyrillic blocks are folded from a table; dictionary text rarely leaves them.
constexpr char32_t kTableEnd = 0x530;

struct FoldTable
{
    char32_t folded[kTableEnd];
    FoldTable()
    {
        for (char32_t c = 0; c < kTableEnd; ++c)
            folded[c] = static_cast<char32_t>(u_foldCase(static_cast<UChar32>(c), U_FOLD_CASE_DEFAULT));
    }
};
} // namespace

// Maps one code point to one, so a text keeps its number of characters and '?' in a pattern still
// takes one: 'ß' does not become "ss".
char32_t fold(char32_t c)
{
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    if (c < kTableEnd) {
        // Filled on the first call that needs it; C++ guarantees that this happens once, even with
        // several threads.
        static const FoldTable table;
        return table.folded[c];
    }
    return static_cast<char32_t>(u_foldCase(static_cast<UChar32>(c), U_FOLD_CASE_DEFAULT));
}

namespace {

struct BaseTable
{
    // Below 0x100 only small letters get a base letter. The capital 0xC4 maps to itself, which is
    // why callers must fold first.
    char32_t base[0x180];
    BaseTable()
    {
        for (char32_t c = 0; c < 0x180; ++c)
            base[c] = c;
        auto range = [this](char32_t from, char32_t to, char letter) {
            for (char32_t c = from; c <= to; ++c)
                base[c] = char32_t(letter);
        };
        range(0xE0, 0xE6, 'a');
        range(0xE7, 0xE7, 'c');
        range(0xE8, 0xEB, 'e');
        range(0xEC, 0xEF, 'i');
        range(0xF0, 0xF0, 'd');
        range(0xF1, 0xF1, 'n');
        range(0xF2, 0xF6, 'o');
        // 0xF7 between the two ranges is the division sign and stays itself.
        range(0xF8, 0xF8, 'o');
        range(0xF9, 0xFC, 'u');
        range(0xFD, 0xFD, 'y');
        range(0xFE, 0xFE, 't');
        range(0xFF, 0xFF, 'y');
        range(0xDF, 0xDF, 's');
        range(0x100, 0x105, 'a');
        range(0x106, 0x10D, 'c');
        range(0x10E, 0x111, 'd');
        range(0x112, 0x11B, 'e');
        range(0x11C, 0x123, 'g');
        range(0x124, 0x127, 'h');
        range(0x128, 0x133, 'i');
        range(0x134, 0x135, 'j');
        range(0x136, 0x138, 'k');
        range(0x139, 0x142, 'l');
        range(0x143, 0x14B, 'n');
        range(0x14C, 0x153, 'o');
        range(0x154, 0x159, 'r');
        range(0x15A, 0x161, 's');
        range(0x162, 0x167, 't');
        range(0x168, 0x173, 'u');
        range(0x174, 0x175, 'w');
        range(0x176, 0x178, 'y');
        range(0x179, 0x17E, 'z');
        range(0x17F, 0x17F, 's');
    }
};

} // namespace

char32_t baseLetter(char32_t folded)
{
    static const BaseTable table;
    return folded < 0x180 ? table.base[folded] : folded;
}

// Base letters decide first; the first accent difference counts only if nothing else differs.
// "bär" against "bas" notes 1 at the vowel, but then 'r' before 's' returns -1. "Bar" against
// "bär" differs in the accent alone and gives -1. Texts that differ only in case give 0.
int compareUtf8(const char* a, std::size_t aLength, const char* b, std::size_t bLength)
{
    int secondary = 0;
    auto pa = reinterpret_cast<const unsigned char*>(a);
    auto pb = reinterpret_cast<const unsigned char*>(b);
    const auto ea = pa + aLength;
    const auto eb = pb + bLength;
    while (pa < ea && pb < eb) {
        // ASCII runs need no decoding; most dictionary text is mostly ASCII. Building an index
        // compares each word some twenty times, so this loop is kept free of calls.
        if (*pa < 0x80 && *pb < 0x80) {
            // Must agree with fold() for ASCII, or the order would depend on which branch a letter
            // went through.
            const char32_t ca = *pa >= 'A' && *pa <= 'Z' ? char32_t(*pa + 32) : char32_t(*pa);
            const char32_t cb = *pb >= 'A' && *pb <= 'Z' ? char32_t(*pb + 32) : char32_t(*pb);
            ++pa;
            ++pb;
            if (ca != cb)
                return ca < cb ? -1 : 1;
            continue;
        }
        const char32_t ca = fold(decodeUtf8(pa, ea));
        const char32_t cb = fold(decodeUtf8(pb, eb));
        if (ca != cb) {
            const char32_t ba = baseLetter(ca);
            const char32_t bb = baseLetter(cb);
            if (ba != bb)
                return ba < bb ? -1 : 1;
            if (secondary == 0)
                secondary = ca < cb ? -1 : 1;
        }
    }
    // A text sorts after its own beginning, even if an accent difference noted earlier points the
    // other way.
    if (pa < ea)
        return 1;
    if (pb < eb)
        return -1;
    return secondary;
}

std::u32string foldedCodePoints(const char* text, std::size_t length)
{
    std::u32string out;
    // The number of bytes is at least the number of code points, so the string need not grow in
    // the loop.
    out.reserve(length);
    auto p = reinterpret_cast<const unsigned char*>(text);
    const auto end = p + length;
    while (p < end)
        out.push_back(fold(decodeUtf8(p, end)));
    return out;
}

bool equal(const QString& a, const QString& b)
{
    const QByteArray ua = a.toUtf8();
    const QByteArray ub = b.toUtf8();
    // 0 also requires the same accents: "Ä" equals "ä" but not "a".
    return compareUtf8(ua.constData(), std::size_t(ua.size()), ub.constData(), std::size_t(ub.size())) == 0;
}

// Expects a code point of at most 0x10FFFF. 0xE4 takes the two-byte form: its upper bits, 3, give
// 0xC3 and its lower six bits, 0x24, give 0xA4.
void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out.push_back(char(c));
    } else if (c < 0x800) {
        out.push_back(char(0xC0 | (c >> 6)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(char(0xE0 | (c >> 12)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (c >> 18)));
        out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    }
}

} // namespace JetText
