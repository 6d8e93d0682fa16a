#pragma once

#include <QString>

class Database;

// The application database and a dictionary database (read-only) open for the time of one step of
// an installer, after the main program let go of its database; both close again whatever happens.
// The opens raise their failures and say nothing: the installers say their own message.
class InstallDatabases
{
public:
    explicit InstallDatabases(const QString& dictionaryFile);
    ~InstallDatabases();
    InstallDatabases(const InstallDatabases&) = delete;
    InstallDatabases& operator=(const InstallDatabases&) = delete;

    Database& application();
    Database& dictionary();
};
