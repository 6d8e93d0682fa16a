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
