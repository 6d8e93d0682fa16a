/*
 * Opens databases in a fixed order: the workspace must still be open, the connection is made, the
 * password is checked through it, and only then does a Database take the connection over. The list
 * shares ownership with the callers, so closing the workspace closes a database for everyone who
 * still holds it. After close() both open calls raise ObjectInvalid.
 */
#include "workspace.h"

#include "databasefailure.h"
#include "passwordcheck.h"
#include "sqliteconnection.h"

#include <QStringList>

#include <algorithm>

Workspace::Workspace(const QString& name, const QString& userName) : m_name(name), m_userName(userName) {}

Workspace::~Workspace()
{
    close();
}

QString Workspace::passwordOf(const QString& connect)
{
    for (const QString& part : connect.split(QLatin1Char(';'))) {
        const int equals = part.indexOf(QLatin1Char('='));
        // ";PWD=a=b" splits into an empty part, which has no "=", and "PWD=a=b", whose first "="
        // is at 3: the password is "a=b". Its blanks are kept, and a semicolon would end it.
        if (equals > 0 && part.left(equals).trimmed().compare(QLatin1String("pwd"), Qt::CaseInsensitive) == 0)
            return part.mid(equals + 1);
    }
    return QString();
}

std::shared_ptr<Database> Workspace::openDatabase(const QString& path, bool exclusive, bool readOnly,
                                                  const QString& connect)
{
    if (!m_open)
        throw jetFailure(JetCode::ObjectInvalid);
    auto connection = SqliteConnection::open(path, exclusive, readOnly);
    if (!PasswordCheck::accepts(*connection, passwordOf(connect))) {
        connection->close();
        throw jetFailure(JetCode::InvalidPassword);
    }
    auto database = std::make_shared<Database>(std::move(connection));
    // Databases that were closed in the meantime are dropped here, so the list does not keep them
    // alive.
    m_databases.erase(std::remove_if(m_databases.begin(), m_databases.end(),
                                     [](const std::shared_ptr<Database>& d) { return !d->isOpen(); }),
                      m_databases.end());
    m_databases.push_back(database);
    return database;
}

std::shared_ptr<Database> Workspace::openDatabaseImage(const QByteArray& image, const QString& name,
                                                       const QString& connect)
{
    if (!m_open)
        throw jetFailure(JetCode::ObjectInvalid);
    auto connection = SqliteConnection::openImage(image, name);
    if (!PasswordCheck::accepts(*connection, passwordOf(connect))) {
        connection->close();
        throw jetFailure(JetCode::InvalidPassword);
    }
    auto database = std::make_shared<Database>(std::move(connection));
    m_databases.push_back(database);
    return database;
}

std::vector<std::shared_ptr<Database>> Workspace::databases() const
{
    std::vector<std::shared_ptr<Database>> open;
    for (const auto& d : m_databases)
        if (d->isOpen())
            open.push_back(d);
    return open;
}

void Workspace::close()
{
    // Clearing the list would only give up this object's references, so each database is closed
    // first. A second call, as from the destructor, finds the list empty.
    for (const auto& d : m_databases)
        d->close();
    m_databases.clear();
    m_open = false;
}
