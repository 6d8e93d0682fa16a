#pragma once

#include <QPalette>
#include <QWidget>

#include <functional>

class QFrame;
class QListWidget;
class QPushButton;
class QTimer;
struct ListLook;

// The shortcut window: a small window beside the main window, usually minimised, that lists the
// program's modules and calls the one chosen, so that a user who hides the main window still
// reaches every module. It keeps its place and its list's font and colours.
class frmStartMenu : public QWidget
{
    Q_OBJECT
public:
    explicit frmStartMenu(QWidget* parent = nullptr);

    // The window while it exists.
    static frmStartMenu* instance();

    // Plugs in the openings "frmStartMenu" (shows the window, minimised when it is new, or brings
    // the existing one forward) and "frmStartMenu/Hide".
    static void registerOpener();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void createControls();
    void Form_Load();
    // Saves the place and lays out the controls; a minimised or hidden window does neither.
    void Form_Resize();
    void layoutControls();
    void applyListLook(const ListLook& look);
    void setListColor(QPalette::ColorRole role, const QColor& color);
    int selectedIndex() const;

    void cmdCall_Click();
    void List1_DblClick();
    void cmdMinimize_Click();
    void cmdColors_Click();
    void cmdFonts_Click();
    void cmdHelp_Click();
    void Timer1_Timer();

    void CallMasterDictionary();
    void CallMorvala();
    void CallBasicScreen();
    void CallApplicationSettings();
    void CallSettingsSpeechOutput();
    void CallAbout();
    void CallHelp();
    void CallExit();

    // A module routine: logs and leaves on failure, and hands the program over to an installer
    // instead while no dictionary has been added.
    void callModule(const QString& routine, const std::function<void()>& body);
    // Tells the user, starts the installer used last and ends the program half a second later.
    void handOverToInstaller(const QString& message);

    QListWidget* List1 = nullptr;
    QFrame* Frame1 = nullptr;
    QPushButton* cmdCall = nullptr;
    QPushButton* cmdHelp = nullptr;
    QPushButton* cmdFonts = nullptr;
    QPushButton* cmdColors = nullptr;
    QPushButton* cmdMinimize = nullptr;
    QTimer* Timer1 = nullptr;
    int m_designFontSize = 0;
};
