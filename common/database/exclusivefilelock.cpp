#include "exclusivefilelock.h"

#include "databasefailure.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

ExclusiveFileLock::~ExclusiveFileLock()
{
    release();
}

ExclusiveFileLock::Outcome ExclusiveFileLock::acquire(const QString& path, bool exclusive)
{
    release();
    m_fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (m_fd < 0) {
        m_errno = errno;
        return Outcome::Failed;
    }
    if (::flock(m_fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0)
        return Outcome::Locked;
    m_errno = errno;
    if (m_errno != EWOULDBLOCK) {
        release();
        return Outcome::Failed;
    }
    // Someone holds the file. A shared lock still granted means the others opened it shared.
    Outcome outcome = Outcome::HeldExclusivelyByOther;
    if (exclusive && ::flock(m_fd, LOCK_SH | LOCK_NB) == 0)
        outcome = Outcome::InUseByOther;
    release();
    return outcome;
}

void ExclusiveFileLock::acquireOrFail(const QString& path, bool exclusive)
{
    switch (acquire(path, exclusive)) {
    case Outcome::Locked:
        return;
    case Outcome::HeldExclusivelyByOther:
        throw jetFailure(JetCode::OpenedExclusively, path);
    case Outcome::InUseByOther:
        throw jetFailure(JetCode::FileInUse, path);
    case Outcome::Failed:
        throw Failure(JetCode::CannotOpenFile, jetFailure(JetCode::CannotOpenFile, path).description(), m_errno);
    }
}

void ExclusiveFileLock::acquireForReplacing(const QString& path)
{
    if (QFile::exists(path))
        acquireOrFail(path, true);
}

void ExclusiveFileLock::release()
{
    if (m_fd >= 0) {
        ::close(m_fd); // closing drops the lock
        m_fd = -1;
    }
}
