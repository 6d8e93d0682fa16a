#pragma once

#include <QList>
#include <QMainWindow>
#include <QPointer>

#include <functional>

class QAction;
class QMdiArea;
class QMdiSubWindow;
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
    // The program's end, once: the windows closed, the application database disconnected, the place
    // and "CLOSED" saved. Closing this window runs it, and so does the end of the event loop by any
    // other way (the system's end of the session, a termination signal).
    void unloadOnce();

    // The commands of the menus, the toolbar and the tray menu.
    void mnuFileOpenDisplayDictionary_Click();
    void mnuFileOpenDisplayMiniDictionary_Click();
    void mnuFileTextToSpeech_Click();
    void mnuFileVisible_Click();
    void mnuFileAddDictFromCD_Click();
    void mnuSettingsApplicationBehaviour_Click();
    void mnuSettingsVoiceBehaviour_Click();
    void mnuHelpContents_Click();
    void mnuHelpSearchOnHelp_Click();
    void mnuHelpAbout_Click();
    void mnuHideMenuHelp_Click();
    void mnuHideMenuBasicScreen_Click();
    void mnuHideMenuWaveSoundRecorder_Click();
    void mnuHideMenuApplicationSettings_Click();
    void mnuHideMenuSpeechOutputSettings_Click();
    void mnuHideMenuMasterDictionary_Click();
    void mnuHideMenuMorvala_Click();

    // Shows this window at the front with none of its child windows and opens one window in it
    // while the toolbar hides (the shortcut window's calls too).
    void openAlone(bool (*open)());

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    // An active child window's menus take the place of the main window's in its one menu bar.
    void showMenusOf(QMdiSubWindow* active);
    void buildToolbar();
    void Form_Load();
    void Form_Unload();
    void setDictionaryCommandsEnabled(bool enabled);
    void onToolbarButton(const QString& key);
    void connectCommands();

    // A command logs and leaves on failure; one that needs a dictionary takes the no-dictionary
    // branch instead while none has been added: it tells the user and starts the installer that
    // was used last.
    void dictionaryCommand(const QString& location, bool needsDictionary, const std::function<void()>& body);
    void openWithoutToolbar(bool (*open)());
    void openMasterDictionaryCommand(const QString& location);
    void openQuickDictionaryCommand(const QString& location);
    void openSettingsDialogCommand(const QString& location);
    void openSpeechOutputSettingsCommand(const QString& location);

    QMdiArea* m_mdiArea = nullptr;
    QList<QAction*> m_ownMenus;
    QList<QPointer<QAction>> m_borrowedMenus;
    QToolBar* m_toolbar = nullptr;
    QMenu* m_hideMenu = nullptr;
    bool m_unloaded = false;
};

// The main window while it exists, for the windows that show, hide or resize it.
MDIForm1* mainWindow();
