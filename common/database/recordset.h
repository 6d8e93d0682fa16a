#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVector>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class SqliteConnection;
struct sqlite3_stmt;

// Recordset types and options with the numbers the engine used.
enum RecordsetType { dbOpenTable = 1, dbOpenDynaset = 2, dbOpenSnapshot = 4 };
enum RecordsetOption { dbReadOnly = 4, dbFailOnError = 128 };
enum EditMode { dbEditNone = 0, dbEditInProgress = 1, dbEditAdd = 2 };

// A set of rows with a current row. A dynaset over one table keeps the keys of its rows in query
// order and reads a row when it becomes current, so opening a large table costs one index walk;
// any other query is copied into a temporary table and is read-only.
class Recordset
{
public:
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    void move(long rows);

    bool bof() const;
    bool eof() const;
    long recordCount() const;
    long absolutePosition() const;
    void setAbsolutePosition(long position);

    // Searches from the first row (or on from the current one) for a row that meets a criterion
    // written as a condition ("[Foreign Words] = ?"); the values are bound. When none does,
    // noMatch() is true and the current row stays.
    void findFirst(const QString& criterion, const QVariantList& values = {});
    void findNext(const QString& criterion, const QVariantList& values = {});
    void findPrevious(const QString& criterion, const QVariantList& values = {});
    void findLast(const QString& criterion, const QVariantList& values = {});
    bool noMatch() const { return m_noMatch; }

    int fieldCount() const { return m_fieldNames.size(); }
    QString fieldName(int index) const;
    int fieldIndex(const QString& name) const; // -1 when the recordset has no such field
    QVariant value(int index);
    QVariant value(const QString& name);
    void setValue(int index, const QVariant& value);
    void setValue(const QString& name, const QVariant& value);

    // A field of any row by position, without moving the current row (for grids that paint many
    // rows); a null value when the row is gone.
    QVariant valueAt(long position, int index);
    // The key (row id) of the row at a place, without reading the row.
    long long keyAt(long position) const;

    void edit();
    void addNew();
    void update();
    void cancelUpdate();
    void deleteRecord();
    EditMode editMode() const { return m_editMode; }
    bool updatable() const { return !m_readOnly; }
    bool lockEdits() const { return m_lockEdits; }
    void setLockEdits(bool pessimistic) { m_lockEdits = pessimistic; }
    // Position of the row last added or changed, -1 when none.
    long lastModified() const;

    // Runs the query again; the first row becomes current.
    void requery();
    void close();
    bool isOpen() const;

private:
    friend class Database;
    Recordset(std::shared_ptr<SqliteConnection> connection, const QString& sourceText, const QVariantList& params,
              RecordsetType type, int options);

    void openKeyset(const std::string& table, const std::string& selectList, const std::string& rest,
                    const QVariantList& params);
    void openSnapshot(const std::string& selectSql, const QVariantList& params);
    void loadKeys();
    void requireOpen() const;
    void requireCurrent();
    void loadRow();
    bool fetchRow(long long key, QVector<QVariant>& row);
    void positionChanged();
    int checkedIndex(int index) const;
    int checkedIndex(const QString& name) const;
    std::vector<long> matchingPositions(const QString& criterion, const QVariantList& values);
    int positionOfKey(long long key);

    std::shared_ptr<SqliteConnection> m_connection;
    std::string m_table;
    std::string m_keysSql;
    QVariantList m_keysParams;
    sqlite3_stmt* m_rowStatement = nullptr;
    std::string m_snapshotTable;

    std::vector<long long> m_keys;
    long m_position = -1;
    bool m_currentDeleted = false;
    long long m_lastModifiedKey = 0;

    QStringList m_fieldNames;
    QHash<QString, int> m_fieldIndex;
    QStringList m_columns; // the base table's column behind each field; empty when not a column
    QVector<QVariant> m_row;
    bool m_rowLoaded = false;

    long long m_peekKey = 0;
    QVector<QVariant> m_peekRow;

    EditMode m_editMode = dbEditNone;
    QVector<QVariant> m_buffer;
    QVector<bool> m_dirty;
    long m_positionBeforeAdd = -1;

    bool m_readOnly = false;
    bool m_lockEdits = true;
    bool m_noMatch = false;

    std::unordered_map<long long, long> m_positionOf;
    bool m_positionMapValid = false;
    QString m_findKey;
    std::vector<long> m_findPositions;
};
