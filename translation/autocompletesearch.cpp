#include "autocompletesearch.h"

#include "annotatedentry.h"
#include "database.h"
#include "databaseschema.h"
#include "dictionarybuilder.h"
#include "failurepolicy.h"
#include "jetpattern.h"
#include "jetsql.h"
#include "jettext.h"
#include "languagecollation.h"
#include "sqliteconnection.h"
#include "wordtable.h"

#include <QElapsedTimer>
#include <QStringList>

#include <algorithm>
#include <limits>
#include <sqlite3.h>

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace {

constexpr std::size_t kTrigram = 3;

// The runs of plain characters of a pattern, folded; wildcards and bracketed sets end a run. A
// bracket that stands for a single character ("[*]") ends a run too: the runs only narrow the rows
// down, the pattern itself decides.
struct LiteralRuns
{
    std::vector<std::u32string> runs;
    bool startsWithRun = false; // the first run is the pattern's beginning
};

LiteralRuns literalRuns(const QString& pattern)
{
    const QByteArray utf8 = pattern.toUtf8();
    const std::u32string p = JetText::foldedCodePoints(utf8.constData(), std::size_t(utf8.size()));
    LiteralRuns result;
    std::u32string run;
    auto endRun = [&] {
        if (!run.empty())
            result.runs.push_back(run);
        run.clear();
    };
    for (std::size_t i = 0; i < p.size(); ++i) {
        const char32_t c = p[i];
        if (c == U'*' || c == U'?' || c == U'#') {
            endRun();
        } else if (c == U'[') {
            endRun();
            const std::size_t close = p.find(U']', i + 1);
            if (close != std::u32string::npos)
                i = close;
        } else {
            if (result.runs.empty() && run.empty() && i == 0)
                result.startsWithRun = true;
            run.push_back(c);
        }
    }
    endRun();
    return result;
}

// Where a walk of the order index can start for a pattern: the literal beginning of the pattern
// less its last character, folded; empty when the pattern begins with a wildcard or its
// beginning is a single character.
QString walkStart(const QString& pattern)
{
    const LiteralRuns literal = literalRuns(pattern);
    if (!literal.startsWithRun || literal.runs.front().size() < 2)
        return QString();
    std::string utf8;
    const std::u32string& run = literal.runs.front();
    for (std::size_t k = 0; k + 1 < run.size(); ++k)
        JetText::appendUtf8(utf8, run[k]);
    return QString::fromStdString(utf8);
}

QString quotedTrigram(const std::u32string& run, std::size_t at)
{
    std::string utf8;
    for (std::size_t k = at; k < at + kTrigram; ++k)
        JetText::appendUtf8(utf8, run[k]);
    QString text = QString::fromStdString(utf8);
    text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

void appendJsonString(std::string& out, std::string_view text)
{
    out.push_back('"');
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(c);
        } else if (static_cast<unsigned char>(c) < 0x20) {
            static const char kHex[] = "0123456789abcdef";
            out += "\\u00";
            out.push_back(kHex[(c >> 4) & 0xF]);
            out.push_back(kHex[c & 0xF]);
        } else {
            out.push_back(c);
        }
    }
    out.push_back('"');
}

// What the search reads: the statement that names the rows a pattern can match, and the test that
// decides on each row read.
struct Candidates
{
    QString sql;
    QVariantList values;
};

// An entry with a trailing annotation ("Katze (f)") is listed for its bare word too: a pattern that
// ends the word ("*atze") also takes the entries where an annotation follows, and those are kept
// only when their bare word matches.
bool annotatedToo(const QString& pattern)
{
    return !pattern.endsWith(QLatin1Char('*'));
}

Candidates candidates(Database& dictionary, const QString& table, bool foreign, const QString& pattern,
                      const QString* equalText)
{
    const QString t = WordTable::bracketed(table);
    const QString column = t + (foreign ? QStringLiteral(".[Foreign Words]") : QStringLiteral(".[Mother Words]"));
    Candidates c;
    // Over the search index (a few rows) the annotated entries are a second pattern; row by row it
    // is one wider pattern ("*atze*"), one test a row.
    const bool annotated = annotatedToo(pattern);
    if (AutoCompleteSearch::usesSearchIndex(dictionary, table, pattern)) {
        // The index drives: each row it names is read once by its key. The bare word's trigrams
        // are in the annotated entry as well.
        const QString index = QLatin1Char('[') + DictionaryBuilder::searchIndexName(table, foreign) + QLatin1Char(']');
        c.sql = QStringLiteral("SELECT %1 FROM %2 JOIN %3 ON %3.rowid = %2.rowid WHERE %2 MATCH ? AND %4")
                    .arg(column, index, t,
                         annotated ? QStringLiteral("(%1 LIKE ? OR %1 LIKE ?)").arg(column)
                                   : QStringLiteral("%1 LIKE ?").arg(column));
        c.values << AutoCompleteSearch::searchIndexQuery(pattern) << pattern;
        if (annotated)
            c.values << pattern + QStringLiteral(" (*)");
    } else {
        c.sql = QStringLiteral("SELECT %1 FROM %2 WHERE %1 LIKE ?").arg(column, t);
        c.values << (annotated ? pattern + QLatin1Char('*') : pattern);
    }
    if (equalText) {
        // Entries found twice are made distinct by the reader.
        c.sql += QStringLiteral(" UNION ALL SELECT %1 FROM %2 WHERE %1 = ?").arg(column, t);
        c.values << *equalText;
    }
    return c;
}

} // namespace

namespace AutoCompleteSearch {

// The test every row read passes to be listed, and the distinct entries met so far (the engine's
// equality: of entries that differ only in letter case the first met stays).
class Listing::Filter
{
public:
    Filter(const QString& pattern, const QString* equalText)
        : m_compiled(pattern), m_annotatedToo(annotatedToo(pattern)), m_hasEqual(equalText != nullptr),
          m_equal(equalText ? *equalText : QString())
    {
    }

    bool accepts(const char* text, std::size_t length)
    {
        // Read by the wider pattern: the entry itself, or its bare word, must match (most entries
        // are decided on their bytes, without a text made of them).
        if (!m_compiled.matches(text, length)) {
            if (!m_annotatedToo && !m_hasEqual)
                return false;
            const bool annotated = m_annotatedToo && length > 0 && text[length - 1] == ')';
            const QString entry = QString::fromUtf8(text, qsizetype(length));
            if (!(annotated && m_compiled.matches(AnnotatedEntry::bareWord(entry))) &&
                !(m_hasEqual && JetText::equal(entry, m_equal)))
                return false;
        }
        return m_seen.insert(JetText::foldedCodePoints(text, length)).second;
    }

private:
    JetPattern m_compiled;
    bool m_annotatedToo;
    bool m_hasEqual;
    QString m_equal;
    std::unordered_set<std::u32string> m_seen;
};

Listing::Listing(std::shared_ptr<Database> dictionary, const QString& table, bool foreign, const QString& pattern,
                 const QString* equalText, std::size_t sortedAtMost)
    : m_dictionary(std::move(dictionary)), m_filter(std::make_unique<Filter>(pattern, equalText))
{
    Database& db = *m_dictionary;
    QString locale = QStringLiteral("root");
    ignoreFailure([&] { locale = LanguageCollation::localeOfColumn(db, foreign); });
    // Without the column's order index a walk in order would sort the whole table: the matching
    // entries are then all read and sorted here, however many.
    const bool ordered = sortedAtMost > 0 && DatabaseSchema::hasSortIndex(db, table, foreign, locale);
    if (!readAndSort(table, foreign, pattern, equalText, locale, ordered ? sortedAtMost : 0)) {
        // Too many to sort before the first rows show: the column's order index is walked, and
        // the entries come as they are met, already in order.
        m_filter = std::make_unique<Filter>(pattern, equalText);
        // Entries that begin with a text sort from that text on: the walk starts there, not at the
        // first entry of the language (a text near the end of the alphabet would otherwise read
        // nearly the whole table before its first row). It starts one character early, so that a
        // letter the language spells with two (Bosnian "lj", "nj") is not passed over.
        const QString start = walkStart(pattern);
        const QString key = LanguageCollation::sortKeyExpression(foreign, locale);
        const std::string sql =
            QStringLiteral("SELECT %1 FROM %2 %3 ORDER BY %4")
                .arg(foreign ? QStringLiteral("[Foreign Words]") : QStringLiteral("[Mother Words]"),
                     WordTable::bracketed(table),
                     start.isEmpty() ? QString() : QStringLiteral("WHERE %1 >= LanguageSortKey(?1, ?2)").arg(key),
                     key)
                .toStdString();
        m_walk = db.connection().prepare(sql, SqlContext::Statement);
        if (!start.isEmpty())
            db.connection().bind(m_walk, {locale, start}, SqlContext::Statement);
    }
}

Listing::~Listing()
{
    finishWalk();
}

void Listing::finishWalk()
{
    if (m_walk)
        sqlite3_finalize(m_walk);
    m_walk = nullptr;
}

bool Listing::readAndSort(const QString& table, bool foreign, const QString& pattern, const QString* equalText,
                          const QString& locale, std::size_t atMost)
{
    Database& db = *m_dictionary;
    const Candidates c = candidates(db, table, foreign, pattern, equalText);
    const LanguageCollation::Collator collator = LanguageCollation::collatorOf(locale);
    const JetSql query(c.sql, c.values);
    SqliteConnection& connection = db.connection();
    // Keys and texts of all entries in one buffer: tens of thousands of small allocations would
    // cost as much as the query.
    struct Entry
    {
        std::size_t keyAt, keyLength, textAt, textLength;
    };
    std::vector<Entry> entries;
    std::string pool;
    sqlite3_stmt* statement = connection.prepare(query.sql(), SqlContext::Statement);
    int rc;
    try {
        connection.bind(statement, query.parameters(), SqlContext::Statement);
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            const auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            if (!text)
                continue;
            const std::size_t length = std::size_t(sqlite3_column_bytes(statement, 0));
            if (!m_filter->accepts(text, length))
                continue;
            if (atMost > 0 && entries.size() >= atMost) {
                sqlite3_finalize(statement);
                return false;
            }
            Entry e;
            e.keyAt = pool.size();
            collator.appendSortKey(pool, QString::fromUtf8(text, qsizetype(length)));
            e.keyLength = pool.size() - e.keyAt;
            e.textAt = pool.size();
            e.textLength = length;
            pool.append(text, length);
            entries.push_back(e);
        }
    } catch (...) {
        sqlite3_finalize(statement);
        throw;
    }
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE)
        connection.fail(rc, SqlContext::Statement);

    const std::string_view all(pool);
    auto key = [&](const Entry& e) { return all.substr(e.keyAt, e.keyLength); };
    std::stable_sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) { return key(a) < key(b); });
    m_sorted.reserve(qsizetype(entries.size()));
    for (const Entry& e : entries)
        m_sorted << QString::fromUtf8(pool.data() + e.textAt, qsizetype(e.textLength));
    return true;
}

bool Listing::complete() const
{
    return !m_walk && m_handedOut >= m_sorted.size();
}

QStringList Listing::readMore(int wanted, int budgetMs)
{
    QStringList out;
    if (!m_walk) {
        out = m_sorted.mid(m_handedOut, wanted);
        m_handedOut += out.size();
        return out;
    }
    QElapsedTimer clock;
    clock.start();
    int rc = SQLITE_ROW;
    for (int read = 1; out.size() < wanted; ++read) {
        rc = sqlite3_step(m_walk);
        if (rc != SQLITE_ROW)
            break;
        ++m_rowsRead;
        const auto text = reinterpret_cast<const char*>(sqlite3_column_text(m_walk, 0));
        if (text && m_filter->accepts(text, std::size_t(sqlite3_column_bytes(m_walk, 0))))
            out << QString::fromUtf8(text, sqlite3_column_bytes(m_walk, 0));
        if (read % 512 == 0 && budgetMs >= 0 && clock.elapsed() >= budgetMs)
            break;
    }
    if (rc != SQLITE_ROW) {
        finishWalk();
        if (rc != SQLITE_DONE)
            m_dictionary->connection().fail(rc, SqlContext::Statement);
    }
    return out;
}

qint64 Listing::rowsRead() const
{
    return m_rowsRead;
}

bool Listing::walksOrderIndex() const
{
    return m_walk != nullptr;
}

} // namespace AutoCompleteSearch

namespace {

std::shared_ptr<Recordset> search(Database& dictionary, const QString& table, bool foreign, const QString& pattern,
                                  const QString* equalText)
{
    // Every entry, sorted here: the caller holds the database, the listing only borrows it.
    std::shared_ptr<Database> borrowed(&dictionary, [](Database*) {});
    AutoCompleteSearch::Listing listing(borrowed, table, foreign, pattern, equalText, 0);
    const QStringList entries = listing.readMore(std::numeric_limits<int>::max(), -1);

    // The result is a read-only set of its own, in that order, as the grid reads recordsets.
    std::string list = "[";
    for (const QString& entry : entries) {
        if (list.size() > 1)
            list.push_back(',');
        appendJsonString(list, entry.toStdString());
    }
    list.push_back(']');
    const QString name = foreign ? QStringLiteral("[Foreign Words]") : QStringLiteral("[Mother Words]");
    return dictionary.openRecordset(QStringLiteral("SELECT value AS %1 FROM json_each(?);").arg(name),
                                    dbOpenSnapshot, dbReadOnly, {QString::fromStdString(list)});
}

} // namespace

namespace AutoCompleteSearch {

QString pattern(const QString& searchText, const QString& directionCaption)
{
    const QString caption = directionCaption.trimmed();
    if (caption == QLatin1String("R"))
        return QLatin1Char('*') + searchText;
    if (caption == QLatin1String("M"))
        return QLatin1Char('*') + searchText + QLatin1Char('*');
    return searchText + QLatin1Char('*');
}

QString searchIndexQuery(const QString& pattern)
{
    QStringList trigrams;
    for (const std::u32string& run : literalRuns(pattern).runs) {
        for (std::size_t at = 0; at + kTrigram <= run.size(); ++at) {
            const QString trigram = quotedTrigram(run, at);
            if (!trigrams.contains(trigram))
                trigrams << trigram;
        }
    }
    return trigrams.join(QStringLiteral(" AND "));
}

bool usesSearchIndex(Database& dictionary, const QString& table, const QString& pattern)
{
    const LiteralRuns runs = literalRuns(pattern);
    // A beginning of three characters or more is a short walk through the column's own index.
    if (runs.startsWithRun && runs.runs.front().size() >= kTrigram)
        return false;
    return !searchIndexQuery(pattern).isEmpty() && DictionaryBuilder::hasSearchIndex(dictionary, table);
}

std::shared_ptr<Recordset> AutocompleteEnglish(Database& dictionary, const QString& table, const QString& searchText,
                                               const QString& pattern)
{
    return search(dictionary, table, true, pattern, &searchText);
}

std::shared_ptr<Recordset> AutoCompleteBosnian(Database& dictionary, const QString& table, const QString& pattern)
{
    return search(dictionary, table, false, pattern, nullptr);
}

} // namespace AutoCompleteSearch
