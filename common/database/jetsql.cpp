/*
 * Translates a Jet SQL statement into SQLite's dialect by cutting it into tokens and joining their
 * SQLite spellings. The constructor's order matters: tokenize fills m_tokens and checks the
 * parameter count, rewriteLike then extends LIKE conditions and appends its own values to
 * m_parameters, and only after that is the SQL text joined, so that text and parameters fit
 * together. singleTable later reads the same tokens to decide whether a SELECT's rows belong to
 * one table.
 */
#include "jetsql.h"

#include "jetpattern.h"

namespace {

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// Only bare words count as keywords: the string 'LIKE' and the name [Like] are tokens of other
// types and do not match.
bool wordIs(const JetSqlToken& t, const char* word)
{
    return t.type == JetSqlToken::Word && QString::fromStdString(t.text).compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

std::string joined(const std::vector<JetSqlToken>& tokens, std::size_t from, std::size_t to)
{
    std::string out;
    for (std::size_t i = from; i < to && i < tokens.size(); ++i)
        out += tokens[i].text;
    return out;
}

// Quotes inside the value are doubled, so it's becomes 'it''s'. rewriteLike undoes exactly this to
// read a pattern back.
std::string sqliteLiteral(const QString& value)
{
    QString inner = value;
    inner.replace(QLatin1Char('\''), QStringLiteral("''"));
    return "'" + inner.toStdString() + "'";
}

} // namespace

JetSql::JetSql(const QString& jetText, const QVariantList& parameters, SqlContext context)
    : m_parameters(parameters)
{
    tokenize(jetText, context);
    rewriteLike();
    for (const JetSqlToken& t : m_tokens)
        m_sql += t.text;
    // The verb is the first word token, so leading blanks do not matter; it stays empty if the
    // statement has no word.
    for (const JetSqlToken& t : m_tokens) {
        if (t.type == JetSqlToken::Word) {
            m_verb = QString::fromStdString(t.text).toUpper();
            break;
        }
    }
}

void JetSql::tokenize(const QString& text, SqlContext context)
{
    // The same syntax error has one number in a criterion and another elsewhere.
    const long syntaxNumber = context == SqlContext::Criterion ? JetCode::SyntaxInCriterion : JetCode::SyntaxInQuery;
    int paramNumber = 0;
    int i = 0;
    const int n = text.size();
    bool ended = false;
    while (i < n) {
        const QChar c = text.at(i);
        // After the first ';' only blanks and more semicolons may follow. None of them becomes a
        // token.
        if (ended) {
            if (!c.isSpace() && c != QLatin1Char(';'))
                throw jetFailure(JetCode::CharactersAfterEnd);
            ++i;
            continue;
        }
        if (c.isSpace()) {
            int j = i;
            while (j < n && text.at(j).isSpace())
                ++j;
            // A run of blanks or line breaks shrinks to one space. Blanks inside strings and
            // brackets are read by their own branches and stay as they are.
            m_tokens.push_back({JetSqlToken::Space, " "});
            i = j;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            QString value;
            int j = i + 1;
            bool closed = false;
            while (j < n) {
                if (text.at(j) == c) {
                    // A doubled delimiter stands for one such character in the value, while the
                    // other kind of quote is taken as it is: "say ""hi""" gives say "hi".
                    if (j + 1 < n && text.at(j + 1) == c) {
                        value += c;
                        j += 2;
                        continue;
                    }
                    closed = true;
                    ++j;
                    break;
                }
                value += text.at(j++);
            }
            if (!closed)
                throw jetFailure(syntaxNumber, text);
            m_tokens.push_back({JetSqlToken::String, sqliteLiteral(value)});
            i = j;
        } else if (c == QLatin1Char('[')) {
            const int close = text.indexOf(QLatin1Char(']'), i + 1);
            if (close < 0)
                throw jetFailure(syntaxNumber, text);
            QString name = text.mid(i + 1, close - i - 1);
            // The brackets are kept, as SQLite accepts them around names. A '?' or a keyword
            // inside them is part of the name.
            m_tokens.push_back({JetSqlToken::Bracket, "[" + name.toStdString() + "]"});
            i = close + 1;
        } else if (c == QLatin1Char('?')) {
            // Parameters are numbered from 1, left to right. Explicit numbers let rewriteLike
            // insert new parameters in mid-statement without shifting the ones behind them.
            ++paramNumber;
            m_tokens.push_back({JetSqlToken::Param, "?" + std::to_string(paramNumber)});
            ++i;
        } else if (c.isDigit()) {
            // This branch has to come before the one for words, because isWordChar accepts digits
            // too.
            int j = i;
            while (j < n && (text.at(j).isDigit() || text.at(j) == QLatin1Char('.')))
                ++j;
            m_tokens.push_back({JetSqlToken::Number, text.mid(i, j - i).toStdString()});
            i = j;
        } else if (isWordChar(c)) {
            int j = i;
            while (j < n && isWordChar(text.at(j)))
                ++j;
            m_tokens.push_back({JetSqlToken::Word, text.mid(i, j - i).toStdString()});
            i = j;
        } else if (c == QLatin1Char(';')) {
            ended = true;
            ++i;
        } else if (c == QLatin1Char('&')) {
            m_tokens.push_back({JetSqlToken::Punct, "||"});
            ++i;
        } else {
            // Two-character operators stay together so that the LIKE rewrite sees whole tokens.
            QString op(c);
            if (i + 1 < n) {
                const QString two = text.mid(i, 2);
                if (two == QLatin1String("<>") || two == QLatin1String("<=") || two == QLatin1String(">=") ||
                    two == QLatin1String("!=") || two == QLatin1String("||"))
                    op = two;
            }
            m_tokens.push_back({JetSqlToken::Punct, op.toStdString()});
            i += op.size();
        }
    }
    // Surplus values are accepted, missing ones are not. rewriteLike relies on this check when it
    // fetches the value behind a parameter's number.
    if (paramNumber > m_parameters.size())
        throw jetFailure(JetCode::TooFewParameters, QStringLiteral("Expected %1.").arg(paramNumber));

    // "DELETE * FROM" is Jet's spelling of "DELETE FROM".
    for (std::size_t k = 0; k < m_tokens.size(); ++k) {
        if (!wordIs(m_tokens[k], "DELETE"))
            continue;
        std::size_t j = k + 1;
        while (j < m_tokens.size() && m_tokens[j].type == JetSqlToken::Space)
            ++j;
        if (j < m_tokens.size() && m_tokens[j].type == JetSqlToken::Punct && m_tokens[j].text == "*") {
            // The blank after the asterisk goes with it, since the one before it stays and a
            // single space is enough.
            const bool spaceFollows = j + 1 < m_tokens.size() && m_tokens[j + 1].type == JetSqlToken::Space;
            m_tokens.erase(m_tokens.begin() + long(j), m_tokens.begin() + long(j + (spaceFollows ? 2 : 1)));
        }
    }
}

// Turns w LIKE 'ab*' into (w LIKE 'ab*' AND w>=?1 AND w<=?2), with "ab" and its range end as the
// new values. The LIKE must stay, because the range also admits texts that the rest of a pattern
// refuses. The parentheses keep a neighbouring NOT or OR from splitting the condition. Where no
// column, pattern or fixed beginning is found, the LIKE is copied unchanged.
void JetSql::rewriteLike()
{
    std::vector<JetSqlToken> out;
    out.reserve(m_tokens.size());
    // Steps back over spaces from the given position in the output; -1 means that no other token
    // comes before it.
    auto previousSolid = [&out](std::size_t before) -> long {
        for (long k = long(before) - 1; k >= 0; --k)
            if (out[std::size_t(k)].type != JetSqlToken::Space)
                return k;
        return -1;
    };
    for (std::size_t i = 0; i < m_tokens.size(); ++i) {
        const JetSqlToken& t = m_tokens[i];
        if (!wordIs(t, "LIKE")) {
            out.push_back(t);
            continue;
        }
        // The column: a name, possibly qualified by its table, right before LIKE (not "NOT LIKE").
        long last = previousSolid(out.size());
        long first = last;
        if (last >= 0 && (out[std::size_t(last)].type == JetSqlToken::Bracket ||
                          (out[std::size_t(last)].type == JetSqlToken::Word && !wordIs(out[std::size_t(last)], "NOT")))) {
            // Looks further back for "table.column", so that the repeated column keeps its table.
            // Spaces around the dot are allowed and are copied along.
            const long dot = previousSolid(std::size_t(last));
            if (dot >= 0 && out[std::size_t(dot)].type == JetSqlToken::Punct && out[std::size_t(dot)].text == ".") {
                const long table = previousSolid(std::size_t(dot));
                if (table >= 0 && (out[std::size_t(table)].type == JetSqlToken::Bracket ||
                                   out[std::size_t(table)].type == JetSqlToken::Word))
                    first = table;
            }
        } else {
            // No column to repeat, as in "NOT LIKE" or after a closing parenthesis.
            first = -1;
        }
        std::size_t opIndex = i + 1;
        while (opIndex < m_tokens.size() && m_tokens[opIndex].type == JetSqlToken::Space)
            ++opIndex;
        if (first < 0 || opIndex >= m_tokens.size()) {
            out.push_back(t);
            continue;
        }
        const JetSqlToken& op = m_tokens[opIndex];
        QString pattern;
        if (op.type == JetSqlToken::String) {
            // Takes off the outer quotes and halves the doubled inner ones, which gives the
            // pattern as it was before sqliteLiteral.
            pattern = QString::fromStdString(op.text.substr(1, op.text.size() - 2)).replace(QStringLiteral("''"), QStringLiteral("'"));
        } else if (op.type == JetSqlToken::Param) {
            const int number = std::stoi(op.text.substr(1));
            const QVariant& value = m_parameters.at(number - 1);
            // Such a value has no text from which a fixed beginning could be taken.
            if (value.isNull() || !value.canConvert<QString>()) {
                out.push_back(t);
                continue;
            }
            pattern = value.toString();
        } else {
            out.push_back(t);
            continue;
        }
        const JetPattern compiled(pattern);
        // A pattern such as "*ab" can match texts anywhere in the index, so a range would not
        // narrow the search.
        if (compiled.fixedBeginning().empty()) {
            out.push_back(t);
            continue;
        }
        // The pattern's fixed beginning is a range of the column's (collated) index.
        const std::vector<JetSqlToken> column(out.begin() + first, out.begin() + last + 1);
        // The column was already written to the output. It is copied first and then cut off, so
        // that the opening parenthesis can go in front of it.
        out.resize(std::size_t(first));
        // The new values go to the end of the list, so the caller's numbers still hold: with two
        // values given, these become ?3 and ?4.
        m_parameters << QString::fromStdString(compiled.fixedBeginning())
                     << QString::fromStdString(JetPattern::rangeEnd(compiled.fixedBeginning()));
        const std::string low = "?" + std::to_string(m_parameters.size() - 1);
        const std::string high = "?" + std::to_string(m_parameters.size());
        out.push_back({JetSqlToken::Punct, "("});
        out.insert(out.end(), column.begin(), column.end());
        out.push_back({JetSqlToken::Space, " "});
        out.push_back({JetSqlToken::Word, "LIKE"});
        out.push_back({JetSqlToken::Space, " "});
        out.push_back(op);
        out.push_back({JetSqlToken::Space, " "});
        out.push_back({JetSqlToken::Word, "AND"});
        out.push_back({JetSqlToken::Space, " "});
        out.insert(out.end(), column.begin(), column.end());
        out.push_back({JetSqlToken::Punct, ">="});
        out.push_back({JetSqlToken::Param, low});
        out.push_back({JetSqlToken::Space, " "});
        out.push_back({JetSqlToken::Word, "AND"});
        out.push_back({JetSqlToken::Space, " "});
        out.insert(out.end(), column.begin(), column.end());
        out.push_back({JetSqlToken::Punct, "<="});
        out.push_back({JetSqlToken::Param, high});
        out.push_back({JetSqlToken::Punct, ")"});
        // The pattern token has been written too, so the loop continues behind it.
        i = opIndex;
    }
    m_tokens = std::move(out);
}

// Errs on the side of refusing: "valid" stays false at the first sign that a result row might not
// be one row of one table, and is set only after the whole statement has been looked through.
JetSql::SingleTable JetSql::singleTable() const
{
    SingleTable result;
    // Positions of the tokens that are not spaces. Neighbours are compared through this list,
    // while the result is cut from m_tokens with its spaces.
    std::vector<std::size_t> solid;
    for (std::size_t i = 0; i < m_tokens.size(); ++i)
        if (m_tokens[i].type != JetSqlToken::Space)
            solid.push_back(i);
    if (solid.empty() || !wordIs(m_tokens[solid[0]], "SELECT"))
        return result;
    // These words refuse the statement at any depth, even as a bare column name; a bracketed [Top]
    // is no word token and passes.
    static const char* const kNotSingle[] = {"DISTINCT", "DISTINCTROW", "TOP", "GROUP", "HAVING", "UNION",
                                             "JOIN", "INTERSECT", "EXCEPT", "LIMIT", "INTO"};
    static const char* const kAggregates[] = {"COUNT", "MAX", "MIN", "SUM", "AVG", "FIRST", "LAST", "TOTAL",
                                              "GROUP_CONCAT", "STDEV", "VAR"};
    int depth = 0;
    // 0 can mean "not found", because position 0 holds the SELECT.
    std::size_t fromAt = 0;
    bool pastTables = false;
    for (std::size_t k = 1; k < solid.size(); ++k) {
        const JetSqlToken& t = m_tokens[solid[k]];
        if (t.type == JetSqlToken::Punct && t.text == "(")
            ++depth;
        else if (t.type == JetSqlToken::Punct && t.text == ")")
            --depth;
        for (const char* word : kNotSingle)
            if (wordIs(t, word))
                return result;
        // An aggregate's name counts only with "(" right behind it, so a column called Count is
        // allowed.
        for (const char* word : kAggregates)
            if (wordIs(t, word) && k + 1 < solid.size() && m_tokens[solid[k + 1]].text == "(")
                return result;
        // A second SELECT means a subquery or a further query.
        if (wordIs(t, "SELECT"))
            return result;
        if (depth == 0 && fromAt == 0 && wordIs(t, "FROM"))
            fromAt = k;
        // A comma in the FROM list names a second table; one in WHERE or ORDER BY (several sort
        // columns) does not.
        if (depth == 0 && fromAt != 0 && (wordIs(t, "WHERE") || wordIs(t, "ORDER")))
            pastTables = true;
        if (depth == 0 && fromAt != 0 && !pastTables && k > fromAt + 1 && t.type == JetSqlToken::Punct &&
            t.text == ",")
            return result;
    }
    if (fromAt == 0 || fromAt + 1 >= solid.size())
        return result;
    const JetSqlToken& table = m_tokens[solid[fromAt + 1]];
    if (table.type != JetSqlToken::Word && table.type != JetSqlToken::Bracket)
        return result;
    if (fromAt + 2 < solid.size()) {
        // Only WHERE or ORDER may follow the table, so an alias or a name with a dot is refused as
        // well.
        const JetSqlToken& next = m_tokens[solid[fromAt + 2]];
        if (!wordIs(next, "WHERE") && !wordIs(next, "ORDER"))
            return result;
    }
    result.valid = true;
    // "SELECT a, b FROM [Words] WHERE c > 1" is cut into " a, b ", "[Words]" and " WHERE c > 1";
    // the spaces at the edges stay.
    result.selectList = joined(m_tokens, solid[0] + 1, solid[fromAt]);
    result.table = table.text;
    result.rest = joined(m_tokens, solid[fromAt + 1] + 1, m_tokens.size());
    return result;
}
