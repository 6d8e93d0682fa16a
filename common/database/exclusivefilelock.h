#pragma once

#include <QString>

// The lock that makes an exclusive open exclusive across processes: a shared open holds a shared
// lock on the database file, an exclusive open an exclusive one, both taken without waiting.
// Separate from SQLite's own byte-range locks, so it lasts for the whole time a database is open.
// How long a reader waits for a program that holds the file for a moment (a registration, an
// installer, a deletion) before it says who holds it.
inline constexpr int kBriefHoldWaitMs = 2000;

class ExclusiveFileLock
{
public:
    enum class Outcome { Locked, HeldExclusivelyByOther, InUseByOther, Failed };

    ExclusiveFileLock() = default;
    ~ExclusiveFileLock();
    ExclusiveFileLock(const ExclusiveFileLock&) = delete;
    ExclusiveFileLock& operator=(const ExclusiveFileLock&) = delete;

    Outcome acquire(const QString& path, bool exclusive);
    // The same, raising what an open raises when another process holds the file: 3356 or 3045, and
    // 3051 when the file cannot be locked at all. A refusal names the programs that hold the file.
    // With waitMs, a hold of another program is waited for that long before it is a refusal.
    void acquireOrFail(const QString& path, bool exclusive, int waitMs = 0);
    // The exclusive lock before a file is replaced: refused as above while another process holds
    // it. A missing file takes no lock; whatever reads it next reports it with its own number.
    void acquireForReplacing(const QString& path);
    void release();
    int osError() const { return m_errno; }

    // The programs that hold a lock on the file, as "MorvalaDictBuilder (process 4242)", several
    // joined by ", "; empty when the system does not tell (no /proc/locks) or nobody holds it.
    static QString holdersOf(const QString& path);

private:
    int m_fd = -1;
    int m_errno = 0;
};
