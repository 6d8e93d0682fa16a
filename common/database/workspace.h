#pragma once

#include "database.h"

#include <QString>

#include <memory>
#include <vector>

// A session of one account in which databases are opened. The account is kept as given; the
// access checks are the databases' own passwords.
class Workspace
{
public:
    Workspace(const QString& name, const QString& userName);
    ~Workspace();
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    const QString& name() const { return m_name; }
    const QString& userName() const { return m_userName; }
    bool isOpen() const { return m_open; }

    // Opens a database file. The connect string carries the password as ";pwd=..." (the keyword
    // without regard to case). Failures: 3024 missing file, 3031 wrong password, 3045 in use by
    // another, 3051 cannot be opened, 3343 not a database, 3356 opened exclusively by another.
    std::shared_ptr<Database> openDatabase(const QString& path, bool exclusive = false, bool readOnly = false,
                                           const QString& connect = QString());
    // The same for a file's bytes, read-only in memory: reading it never changes the file.
    std::shared_ptr<Database> openDatabaseImage(const QByteArray& image, const QString& name,
                                                const QString& connect = QString());
    std::vector<std::shared_ptr<Database>> databases() const;

    void close();

    // The password of a connect string; empty when it names none.
    static QString passwordOf(const QString& connect);

private:
    QString m_name;
    QString m_userName;
    bool m_open = true;
    std::vector<std::shared_ptr<Database>> m_databases;
};
