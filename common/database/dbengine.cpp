/*
 * Holds the process's collection of workspaces. Creating a workspace does not enter it;
 * appendWorkspace does, after clearing out those closed meanwhile.
 */
#include "dbengine.h"

#include <algorithm>

// The engine is constructed at the first call and lives until the process ends.
DBEngine& DBEngine::instance()
{
    static DBEngine engine;
    return engine;
}

std::shared_ptr<Workspace> DBEngine::createWorkspace(const QString& name, const QString& userName,
                                                     const QString& password, int type)
{
    Q_UNUSED(password); // the workgroup account's password is empty; databases check their own
    Q_UNUSED(type);
    return std::make_shared<Workspace>(name, userName);
}

void DBEngine::appendWorkspace(const std::shared_ptr<Workspace>& workspace)
{
    refreshWorkspaces();
    m_workspaces.push_back(workspace);
}

void DBEngine::refreshWorkspaces()
{
    m_workspaces.erase(std::remove_if(m_workspaces.begin(), m_workspaces.end(),
                                      [](const std::shared_ptr<Workspace>& w) { return !w->isOpen(); }),
                       m_workspaces.end());
}

// The name is compared with case. A closed workspace still in the collection is passed over, and
// null means that no open one matches.
std::shared_ptr<Workspace> DBEngine::workspace(const QString& name) const
{
    for (const auto& w : m_workspaces)
        if (w->isOpen() && w->name() == name)
            return w;
    return nullptr;
}

void DBEngine::idle(int options)
{
    Q_UNUSED(options);
}
