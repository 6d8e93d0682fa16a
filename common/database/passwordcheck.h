#pragma once

#include <QByteArray>
#include <QString>

class SqliteConnection;

// The database password: an access check made by the layer, not encryption. The file keeps a
// random salt and an iterated SHA-256 of salt and password in its table "MSysAccess"; a file
// without that row has no password and opens with any.
namespace PasswordCheck {

inline const QString kTableName = QStringLiteral("MSysAccess");

// Sets (or with an empty password removes) the password of an open database.
void setPassword(SqliteConnection& connection, const QString& password);

// True when the password opens the database.
bool accepts(SqliteConnection& connection, const QString& password);

QByteArray digest(const QByteArray& salt, const QString& password);

} // namespace PasswordCheck
