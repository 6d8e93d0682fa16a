/*
 * Builds the MDI frame, routes its menu, toolbar and tray-menu commands to the functions that open
 * windows, and runs the shutdown. Construction has a fixed order: menus, toolbar, connections made
 * by action name, then Form_Load, which restores the place and enables or disables the dictionary
 * commands. Menu clicks end in a _Click method; those for the dictionaries and settings pass
 * through dictionaryCommand, which can check for a dictionary first and runs the work under
 * logAndLeave. Closing leads through closeEvent to unloadOnce, whose flag lets Form_Unload run a
 * single time.
 */
#include "MDIForm1.h"

#include "appglobals.h"
#include "databaseconnection.h"
#include "failurepolicy.h"
#include "frmAbout.h"
#include "frmChois.h"
#include "frmFormIcon.h"
#include "helpviewer.h"
#include "menuitems.h"
#include "messagebox.h"
#include "nodictionary.h"
#include "PozivInterneta.h"
#include "settings.h"
#include "startup.h"
#include "twips.h"
#include "twipsgeometry.h"
#include "windows.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QShortcut>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

namespace {
// Null before the constructor starts and after the destructor has run, so callers of mainWindow()
// must allow for null.
MDIForm1* g_mainWindow = nullptr;

const QString kLocation = QStringLiteral("MDIForm1");
} // namespace

MDIForm1* mainWindow()
{
    return g_mainWindow;
}

MDIForm1::MDIForm1(QWidget* parent) : QMainWindow(parent)
{
    // Set before anything else, so code reached during construction can already find the window
    // through mainWindow().
    g_mainWindow = this;
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowTitle(QStringLiteral("Morvala."));
    // Closing must not delete the window: Module1 owns it through a smart pointer and destroys it
    // itself, so a deletion on close would free it twice.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Only a first size. Form_Load replaces it with the saved one, or with 6960 by 7440 twips when
    // none is saved.
    resize(twipsToPixels(6840), twipsToPixels(6630));

    m_mdiArea = new QMdiArea(this);
    m_mdiArea->setObjectName(QStringLiteral("MDIClient"));
    m_mdiArea->setBackground(palette().brush(QPalette::Dark));
    setCentralWidget(m_mdiArea);

    buildMenus();
    // Taken once the bar holds just File, Settings and Help. showMenusOf puts this list back after
    // a child's menus leave, so it must be filled before the signal below is connected.
    m_ownMenus = menuBar()->actions();
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, &MDIForm1::showMenusOf);
    // Needs the menus in place, because it ends in connectCommands, which looks their actions up
    // by name. Form_Load comes last as it switches both menu entries and toolbar buttons.
    buildToolbar();
    Form_Load();
}

// Runs at each change of the active child, with null when none is active. Menus borrowed from the
// previous child go first. Going from a child with menus to one without, for example, empties the
// bar and then adds the three own menus again.
void MDIForm1::showMenusOf(QMdiSubWindow* active)
{
    // A child that was destroyed took its actions with it; the QPointer is then null and there is
    // nothing left to remove.
    for (const QPointer<QAction>& a : std::as_const(m_borrowedMenus)) {
        if (a)
            menuBar()->removeAction(a);
    }
    m_borrowedMenus.clear();
    // A child's menu bar: a main window's own, or a bar a plain window carries (the About window).
    QWidget* childWindow = active ? active->widget() : nullptr;
    // menuWidget() is asked rather than menuBar(), since QMainWindow::menuBar() would create an
    // empty bar in a child that has none.
    auto* child = qobject_cast<QMainWindow*>(childWindow);
    auto* childBar = child ? qobject_cast<QMenuBar*>(child->menuWidget())
                     : childWindow ? childWindow->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly)
                                   : nullptr;
    // A bar without entries counts as no bar, so the frame never ends up with an empty menu bar in
    // place of its own menus.
    const bool borrow = childBar && !childBar->actions().isEmpty();
    // Taken out of the bar, not only hidden: a hidden menu would still hold its Alt letter, and the
    // child's "File" could not be reached with Alt+F.
    if (!borrow) {
        for (QAction* own : std::as_const(m_ownMenus)) {
            // Between two children without menus the own menus are still in the bar, and adding
            // them again would only take them out and reinsert them.
            if (!menuBar()->actions().contains(own))
                menuBar()->addAction(own);
        }
        return;
    }
    for (QAction* own : std::as_const(m_ownMenus))
        menuBar()->removeAction(own);
    // Hidden so that the same menus don't appear twice. The actions still belong to the child; the
    // frame's bar merely shows them as well.
    childBar->hide();
    for (QAction* menu : childBar->actions()) {
        menuBar()->addAction(menu);
        m_borrowedMenus << menu;
    }
}

MDIForm1::~MDIForm1()
{
    // A child window still open is hidden as the frame goes, and its workspace would report the
    // change to a window that is no longer whole.
    disconnect(m_mdiArea, &QMdiArea::subWindowActivated, this, &MDIForm1::showMenusOf);
    // If another instance has been constructed meanwhile, the pointer is already its own and must
    // stay.
    if (g_mainWindow == this)
        g_mainWindow = nullptr;
}

// Searches all descendants by object name and returns null when nothing matches. Names must
// therefore be unique among menu entries, tray entries and toolbar buttons alike.
QAction* MDIForm1::action(const QString& name) const
{
    return findChild<QAction*>(name);
}

void MDIForm1::buildMenus()
{
    // F10 opens the first menu, as on other desktops; Alt and a menu's letter open that menu.
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(f10, &QShortcut::activated, this, [this] {
        // The bar is read at each press, so while a child's menus are borrowed, F10 opens the
        // child's first menu.
        if (!menuBar()->actions().isEmpty())
            menuBar()->setActiveAction(menuBar()->actions().first());
    });
    // F1 opens the help topic of the window the user is in: the workspace window in front (through
    // its own Help button, which knows its topic), else the main window's own topic.
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    f1->setObjectName(QStringLiteral("helpKey"));
    connect(f1, &QShortcut::activated, this, [this] {
        QMdiSubWindow* active = m_mdiArea->activeSubWindow();
        auto* help = active && active->widget() ? active->widget()->findChild<QAbstractButton*>(QStringLiteral("cmdHelp"))
                                                : nullptr;
        // click() on a disabled button does nothing, so such a button would leave F1 without
        // effect; the main window's topic opens instead.
        if (help && help->isVisible() && help->isEnabled())
            help->click();
        else
            mnuHideMenuHelp_Click();
    });
    QMenu* file = menuBar()->addMenu(withMnemonic(tr("File"), menuBar()));
    file->setObjectName(QStringLiteral("mnuFile"));
    addMenuItem(file, "mnuFileOpenDisplayDictionary", tr("Master Dictionary"));
    addMenuItem(file, "mnuFileOpenDisplayMiniDictionary", tr("Quick Dictionary"));
    file->addSeparator();
    addMenuItem(file, "mnuFileTextToSpeech", tr("Text to Speech preview box"));
    file->addSeparator();
    // Starts ticked but disabled. Module1 enables it once a tray icon or shortcut window is to be
    // shown, as only these can bring a hidden main window back.
    QAction* visible = addMenuItem(file, "mnuFileVisible", tr("Visible"));
    visible->setCheckable(true);
    visible->setChecked(true);
    visible->setEnabled(false);
    file->addSeparator();
    addMenuItem(file, "mnuFileAddDictFromCD", tr("Add new dictionary"));
    file->addSeparator();
    QAction* exit = addMenuItem(file, "mnuFileExit", tr("Exit"));
    // Exit is connected here, and the tray's Exit likewise below; neither is in the
    // connectCommands table, where a second entry would run the command twice per click.
    connect(exit, &QAction::triggered, this, &MDIForm1::mnuFileExit_Click);

    QMenu* settings = menuBar()->addMenu(withMnemonic(tr("Settings"), menuBar()));
    settings->setObjectName(QStringLiteral("mnuSettings"));
    addMenuItem(settings, "mnuSettingsApplicationBehaviour", tr("Application settings"));
    settings->addSeparator();
    addMenuItem(settings, "mnuSettingsVoiceBehaviour", tr("Speech output settings"));

    QMenu* help = menuBar()->addMenu(withMnemonic(tr("Help"), menuBar()));
    help->setObjectName(QStringLiteral("mnuHelp"));
    addMenuItem(help, "mnuHelpContents", tr("Contents"));
    // Hidden, yet created, so that connectCommands still finds an action under this name.
    addMenuItem(help, "mnuHelpSearchOnHelp", tr("Search on Help"))->setVisible(false);
    help->addSeparator();
    addMenuItem(help, "mnuHelpAbout", tr("About"));

    // The tray menu: never in the menu bar; it pops up from the tray icon.
    m_hideMenu = new QMenu(QStringLiteral("HideMenu"), this);
    m_hideMenu->setObjectName(QStringLiteral("mnuHideMenu"));
    // The tray menu is a child of this window, so action() finds its entries in the same way as
    // those of the menu bar.
    addMenuItem(m_hideMenu, "mnuHideMenuAbout", tr("About"));
    m_hideMenu->addSeparator();
    addMenuItem(m_hideMenu, "mnuHideMenuHelp", tr("Help"));
    m_hideMenu->addSeparator();
    addMenuItem(m_hideMenu, "mnuHideMenuBasicScreen", tr("Basic screen"));
    m_hideMenu->addSeparator();
    addMenuItem(m_hideMenu, "mnuHideMenuWaveSoundRecorder", tr("Wave sound recorder"));
    m_hideMenu->addSeparator();
    QMenu* traySettings = m_hideMenu->addMenu(withMnemonic(tr("Settings"), m_hideMenu));
    traySettings->setObjectName(QStringLiteral("mnuHideMenuSettingsMenu"));
    // A submenu and the entry that opens it are two objects. The entry gets its own name so that
    // action() can find it, since that search covers actions only.
    traySettings->menuAction()->setObjectName(QStringLiteral("mnuHideMenuSettings"));
    addMenuItem(traySettings, "mnuHideMenuApplicationSettings", tr("Application settings"));
    addMenuItem(traySettings, "mnuHideMenuSpeechOutputSettings", tr("Speech output settings"));
    m_hideMenu->addSeparator();
    addMenuItem(m_hideMenu, "mnuHideMenuMasterDictionary", tr("Master Dictionary"));
    m_hideMenu->addSeparator();
    addMenuItem(m_hideMenu, "mnuHideMenuMorvala", tr("Quick Dictionary"));
    m_hideMenu->addSeparator();
    QAction* trayExit = addMenuItem(m_hideMenu, "mnuHideMenuExit", tr("Exit"));
    connect(trayExit, &QAction::triggered, this, &MDIForm1::mnuFileExit_Click);
}

void MDIForm1::buildToolbar()
{
    m_toolbar = addToolBar(QStringLiteral("Toolbar1"));
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    m_toolbar->setMovable(false);

    struct Entry
    {
        const char* key; // nullptr: a separator
        const char* tooltip;
        QStyle::StandardPixmap picture;
    };
    // The order here is the order on screen, and setDictionaryCommandsEnabled reaches one entry by
    // position: index 7 is the second separator after CheckVoice. An entry inserted before it
    // shifts that index. The tooltips are only marked for translation here; tr() translates them
    // in the loop.
    static const Entry entries[] = {
        {"Exit", QT_TRANSLATE_NOOP("MDIForm1", "Exit."), QStyle::SP_DialogCloseButton},
        {nullptr, nullptr, {}},
        {nullptr, nullptr, {}},
        {"CheckDictionary", QT_TRANSLATE_NOOP("MDIForm1", "Application settings."),
         QStyle::SP_FileDialogDetailedView},
        {nullptr, nullptr, {}},
        {"CheckVoice", QT_TRANSLATE_NOOP("MDIForm1", "Speech output settings."), QStyle::SP_MediaVolume},
        {nullptr, nullptr, {}},
        {nullptr, nullptr, {}},
        {"MoveAppInTrey", QT_TRANSLATE_NOOP("MDIForm1", "Visible."), QStyle::SP_TitleBarMinButton},
        {nullptr, nullptr, {}},
        {"Rijecnik", QT_TRANSLATE_NOOP("MDIForm1", "Master Dictionary."), QStyle::SP_FileDialogContentsView},
        {nullptr, nullptr, {}},
        {"HelpContents", QT_TRANSLATE_NOOP("MDIForm1", "Help."), QStyle::SP_DialogHelpButton},
        {nullptr, nullptr, {}},
        {"Internet", QT_TRANSLATE_NOOP("MDIForm1", "Microsoft Internet Explorer."), QStyle::SP_DriveNetIcon},
        {nullptr, nullptr, {}},
        {nullptr, nullptr, {}},
        {"HelpAbout", QT_TRANSLATE_NOOP("MDIForm1", "About the application."),
         QStyle::SP_MessageBoxInformation},
    };
    for (const Entry& e : entries) {
        if (!e.key) {
            m_toolbar->addSeparator();
            continue;
        }
        const QString key = QLatin1String(e.key);
        QAction* a = m_toolbar->addAction(style()->standardIcon(e.picture), key);
        a->setObjectName(key);
        a->setData(key);
        a->setToolTip(tr(e.tooltip));
        // The key is captured by value because the local variable ends with each pass of the loop,
        // long before the click.
        connect(a, &QAction::triggered, this, [this, key] { onToolbarButton(key); });
    }
    // Called only now because it also links the MoveAppInTrey button, which did not exist before
    // the loop.
    connectCommands();
}

// The returned list counts from 0, so the entry at position 8 is at(7).
QList<QAction*> MDIForm1::toolbarEntries() const
{
    return m_toolbar->actions();
}

// Links menu entries to their handlers by object name. A name here must match the one given in
// buildMenus exactly; otherwise action() returns null and the entry stays unconnected.
void MDIForm1::connectCommands()
{
    const std::pair<const char*, void (MDIForm1::*)()> commands[] = {
        {"mnuFileOpenDisplayDictionary", &MDIForm1::mnuFileOpenDisplayDictionary_Click},
        {"mnuFileOpenDisplayMiniDictionary", &MDIForm1::mnuFileOpenDisplayMiniDictionary_Click},
        {"mnuFileTextToSpeech", &MDIForm1::mnuFileTextToSpeech_Click},
        {"mnuFileAddDictFromCD", &MDIForm1::mnuFileAddDictFromCD_Click},
        {"mnuSettingsApplicationBehaviour", &MDIForm1::mnuSettingsApplicationBehaviour_Click},
        {"mnuSettingsVoiceBehaviour", &MDIForm1::mnuSettingsVoiceBehaviour_Click},
        {"mnuHelpContents", &MDIForm1::mnuHelpContents_Click},
        {"mnuHelpSearchOnHelp", &MDIForm1::mnuHelpSearchOnHelp_Click},
        {"mnuHelpAbout", &MDIForm1::mnuHelpAbout_Click},
        {"mnuHideMenuAbout", &MDIForm1::mnuHelpAbout_Click},
        {"mnuHideMenuHelp", &MDIForm1::mnuHideMenuHelp_Click},
        {"mnuHideMenuBasicScreen", &MDIForm1::mnuHideMenuBasicScreen_Click},
        {"mnuHideMenuWaveSoundRecorder", &MDIForm1::mnuHideMenuWaveSoundRecorder_Click},
        {"mnuHideMenuApplicationSettings", &MDIForm1::mnuHideMenuApplicationSettings_Click},
        {"mnuHideMenuSpeechOutputSettings", &MDIForm1::mnuHideMenuSpeechOutputSettings_Click},
        {"mnuHideMenuMasterDictionary", &MDIForm1::mnuHideMenuMasterDictionary_Click},
        {"mnuHideMenuMorvala", &MDIForm1::mnuHideMenuMorvala_Click},
    };
    for (const auto& [name, handler] : commands)
        connect(action(QLatin1String(name)), &QAction::triggered, this, handler);

    // "Visible" keeps its tick when chosen: the tick follows the surfaces, not the click.
    QAction* visible = action(QStringLiteral("mnuFileVisible"));
    // Qt has already flipped the tick when this runs. A ticked entry arrives with checked false,
    // and setChecked(true) restores it. That emits toggled, not triggered, so the handler is not
    // entered again.
    connect(visible, &QAction::triggered, this, [this, visible](bool checked) {
        visible->setChecked(!checked);
        mnuFileVisible_Click();
    });
    // Hiding the main window is offered only while another surface (tray icon, shortcut window)
    // can bring it back, so the toolbar button follows "Visible".
    QAction* moveToTray = action(QStringLiteral("MoveAppInTrey"));
    moveToTray->setEnabled(visible->isEnabled());
    // The changed signal also comes for other changes, such as the tick; copying the same enabled
    // state again then has no effect.
    connect(visible, &QAction::changed, moveToTray, [visible, moveToTray] { moveToTray->setEnabled(visible->isEnabled()); });
}

// The keys must match the table in buildToolbar; one that matches no branch does nothing.
void MDIForm1::onToolbarButton(const QString& key)
{
    if (key == QLatin1String("Exit"))
        mnuFileExit_Click();
    else if (key == QLatin1String("CheckDictionary"))
        mnuSettingsApplicationBehaviour_Click();
    else if (key == QLatin1String("CheckVoice"))
        mnuSettingsVoiceBehaviour_Click();
    else if (key == QLatin1String("MoveAppInTrey"))
        mnuFileVisible_Click();
    else if (key == QLatin1String("Rijecnik"))
        mnuFileOpenDisplayDictionary_Click();
    else if (key == QLatin1String("HelpContents"))
        mnuHelpContents_Click();
    else if (key == QLatin1String("Internet"))
        PozivInterneta();
    else if (key == QLatin1String("HelpAbout"))
        mnuHelpAbout_Click();
}

// The location starts with a space and is appended to the class name, giving for example "MDIForm1
// mnuSettingsApplicationBehaviour_Click". The dictionary check runs at each command, so a
// dictionary added since the last click counts at once. Both the check and the body run inside
// logAndLeave.
void MDIForm1::dictionaryCommand(const QString& location, bool needsDictionary, const std::function<void()>& body)
{
    logAndLeave(kLocation + location, [&] {
        if (needsDictionary && noDictionaryAdded()) {
            NoDictionaryBranch(this, noDictionaryMessage(), InstallerStart::BesideTheProgram);
            return;
        }
        body();
    });
}

void MDIForm1::openWithoutToolbar(bool (*open)())
{
    // The window that opens shows the toolbar again when it closes; when none opened, it comes
    // back at once.
    m_toolbar->hide();
    if (!open())
        m_toolbar->show();
}

void MDIForm1::openMasterDictionaryCommand(const QString& location)
{
    dictionaryCommand(location, true, [this] { openWithoutToolbar(openMasterDictionary); });
}

void MDIForm1::openQuickDictionaryCommand(const QString& location)
{
    // Unlike the Master Dictionary, this window opens with the toolbar left visible, so the result
    // of the opening is not needed.
    dictionaryCommand(location, true, [] { openQuickDictionary(); });
}

// Tray commands can arrive while the frame is hidden or minimized, so it is brought up first. The
// children must close before the opening, or the new window would be closed along with them.
void MDIForm1::openAlone(bool (*open)())
{
    mnuHideMenuBasicScreen_Click();
    m_mdiArea->closeAllSubWindows();
    openWithoutToolbar(open);
}

void MDIForm1::openSettingsDialogCommand(const QString& location)
{
    dictionaryCommand(location, true, [this] { openAlone(openSettingsDialog); });
}

void MDIForm1::openSpeechOutputSettingsCommand(const QString& location)
{
    // Passing false lets the speech settings open even when no dictionary has been added.
    dictionaryCommand(location, false, [this] { openAlone(openSpeechOutputSettings); });
}

void MDIForm1::mnuFileOpenDisplayDictionary_Click()
{
    openMasterDictionaryCommand(QStringLiteral(" Private Sub mnuFileOpenDisplayDictionary_Click"));
}

void MDIForm1::mnuHideMenuMasterDictionary_Click()
{
    openMasterDictionaryCommand(QStringLiteral(" Private Sub mnuHideMenuMasterDictionary_Click"));
}

void MDIForm1::mnuFileOpenDisplayMiniDictionary_Click()
{
    openQuickDictionaryCommand(QStringLiteral(" Private Sub mnuFileOpenDisplayMiniDictionary_Click"));
}

void MDIForm1::mnuHideMenuMorvala_Click()
{
    openQuickDictionaryCommand(QStringLiteral(" Private Sub mnuHideMenuMorvala_Click"));
}

void MDIForm1::mnuFileTextToSpeech_Click()
{
    // There is no dictionary check at the click; setDictionaryCommandsEnabled disables the menu
    // entry instead while there is no dictionary.
    logAndLeave(kLocation + QStringLiteral(" Private Sub mnuFileTextToSpeech_Click"), [] {
        clearQuickDictionaryText();
        openTextToSpeechPreview();
    });
}

// Hiding sends no close event, so unloadOnce does not run and the database stays connected.
void MDIForm1::mnuFileVisible_Click()
{
    // The window stays loaded; "Basic screen" of the tray menu or the shortcut window shows it again.
    hide();
}

void MDIForm1::mnuFileAddDictFromCD_Click()
{
    logAndLeave(kLocation + QStringLiteral(" Private Sub mnuFileAddDictFromCD_Click"), [this] {
        frmChois chooser(this);
        // exec() returns only when the dialog is finished, which is why the chooser can live on
        // the stack.
        chooser.exec();
    });
}

void MDIForm1::mnuSettingsApplicationBehaviour_Click()
{
    openSettingsDialogCommand(QStringLiteral(" mnuSettingsApplicationBehaviour_Click"));
}

void MDIForm1::mnuHideMenuApplicationSettings_Click()
{
    openSettingsDialogCommand(QStringLiteral(" Private Sub mnuHideMenuApplicationSettings_Click"));
}

void MDIForm1::mnuSettingsVoiceBehaviour_Click()
{
    openSpeechOutputSettingsCommand(QStringLiteral(" Private Sub mnuSettingsVoiceBehaviour_Click"));
}

void MDIForm1::mnuHideMenuSpeechOutputSettings_Click()
{
    openSpeechOutputSettingsCommand(QStringLiteral(" Private Sub mnuHideMenuSpeechOutputSettings_Click"));
}

void MDIForm1::mnuHelpContents_Click()
{
    logAndLeave(kLocation + QStringLiteral(" Private Sub mnuHelpContents_Click"), [this] {
        m_toolbar->hide();
        ShowHelpContents(this, globals().helpFile);
        m_toolbar->show();
    });
}

void MDIForm1::mnuHelpSearchOnHelp_Click()
{
    m_toolbar->hide();
    m_toolbar->show();
}

void MDIForm1::mnuHelpAbout_Click()
{
    logAndLeave(kLocation + QStringLiteral(" Private Sub mnuHelpAbout_Click"), [] { frmAbout::showInMainWindow(); });
}

// Serves the tray menu and is also the fallback of the F1 key.
void MDIForm1::mnuHideMenuHelp_Click()
{
    logAndLeave(kLocation + QStringLiteral(" Private Sub mnuHideMenuHelp_Click"),
                [this] { ShowHelpTopic(this, globals().helpFile, QStringLiteral("START.htm")); });
}

void MDIForm1::mnuHideMenuBasicScreen_Click()
{
    // show() alone would leave a minimized window minimized.
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}

void MDIForm1::mnuHideMenuWaveSoundRecorder_Click()
{
    logAndLeave(kLocation + QStringLiteral(" Private Sub mnuHideMenuWaveSoundRecorder_Click"),
                [] { openWaveSoundRecorder(globals().audioFolder, QString()); });
}

// Runs once, from the constructor. The work is split into separate steps of one routine, and the
// tray step relies on Module1 having created the tray window before this one.
void MDIForm1::Form_Load()
{
    RetryOn3447 routine(kLocation + QStringLiteral(" Form_Load"));
    routine.step([this] {
        // Absent places default to where the window is now; absent sizes to the design size.
        const QString left = settingOrDefault(QStringLiteral("MDIFormLeft"), singleToSetting(pixelsToTwips(x())));
        const QString top = settingOrDefault(QStringLiteral("MDIFormTop"), singleToSetting(pixelsToTwips(y())));
        const QString height = settingOrDefault(QStringLiteral("MDIFormHeight"), QStringLiteral("7440"));
        const QString width = settingOrDefault(QStringLiteral("MDIFormWidth"), QStringLiteral("6960"));
        // Places and sizes are stored in twips, 1440 to the inch. At 96 dots per inch that is 15
        // twips to a pixel, so the default 6960 by 7440 comes to 464 by 496 pixels.
        move(twipsToPixels(settingToSingle(left, 0)), twipsToPixels(settingToSingle(top, 0)));
        resize(twipsToPixels(settingToSingle(width, 6960)), twipsToPixels(settingToSingle(height, 7440)));
        // Comes after both calls because it needs the final place and size; a saved place may lie
        // on a screen that is no longer connected.
        keepOnScreen(this);
    });
    routine.step([] {
        // A missing value becomes "Foreign language", and one already saved is written back
        // without surrounding blanks, so the setting exists from here on.
        const QString side = GetSetting(kSectionMain, QStringLiteral("JezikZaPrikaz"), kAbsent).trimmed();
        SaveSetting(kSectionMain, QStringLiteral("JezikZaPrikaz"),
                    side == kAbsent ? QStringLiteral("Foreign language") : side);
    });
    routine.step([] {
        frmFormIcon* tray = trayWindow();
        // Only the record is filled here. Module1 adds the icon itself after this window has been
        // constructed.
        if (tray)
            tray->fillTrayRecord(globals().currentIcon, trayTipText());
    });
    routine.step([this] {
        if (dictionaryCommandsEnabled())
            EnabledCmdForNoDicts();
        else
            DisabledCmdForNoDicts();
    });
}

// Call it through EnabledCmdForNoDicts or DisabledCmdForNoDicts, which run it under logAndLeave,
// because it throws when a menu entry is missing. Entries earlier in the list have then been
// switched already, while the later ones and the toolbar keep their state.
void MDIForm1::setDictionaryCommandsEnabled(bool enabled)
{
    for (const char* name : {"mnuFileOpenDisplayDictionary", "mnuFileOpenDisplayMiniDictionary", "mnuFileTextToSpeech",
                             "mnuHideMenuMasterDictionary", "mnuHideMenuMorvala"}) {
        QAction* a = action(QLatin1String(name));
        if (!a)
            throw Failure(FailureCode::ObjectVariableNotSet, QStringLiteral("Object variable not set: %1").arg(QLatin1String(name)));
        a->setEnabled(enabled);
    }
    // The toolbar's eighth entry is a separator; the Master Dictionary button follows the
    // dictionary commands too, so that no surface offers a dictionary that is not there.
    toolbarEntries().at(7)->setEnabled(enabled);
    action(QStringLiteral("Rijecnik"))->setEnabled(enabled);
}

void MDIForm1::DisabledCmdForNoDicts()
{
    logAndLeave(kLocation + QStringLiteral(" Private Sub DisabledCmdForNoDicts"),
                [this] { setDictionaryCommandsEnabled(false); });
}

void MDIForm1::EnabledCmdForNoDicts()
{
    logAndLeave(kLocation + QStringLiteral(" Private Sub EnabledCmdForNoDicts"),
                [this] { setDictionaryCommandsEnabled(true); });
}

// Each step has its own ignoreFailure, so a failing child does not keep the rest from closing.
// This window is spared in the second step and closed in the third, where the close event leads to
// unloadOnce.
void MDIForm1::mnuFileExit_Click()
{
    ignoreFailure([this] { m_mdiArea->closeAllSubWindows(); });
    ignoreFailure([this] { closeOtherWindows(this); });
    ignoreFailure([this] { close(); });
    // Posted with a zero delay, so the quit comes after the current handler has returned to the
    // event loop.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

void MDIForm1::closeEvent(QCloseEvent* event)
{
    // The event is accepted whatever happened during the unload, since the database is
    // disconnected by then and the window could not go on working.
    unloadOnce();
    event->accept();
}

void MDIForm1::unloadOnce()
{
    if (m_unloaded)
        return;
    // Set before the work starts: Form_Unload closes windows, and a second call arriving
    // meanwhile, or later from Module1 at the end of the event loop, must find the work taken.
    m_unloaded = true;
    Form_Unload();
}

void MDIForm1::Form_Unload()
{
    // Every step ignores its own failure, so that the program always ends cleanly. The windows close
    // before the application database does: the Master Dictionary writes its word count into it as
    // it closes, and a window must never outlive the connection it reads through.
    ignoreFailure([this] { m_mdiArea->closeAllSubWindows(); });
    ignoreFailure([this] { closeOtherWindows(this); });
    ignoreFailure([] { DisKonekcijaNaBazuPodataka(); }); // also scrambles the file at rest
    ignoreFailure([this] {
        // A minimized window keeps the place and size saved earlier.
        if (isMinimized())
            return;
        // x() and y() include the window frame while width() and height() leave it out, just as
        // move() and resize() take them in Form_Load, so the window does not creep from one start
        // to the next.
        SaveSetting(kSectionMain, QStringLiteral("MDIFormLeft"), singleToSetting(pixelsToTwips(x())));
        SaveSetting(kSectionMain, QStringLiteral("MDIFormTop"), singleToSetting(pixelsToTwips(y())));
        SaveSetting(kSectionMain, QStringLiteral("MDIFormWidth"), singleToSetting(pixelsToTwips(width())));
        SaveSetting(kSectionMain, QStringLiteral("MDIFormHeight"), singleToSetting(pixelsToTwips(height())));
    });
    ignoreFailure([] {
        if (frmFormIcon* tray = trayWindow())
            tray->deleteTrayIcon();
    });
    // Module1 writes "RUN" at start-up, so that value remains if the program ends without getting
    // this far.
    ignoreFailure([] { SaveSetting(kSectionMain, QStringLiteral("ApplicationState"), QStringLiteral("CLOSED")); });
    // Closing by the title bar does not pass through mnuFileExit_Click, so the quit is posted here
    // as well.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}
