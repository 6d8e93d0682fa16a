#pragma once

#include <QByteArray>
#include <QString>

#include <exception>
#include <optional>

// Failure numbers that the system decides on; each layer raises the number that the windows and
// programs above it expect for that situation, so that they decide by number alone.
namespace FailureCode {
constexpr long InvalidProcedureCall = 5;
constexpr long OutOfMemory = 7;
constexpr long SubscriptOutOfRange = 9;
constexpr long FileNotFound = 53;
constexpr long FileAlreadyExists = 58;
constexpr long InputPastEndOfFile = 62;
constexpr long PathFileAccessError = 75;
constexpr long PathNotFound = 76;
constexpr long ObjectVariableNotSet = 91;
constexpr long InvalidUseOfNull = 94;
constexpr long CouldNotStartProgram = 521; // "can't start": a program that is missing or cannot run
constexpr long CannotOpenClipboard = 521;  // the same number, from the clipboard
constexpr long CancelError = 32755;
constexpr long NoCurrentRecord = 3021;
constexpr long RecordLocked = 3447;
} // namespace FailureCode

// One failure: its number, its description and the last operating-system error code (0 when none).
class Failure : public std::exception
{
public:
    Failure(long number, const QString& description, int osError = 0);

    long number() const { return m_number; }
    const QString& description() const { return m_description; }
    int osError() const { return m_osError; }
    const char* what() const noexcept override { return m_what.constData(); }

private:
    long m_number;
    QString m_description;
    int m_osError;
    QByteArray m_what;
};

// Failure 91: an object the routine needs (a database, an engine, a window) is not there.
Failure objectVariableNotSet();

// The failure that is being handled, for use inside a catch block: our own Failure as it is, any
// other exception as a failure with a number of the same meaning.
Failure currentFailure();

// Runs body and gives back the failure it raised, or nothing when it finished.
template <typename Body>
std::optional<Failure> attempt(Body&& body)
{
    try {
        body();
        return std::nullopt;
    } catch (...) {
        return currentFailure();
    }
}
