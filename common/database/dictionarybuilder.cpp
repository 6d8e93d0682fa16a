/*
 * Turns text files into database files and maintains what a dictionary holds besides its words.
 * readCodeTexts and readWordPairs stop at the first bad line; the two build methods write into a
 * temporary file that takes the target's name only after the database is closed.
 * registerDictionary enters a description in the application database, and the save methods put it
 * into the settings. Triggers on the word table keep the trigram indexes and the length limits in
 * step with later edits. Short names stand in SQL text as they are, so the methods that write them
 * there call validateShortName first.
 */
#include "dictionarybuilder.h"

#include "appglobals.h"
#include "database.h"
#include "databasefailure.h"
#include "databaseschema.h"
#include "importreport.h"
#include "passwordcheck.h"
#include "scramble.h"
#include "settings.h"
#include "speechlanguagelist.h"
#include "jettext.h"
#include "sqliteconnection.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringDecoder>
#include <QTextStream>

#include <cstdio>
#include <string>
#include <vector>
#include <sqlite3.h>

namespace {

// Which pairs were stored already: an open-addressing table of pair numbers by the hash of their
// texts, the texts themselves compared on a match. A set of keys would allocate one for each of a
// million pairs, which costs a build more than the comparisons.
class SeenPairs
{
public:
    explicit SeenPairs(const QVector<WordPair>& pairs) : m_pairs(pairs)
    {
        // The capacity is a power of two and at least twice the number of pairs: 100 pairs need
        // 200 and get 256 slots. The power of two lets firstOf wrap with a mask, and the free half
        // guarantees that its search meets an empty slot and ends.
        std::size_t capacity = 16;
        while (capacity < std::size_t(pairs.size()) * 2)
            capacity *= 2;
        m_slots.assign(capacity, Slot{});
    }

    // True when pair number index has texts no earlier pair had.
    bool firstOf(int index)
    {
        // Call it once for each index: a second call would find the pair's own entry and return
        // false.
        const WordPair& pair = m_pairs.at(index);
        const std::size_t hash = qHash(pair.mother) * 31 + qHash(pair.foreign);
        const std::size_t mask = m_slots.size() - 1;
        // Slots are tried one after another from the hash's place, wrapping at the end: with 256
        // slots the mask is 255, and slot 255 is followed by slot 0. The first empty slot proves
        // that the pair is new, because entries are never removed.
        for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
            Slot& slot = m_slots[at];
            if (slot.index < 0) {
                slot = Slot{hash, index};
                return true;
            }
            const WordPair& other = m_pairs.at(slot.index);
            // The full hashes are compared first, so texts are read only when these agree; a
            // neighbour that merely landed in the same run of slots is passed over cheaply.
            if (slot.hash == hash && other.mother == pair.mother && other.foreign == pair.foreign)
                return false;
        }
    }

private:
    struct Slot
    {
        std::size_t hash = 0;
        // A negative index marks an empty slot; hash 0 could not, since it is a possible hash.
        int index = -1;
    };
    // Held by reference, with the slots keeping only positions in it: the list must outlive this
    // object and stay unchanged meanwhile.
    const QVector<WordPair>& m_pairs;
    std::vector<Slot> m_slots;
};

const QString kHeader = QStringLiteral("Mother Words\tForeign Words");
constexpr int kMaxWordLength = 255;

// Lines count from 1, so callers add one to their list index: "words.tsv:12: ..." names a line.
// With 0 the number is left out and the message names only the file.
[[noreturn]] void inputError(const QString& file, int line, const QString& message)
{
    const QString where = line > 0 ? QStringLiteral("%1:%2: ").arg(file).arg(line) : file + QStringLiteral(": ");
    throw Failure(FailureCode::InvalidProcedureCall, where + message);
}

// Only the empty piece after a final line break is removed; other empty lines stay in the list, so
// that index plus one remains the line number in the file. An empty file gives an empty list.
QStringList readLines(const QString& file)
{
    QFile in(file);
    if (!in.exists())
        throw Failure(FailureCode::FileNotFound, file + QStringLiteral(": file not found"));
    if (!in.open(QIODevice::ReadOnly))
        throw Failure(FailureCode::PathFileAccessError, file + QStringLiteral(": cannot read: ") + in.errorString());
    const QByteArray bytes = in.readAll();
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder(bytes);
    if (decoder.hasError()) {
        // Find the line of the first broken sequence, so that the message can name it.
        int line = 1;
        // A line feed byte never occurs inside a longer UTF-8 sequence, so the bytes can be cut
        // there and each line decoded by itself with a fresh decoder.
        for (const QByteArray& raw : bytes.split('\n')) {
            QStringDecoder check(QStringDecoder::Utf8);
            // The decoder does its work only when its result is converted to a QString. The
            // variable is needed for that although nothing reads it: without it hasError would
            // have seen no bytes.
            const QString decoded = check(raw);
            if (check.hasError())
                inputError(file, line, QStringLiteral("the text is not valid UTF-8"));
            ++line;
        }
        // Reached when no line by itself shows the error; inputError does not return, so a line
        // that was found has already left the loop.
        inputError(file, 0, QStringLiteral("the text is not valid UTF-8"));
    }
    // A byte order mark left in the text would belong to the first line and make the header
    // comparison in readWordPairs fail.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Builds into a temporary file beside the target and moves it into place only when complete.
class PendingFile
{
public:
    explicit PendingFile(const QString& target) : m_target(target), m_temporary(target + QStringLiteral(".building"))
    {
        // A leftover of an interrupted build would otherwise be opened with its old tables in it.
        QFile::remove(m_temporary);
    }
    // An exception on the way leaves the flag unset, so the half-built file disappears and the
    // target stays as it was.
    ~PendingFile()
    {
        if (!m_done)
            QFile::remove(m_temporary);
    }
    const QString& path() const { return m_temporary; }
    void commit()
    {
        // The temporary name only adds an ending to the target's, so both lie in one directory and
        // the move needs no copying. On POSIX systems rename replaces an existing target in one
        // step, which lets buildApplicationDatabase write over an older file. The flag is set only
        // after success, so a failed move still removes the temporary file.
        if (std::rename(QFile::encodeName(m_temporary).constData(), QFile::encodeName(m_target).constData()) != 0)
            throw Failure(FailureCode::PathFileAccessError,
                          QStringLiteral("Path/File access error: cannot create '%1'").arg(m_target), errno);
        m_done = true;
    }

private:
    QString m_target;
    QString m_temporary;
    bool m_done = false;
};

// Values are bound by position, so their order must follow the column names, where MaxLengthFL
// stands before MaxLengthML. The numbers are cast because QVariant has no constructor for long.
// The icon goes in through iconName(), so a stored description names a file even when the icon
// field was empty.
void insertDescription(Database& database, const DictionaryDescription& d, const QString& lastSelected)
{
    database.execute(QStringLiteral(
                         "INSERT INTO DictionaryLanguages (MotherLanguage, ForeignLanguage, SkraceniNazivML, "
                         "SkraceniNazivFL, SkracDictionaryName, CountRecords, LastSelected, FontScriptML, FontScriptFL, "
                         "KeyNameOfTTSML, KeyNameOfTTSFL, DisplayNameOfTTSML, DisplayNameOfTTSFL, DictionaryIcon, "
                         "MaxLengthFL, MaxLengthML) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     dbFailOnError,
                     {d.motherLanguage, d.foreignLanguage, d.motherShort, d.foreignShort, d.shortName,
                      qlonglong(d.countRecords), lastSelected, d.fontScriptML, d.fontScriptFL, d.keyNameOfTTSML,
                      d.keyNameOfTTSFL, d.displayNameOfTTSML, d.displayNameOfTTSFL, d.iconName(),
                      qlonglong(d.maxLengthFL), qlonglong(d.maxLengthML)});
}

} // namespace

QString DictionaryDescription::iconName() const
{
    // Without an icon of its own, a dictionary with the short names "EN" and "DE" gets
    // "EN_DEv14r28.ico".
    return icon.isEmpty() ? motherShort + QLatin1Char('_') + foreignShort + QStringLiteral("v14r28.ico") : icon;
}

void DictionaryBuilder::validateShortName(const QString& shortName)
{
    // "Dict_" and 1 to 59 ASCII letters, digits or underscores, checked by hand: every terminal
    // look-up passes here, and compiling a regular expression would cost it more than the rest.
    const QLatin1String prefix("Dict_");
    // The 5 characters of the prefix and 59 more make 64, the size of the SkracDictionaryName
    // column. "Dict_" alone fails, as at least one character must follow.
    bool valid = shortName.startsWith(prefix) && shortName.size() > prefix.size() && shortName.size() <= prefix.size() + 59;
    for (qsizetype i = prefix.size(); valid && i < shortName.size(); ++i) {
        const char16_t c = shortName.at(i).unicode();
        // Explicit ranges, because QChar's letter test would also admit letters of other scripts.
        // What passes holds no bracket, quote, blank, dot or path separator, and so can stand
        // inside [ ] in a statement and in a file name.
        valid = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_';
    }
    if (!valid)
        throw Failure(FailureCode::InvalidProcedureCall,
                      QStringLiteral("'%1' is no dictionary short name: \"Dict_\" followed by up to 59 letters, "
                                     "digits or underscores").arg(shortName));
}

// Both kinds of slash are refused on every platform, and so are the two directory names, so that
// the name joined to a directory stays a file directly in it.
void DictionaryBuilder::validateIconName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
        name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QChar(0)))
        throw Failure(FailureCode::InvalidProcedureCall,
                      QStringLiteral("'%1' is no icon file name: the dictionary's description must name a plain file")
                          .arg(name));
}

QString DictionaryBuilder::dictionaryFile(const QString& shortName)
{
    validateShortName(shortName);
    return programFile(shortName + QStringLiteral(".mdb"));
}

// The entries keep the order of the file. The code is trimmed, but the text is everything after
// the first tab, unchanged: blanks and further tabs belong to it, and it may be empty. A "#" makes
// a comment only as the very first character of a line.
QVector<QPair<long, QString>> DictionaryBuilder::readCodeTexts(const QString& file)
{
    QVector<QPair<long, QString>> entries;
    QSet<long> seen;
    const QStringList lines = readLines(file);
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const int tab = line.indexOf(QLatin1Char('\t'));
        if (tab < 0)
            inputError(file, i + 1, QStringLiteral("expected a code, a tab and a text"));
        bool ok = false;
        // toLong also reports failure for an empty code and for one too large for a long, so
        // neither is stored as 0.
        const long code = line.left(tab).trimmed().toLong(&ok);
        if (!ok)
            inputError(file, i + 1, QStringLiteral("'%1' is not a whole number").arg(line.left(tab)));
        if (seen.contains(code))
            inputError(file, i + 1, QStringLiteral("code %1 is given twice").arg(code));
        seen.insert(code);
        entries.append({code, line.mid(tab + 1)});
    }
    return entries;
}

void DictionaryBuilder::buildApplicationDatabase(const QString& path, const QString& codeTextFile,
                                                 const DatabaseCredentials& credentials, const QString& password)
{
    if (!credentials.isComplete())
        throw Failure(FailureCode::InvalidProcedureCall, QStringLiteral("the credentials could not be derived"));
    // The texts are read before the temporary file is started, so a mistake in them stops the
    // build with nothing written.
    const auto codes = readCodeTexts(codeTextFile);
    PendingFile pending(path);
    {
        // The inner block ends the database's life before commit() moves the file. When something
        // throws, it is likewise destroyed before the PendingFile removes the file.
        Database database(SqliteConnection::create(pending.path()));
        DatabaseSchema::createApplicationTables(database, credentials.codeTextTableName());
        // One transaction for all rows; without it each INSERT would be committed to disk
        // separately. There is no rollback on failure, since the whole file is then discarded.
        database.beginTrans();
        const QString insert = QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)")
                                   .arg(credentials.codeTextTableName(), DatabaseSchema::kCodeColumn,
                                        DatabaseSchema::kTextColumn);
        for (const auto& entry : codes)
            database.execute(insert, dbFailOnError, {qlonglong(entry.first), entry.second});
        database.commitTrans();
        PasswordCheck::setPassword(database.connection(), password);
        database.close();
    }
    pending.commit();
}

// Returns the pairs in file order and with their repetitions, which buildDictionary leaves out
// when storing.
QVector<WordPair> DictionaryBuilder::readWordPairs(const QString& tsvFile)
{
    const QStringList lines = readLines(tsvFile);
    if (lines.isEmpty() || lines.first().trimmed() != kHeader)
        inputError(tsvFile, 1, QStringLiteral("the first line must be the header \"Mother Words<TAB>Foreign Words\""));
    QVector<WordPair> pairs;
    pairs.reserve(lines.size());
    for (int i = 1; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        // A line of nothing but blanks and tabs is skipped here, before the column check; a line
        // with one word and a tab goes on and is reported as missing a word.
        if (line.trimmed().isEmpty())
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() != 2)
            inputError(tsvFile, i + 1, QStringLiteral("expected two columns separated by one tab, found %1").arg(fields.size()));
        WordPair pair{fields.at(0).trimmed(), fields.at(1).trimmed()};
        if (pair.mother.isEmpty() || pair.foreign.isEmpty())
            inputError(tsvFile, i + 1, QStringLiteral("a word is missing"));
        // The length is counted in UTF-16 units, so a character outside the basic plane counts as
        // two. 255 units pass and 256 fail, in line with the column size in
        // createDictionaryTables.
        if (pair.mother.size() > kMaxWordLength || pair.foreign.size() > kMaxWordLength)
            inputError(tsvFile, i + 1, QStringLiteral("a word is longer than %1 characters").arg(kMaxWordLength));
        pairs.append(pair);
    }
    return pairs;
}

// The description is a copy: the caller's stays unchanged, and the returned one carries the count
// and the lengths. The order of work is fixed: empty tables, rows and description in one
// transaction, then the indexes over the finished rows, the triggers, the password, and the move
// into place last.
DictionaryDescription DictionaryBuilder::buildDictionary(const QString& path, DictionaryDescription d,
                                                         const QVector<WordPair>& pairs, const QString& password,
                                                         const std::function<bool(qint64, qint64)>& progress)
{
    validateShortName(d.shortName);
    // Checked here because the final rename could silently replace an existing file.
    if (QFileInfo::exists(path))
        throw Failure(FailureCode::InvalidProcedureCall, path + QStringLiteral(": the dictionary exists already"));
    PendingFile pending(path);
    {
        Database database(SqliteConnection::create(pending.path()));
        SqliteConnection& connection = database.connection();
        // A file that is not complete is thrown away, so it needs no journal while it is built.
        connection.exec("PRAGMA journal_mode=OFF");
        connection.exec("PRAGMA synchronous=OFF");
        // Room for the index sort to stay in memory.
        connection.exec("PRAGMA cache_size=-131072");
        // Lets SQLite use up to two helper threads when it sorts for the indexes below.
        connection.exec("PRAGMA threads=2");
        DatabaseSchema::createDictionaryTables(database, d.shortName);
        database.beginTrans();
        // A table name cannot be a bound parameter, so it is written into the text; the check at
        // the top is what permits that.
        sqlite3_stmt* insert = connection.prepare(
            "INSERT INTO [" + d.shortName.toStdString() + "] ([Mother Words], [Foreign Words]) VALUES (?1, ?2)",
            SqlContext::Write);
        // Repeated pairs are stored once.
        SeenPairs seen(pairs);
        long count = 0;
        const qint64 total = pairs.size();
        qint64 done = 0;
        try {
            for (int i = 0; i < pairs.size(); ++i) {
                // Counts the pairs read, not those stored, so that the progress reaches the total
                // even when repetitions are skipped. It stands inside the try so that an exception
                // from it still finalizes the statement.
                reportImportProgress(progress, ++done, total);
                if (!seen.firstOf(i))
                    continue;
                const WordPair& pair = pairs.at(i);
                // SQLITE_STATIC makes SQLite keep the pointer instead of copying the bytes, so
                // these arrays must live until the step has run. A temporary inside the bind call
                // would already be gone by then.
                const QByteArray mother = pair.mother.toUtf8();
                const QByteArray foreign = pair.foreign.toUtf8();
                sqlite3_bind_text(insert, 1, mother.constData(), int(mother.size()), SQLITE_STATIC);
                sqlite3_bind_text(insert, 2, foreign.constData(), int(foreign.size()), SQLITE_STATIC);
                const int rc = sqlite3_step(insert);
                // Reset comes before the result is looked at, because a statement that has been
                // stepped takes no new bindings until it is reset. The step's own code is kept in
                // rc for the check.
                sqlite3_reset(insert);
                if (rc != SQLITE_DONE)
                    connection.fail(rc, SqlContext::Write);
                // Skipped repetitions cannot matter here, as their lengths were counted the first
                // time. The maximum starts from the value the description brought along: with 0 at
                // the start, words of 5, 12 and 7 units leave 12.
                d.maxLengthML = std::max<long>(d.maxLengthML, pair.mother.size());
                d.maxLengthFL = std::max<long>(d.maxLengthFL, pair.foreign.size());
                ++count;
            }
        } catch (...) {
            sqlite3_finalize(insert);
            throw;
        }
        sqlite3_finalize(insert);
        // The count covers stored pairs, so three pairs of which two are equal give 2. It and the
        // lengths are known only after the loop, which is why the description is inserted last in
        // the transaction.
        d.countRecords = count;
        insertDescription(database, d, QStringLiteral("NE"));
        database.commitTrans();
        reportImportProgress(progress, total, total);
        // Indexes are built from the finished rows in one sort each, instead of being updated at
        // every INSERT.
        DatabaseSchema::createWordIndexes(database, d.shortName);
        reportImportProgress(progress, total, total);
        DatabaseSchema::ensureSortIndexes(database, d.shortName);
        reportImportProgress(progress, total, total);
        createSearchIndex(database, d.shortName);
        reportImportProgress(progress, total, total);
        // Made after the rows on purpose: during the loop this trigger would run an UPDATE of the
        // description for each inserted row, though the loop measures the lengths itself.
        createLengthTriggers(database, d.shortName);
        PasswordCheck::setPassword(connection, password);
        connection.exec("PRAGMA journal_mode=DELETE");
        database.close();
    }
    pending.commit();
    return d;
}

// Takes the first row and fails with NoCurrentRecord when there is none. The texts are trimmed.
// LastSelected is not read, because it tells which dictionary is chosen and not what a dictionary
// is.
DictionaryDescription DictionaryBuilder::readDescription(Database& dictionary)
{
    auto row = dictionary.openRecordset(QStringLiteral("SELECT * FROM DictionaryLanguages"), dbOpenSnapshot);
    if (row->recordCount() == 0)
        throw jetFailure(JetCode::NoCurrentRecord);
    DictionaryDescription d;
    auto text = [&](const char* name) { return row->value(QLatin1String(name)).toString().trimmed(); };
    d.motherLanguage = text("MotherLanguage");
    d.foreignLanguage = text("ForeignLanguage");
    d.motherShort = text("SkraceniNazivML");
    d.foreignShort = text("SkraceniNazivFL");
    d.shortName = text("SkracDictionaryName");
    d.countRecords = long(row->value(QStringLiteral("CountRecords")).toLongLong());
    d.fontScriptML = text("FontScriptML");
    d.fontScriptFL = text("FontScriptFL");
    d.keyNameOfTTSML = text("KeyNameOfTTSML");
    d.keyNameOfTTSFL = text("KeyNameOfTTSFL");
    d.displayNameOfTTSML = text("DisplayNameOfTTSML");
    d.displayNameOfTTSFL = text("DisplayNameOfTTSFL");
    d.icon = text("DictionaryIcon");
    d.maxLengthFL = long(row->value(QStringLiteral("MaxLengthFL")).toLongLong());
    d.maxLengthML = long(row->value(QStringLiteral("MaxLengthML")).toLongLong());
    return d;
}

// Replaces the row of the same language pair and makes it the selected one. Registering a
// dictionary again under its own short name is allowed; the same short name for another pair is
// refused. If "Dict_A" is registered for English and German, it passes again for that pair but
// raises DuplicateValue for English and French.
void DictionaryBuilder::registerDictionary(Database& application, const DictionaryDescription& d)
{
    validateShortName(d.shortName);
    auto sameName = application.openRecordset(
        QStringLiteral("SELECT MotherLanguage, ForeignLanguage FROM DictionaryLanguages WHERE SkracDictionaryName = ?"),
        dbOpenSnapshot, 0, {d.shortName});
    // The count is tested first, so the values are read only when there is a row.
    if (sameName->recordCount() > 0 &&
        !(JetText::equal(sameName->value(0).toString(), d.motherLanguage) &&
          JetText::equal(sameName->value(1).toString(), d.foreignLanguage)))
        throw Failure(JetCode::DuplicateValue,
                      QStringLiteral("the short name %1 is already used by the %2 / %3 dictionary")
                          .arg(d.shortName, sameName->value(0).toString(), sameName->value(1).toString()));
    sameName->close();
    // Between the statements the pair has no row and later no row is selected, so they must take
    // effect together or not at all; the rollback brings back the old row and the old selection.
    application.beginTrans();
    try {
        application.execute(QStringLiteral("DELETE * FROM DictionaryLanguages WHERE MotherLanguage = ? AND ForeignLanguage = ?"),
                            dbFailOnError, {d.motherLanguage, d.foreignLanguage});
        insertDescription(application, d, QStringLiteral("NE"));
        // First every row is set to "NE", then the pair just registered to "DA". The earlier
        // selection thus need not be known, and one selected pair remains.
        application.execute(QStringLiteral("UPDATE DictionaryLanguages SET LastSelected = ?"), dbFailOnError,
                            {QStringLiteral("NE")});
        application.execute(QStringLiteral("UPDATE DictionaryLanguages SET LastSelected = ? WHERE ForeignLanguage = ? "
                                           "AND MotherLanguage = ?"),
                            dbFailOnError, {QStringLiteral("DA"), d.foreignLanguage, d.motherLanguage});
        application.commitTrans();
    } catch (...) {
        application.rollback();
        throw;
    }
}

void DictionaryBuilder::saveDictionaryInUse(const DictionaryDescription& d)
{
    SaveSetting(kSectionMain, QStringLiteral("CurrentDictionary"), d.shortName);
    SaveSetting(kSectionMain, QStringLiteral("LastSnUsedMotherLanguage"), d.motherShort);
    SaveSetting(kSectionMain, QStringLiteral("LastSnUsedForeignLanguage"), d.foreignShort);
    SaveSetting(kSectionMain, QStringLiteral("LastUsedForeignLanguage"), d.foreignLanguage);
    SaveSetting(kSectionMain, QStringLiteral("LastUsedMotherLanguage"), d.motherLanguage);
    SaveSetting(kSectionMain, QStringLiteral("FontScriptFL"), d.fontScriptFL);
    SaveSetting(kSectionMain, QStringLiteral("FontScriptML"), d.fontScriptML);
}

// Adds the speech settings of the two languages to what saveDictionaryInUse stores; callers that
// must leave those alone use the latter directly.
void DictionaryBuilder::saveCurrentDictionarySettings(const DictionaryDescription& d)
{
    saveDictionaryInUse(d);
    registerDictionaryLanguages({d.motherShort, d.keyNameOfTTSML, d.displayNameOfTTSML},
                                {d.foreignShort, d.keyNameOfTTSFL, d.displayNameOfTTSFL});
}

// Writes the layout readWordPairs expects: the same header constant, then two columns separated by
// a tab. There is no ORDER BY, so the order of the rows is not promised. The result counts the
// word rows without the header.
long DictionaryBuilder::exportWordPairs(Database& dictionary, const QString& shortName, QTextStream& out)
{
    validateShortName(shortName);
    auto rows = dictionary.openRecordset(QStringLiteral("SELECT [Mother Words], [Foreign Words] FROM [%1]").arg(shortName),
                                         dbOpenDynaset, dbReadOnly);
    out << kHeader << '\n';
    long count = 0;
    for (; !rows->eof(); rows->moveNext(), ++count)
        out << rows->value(0).toString() << '\t' << rows->value(1).toString() << '\n';
    return count;
}

QString DictionaryBuilder::searchIndexName(const QString& shortName, bool foreign)
{
    return shortName + (foreign ? QStringLiteral("_TrigramFL") : QStringLiteral("_TrigramML"));
}

// The column names inside the trigram tables have no blank, unlike "Mother Words" and "Foreign
// Words" in the word table; a query on the index must use these.
QString DictionaryBuilder::searchIndexColumn(bool foreign)
{
    return foreign ? QStringLiteral("ForeignWords") : QStringLiteral("MotherWords");
}

namespace {
// createSearchIndex takes these names by position: insert, delete, update. dropSearchIndex walks
// the whole list, so a trigger added here is dropped without further changes.
const char* const kSearchIndexTriggers[] = {"_TrigramInsert", "_TrigramDelete", "_TrigramUpdate"};
const char* const kLengthTriggers[] = {"_LengthInsert", "_LengthUpdate"};
constexpr int kFieldSize = 255;
} // namespace

// The limits only grow: with 20 stored, a new word of 25 units makes it 25, while a word of 5, or
// a later deletion of the longest, leaves it as it is. It therefore remains an upper bound, though
// perhaps not the exact maximum. coalesce is needed because SQLite's max() with several arguments
// gives NULL when one of them is NULL. The UPDATE has no WHERE, as the description is a single
// row.
void DictionaryBuilder::createLengthTriggers(Database& dictionary, const QString& shortName)
{
    validateShortName(shortName);
    SqliteConnection& connection = dictionary.connection();
    const std::string name = shortName.toStdString();
    // Len() counts as the program's texts do (UTF-16 units), as the builder measured the entries.
    const std::string raise =
        " BEGIN UPDATE DictionaryLanguages SET "
        "MaxLengthML = max(coalesce(MaxLengthML, 0), coalesce(Len(new.[Mother Words]), 0)), "
        "MaxLengthFL = max(coalesce(MaxLengthFL, 0), coalesce(Len(new.[Foreign Words]), 0)); END";
    // IF NOT EXISTS allows the call on a dictionary that has the triggers already.
    connection.exec("CREATE TRIGGER IF NOT EXISTS [" + name + kLengthTriggers[0] + "] AFTER INSERT ON [" + name + "]" +
                    raise);
    connection.exec("CREATE TRIGGER IF NOT EXISTS [" + name + kLengthTriggers[1] + "] AFTER UPDATE OF [Mother Words], " +
                    "[Foreign Words] ON [" + name + "]" + raise);
}

bool DictionaryBuilder::hasLengthTriggers(Database& dictionary, const QString& shortName)
{
    sqlite3_stmt* statement = dictionary.connection().cached(
        "SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND name IN (?1, ?2)", SqlContext::Statement);
    StatementUse use(statement);
    dictionary.connection().bind(statement, {shortName + QLatin1String(kLengthTriggers[0]),
                                             shortName + QLatin1String(kLengthTriggers[1])},
                                 SqlContext::Statement);
    // Both names must be found: with one trigger the count is 1 and the answer false, and a step
    // that fails also counts as absent.
    return sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_int(statement, 0) == 2;
}

int DictionaryBuilder::describedPhraseLengthLimit(Database& dictionary, bool foreignColumn)
{
    // One plain statement: every terminal look-up reads this, and a recordset costs it more.
    sqlite3_stmt* statement = dictionary.connection().cached(
        foreignColumn ? "SELECT MaxLengthFL FROM DictionaryLanguages" : "SELECT MaxLengthML FROM DictionaryLanguages",
        SqlContext::Statement);
    StatementUse use(statement);
    const int rc = sqlite3_step(statement);
    // SQLITE_DONE is no failure here: it means that there is no description row, and the default
    // below applies.
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        dictionary.connection().fail(rc, SqlContext::Statement);
    // sqlite3_column_int gives 0 for NULL, so a missing row, an empty column and a stored 0 all
    // lead to 255, the size of the word columns. A stored 40 is returned as 40.
    const int limit = rc == SQLITE_ROW ? sqlite3_column_int(statement, 0) : 0;
    return limit > 0 ? limit : kFieldSize;
}

// SQLite lists a virtual table with type 'table'. The helper tables FTS5 creates beside it have
// longer names, so a full index counts exactly 2. The triggers are not looked at.
bool DictionaryBuilder::hasSearchIndex(Database& dictionary, const QString& shortName)
{
    sqlite3_stmt* statement = dictionary.connection().cached(
        "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN (?1, ?2)", SqlContext::Statement);
    StatementUse use(statement);
    dictionary.connection().bind(statement, {searchIndexName(shortName, false), searchIndexName(shortName, true)},
                                 SqlContext::Statement);
    return sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_int(statement, 0) == 2;
}

// The tables and triggers are created without IF NOT EXISTS, so this fails on a dictionary that
// has them; dropSearchIndex has to run first. Existing rows are copied in here, and the triggers
// take over for later changes.
void DictionaryBuilder::createSearchIndex(Database& dictionary, const QString& shortName)
{
    validateShortName(shortName);
    SqliteConnection& connection = dictionary.connection();
    const std::string name = shortName.toStdString();
    const std::string table = "[" + name + "]";
    // Per column: the index, a row of it from a row of the table, and the deletion of such a row (a
    // table without content deletes a row when handed the texts it was given, folded the same way).
    struct Part
    {
        std::string index, column, word;
    };
    const Part parts[] = {{"[" + searchIndexName(shortName, false).toStdString() + "]",
                           searchIndexColumn(false).toStdString(), "[Mother Words]"},
                          {"[" + searchIndexName(shortName, true).toStdString() + "]",
                           searchIndexColumn(true).toStdString(), "[Foreign Words]"}};
    // The rowid is the only link from an index entry back to its word, since the index stores no
    // content. Called with "new", it takes the values of the row being written. The closing "; "
    // lets the pieces be strung together in one trigger body.
    auto insertRow = [](const Part& p, const char* row) {
        return "INSERT INTO " + p.index + "(rowid, " + p.column + ") VALUES (" + row + ".rowid, JetFold(" + row + "." +
               p.word + ")); ";
    };
    // FTS5 takes a command in the column named like the table itself, here 'delete'. The old texts
    // must fold exactly as they did when they were inserted, so after a change in what JetFold
    // returns existing indexes have to be dropped and built anew.
    auto deleteRow = [](const Part& p) {
        return "INSERT INTO " + p.index + "(" + p.index + ", rowid, " + p.column + ") VALUES ('delete', old.rowid, JetFold(old." +
               p.word + ")); ";
    };
    std::string onInsert, onDelete;
    for (const Part& p : parts) {
        // Only which rows hold a trigram is kept (detail=none): a third of the size of keeping the
        // columns too, and the pattern decides on the rows anyway.
        connection.exec("CREATE VIRTUAL TABLE " + p.index + " USING fts5(" + p.column +
                        ", content='', columnsize=0, detail=none, tokenize='trigram case_sensitive 1')");
        // In the order of the keys: read through the word index instead, the rows would arrive out of
        // order, and the index would be written in thousands of small pieces (ten times slower).
        connection.exec("INSERT INTO " + p.index + "(rowid, " + p.column + ") SELECT rowid, JetFold(" + p.word +
                        ") FROM " + table + " ORDER BY rowid");
        // Both columns are collected before any trigger is made, so that one trigger for each kind
        // of change serves the two indexes.
        onInsert += insertRow(p, "new");
        onDelete += deleteRow(p);
    }
    // JetFold is not built into SQLite: once these triggers exist, a connection that changes the
    // words must have that function registered, or its statement fails.
    connection.exec("CREATE TRIGGER [" + name + kSearchIndexTriggers[0] + "] AFTER INSERT ON " + table + " BEGIN " +
                    onInsert + "END");
    connection.exec("CREATE TRIGGER [" + name + kSearchIndexTriggers[1] + "] AFTER DELETE ON " + table + " BEGIN " +
                    onDelete + "END");
    // The deletion comes first, so that the old texts leave the index before the new ones enter
    // under the same rowid. An update naming neither word column does not fire the trigger.
    connection.exec("CREATE TRIGGER [" + name + kSearchIndexTriggers[2] + "] AFTER UPDATE OF [Mother Words], " +
                    "[Foreign Words] ON " + table + " BEGIN " + onDelete + onInsert + "END");
}

void DictionaryBuilder::dropSearchIndex(Database& dictionary, const QString& shortName)
{
    validateShortName(shortName);
    SqliteConnection& connection = dictionary.connection();
    // The triggers go before the tables: a word changed in between would otherwise fire a trigger
    // that writes to a table no longer there. IF EXISTS lets this also clear a partly made index,
    // or do nothing when there is none.
    for (const char* trigger : kSearchIndexTriggers)
        connection.exec("DROP TRIGGER IF EXISTS [" + shortName.toStdString() + trigger + "]");
    for (const bool foreign : {false, true})
        connection.exec("DROP TABLE IF EXISTS [" + searchIndexName(shortName, foreign).toStdString() + "]");
}
