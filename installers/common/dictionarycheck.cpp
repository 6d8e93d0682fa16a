#include "dictionarycheck.h"

#include "database.h"
#include "databasefailure.h"
#include "failure.h"
#include "recordset.h"
#include "sqliteconnection.h"
#include "workspace.h"

#include <QStringList>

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
