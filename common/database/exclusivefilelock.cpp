/*
 * Takes and drops flock locks on a file through one descriptor per object, and names the processes
 * that hold such locks. acquire makes a single attempt and sorts it into an outcome; acquireOrFail
 * repeats it while another process is in the way, then turns what is left into a thrown Failure.
 * The lock lasts until release, the next acquire or destruction.
 */
#include "exclusivefilelock.h"

#include "databasefailure.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {
constexpr int kHoldPollMs = 20;
}

ExclusiveFileLock::~ExclusiveFileLock()
{
    release();
}

ExclusiveFileLock::Outcome ExclusiveFileLock::acquire(const QString& path, bool exclusive)
{
    // A flock lock belongs to the open descriptor, so a lock this object still held on the same
    // path could refuse the new one. An earlier lock is therefore gone even when this attempt
    // fails.
    release();
    // Read access is enough for both kinds of lock. O_CLOEXEC keeps a started program from
    // inheriting the descriptor and holding the lock on after release.
    m_fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (m_fd < 0) {
        m_errno = errno;
        return Outcome::Failed;
    }
    if (::flock(m_fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0)
        return Outcome::Locked;
    // Saved before release, whose close may overwrite errno.
    m_errno = errno;
    if (m_errno != EWOULDBLOCK) {
        release();
        return Outcome::Failed;
    }
    // Someone holds the file. A shared lock still granted means the others opened it shared.
    Outcome outcome = Outcome::HeldExclusivelyByOther;
    // Only a probe: release drops the shared lock again. A refused shared request needs none,
    // since only an exclusive lock can refuse it.
    if (exclusive && ::flock(m_fd, LOCK_SH | LOCK_NB) == 0)
        outcome = Outcome::InUseByOther;
    release();
    return outcome;
}

namespace {

// A refusal that says who holds the file, found at the moment of the refusal.
Failure heldBy(long number, const QString& path)
{
    const Failure failure = jetFailure(number, path);
    const QString holders = ExclusiveFileLock::holdersOf(path);
    if (holders.isEmpty())
        return failure;
    return Failure(number, failure.description() + QStringLiteral(" Held by ") + holders + QLatin1Char('.'),
                   EWOULDBLOCK);
}

} // namespace

void ExclusiveFileLock::acquireOrFail(const QString& path, bool exclusive, int waitMs)
{
    Outcome outcome = acquire(path, exclusive);
    if (outcome == Outcome::HeldExclusivelyByOther || outcome == Outcome::InUseByOther) {
        QElapsedTimer waited;
        waited.start();
        // With waitMs 0 the loop never runs, and Failed ends it at once. Each try opens the path
        // anew, so a file replaced meanwhile is the one locked.
        while ((outcome == Outcome::HeldExclusivelyByOther || outcome == Outcome::InUseByOther) &&
               waited.elapsed() < waitMs) {
            QThread::msleep(kHoldPollMs);
            outcome = acquire(path, exclusive);
        }
    }
    switch (outcome) {
    case Outcome::Locked:
        return;
    case Outcome::HeldExclusivelyByOther:
        throw heldBy(JetCode::OpenedExclusively, path);
    case Outcome::InUseByOther:
        throw heldBy(JetCode::FileInUse, path);
    case Outcome::Failed:
        throw Failure(JetCode::CannotOpenFile, jetFailure(JetCode::CannotOpenFile, path).description(), m_errno);
    }
}

void ExclusiveFileLock::acquireForReplacing(const QString& path)
{
    // acquire does not create files, so without this check a missing one would raise
    // CannotOpenFile.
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

QString ExclusiveFileLock::holdersOf(const QString& path)
{
    // Device 8:2 with inode 131090 becomes "08:02:131090": hexadecimal device numbers padded to
    // two digits, decimal inode.
    struct stat file = {};
    if (::stat(QFile::encodeName(path).constData(), &file) != 0)
        return QString();
    // The kernel lists every lock with the process that took it and the file as device:inode.
    const QByteArray wanted = QByteArray::number(major(file.st_dev), 16).rightJustified(2, '0') + ':' +
                              QByteArray::number(minor(file.st_dev), 16).rightJustified(2, '0') + ':' +
                              QByteArray::number(qulonglong(file.st_ino));
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return QString();
    QStringList holders;
    QSet<qint64> named;
    for (const QByteArray& line : locks.readAll().split('\n')) {
        // "1: FLOCK  ADVISORY  WRITE 4242 08:02:131090 0 EOF"; a line with "->" is a process
        // waiting for the lock, not holding it.
        const QList<QByteArray> fields = line.simplified().split(' ');
        // Only FLOCK lines count, which leaves out SQLite's byte-range locks.
        if (line.contains("->") || fields.size() < 6 || fields.at(1) != "FLOCK" || fields.at(5) != wanted)
            continue;
        const qint64 pid = fields.at(4).toLongLong();
        if (pid <= 0 || named.contains(pid))
            continue;
        named.insert(pid);
        // Arguments are separated by NUL, the program first; if unreadable, the number alone is
        // given.
        QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(pid));
        QString program;
        if (commandLine.open(QIODevice::ReadOnly))
            program = QFileInfo(QString::fromLocal8Bit(commandLine.readAll().split('\0').value(0))).fileName();
        holders << (program.isEmpty() ? QStringLiteral("process %1").arg(pid)
                                      : QStringLiteral("%1 (process %2)").arg(program).arg(pid));
    }
    return holders.join(QStringLiteral(", "));
}
