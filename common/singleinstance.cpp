#include "singleinstance.h"

#include "paths.h"
#include "settings.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

SingleInstanceLock::SingleInstanceLock(const QString& programName)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    QDir().mkpath(folder);
    m_path = joinPath(folder, kApplicationName + QLatin1Char('-') + programName + QStringLiteral(".lock"));
    m_lock = std::make_unique<QLockFile>(m_path);
    // A running copy's lock never goes stale by age; a dead copy's lock is taken over by its pid.
    m_lock->setStaleLockTime(0);
}

SingleInstanceLock::~SingleInstanceLock() = default;

bool SingleInstanceLock::tryLock()
{
    return m_lock->isLocked() || m_lock->tryLock(0);
}

QString SingleInstanceLock::lockFilePath() const
{
    return m_path;
}
