#pragma once

#include <QMainWindow>

class QAction;
class QMdiArea;
class QMenu;
class QToolBar;

// The frame of the main program: an MDI parent whose menus and toolbar open every other window.
class MDIForm1 : public QMainWindow
{
    Q_OBJECT
public:
    explicit MDIForm1(QWidget* parent = nullptr);
    ~MDIForm1() override;

    QMdiArea* mdiArea() const { return m_mdiArea; }
    QToolBar* toolbar() const { return m_toolbar; }
    QMenu* hideMenu() const { return m_hideMenu; }
    QAction* action(const QString& name) const;

    // The toolbar's entries in order, separators included (positions count from 1).
    QList<QAction*> toolbarEntries() const;

    void DisabledCmdForNoDicts();
    void EnabledCmdForNoDicts();

    // File "Exit": closes every child and every other window, then this one, then ends the program.
    void mnuFileExit_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void buildToolbar();
    void Form_Load();
    void Form_Unload();
    void setDictionaryCommandsEnabled(bool enabled);
    void onToolbarButton(const QString& key);

    QMdiArea* m_mdiArea = nullptr;
    QToolBar* m_toolbar = nullptr;
    QMenu* m_hideMenu = nullptr;
    bool m_unloaded = false;
};

// The main window while it exists, for the windows that show, hide or resize it.
MDIForm1* mainWindow();
