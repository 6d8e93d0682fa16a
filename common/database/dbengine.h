#pragma once

#include "workspace.h"

#include <QString>

#include <memory>
#include <vector>

enum WorkspaceType { dbUseJet = 2 };
enum IdleOption { dbFreeLocks = 1, dbRefreshCache = 8 };

// The engine: one per process, with its collection of workspaces.
class DBEngine
{
public:
    static DBEngine& instance();

    std::shared_ptr<Workspace> createWorkspace(const QString& name, const QString& userName,
                                               const QString& password, int type = dbUseJet);
    void appendWorkspace(const std::shared_ptr<Workspace>& workspace);
    // Drops closed workspaces from the collection.
    void refreshWorkspaces();
    std::vector<std::shared_ptr<Workspace>> workspaces() const { return m_workspaces; }
    std::shared_ptr<Workspace> workspace(const QString& name) const;

    // Every change is written when its statement ends, so there is nothing left to flush; the call
    // stays so that callers keep the engine's order of work (close, idle, then copy the file).
    void idle(int options = 0);

private:
    DBEngine() = default;
    std::vector<std::shared_ptr<Workspace>> m_workspaces;
};
