#pragma once

#include "errorlog.h"
#include "failure.h"

#include <QString>

// The three ways a routine handles its failures.

// Log and leave: the routine's body stops at its first failure, which is logged under the
// routine's location text. Gives the failure, or nothing when the body finished.
template <typename Body>
std::optional<Failure> logAndLeaveFailure(const QString& location, Body&& body)
{
    auto failure = attempt(body);
    if (failure)
        WriteErrorLog(location, *failure);
    return failure;
}

// The same, giving the failure's number, or 0 when the body finished.
template <typename Body>
long logAndLeave(const QString& location, Body&& body)
{
    const auto failure = logAndLeaveFailure(location, body);
    return failure ? failure->number() : 0;
}

// Ignore: a failing step is skipped silently and the next one runs.
template <typename Body>
void ignoreFailure(Body&& body)
{
    (void)attempt(body);
}

// Log and retry on 3447: the routine runs as a series of steps. Every failure is logged; a failing
// step whose code is 3447 runs again, at most ten times per routine, after which the routine is
// left; any other failure goes on with the next step.
class RetryOn3447
{
public:
    static constexpr int kMaxRetries = 10;

    explicit RetryOn3447(const QString& location) : m_location(location) {}

    template <typename Step>
    void step(Step&& body)
    {
        while (!m_left) {
            const auto failure = attempt(body);
            if (!failure)
                return;
            WriteErrorLog(m_location, *failure);
            if (failure->number() != FailureCode::RecordLocked)
                return;
            if (m_retries == kMaxRetries) {
                m_left = true;
                return;
            }
            ++m_retries;
        }
    }

    // True once the retries ran out; later steps do not run.
    bool left() const { return m_left; }
    int retries() const { return m_retries; }

private:
    QString m_location;
    int m_retries = 0;
    bool m_left = false;
};
