/*
 * Compiles a LIKE pattern once into a list of elements and then tests texts against it. Pattern
 * and text are both case-folded to code points through JetText, so matching only compares numbers.
 * While compiling, the literals before the first wildcard are also gathered as UTF-8; JetSql uses
 * them, with rangeEnd, as the bounds of an index range.
 */
#include "jetpattern.h"

#include "jettext.h"

JetPattern::JetPattern(const char* utf8, std::size_t length)
{
    compile(JetText::foldedCodePoints(utf8, length));
}

JetPattern::JetPattern(const QString& pattern)
{
    const QByteArray utf8 = pattern.toUtf8();
    compile(JetText::foldedCodePoints(utf8.constData(), std::size_t(utf8.size())));
}

void JetPattern::compile(const std::u32string& p)
{
    // Stays true up to the first element that is not a literal, so "ab*c" has the fixed beginning
    // "ab" and the later "c" is not added.
    bool fixed = true;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const char32_t c = p[i];
        Element e;
        if (c == U'*') {
            e.kind = Kind::Star;
        } else if (c == U'?') {
            e.kind = Kind::AnyOne;
        } else if (c == U'#') {
            e.kind = Kind::Digit;
        } else if (c == U'[') {
            const std::size_t close = p.find(U']', i + 1);
            if (close == std::u32string::npos) {
                // An unclosed bracket stands for itself.
                e.literal = c;
            } else {
                e.kind = Kind::Set;
                std::size_t j = i + 1;
                // The '!' negates only if something follows it, so "[!]" is a literal exclamation
                // mark.
                if (j < close && p[j] == U'!' && close > j + 1) {
                    e.negated = true;
                    ++j;
                }
                for (; j < close; ++j) {
                    // A hyphen makes a range only between two characters: "[a-f]" is one range,
                    // while "[a-]" is 'a' and '-'.
                    if (j + 2 < close && p[j + 1] == U'-')
                        e.ranges.push_back({p[j], p[j + 2]}), j += 2;
                    else
                        e.ranges.push_back({p[j], p[j]});
                }
                // "[*]", "[?]", "[#]" and "[[]" are the way to write those characters literally.
                if (!e.negated && e.ranges.size() == 1 && e.ranges[0].low == e.ranges[0].high) {
                    // As a literal it can also extend the fixed beginning: "[#]1*" begins with
                    // "#1".
                    e.kind = Kind::Literal;
                    e.literal = e.ranges[0].low;
                    e.ranges.clear();
                }
                i = close;
            }
        } else {
            e.literal = c;
        }
        if (e.kind != Kind::Literal)
            fixed = false;
        if (fixed)
            JetText::appendUtf8(m_fixedBeginning, e.literal);
        m_elements.push_back(std::move(e));
    }
}

bool JetPattern::matchesOne(const Element& e, char32_t c) const
{
    switch (e.kind) {
    case Kind::Literal:
        return c == e.literal;
    case Kind::AnyOne:
        return true;
    case Kind::Digit:
        return c >= U'0' && c <= U'9';
    case Kind::Set: {
        bool in = false;
        for (const Range& r : e.ranges) {
            if (c >= r.low && c <= r.high) {
                in = true;
                break;
            }
        }
        return in != e.negated;
    }
    // matchesFolded handles stars itself before it calls here.
    case Kind::Star:
        break;
    }
    return false;
}

bool JetPattern::matchesFolded(const std::u32string& text) const
{
    // Every element but '*' takes exactly one character, so backtracking to the last star is enough.
    std::size_t t = 0, p = 0;
    std::size_t starElement = std::string::npos, starText = 0;
    const std::size_t n = m_elements.size();
    while (t < text.size()) {
        if (p < n && m_elements[p].kind == Kind::Star) {
            starElement = p++;
            starText = t;
        } else if (p < n && matchesOne(m_elements[p], text[t])) {
            ++p;
            ++t;
        } else if (starElement != std::string::npos) {
            // On a mismatch the last star takes one more character and matching restarts behind
            // it. "*ab" on "aab" first pairs 'a' with text[0], fails at text[1], then restarts at
            // text[1] and succeeds.
            p = starElement + 1;
            t = ++starText;
        } else {
            return false;
        }
    }
    // The text is used up; stars left over match nothing and are passed, but any other element
    // means failure.
    while (p < n && m_elements[p].kind == Kind::Star)
        ++p;
    return p == n;
}

bool JetPattern::matches(const char* utf8, std::size_t length) const
{
    // One buffer per thread: the pattern is matched against every row of a scan.
    thread_local std::u32string folded;
    // The buffer still holds the text of the previous call.
    folded.clear();
    auto p = reinterpret_cast<const unsigned char*>(utf8);
    const auto end = p + length;
    while (p < end)
        folded.push_back(JetText::fold(JetText::decodeUtf8(p, end)));
    return matchesFolded(folded);
}

bool JetPattern::matches(const QString& text) const
{
    const QByteArray utf8 = text.toUtf8();
    return matches(utf8.constData(), std::size_t(utf8.size()));
}

std::string JetPattern::rangeEnd(const std::string& fixedBeginning)
{
    // Any text that begins with the fixed beginning sorts below it followed by the highest code point.
    std::string end = fixedBeginning;
    // For "ab" the end is "ab" plus U+10FFFF, so "abz" lies below it in the order of
    // JetText::compareUtf8.
    JetText::appendUtf8(end, 0x10FFFF);
    return end;
}
