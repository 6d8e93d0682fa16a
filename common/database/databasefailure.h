#pragma once

#include "failure.h"

#include <QString>

struct sqlite3;

// The numbers the Jet engine gave to the situations the access layer reports.
namespace JetCode {
constexpr long ReservedError = 3000;
constexpr long InvalidArgument = 3001;
constexpr long FieldCannotBeUpdated = 3164;
constexpr long OperationNotSupported = 3251;
constexpr long UpdateWithoutEdit = 3020;
constexpr long NoCurrentRecord = FailureCode::NoCurrentRecord;
constexpr long DuplicateValue = 3022;
constexpr long FileNotFound = 3024;
constexpr long ReadOnly = 3027;
constexpr long InvalidPassword = 3031;
constexpr long NoTransaction = 3034;
constexpr long DiskOrNetworkError = 3043;
constexpr long FileInUse = 3045;
constexpr long CannotOpenFile = 3051;
constexpr long OperationCanceled = 3059;
constexpr long TooFewParameters = 3061;
constexpr long CannotExecuteSelect = 3065;
constexpr long UnknownField = 3070;
constexpr long SyntaxInQuery = 3075;
constexpr long SyntaxInCriterion = 3077;
constexpr long TableNotFound = 3078;
constexpr long TableExists = 3010;
constexpr long CharactersAfterEnd = 3142;
constexpr long FieldTooSmall = 3163;
constexpr long RecordDeleted = 3167;
constexpr long InvalidOperation = 3219;
constexpr long ItemNotFound = 3265;
constexpr long NullNotAllowed = 3314;
constexpr long ZeroLengthString = 3315;
constexpr long UnrecognizedFormat = 3343;
constexpr long OpenedExclusively = 3356;
constexpr long ObjectInvalid = 3420;
constexpr long RecordLocked = FailureCode::RecordLocked;
constexpr long TypeMismatch = 3464;
} // namespace JetCode

// What the layer was doing when SQLite answered; some answers mean different things in a
// statement and in a find criterion.
enum class SqlContext { Open, Statement, Criterion, Write };

// The failure for an SQLite result code, with the number Jet gave the same situation.
Failure sqliteFailure(sqlite3* db, int resultCode, SqlContext context, const QString& what = QString());

// The failure number alone (for the table in the docs and for tests).
long jetNumberForSqlite(int extendedResultCode, const QString& message, SqlContext context);

// A failure with a Jet number and its usual description.
Failure jetFailure(long number, const QString& detail = QString());
