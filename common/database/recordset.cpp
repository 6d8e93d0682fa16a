/*
 * Gives a cursor over the rows of one SELECT: the rowids are read up front into m_keys, and a
 * row's values are fetched only when asked for. A plain query on one table becomes a keyset that
 * works on the table itself; other queries are copied into a temporary table and are read-only.
 * m_position indexes m_keys, with -1 before the first row and m_keys.size() past the last, while
 * m_currentDeleted marks a place whose row was just deleted. Moves and searches that land on a row
 * end in positionChanged, which drops the loaded row and a pending edit. Writing goes through edit
 * or addNew, then setValue, then update.
 */
#include "recordset.h"

#include "databasefailure.h"
#include "jetsql.h"
#include "sqliteconnection.h"

#include <algorithm>
#include <atomic>

#include <sqlite3.h>

namespace {

// A ']' inside the name would end the quoted identifier early, so it is swapped for ')': "a]b"
// gives "[a)b]".
std::string bracketed(const QString& name)
{
    QString clean = name;
    clean.replace(QLatin1Char(']'), QLatin1Char(')'));
    return "[" + clean.toStdString() + "]";
}

// Runs a statement that is used once (its text names a temporary table of its own).
void runOnce(SqliteConnection& connection, const std::string& sql, const QVariantList& params)
{
    sqlite3_stmt* statement = connection.prepare(sql, SqlContext::Statement);
    connection.bind(statement, params, SqlContext::Statement);
    const int rc = sqlite3_step(statement);
    // Finalized before rc is examined, so the statement is released on success and on failure
    // alike.
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW)
        connection.fail(rc, SqlContext::Statement);
}

// Cache key of a search for matchingPositions. Each value adds its type number and its text behind
// control characters, so the number 1 and the text "1" give different keys, and so do the values
// "a", "b" and the single value "ab".
QString findKeyOf(const QString& criterion, const QVariantList& values)
{
    QString key = criterion;
    for (const QVariant& v : values)
        key += QChar(0x1F) + QString::number(v.userType()) + QChar(0x1E) + v.toString();
    return key;
}

} // namespace

Recordset::Recordset(std::shared_ptr<SqliteConnection> connection, const QString& sourceText,
                     const QVariantList& params, RecordsetType type, int options)
    : m_connection(std::move(connection))
{
    const JetSql query(sourceText, params, SqlContext::Statement);
    if (query.verb() != QLatin1String("SELECT"))
        throw jetFailure(JetCode::InvalidOperation);
    const JetSql::SingleTable single = query.singleTable();
    // A '?' in the select list rules a keyset out: the row statement repeats that list and binds
    // the rowid as ?1, which would collide with the query's own parameters.
    const bool keyset = single.valid && type != dbOpenSnapshot && single.selectList.find('?') == std::string::npos;
    // A snapshot is read-only whatever the options say, since writes would reach only the
    // temporary copy.
    m_readOnly = (options & dbReadOnly) || !keyset || m_connection->readOnly();
    if (keyset)
        openKeyset(single.table, single.selectList, single.rest, query.parameters());
    else
        openSnapshot(query.sql(), query.parameters());
}

Recordset::~Recordset()
{
    close();
}

// Sets up two statements: one lists the rowids with the query's own conditions and order, the
// other fetches a single row by rowid. As only the first carries the rest of the query, a fetched
// row is shown even if it has since stopped meeting the conditions.
void Recordset::openKeyset(const std::string& table, const std::string& selectList, const std::string& rest,
                           const QVariantList& params)
{
    m_table = table;
    m_keysSql = "SELECT rowid FROM " + table + rest;
    m_keysParams = params;
    // No blanks are added around selectList, so it has to bring its own on both sides.
    m_rowStatement = m_connection->prepare("SELECT" + selectList + "FROM " + table + " WHERE rowid = ?1",
                                           SqlContext::Statement);
    const int columns = sqlite3_column_count(m_rowStatement);
    for (int i = 0; i < columns; ++i) {
        m_fieldNames << QString::fromUtf8(sqlite3_column_name(m_rowStatement, i));
        // The origin name is the table column behind a result column and is null for an
        // expression. The empty text stored then makes setValue refuse the field, while an aliased
        // column is still written under its real name.
        const char* origin = sqlite3_column_origin_name(m_rowStatement, i);
        m_columns << (origin ? QString::fromUtf8(origin) : QString());
    }
    for (int i = 0; i < m_fieldNames.size(); ++i)
        m_fieldIndex.insert(m_fieldNames.at(i).toLower(), i);
    loadKeys();
}

// Copies the result into a temporary table, whose rowids then serve as the keys. Rows are inserted
// in the order the query delivers them and numbered upwards, so reading by rowid keeps the query's
// order.
void Recordset::openSnapshot(const std::string& selectSql, const QVariantList& params)
{
    // Shared by all recordsets of the process, so that two snapshots open on one connection never
    // get the same table name.
    static std::atomic<int> counter{0};
    const QString name = QStringLiteral("MorvalaSnapshot%1").arg(++counter);
    // Prepared only for its column names and never stepped.
    sqlite3_stmt* probe = m_connection->prepare(selectSql, SqlContext::Statement);
    const int columns = sqlite3_column_count(probe);
    std::string definition;
    QStringList used;
    for (int i = 0; i < columns; ++i) {
        QString field = QString::fromUtf8(sqlite3_column_name(probe, i));
        // A table needs distinct, non-empty column names. In "SELECT a, a" the second column (i =
        // 1) becomes Expr1001. The comparison ignores case because SQLite's column names do too.
        if (field.isEmpty() || used.contains(field, Qt::CaseInsensitive))
            field = QStringLiteral("Expr%1").arg(1000 + i);
        used << field;
        m_fieldNames << field;
        m_columns << QString();
        // Search criteria run against this table, so the collation is declared here; SQLite would
        // otherwise compare the copied text byte by byte.
        definition += (i ? ", " : "") + bracketed(field) + " COLLATE " + kJetCollation;
    }
    sqlite3_finalize(probe);
    for (int i = 0; i < m_fieldNames.size(); ++i)
        m_fieldIndex.insert(m_fieldNames.at(i).toLower(), i);
    m_snapshotTable = "temp." + bracketed(name);
    runOnce(*m_connection, "CREATE TEMP TABLE " + bracketed(name) + " (" + definition + ")", {});
    // From here on matchingPositions searches the copy, not the source tables.
    m_table = m_snapshotTable;
    // The copy is made again by requery; the source statement is kept for that.
    m_keysParams = params;
    m_keysSql = selectSql;
    runOnce(*m_connection, "INSERT INTO " + m_snapshotTable + " " + selectSql, params);
    m_rowStatement = m_connection->prepare("SELECT * FROM " + m_snapshotTable + " WHERE rowid = ?1",
                                           SqlContext::Statement);
    loadKeys();
}

// Reads the key list afresh and goes to the first row, or to -1 when there is none. The query's
// parameters are bound only for a keyset; a snapshot already used them when it was filled.
// m_lastModifiedKey is left alone, so lastModified can still find the row after a requery.
void Recordset::loadKeys()
{
    const std::string sql = m_snapshotTable.empty() ? m_keysSql : "SELECT rowid FROM " + m_snapshotTable + " ORDER BY rowid";
    sqlite3_stmt* statement = m_connection->cached(sql, SqlContext::Statement);
    StatementUse use(statement);
    m_connection->bind(statement, m_snapshotTable.empty() ? m_keysParams : QVariantList(), SqlContext::Statement);
    m_keys.clear();
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
        m_keys.push_back(sqlite3_column_int64(statement, 0));
    if (rc != SQLITE_DONE)
        m_connection->fail(rc, SqlContext::Statement);
    m_position = m_keys.empty() ? -1 : 0;
    m_currentDeleted = false;
    m_positionMapValid = false;
    // Remembered search results are positions in the old key list, and the peeked row may be out
    // of date.
    m_findKey.clear();
    m_peekKey = 0;
    positionChanged();
}

void Recordset::requireOpen() const
{
    if (!isOpen())
        throw jetFailure(JetCode::ObjectInvalid);
}

// Also false when the connection was closed elsewhere while this recordset still holds it.
bool Recordset::isOpen() const
{
    return m_connection && m_connection->isOpen() && m_rowStatement;
}

// An empty recordset is at both ends at once, so bof and eof are then both true.
bool Recordset::bof() const
{
    return m_keys.empty() || m_position < 0;
}

bool Recordset::eof() const
{
    return m_keys.empty() || m_position >= long(m_keys.size());
}

long Recordset::recordCount() const
{
    return long(m_keys.size());
}

// Counts from 0; -1 stands for no current row, including the gap a delete leaves.
long Recordset::absolutePosition() const
{
    return (bof() || eof() || m_currentDeleted) ? -1 : m_position;
}

void Recordset::setAbsolutePosition(long position)
{
    requireOpen();
    if (position < 0 || position >= long(m_keys.size()))
        throw jetFailure(JetCode::InvalidArgument);
    m_position = position;
    m_currentDeleted = false;
    positionChanged();
}

// Must follow a change of position: m_row is cached without its key, so value would otherwise go
// on returning the previous row's fields.
void Recordset::positionChanged()
{
    m_rowLoaded = false;
    if (m_editMode != dbEditNone) {
        // Moving away discards an edit that was not stored, as the engine always did.
        m_editMode = dbEditNone;
        m_buffer.clear();
        m_dirty.clear();
    }
}

void Recordset::moveFirst()
{
    requireOpen();
    if (m_keys.empty())
        throw jetFailure(JetCode::NoCurrentRecord);
    m_position = 0;
    m_currentDeleted = false;
    positionChanged();
}

void Recordset::moveLast()
{
    requireOpen();
    if (m_keys.empty())
        throw jetFailure(JetCode::NoCurrentRecord);
    m_position = long(m_keys.size()) - 1;
    m_currentDeleted = false;
    positionChanged();
}

// Steps from the last row to the end without an error; only a further call throws. With keys A, B,
// C and B deleted at position 1, C already stands at 1, so the step just clears the mark and stays
// there.
void Recordset::moveNext()
{
    requireOpen();
    if (eof())
        throw jetFailure(JetCode::NoCurrentRecord);
    // After a delete the next row has already moved into the current place.
    if (!m_currentDeleted)
        ++m_position;
    m_currentDeleted = false;
    positionChanged();
}

void Recordset::movePrevious()
{
    requireOpen();
    if (bof())
        throw jetFailure(JetCode::NoCurrentRecord);
    // No correction for a deleted row is needed: the rows before the gap did not shift.
    --m_position;
    m_currentDeleted = false;
    positionChanged();
}

void Recordset::move(long rows)
{
    requireOpen();
    if (bof() || eof())
        throw jetFailure(JetCode::NoCurrentRecord);
    // A step forward from a deleted row counts the row now in its place as the first one: at gap
    // 1, move(1) gives 2, less 1, which is position 1. Steps backward need no correction.
    long target = m_position + rows;
    if (m_currentDeleted && rows > 0)
        --target;
    // Moving too far is no error; it stops just before the first row or just past the last.
    m_position = std::clamp(target, -1L, long(m_keys.size()));
    m_currentDeleted = false;
    positionChanged();
}

void Recordset::requireCurrent()
{
    requireOpen();
    if (bof() || eof())
        throw jetFailure(JetCode::NoCurrentRecord);
    if (m_currentDeleted)
        throw jetFailure(JetCode::RecordDeleted);
}

// Returns false and leaves row untouched when the key has no row any more; other failures go to
// the connection. The one prepared statement serves loadRow and valueAt.
bool Recordset::fetchRow(long long key, QVector<QVariant>& row)
{
    StatementUse use(m_rowStatement);
    sqlite3_bind_int64(m_rowStatement, 1, key);
    const int rc = sqlite3_step(m_rowStatement);
    if (rc == SQLITE_DONE)
        return false;
    if (rc != SQLITE_ROW)
        m_connection->fail(rc, SqlContext::Statement);
    row.resize(m_fieldNames.size());
    for (int i = 0; i < m_fieldNames.size(); ++i)
        row[i] = SqliteConnection::columnValue(m_rowStatement, i);
    return true;
}

// Needs a valid m_position, so callers go through requireCurrent first. Later reads at the same
// position use m_row without another query.
void Recordset::loadRow()
{
    if (m_rowLoaded)
        return;
    if (!fetchRow(m_keys[std::size_t(m_position)], m_row))
        throw jetFailure(JetCode::RecordDeleted); // removed by someone else since the keys were read
    m_rowLoaded = true;
}

// Reads a field at any position without moving there, so the current row and a pending edit are
// untouched. Unlike value, it returns an empty QVariant for a row that has vanished instead of
// throwing.
QVariant Recordset::valueAt(long position, int index)
{
    requireOpen();
    checkedIndex(index);
    if (position < 0 || position >= long(m_keys.size()))
        throw jetFailure(JetCode::InvalidArgument);
    // The row being edited shows its unsaved values, as value does.
    if (position == m_position && !m_currentDeleted && m_editMode == dbEditInProgress)
        return m_buffer.at(index);
    const long long key = m_keys[std::size_t(position)];
    // One row is kept, so reading several fields of the same position costs a single fetch.
    if (key != m_peekKey || m_peekRow.isEmpty()) {
        m_peekKey = 0;
        if (!fetchRow(key, m_peekRow))
            return QVariant();
        m_peekKey = key;
    }
    return m_peekRow.at(index);
}

long long Recordset::keyAt(long position) const
{
    requireOpen();
    if (position < 0 || position >= long(m_keys.size()))
        throw jetFailure(JetCode::InvalidArgument);
    return m_keys[std::size_t(position)];
}

QString Recordset::fieldName(int index) const
{
    return m_fieldNames.at(checkedIndex(index));
}

// Accepts a name with outer blanks, in any case and in brackets: " [Mother Words] " is looked up
// as "mother words". Returns -1 for an unknown name, which checkedIndex turns into an error.
int Recordset::fieldIndex(const QString& name) const
{
    QString key = name.trimmed().toLower();
    if (key.startsWith(QLatin1Char('[')) && key.endsWith(QLatin1Char(']')))
        key = key.mid(1, key.size() - 2);
    return m_fieldIndex.value(key, -1);
}

int Recordset::checkedIndex(int index) const
{
    if (index < 0 || index >= m_fieldNames.size())
        throw jetFailure(JetCode::ItemNotFound);
    return index;
}

int Recordset::checkedIndex(const QString& name) const
{
    const int index = fieldIndex(name);
    if (index < 0)
        throw jetFailure(JetCode::ItemNotFound);
    return index;
}

QVariant Recordset::value(int index)
{
    checkedIndex(index);
    // During an edit the buffer answers before a current row is demanded, so a new record can be
    // read back even in an empty recordset.
    if (m_editMode != dbEditNone)
        return m_buffer.at(index);
    requireCurrent();
    loadRow();
    return m_row.at(index);
}

QVariant Recordset::value(const QString& name)
{
    return value(checkedIndex(name));
}

// Changes only the buffer and marks the field; nothing reaches the table until update.
void Recordset::setValue(int index, const QVariant& value)
{
    requireOpen();
    checkedIndex(index);
    if (m_editMode == dbEditNone)
        throw jetFailure(JetCode::UpdateWithoutEdit);
    if (m_columns.at(index).isEmpty())
        throw jetFailure(JetCode::FieldCannotBeUpdated);
    m_buffer[index] = value;
    m_dirty[index] = true;
}

void Recordset::setValue(const QString& name, const QVariant& value)
{
    setValue(checkedIndex(name), value);
}

// Starts from a copy of the stored row with no field marked. Calling it again during an edit
// throws the unsaved values away and begins anew.
void Recordset::edit()
{
    requireOpen();
    if (m_readOnly)
        throw jetFailure(JetCode::ReadOnly);
    requireCurrent();
    loadRow();
    m_buffer = m_row;
    m_dirty = QVector<bool>(m_fieldNames.size(), false);
    m_editMode = dbEditInProgress;
}

void Recordset::addNew()
{
    requireOpen();
    if (m_readOnly)
        throw jetFailure(JetCode::ReadOnly);
    m_positionBeforeAdd = m_position;
    // The new record's fields start out null, but unmarked ones are left out of the INSERT, so the
    // table's own defaults apply to them.
    m_buffer = QVector<QVariant>(m_fieldNames.size());
    m_dirty = QVector<bool>(m_fieldNames.size(), false);
    m_editMode = dbEditAdd;
}

// Writes only the fields setValue marked. The edit mode and the buffer are reset after the
// statement has run, so if exec throws, the edit is still pending and can be corrected, repeated
// or cancelled.
void Recordset::update()
{
    requireOpen();
    if (m_editMode == dbEditNone)
        throw jetFailure(JetCode::UpdateWithoutEdit);
    std::string columns;
    QVariantList values;
    for (int i = 0; i < m_fieldNames.size(); ++i) {
        if (!m_dirty.at(i))
            continue;
        values << m_buffer.at(i);
        // Parameters are numbered by marked field, not by field index. With columns A and C
        // marked, an edit builds "[A] = ?1, [C] = ?2" and the rowid becomes ?3; a new record
        // builds "[A], [C]" with "?1, ?2".
        if (m_editMode == dbEditInProgress)
            columns += (columns.empty() ? "" : ", ") + bracketed(m_columns.at(i)) + " = ?" + std::to_string(values.size());
        else
            columns += (columns.empty() ? "" : ", ") + bracketed(m_columns.at(i));
    }
    if (m_editMode == dbEditInProgress) {
        const long long key = m_keys[std::size_t(m_position)];
        // With no field marked there is nothing to send, yet the row still counts as the last
        // modified one.
        if (!values.isEmpty()) {
            values << key;
            m_connection->exec("UPDATE " + m_table + " SET " + columns + " WHERE rowid = ?" + std::to_string(values.size()),
                               values, SqlContext::Write);
        }
        m_lastModifiedKey = key;
    } else {
        std::string placeholders;
        for (int i = 1; i <= values.size(); ++i)
            placeholders += (i > 1 ? ", ?" : "?") + std::to_string(i);
        // SQLite has no INSERT with an empty column list, so a record without marked fields needs
        // DEFAULT VALUES.
        const std::string sql = values.isEmpty() ? "INSERT INTO " + m_table + " DEFAULT VALUES"
                                                 : "INSERT INTO " + m_table + " (" + columns + ") VALUES (" + placeholders + ")";
        m_connection->exec(sql, values, SqlContext::Write);
        // Read directly after the INSERT, because a later insert on the same connection would
        // replace the value.
        const long long key = sqlite3_last_insert_rowid(m_connection->handle());
        // The new row goes to the end whatever the query's order or conditions; requery puts it in
        // its proper place or drops it.
        m_keys.push_back(key);
        // Appending shifts no other position, so a valid map needs just this one entry.
        if (m_positionMapValid)
            m_positionOf[key] = long(m_keys.size()) - 1;
        m_lastModifiedKey = key;
        // The row that was current before the new one stays current.
        m_position = m_positionBeforeAdd;
    }
    // Stored values have changed, so earlier search results and the peeked row may no longer hold.
    m_findKey.clear();
    m_peekKey = 0;
    m_editMode = dbEditNone;
    m_buffer.clear();
    m_dirty.clear();
    // The next read fetches the row again and so shows the values as the table stored them.
    m_rowLoaded = false;
}

// Leaves the position and the loaded row as they were, so value returns the stored fields again.
void Recordset::cancelUpdate()
{
    requireOpen();
    if (m_editMode == dbEditNone)
        throw jetFailure(JetCode::UpdateWithoutEdit);
    m_editMode = dbEditNone;
    m_buffer.clear();
    m_dirty.clear();
}

// Removes the row from the table and then from the key list, so the list is unchanged if the
// DELETE throws. m_position keeps its number and now points at the following row; m_currentDeleted
// tells the move and find methods that this row has not been visited yet.
void Recordset::deleteRecord()
{
    requireOpen();
    if (m_readOnly)
        throw jetFailure(JetCode::ReadOnly);
    requireCurrent();
    positionChanged();
    const long long key = m_keys[std::size_t(m_position)];
    m_connection->exec("DELETE FROM " + m_table + " WHERE rowid = ?1", {key}, SqlContext::Write);
    m_keys.erase(m_keys.begin() + m_position);
    m_currentDeleted = true;
    // The rows behind the deleted one moved up by one place, so the map is rebuilt when it is next
    // needed.
    m_positionMapValid = false;
    m_findKey.clear();
}

// The key is remembered rather than the position, because deletes and requeries shift positions.
// Returns -1 when nothing was written or the row is no longer in the list.
long Recordset::lastModified() const
{
    if (!m_lastModifiedKey)
        return -1;
    const auto found = std::find(m_keys.begin(), m_keys.end(), m_lastModifiedKey);
    return found == m_keys.end() ? -1 : long(found - m_keys.begin());
}

// The map is built on first use, so a recordset that is never searched does not pay for it.
// Returns -1 for a row outside this recordset.
int Recordset::positionOfKey(long long key)
{
    if (!m_positionMapValid) {
        m_positionOf.clear();
        m_positionOf.reserve(m_keys.size());
        for (std::size_t i = 0; i < m_keys.size(); ++i)
            m_positionOf.emplace(m_keys[i], long(i));
        m_positionMapValid = true;
    }
    const auto found = m_positionOf.find(key);
    return found == m_positionOf.end() ? -1 : int(found->second);
}

// Evaluates the criterion over the whole of m_table and keeps the rows whose key belongs to this
// recordset. The result is remembered, so a findNext loop with the same criterion and values
// queries once, until a write, a requery or a fresh search clears it.
std::vector<long> Recordset::matchingPositions(const QString& criterion, const QVariantList& values)
{
    requireOpen();
    const QString key = findKeyOf(criterion, values);
    if (key == m_findKey)
        return m_findPositions;
    const JetSql condition(criterion, values, SqlContext::Criterion);
    if (condition.verb() == QLatin1String("SELECT"))
        throw jetFailure(JetCode::SyntaxInCriterion);
    sqlite3_stmt* statement =
        m_connection->cached("SELECT rowid FROM " + m_table + " WHERE " + condition.sql(), SqlContext::Criterion);
    StatementUse use(statement);
    m_connection->bind(statement, condition.parameters(), SqlContext::Criterion);
    std::vector<long> positions;
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const int position = positionOfKey(sqlite3_column_int64(statement, 0));
        if (position >= 0)
            positions.push_back(position);
    }
    if (rc != SQLITE_DONE)
        m_connection->fail(rc, SqlContext::Criterion);
    // The query returns rows in an order of its own, while the find methods take the ends of this
    // list or search it by halves.
    std::sort(positions.begin(), positions.end());
    m_findKey = key;
    m_findPositions = positions;
    return positions;
}

void Recordset::findFirst(const QString& criterion, const QVariantList& values)
{
    m_findKey.clear(); // a fresh search sees rows changed since the last one
    const std::vector<long> positions = matchingPositions(criterion, values);
    // Without a match the position stays where it was, and so does a pending edit.
    m_noMatch = positions.empty();
    if (!m_noMatch) {
        m_position = positions.front();
        m_currentDeleted = false;
        positionChanged();
    }
}

void Recordset::findLast(const QString& criterion, const QVariantList& values)
{
    m_findKey.clear();
    const std::vector<long> positions = matchingPositions(criterion, values);
    m_noMatch = positions.empty();
    if (!m_noMatch) {
        m_position = positions.back();
        m_currentDeleted = false;
        positionChanged();
    }
}

void Recordset::findNext(const QString& criterion, const QVariantList& values)
{
    const std::vector<long> positions = matchingPositions(criterion, values);
    // From before the first row every match is "next"; a deleted current row leaves its place to the next.
    const long from = bof() ? -1 : (m_currentDeleted ? m_position - 1 : m_position);
    // First match strictly after from: with matches 2, 5, 9 and the current row at 5 this finds 9.
    // Had the row at 5 been deleted, from would be 4 and a match now at 5 would count.
    const auto found = std::upper_bound(positions.begin(), positions.end(), from);
    m_noMatch = found == positions.end();
    if (!m_noMatch) {
        m_position = *found;
        m_currentDeleted = false;
        positionChanged();
    }
}

void Recordset::findPrevious(const QString& criterion, const QVariantList& values)
{
    const std::vector<long> positions = matchingPositions(criterion, values);
    const long from = eof() ? long(m_keys.size()) : m_position;
    // Finds the first match at or after from, so the one before it is the nearest earlier match:
    // with 2, 5, 9 and from 5 it yields 2. A deleted row needs no correction, as its successor
    // stands at from and is excluded.
    const auto found = std::lower_bound(positions.begin(), positions.end(), from);
    m_noMatch = found == positions.begin();
    if (!m_noMatch) {
        m_position = *(found - 1);
        m_currentDeleted = false;
        positionChanged();
    }
}

// Runs the query again with its original parameters and ends on the first row. A snapshot's table
// is emptied and refilled rather than dropped, so the row statement and the field names stay
// valid.
void Recordset::requery()
{
    requireOpen();
    positionChanged();
    if (!m_snapshotTable.empty()) {
        runOnce(*m_connection, "DELETE FROM " + m_snapshotTable, {});
        runOnce(*m_connection, "INSERT INTO " + m_snapshotTable + " " + m_keysSql, m_keysParams);
    }
    loadKeys();
}

// May be called more than once: what was released is cleared, so the destructor finds nothing left
// to do after an explicit close.
void Recordset::close()
{
    if (m_rowStatement) {
        // The statement belongs to the connection, so it goes before the connection is let go
        // below.
        sqlite3_finalize(m_rowStatement);
        m_rowStatement = nullptr;
    }
    if (!m_snapshotTable.empty() && m_connection && m_connection->isOpen()) {
        try {
            runOnce(*m_connection, "DROP TABLE IF EXISTS " + m_snapshotTable, {});
        } catch (const Failure&) {
            // The copy goes with the connection anyway.
        }
    }
    // loadKeys and matchingPositions put statements in the connection's cache that name this
    // table, and no later snapshot will use that name again.
    if (!m_snapshotTable.empty() && m_connection)
        m_connection->forgetStatementsNaming(m_snapshotTable);
    m_snapshotTable.clear();
    m_connection.reset();
    // With the keys gone, recordCount is 0 and bof and eof are both true on a closed recordset.
    m_keys.clear();
    m_positionOf.clear();
    m_editMode = dbEditNone;
}
