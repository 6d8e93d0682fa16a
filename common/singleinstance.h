#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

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

    // A second start asks the running copy (the lock's owner) to bring its window to the front.
    // Only a process that runs this same program is asked, so a process id the system has given
    // to another program since is never signalled. True when the request was sent.
    bool askOwnerToComeForward() const;

private:
    std::unique_ptr<QLockFile> m_lock;
    QString m_path;
};

// The running copy's side: while it lives, a request of a second start (SIGUSR1) arrives as the
// signal requested(), on the thread of the event loop, where windows may be raised.
class ComeForwardRequests : public QObject
{
    Q_OBJECT
public:
    explicit ComeForwardRequests(QObject* parent = nullptr);
    ~ComeForwardRequests() override;

signals:
    void requested();
};

// A lock file that a killed program left empty (it died between making the file and writing its
// process id into it) names no owner, so QLockFile keeps waiting for it: forever for a lock that
// never goes stale by age, 30 s for the settings store's. Such a file is removed once it is older
// than a moment, which no live owner takes to write its id. True when one was removed.
bool removeAbandonedLockFile(const QString& path);

// The programs (file names) of the running processes whose executable lies directly in the
// folder, this process left out: the user's running copies of Morvala's programs there. Read
// from the system's process table, so that any folder name (spaces, ";", "[x]", "+") is compared
// as a plain path.
QStringList programsRunningFrom(const QString& folder);
