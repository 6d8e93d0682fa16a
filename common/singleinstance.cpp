#include "singleinstance.h"

#include "paths.h"
#include "settings.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QStandardPaths>

#include <QCoreApplication>

#include <csignal>
#include <filesystem>
#include <fcntl.h>
#include <unistd.h>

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
    if (!m_lock->tryLock(0))
        return false;
    // A second start's request must never end this copy before it listens for them.
    ::signal(SIGUSR1, SIG_IGN);
    return true;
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

bool SingleInstanceLock::askOwnerToComeForward() const
{
    qint64 pid = 0;
    QString host, application;
    if (!m_lock->getLockInfo(&pid, &host, &application) || pid <= 0)
        return false;
    // The owner must be this program: its executable is ours.
    const QString owner = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).canonicalFilePath();
    if (owner.isEmpty() || owner != ownProgramFile())
        return false;
    return ::kill(pid_t(pid), SIGUSR1) == 0;
}

namespace {
// The signal handler may only write to a pipe; the notifier reads it on the event loop's thread.
int g_requestPipe[2] = {-1, -1};

void onComeForwardSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_requestPipe[1], &byte, 1);
}
} // namespace

ComeForwardRequests::ComeForwardRequests(QObject* parent) : QObject(parent)
{
    if (g_requestPipe[0] < 0 && ::pipe2(g_requestPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto* notifier = new QSocketNotifier(g_requestPipe[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this] {
        char bytes[64];
        while (::read(g_requestPipe[0], bytes, sizeof bytes) > 0) {
        }
        emit requested();
    });
    struct sigaction action = {};
    action.sa_handler = onComeForwardSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGUSR1, &action, nullptr);
}

ComeForwardRequests::~ComeForwardRequests()
{
    // Without a listener a request is ignored, never the end of the program.
    ::signal(SIGUSR1, SIG_IGN);
}

QStringList programsRunningFrom(const QString& folder)
{
    namespace fs = std::filesystem;
    QStringList programs;
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty())
        return programs;
    // The folder as given and as it really is (through symbolic links).
    const QStringList wanted{canonical, QDir::cleanPath(QFileInfo(folder).absoluteFilePath())};
    const QString self = QString::number(QCoreApplication::applicationPid());
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& pid : pids) {
        bool number = false;
        pid.toLongLong(&number);
        if (!number || pid == self)
            continue;
        const QString proc = QStringLiteral("/proc/") + pid;
        QStringList paths;
        // The program file; another user's processes are not readable, and they cannot run from
        // this user's folder. A program replaced on disk while it runs still runs from its folder.
        std::error_code error;
        const fs::path exe = fs::read_symlink(fs::path(proc.toStdString()) / "exe", error);
        if (!error)
            paths << QString::fromStdString(exe.string()).remove(QRegularExpression(QStringLiteral(" \\(deleted\\)$")));
        // The name it was started by, when that is a full path.
        QFile cmdline(proc + QStringLiteral("/cmdline"));
        if (cmdline.open(QIODevice::ReadOnly)) {
            const QString first = QString::fromLocal8Bit(cmdline.read(4096).split('\0').value(0));
            if (first.startsWith(QLatin1Char('/')))
                paths << first;
        }
        for (const QString& path : paths) {
            const QFileInfo program(path);
            if (wanted.contains(QDir::cleanPath(program.absolutePath())) && !programs.contains(program.fileName())) {
                programs << program.fileName();
                break;
            }
        }
    }
    programs.sort();
    return programs;
}
