#include "singleinstance.h"

#include "paths.h"
#include "settings.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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
    if (m_lock->isLocked())
        return true;
    removeAbandonedLockFile(m_path);
    return m_lock->tryLock(0);
}

QString SingleInstanceLock::lockFilePath() const
{
    return m_path;
}

bool removeAbandonedLockFile(const QString& path)
{
    constexpr qint64 kMomentMs = 1000;
    const QFileInfo info(path);
    if (!info.isFile() || info.size() != 0)
        return false;
    const qint64 age = info.lastModified().msecsTo(QDateTime::currentDateTime());
    return age > kMomentMs && QFile::remove(path);
}
