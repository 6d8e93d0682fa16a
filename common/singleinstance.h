#pragma once

#include <QString>

#include <memory>

class QLockFile;

// A per-user lock per program: while one copy holds it, another copy knows that one runs.
// The lock is released when the object goes away or the process ends.
class SingleInstanceLock
{
public:
    explicit SingleInstanceLock(const QString& programName);
    ~SingleInstanceLock();

    // True when this process now holds the lock; false when another running copy has it.
    bool tryLock();
    QString lockFilePath() const;

private:
    std::unique_ptr<QLockFile> m_lock;
    QString m_path;
};

// A lock file that a killed program left empty (it died between making the file and writing its
// process id into it) names no owner, so QLockFile keeps waiting for it: forever for a lock that
// never goes stale by age, 30 s for the settings store's. Such a file is removed once it is older
// than a moment, which no live owner takes to write its id. True when one was removed.
bool removeAbandonedLockFile(const QString& path);
