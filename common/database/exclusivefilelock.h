#pragma once

#include <QString>

// The lock that makes an exclusive open exclusive across processes: a shared open holds a shared
// lock on the database file, an exclusive open an exclusive one, both taken without waiting.
// Separate from SQLite's own byte-range locks, so it lasts for the whole time a database is open.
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
    // 3051 when the file cannot be locked at all.
    void acquireOrFail(const QString& path, bool exclusive);
    // The exclusive lock before a file is replaced: refused as above while another process holds
    // it. A missing file takes no lock; whatever reads it next reports it with its own number.
    void acquireForReplacing(const QString& path);
    void release();
    int osError() const { return m_errno; }

private:
    int m_fd = -1;
    int m_errno = 0;
};
