/*
 * Brings any exception into the form of a Failure, so that callers can decide by its number.
 */
#include "failure.h"

#include <new>

// The text for what() is built here once, so what() only hands out a pointer, valid as long as
// this object.
Failure::Failure(long number, const QString& description, int osError)
    : m_number(number), m_description(description), m_osError(osError),
      m_what(QString::number(number).toUtf8() + ": " + description.toUtf8())
{
}

Failure currentFailure()
{
    try {
        // Rethrowing lets the handlers sort the exception by type; with none being handled it
        // would end the program. The derived types stand before std::exception because the first
        // match wins.
        throw;
    } catch (const Failure& f) {
        return f;
    } catch (const std::bad_alloc&) {
        return Failure(FailureCode::OutOfMemory, QStringLiteral("Out of memory"));
    } catch (const std::exception& e) {
        return Failure(FailureCode::InvalidProcedureCall, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        return Failure(FailureCode::InvalidProcedureCall, QStringLiteral("Unknown failure"));
    }
}

Failure objectVariableNotSet()
{
    return Failure(FailureCode::ObjectVariableNotSet, QStringLiteral("Object variable or With block variable not set"));
}
