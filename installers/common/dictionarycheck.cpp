#include "dictionarycheck.h"

#include "database.h"
#include "databasefailure.h"
#include "databaseschema.h"
#include "failure.h"
#include "recordset.h"
#include "sqliteconnection.h"
#include "workspace.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QVector>

#include <sqlite3.h>

namespace {

// SQLite's own verdict on every page and index; empty when the file is sound.
QStringList integrityProblems(Database& database)
{
    SqliteConnection& connection = database.connection();
    sqlite3_stmt* statement = connection.prepare("PRAGMA integrity_check", SqlContext::Statement);
    QStringList problems;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        const QString line = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        if (line != QLatin1String("ok"))
            problems << line;
    }
    if (step != SQLITE_DONE)
        problems << QString::fromUtf8(sqlite3_errstr(step));
    sqlite3_finalize(statement);
    return problems;
}

// One entry of a database's schema: what it is, its name, the table it belongs to and the statement
// that made it (none for the indexes SQLite makes itself).
struct SchemaObject
{
    QString type;
    QString name;
    QString table;
    QVariant sql;

    bool operator==(const SchemaObject& other) const
    {
        return type == other.type && name == other.name && table == other.table && sql.isNull() == other.sql.isNull() &&
               sql.toString() == other.sql.toString();
    }
};

QVector<SchemaObject> schemaOf(SqliteConnection& connection)
{
    sqlite3_stmt* statement =
        connection.prepare("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY rowid", SqlContext::Statement);
    QVector<SchemaObject> objects;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW)
        objects.append({SqliteConnection::columnValue(statement, 0).toString(),
                        SqliteConnection::columnValue(statement, 1).toString(),
                        SqliteConnection::columnValue(statement, 2).toString(),
                        SqliteConnection::columnValue(statement, 3)});
    sqlite3_finalize(statement);
    if (step != SQLITE_DONE)
        connection.fail(step, SqlContext::Statement);
    return objects;
}

QString describe(const SchemaObject& object)
{
    return QStringLiteral("the %1 %2").arg(object.type, object.name);
}

// The description is read from DictionaryLanguages before anything else of the file: it must be a
// table of its own, never a view or a virtual table whose reading runs what the file says.
void requireDescriptionTable(const QVector<SchemaObject>& schema)
{
    for (const SchemaObject& object : schema) {
        if (object.name.compare(DatabaseSchema::kDictionaryLanguages, Qt::CaseInsensitive) != 0)
            continue;
        if (object.type != QLatin1String("table") ||
            !object.sql.toString().startsWith(QLatin1String("CREATE TABLE "), Qt::CaseInsensitive))
            throw Failure(JetCode::UnrecognizedFormat,
                          QStringLiteral("%1 is no table of a dictionary").arg(describe(object)));
    }
}

// Every table, index, trigger and view of the file must be one the builder makes for a dictionary
// of that name, made by the same statement: a trigger, a view, a virtual table or a column of the
// file's own would run whenever Morvala reads the dictionary or adds a word to it (it could wipe
// the word table, or run for hours). The builder's schema is the one of a dictionary it builds
// now for the same description; a dictionary may lack some of it (built before the search index
// or the order indexes existed). Order indexes made under another machine's rules are the
// builder's too.
void requireBuildersSchema(const QVector<SchemaObject>& schema, const DictionaryDescription& description)
{
    QTemporaryDir folder;
    if (!folder.isValid())
        throw Failure(FailureCode::PathFileAccessError,
                      QStringLiteral("no temporary folder to compare the dictionary with: %1").arg(folder.errorString()));
    const QString reference = folder.filePath(description.shortName + QStringLiteral(".mdb"));
    // With a password, so that the password's own table is among what the builder makes.
    DictionaryBuilder::buildDictionary(reference, description, {}, QStringLiteral("reference"));
    QVector<SchemaObject> builders;
    {
        const auto connection = SqliteConnection::open(reference, false, true);
        builders = schemaOf(*connection);
    }
    for (const SchemaObject& object : schema) {
        if (builders.contains(object))
            continue;
        if (object.type == QLatin1String("index") && object.table == description.shortName &&
            DatabaseSchema::isSortIndex(description.shortName, object.name, object.sql.toString()))
            continue;
        throw Failure(JetCode::UnrecognizedFormat,
                      QStringLiteral("it holds %1, which Morvala's dictionaries do not have").arg(describe(object)));
    }
}

bool hasTable(Database& database, const QString& name)
{
    for (const QString& table : database.tableNames())
        if (table.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

CheckedDictionary check(const QString& path, const QString& password, const QString& expectedShortName)
{
    Workspace workspace(QStringLiteral("dictionarycheck"), QString());
    auto database = workspace.openDatabase(path, false, true, QStringLiteral(";pwd=") + password);
    const QVector<SchemaObject> schema = schemaOf(database->connection());
    requireDescriptionTable(schema);
    const QStringList problems = integrityProblems(*database);
    if (!problems.isEmpty())
        throw Failure(JetCode::UnrecognizedFormat,
                      QStringLiteral("the file is damaged (%1)").arg(problems.mid(0, 3).join(QStringLiteral("; "))));
    if (!hasTable(*database, QStringLiteral("DictionaryLanguages")))
        throw Failure(JetCode::NoCurrentRecord, QStringLiteral("it has no DictionaryLanguages table"));
    CheckedDictionary checked;
    try {
        checked.description = DictionaryBuilder::readDescription(*database);
    } catch (const Failure& f) {
        if (f.number() != JetCode::NoCurrentRecord)
            throw;
        throw Failure(f.number(), QStringLiteral("its DictionaryLanguages table has no row"));
    }
    // The names the installers turn into files: the database in the program folder, the icon in
    // its icons folder.
    const DictionaryDescription& d = checked.description;
    DictionaryBuilder::validateShortName(d.shortName);
    DictionaryBuilder::validateIconName(d.iconName());
    if (!expectedShortName.isEmpty() && d.shortName != expectedShortName)
        throw Failure(FailureCode::InvalidProcedureCall,
                      QStringLiteral("its description names the dictionary %1, not %2").arg(d.shortName, expectedShortName));
    if (!hasTable(*database, d.shortName))
        throw Failure(JetCode::TableNotFound, QStringLiteral("it has no word table %1").arg(d.shortName));
    requireBuildersSchema(schema, d);
    auto count = database->openRecordset(QStringLiteral("SELECT Count(*) FROM [%1]").arg(d.shortName), dbOpenSnapshot);
    checked.wordCount = long(count->value(0).toLongLong());
    count->close();
    workspace.close();
    return checked;
}

} // namespace

CheckedDictionary checkDictionaryDatabase(const QString& path, const QString& password, const QString& expectedShortName)
{
    try {
        return check(path, password, expectedShortName);
    } catch (const Failure& f) {
        throw Failure(f.number(), QStringLiteral("%1 is refused as a dictionary: %2").arg(path, f.description()),
                      f.osError());
    }
}
