#pragma once

#include <QString>

#include <string>
#include <vector>

// A pattern of Jet's LIKE operator: '*' any run of characters, '?' one character, '#' one digit,
// '[a-z]' one character of a set, '[!a-z]' one character outside it; '[*]' is a literal asterisk.
// Letter case is ignored in every alphabet.
class JetPattern
{
public:
    explicit JetPattern(const char* utf8, std::size_t length);
    explicit JetPattern(const QString& pattern);

    bool matches(const char* utf8, std::size_t length) const;
    bool matches(const QString& text) const;

    // The folded literal text every match begins with (UTF-8); empty when the pattern starts with
    // a wildcard. A look-up turns it into an index range.
    const std::string& fixedBeginning() const { return m_fixedBeginning; }

    // The upper end of the index range of texts that begin with the fixed beginning.
    static std::string rangeEnd(const std::string& fixedBeginning);

private:
    enum class Kind { Literal, AnyOne, Digit, Set, Star };
    struct Range
    {
        char32_t low;
        char32_t high;
    };
    struct Element
    {
        Kind kind = Kind::Literal;
        char32_t literal = 0;
        bool negated = false;
        std::vector<Range> ranges;
    };

    void compile(const std::u32string& pattern);
    bool matchesOne(const Element& element, char32_t c) const;
    bool matchesFolded(const std::u32string& text) const;

    std::vector<Element> m_elements;
    std::string m_fixedBeginning;
};
