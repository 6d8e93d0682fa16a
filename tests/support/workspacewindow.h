#pragma once

#include <QMainWindow>
#include <QMdiArea>
#include <QToolBar>

// A stand-in for the program's main window: what its child windows look for (the objectName, a
// workspace and a toolbar), without the shell's start-up.
class WorkspaceWindow : public QMainWindow
{
public:
    WorkspaceWindow()
    {
        setObjectName(QStringLiteral("MDIForm1"));
        workspace = new QMdiArea(this);
        setCentralWidget(workspace);
        toolbar = addToolBar(QStringLiteral("Toolbar"));
        toolbar->addAction(QStringLiteral("Exit."));
        resize(400, 300);
        show();
    }
    QMdiArea* workspace = nullptr;
    QToolBar* toolbar = nullptr;
};
