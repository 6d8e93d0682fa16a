/*
 * Translates SQLite errors into Failure objects that carry Jet error numbers and Jet wording, so
 * that callers can branch on JetCode values. sqliteFailure collects the code and message from the
 * connection, has jetNumberForSqlite choose the number, picks the detail that number's wording
 * needs and lets descriptionOf build the text. jetFailure takes the short way for callers that
 * already know the number. Nothing is kept between calls, but sqliteFailure reads the connection's
 * last error and so has to run before another call on that connection replaces it.
 */
#include "databasefailure.h"

#include <sqlite3.h>

namespace {

// The detail fills the %1 of wordings that name a file, field, table or expression; the fixed
// wordings ignore it. What it must hold therefore depends on the number, and sqliteFailure chooses
// it accordingly.
QString descriptionOf(long number, const QString& detail)
{
    switch (number) {
    case JetCode::InvalidArgument:
        return QStringLiteral("Invalid argument.");
    case JetCode::FieldCannotBeUpdated:
        return QStringLiteral("Field cannot be updated.");
    case JetCode::UpdateWithoutEdit:
        return QStringLiteral("Update or CancelUpdate without AddNew or Edit.");
    case JetCode::NoCurrentRecord:
        return QStringLiteral("No current record.");
    case JetCode::DuplicateValue:
        return QStringLiteral("The changes you requested to the table were not successful because they would "
                              "create duplicate values in the index, primary key, or relationship.");
    case JetCode::FileNotFound:
        return QStringLiteral("Could not find file '%1'.").arg(detail);
    case JetCode::ReadOnly:
        return QStringLiteral("Cannot update. Database or object is read-only.");
    case JetCode::InvalidPassword:
        return QStringLiteral("Not a valid password.");
    case JetCode::NoTransaction:
        return QStringLiteral("You tried to commit or rollback a transaction without first beginning a transaction.");
    case JetCode::DiskOrNetworkError:
        return QStringLiteral("Disk or network error.");
    case JetCode::FileInUse:
        return QStringLiteral("Could not use '%1'; file already in use.").arg(detail);
    case JetCode::CannotOpenFile:
        return QStringLiteral("The database engine cannot open the file '%1'. It is already opened exclusively "
                              "by another user, or you need permission to view its data.").arg(detail);
    case JetCode::OperationCanceled:
        return QStringLiteral("Operation canceled by user.");
    // Here the detail is a whole sentence, not a name: sqliteFailure passes "Expected 1."
    case JetCode::TooFewParameters:
        return QStringLiteral("Too few parameters. %1").arg(detail);
    case JetCode::CannotExecuteSelect:
        return QStringLiteral("Cannot execute a select query.");
    case JetCode::UnknownField:
        return QStringLiteral("The database engine does not recognize '%1' as a valid field name or expression.")
            .arg(detail);
    case JetCode::SyntaxInQuery:
        return QStringLiteral("Syntax error in query expression '%1'.").arg(detail);
    case JetCode::SyntaxInCriterion:
        return QStringLiteral("Syntax error in expression.");
    case JetCode::TableNotFound:
        return QStringLiteral("The database engine cannot find the input table or query '%1'.").arg(detail);
    case JetCode::TableExists:
        return QStringLiteral("Table '%1' already exists.").arg(detail);
    case JetCode::CharactersAfterEnd:
        return QStringLiteral("Characters found after end of SQL statement.");
    case JetCode::FieldTooSmall:
        return QStringLiteral("The field is too small to accept the amount of data you attempted to add. "
                              "Try inserting or pasting less data.");
    case JetCode::RecordDeleted:
        return QStringLiteral("Record is deleted.");
    case JetCode::InvalidOperation:
        return QStringLiteral("Invalid operation.");
    case JetCode::ItemNotFound:
        return QStringLiteral("Item not found in this collection.");
    case JetCode::NullNotAllowed:
        return QStringLiteral("The field '%1' cannot contain a Null value.").arg(detail);
    case JetCode::ZeroLengthString:
        return QStringLiteral("Field '%1' cannot be a zero-length string.").arg(detail);
    case JetCode::UnrecognizedFormat:
        return QStringLiteral("Unrecognized database format '%1'.").arg(detail);
    case JetCode::OpenedExclusively:
        // The file is named, so that a log line says which database was held.
        return detail.isEmpty()
                   ? QStringLiteral("You attempted to open a database that is already opened exclusively by another "
                                    "user. Try again when the database is available.")
                   : QStringLiteral("You attempted to open the database '%1', which is already opened exclusively "
                                    "by another user. Try again when the database is available.")
                         .arg(detail);
    case JetCode::ObjectInvalid:
        return QStringLiteral("Object invalid or no longer set.");
    case JetCode::RecordLocked:
        return QStringLiteral("Could not update; currently locked.");
    case JetCode::TypeMismatch:
        return QStringLiteral("Data type mismatch in criteria expression.");
    case JetCode::OperationNotSupported:
        return QStringLiteral("Operation is not supported for this type of object.");
    case FailureCode::OutOfMemory:
        return QStringLiteral("Out of memory");
    // ReservedError also lands here, so its description is the raw SQLite message if there is one.
    default:
        return detail.isEmpty() ? QStringLiteral("Reserved error.") : detail;
    }
}

// The text SQLite put after "constraint failed: ", which for our own constraints is their name.
QString constraintName(const QString& message)
{
    // The last colon counts: "CHECK constraint failed: size_Name" gives "size_Name", and "no such
    // column: Foo" gives "Foo". Without a colon followed by a space the result is empty.
    const int colon = message.lastIndexOf(QLatin1String(": "));
    return colon < 0 ? QString() : message.mid(colon + 2).trimmed();
}

} // namespace

long jetNumberForSqlite(int code, const QString& message, SqlContext context)
{
    // The low byte of an extended code is its primary code: SQLITE_CONSTRAINT_UNIQUE is 2067, and
    // 2067 & 0xFF is 19, SQLITE_CONSTRAINT. Zero is returned for results that are no failure.
    switch (code & 0xFF) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
        return 0;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
        return JetCode::UnrecognizedFormat;
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return JetCode::CannotOpenFile;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        // The same SQLite code has two meanings: while opening, somebody else holds the file;
        // later, a statement met a lock. KonekcijaNaExternuBazuPodataka reacts differently to the
        // two numbers.
        return context == SqlContext::Open ? JetCode::OpenedExclusively : JetCode::RecordLocked;
    case SQLITE_READONLY:
        return JetCode::ReadOnly;
    case SQLITE_NOMEM:
        return FailureCode::OutOfMemory;
    case SQLITE_IOERR:
    case SQLITE_FULL:
        return JetCode::DiskOrNetworkError;
    case SQLITE_INTERRUPT:
    case SQLITE_ABORT:
        return JetCode::OperationCanceled;
    case SQLITE_MISMATCH:
        return JetCode::TypeMismatch;
    case SQLITE_RANGE:
        return JetCode::TooFewParameters;
    case SQLITE_TOOBIG:
        return JetCode::FieldTooSmall;
    case SQLITE_CONSTRAINT:
        // These comparisons need the full extended code. A bare SQLITE_CONSTRAINT matches none of
        // them and ends at the DuplicateValue below.
        if (code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY)
            return JetCode::DuplicateValue;
        if (code == SQLITE_CONSTRAINT_NOTNULL)
            return JetCode::NullNotAllowed;
        if (code == SQLITE_CONSTRAINT_CHECK) {
            const QString name = constraintName(message);
            // The prefix of a check constraint's name decides the number, so a schema has to name
            // its length checks size_ and its empty-text checks nonempty_, in lower case.
            if (name.startsWith(QLatin1String("size_")))
                return JetCode::FieldTooSmall;
            if (name.startsWith(QLatin1String("nonempty_")))
                return JetCode::ZeroLengthString;
        }
        // Remaining constraint failures, such as a foreign key or a check with another name, share
        // this number, whose wording also speaks of relationships.
        return JetCode::DuplicateValue;
    case SQLITE_ERROR:
        // SQLITE_ERROR is a catch-all, so the English message text is what tells the cases apart.
        // A change in SQLite's wording would send them to the last return of this case.
        if (message.startsWith(QLatin1String("no such table")))
            return JetCode::TableNotFound;
        // In a statement, Jet takes an unknown name for a parameter without a value, hence
        // TooFewParameters; in a criterion the name itself is reported.
        if (message.startsWith(QLatin1String("no such column")) || message.startsWith(QLatin1String("no such function")))
            return context == SqlContext::Criterion ? JetCode::UnknownField : JetCode::TooFewParameters;
        if (message.contains(QLatin1String("already exists")))
            return JetCode::TableExists;
        // Searched with contains because SQLite puts the token first, as in: near "FORM": syntax
        // error.
        if (message.contains(QLatin1String("syntax error")) || message.startsWith(QLatin1String("incomplete input")) ||
            message.startsWith(QLatin1String("unrecognized token")))
            return context == SqlContext::Criterion ? JetCode::SyntaxInCriterion : JetCode::SyntaxInQuery;
        return context == SqlContext::Criterion ? JetCode::SyntaxInCriterion : JetCode::ReservedError;
    default:
        return JetCode::ReservedError;
    }
}

// For failures found without SQLite; the detail has to suit the wording that descriptionOf holds
// for the number.
Failure jetFailure(long number, const QString& detail)
{
    return Failure(number, descriptionOf(number, detail));
}

Failure sqliteFailure(sqlite3* db, int resultCode, SqlContext context, const QString& what)
{
    const int extended = db ? sqlite3_extended_errcode(db) : resultCode;
    // The connection's extended code is used if it refines the given result: 19 with 2067 gives
    // 2067. If the low bytes differ, as for 5 with 0, the connection's code belongs to another
    // call and the given result stands.
    const int code = (extended & 0xFF) == (resultCode & 0xFF) ? extended : resultCode;
    const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(resultCode));
    const long number = jetNumberForSqlite(code, message, context);
    QString detail = what;
    // For these numbers the wording needs the field or constraint name, which SQLite's message
    // carries after its last colon. Other numbers keep the caller's text, except the two handled
    // below.
    if (number == JetCode::UnknownField || number == JetCode::NullNotAllowed || number == JetCode::ZeroLengthString) {
        detail = constraintName(message);
    } else if (number == JetCode::TooFewParameters) {
        detail = QStringLiteral("Expected 1.");
    } else if (number == JetCode::ReservedError) {
        detail = message;
    }
    // The operating system's error number goes along for diagnosis; without a connection there is
    // none to ask for, and it is 0.
    return Failure(number, descriptionOf(number, detail), db ? sqlite3_system_errno(db) : 0);
}
