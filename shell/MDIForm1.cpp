/*
 * Builds the program's main frame, which holds an MDI workspace, a menu bar, a toolbar and a tray
 * menu, and keeps its place and size in the settings between runs. The constructor creates the
 * widgets first and then runs Form_Load, because loading restores the stored place and switches
 * entries that must already exist. Entries are found by object name, so those names tie the menus
 * and toolbar to the code that enables them. An Exit entry and a direct close both reach
 * closeEvent, which runs Form_Unload once and queues the end of the program.
 */
#include "MDIForm1.h"

#include "appglobals.h"
#include "failurepolicy.h"
#include "frmFormIcon.h"
#include "settings.h"
#include "startup.h"
#include "twips.h"
#include "windows.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMenuBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

namespace {
// Set by the constructor and cleared by the destructor; it is null outside that span, so users of
// mainWindow() must be ready for null.
MDIForm1* g_mainWindow = nullptr;

const QString kLocation = QStringLiteral("MDIForm1");

// Places and sizes are stored as single-precision numbers in text form.
QString twipsText(double twips)
{
    // Nine significant digits let a single-precision number read back unchanged: 7440 is written
    // as "7440" and 0.1 as "0.100000001".
    return QString::number(static_cast<float>(twips), 'g', 9);
}
} // namespace

MDIForm1* mainWindow()
{
    return g_mainWindow;
}

MDIForm1::MDIForm1(QWidget* parent) : QMainWindow(parent)
{
    // Set before anything is built, so that code reached during construction already finds the
    // window through mainWindow().
    g_mainWindow = this;
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowTitle(QStringLiteral("Morvala."));
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Only a starting size: Form_Load replaces it with the stored one, or with 6960 by 7440 twips
    // when none is stored.
    resize(twipsToPixels(6840), twipsToPixels(6630));

    m_mdiArea = new QMdiArea(this);
    m_mdiArea->setObjectName(QStringLiteral("MDIClient"));
    m_mdiArea->setBackground(palette().brush(QPalette::Dark));
    setCentralWidget(m_mdiArea);

    buildMenus();
    buildToolbar();
    Form_Load();
}

MDIForm1::~MDIForm1()
{
    // Cleared only if it still points here, so destroying an older window leaves a newer one
    // registered. The base class deletes the child widgets after this, when mainWindow() no longer
    // gives this window.
    if (g_mainWindow == this)
        g_mainWindow = nullptr;
}

QAction* MDIForm1::action(const QString& name) const
{
    // Searches the whole tree of children, so menu, tray and toolbar entries share one set of
    // names, and each name must be unique. Gives null when no entry has the name.
    return findChild<QAction*>(name);
}

void MDIForm1::buildMenus()
{
    // The object name set here is what action() looks up; an entry renamed here must also be
    // renamed in setDictionaryCommandsEnabled if it is listed there.
    auto item = [this](QMenu* menu, const char* name, const QString& caption) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QLatin1String(name));
        return a;
    };

    QMenu* file = menuBar()->addMenu(QStringLiteral("File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    item(file, "mnuFileOpenDisplayDictionary", QStringLiteral("Master Dictionary"));
    item(file, "mnuFileOpenDisplayMiniDictionary", QStringLiteral("Quick Dictionary"));
    file->addSeparator();
    item(file, "mnuFileTextToSpeech", QStringLiteral("Text to Speech preview box"));
    file->addSeparator();
    QAction* visible = item(file, "mnuFileVisible", QStringLiteral("Visible"));
    visible->setCheckable(true);
    visible->setChecked(true);
    visible->setEnabled(false);
    file->addSeparator();
    item(file, "mnuFileAddDictFromCD", QStringLiteral("Add new dictionary"));
    file->addSeparator();
    QAction* exit = item(file, "mnuFileExit", QStringLiteral("Exit"));
    connect(exit, &QAction::triggered, this, &MDIForm1::mnuFileExit_Click);

    QMenu* settings = menuBar()->addMenu(QStringLiteral("Settings"));
    settings->setObjectName(QStringLiteral("mnuSettings"));
    item(settings, "mnuSettingsApplicationBehaviour", QStringLiteral("Application settings"));
    settings->addSeparator();
    item(settings, "mnuSettingsVoiceBehaviour", QStringLiteral("Speech output settings"));

    QMenu* help = menuBar()->addMenu(QStringLiteral("Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    item(help, "mnuHelpContents", QStringLiteral("Contents"));
    // Created but hidden, so action() still finds it.
    item(help, "mnuHelpSearchOnHelp", QStringLiteral("Search on Help"))->setVisible(false);
    help->addSeparator();
    item(help, "mnuHelpAbout", QStringLiteral("About"));

    // The tray menu: never in the menu bar; it pops up from the tray icon.
    m_hideMenu = new QMenu(QStringLiteral("HideMenu"), this);
    // Its parent is the window and not the menu bar, so action() still reaches its entries and it
    // is deleted with the window.
    m_hideMenu->setObjectName(QStringLiteral("mnuHideMenu"));
    item(m_hideMenu, "mnuHideMenuAbout", QStringLiteral("About"));
    m_hideMenu->addSeparator();
    item(m_hideMenu, "mnuHideMenuHelp", QStringLiteral("Help"));
    m_hideMenu->addSeparator();
    item(m_hideMenu, "mnuHideMenuBasicScreen", QStringLiteral("Basic screen"));
    m_hideMenu->addSeparator();
    item(m_hideMenu, "mnuHideMenuWaveSoundRecorder", QStringLiteral("Wave sound recorder"));
    m_hideMenu->addSeparator();
    QMenu* traySettings = m_hideMenu->addMenu(QStringLiteral("Settings"));
    traySettings->setObjectName(QStringLiteral("mnuHideMenuSettingsMenu"));
    // A submenu consists of two objects, the menu and the entry that opens it. The entry needs a
    // name of its own because action() looks only for QAction objects.
    traySettings->menuAction()->setObjectName(QStringLiteral("mnuHideMenuSettings"));
    item(traySettings, "mnuHideMenuApplicationSettings", QStringLiteral("Application settings"));
    item(traySettings, "mnuHideMenuSpeechOutputSettings", QStringLiteral("Speech output settings"));
    m_hideMenu->addSeparator();
    item(m_hideMenu, "mnuHideMenuMasterDictionary", QStringLiteral("Master Dictionary"));
    m_hideMenu->addSeparator();
    item(m_hideMenu, "mnuHideMenuMorvala", QStringLiteral("Quick Dictionary"));
    m_hideMenu->addSeparator();
    QAction* trayExit = item(m_hideMenu, "mnuHideMenuExit", QStringLiteral("Exit"));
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
    // The order matters: setDictionaryCommandsEnabled takes index 7 by position, which is the
    // second separator after "CheckVoice" (index 5). An entry added or removed before it shifts
    // that position.
    static const Entry entries[] = {
        {"Exit", "Exit.", QStyle::SP_DialogCloseButton},
        {nullptr, nullptr, {}},
        {nullptr, nullptr, {}},
        {"CheckDictionary", "Application settings.", QStyle::SP_FileDialogDetailedView},
        {nullptr, nullptr, {}},
        {"CheckVoice", "Speech output settings.", QStyle::SP_MediaVolume},
        {nullptr, nullptr, {}},
        {nullptr, nullptr, {}},
        {"MoveAppInTrey", "Visible.", QStyle::SP_TitleBarMinButton},
        {nullptr, nullptr, {}},
        {"Rijecnik", "Master Dictionary.", QStyle::SP_FileDialogContentsView},
        {nullptr, nullptr, {}},
        {"HelpContents", "Help.", QStyle::SP_DialogHelpButton},
        {nullptr, nullptr, {}},
        {"Internet", "Microsoft Internet Explorer.", QStyle::SP_DriveNetIcon},
        {nullptr, nullptr, {}},
        {nullptr, nullptr, {}},
        {"HelpAbout", "About the application.", QStyle::SP_MessageBoxInformation},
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
        a->setToolTip(QLatin1String(e.tooltip));
        // The key is captured by value, so each connection keeps its own text after the loop has
        // moved on.
        connect(a, &QAction::triggered, this, [this, key] { onToolbarButton(key); });
    }
}

QList<QAction*> MDIForm1::toolbarEntries() const
{
    return m_toolbar->actions();
}

void MDIForm1::onToolbarButton(const QString& key)
{
    if (key == QLatin1String("Exit"))
        mnuFileExit_Click();
}

void MDIForm1::Form_Load()
{
    RetryOn3447 routine(kLocation + QStringLiteral(" Form_Load"));
    routine.step([this] {
        // Absent places default to where the window is now; absent sizes to the design size.
        const QString left = settingOrDefault(QStringLiteral("MDIFormLeft"), twipsText(pixelsToTwips(x())));
        const QString top = settingOrDefault(QStringLiteral("MDIFormTop"), twipsText(pixelsToTwips(y())));
        const QString height = settingOrDefault(QStringLiteral("MDIFormHeight"), QStringLiteral("7440"));
        const QString width = settingOrDefault(QStringLiteral("MDIFormWidth"), QStringLiteral("6960"));
        move(twipsToPixels(left.toFloat()), twipsToPixels(top.toFloat()));
        resize(twipsToPixels(width.toFloat()), twipsToPixels(height.toFloat()));
    });
    routine.step([] {
        // Supplies the default side and also strips surrounding blanks from a stored one, since
        // the trimmed text is written back in either case.
        const QString side = GetSetting(kSectionMain, QStringLiteral("JezikZaPrikaz"), kAbsent).trimmed();
        SaveSetting(kSectionMain, QStringLiteral("JezikZaPrikaz"),
                    side == kAbsent ? QStringLiteral("Foreign language") : side);
    });
    routine.step([] {
        frmFormIcon* tray = trayWindow();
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

// Switches the dictionary entries of the File menu, the tray menu and the toolbar together. A name
// without an entry raises a failure at once: the entries before it are already switched, while
// those after it, the toolbar's included, stay as they were. The two callers below run this under
// logAndLeave, so go through them.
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

void MDIForm1::mnuFileExit_Click()
{
    ignoreFailure([this] { m_mdiArea->closeAllSubWindows(); });
    ignoreFailure([this] { closeOtherWindows(this); });
    ignoreFailure([this] { close(); });
    // Queued with a zero timer, so this handler returns to the event loop before the program is
    // told to quit.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

void MDIForm1::closeEvent(QCloseEvent* event)
{
    // The flag is set before Form_Unload runs, so a second close event, even one raised during the
    // unload, is accepted without saving or closing anything again.
    if (!m_unloaded) {
        m_unloaded = true;
        Form_Unload();
    }
    event->accept();
}

void MDIForm1::Form_Unload()
{
    // Every step ignores its own failure, so that the program always ends cleanly.
    // Closing the application database (which scrambles it at rest) comes first; it joins here
    // with the database layer.
    ignoreFailure([this] {
        // The place of a minimized window is not worth restoring, so the values saved earlier
        // stay.
        if (isMinimized())
            return;
        // x() and y() include the window frame while width() and height() do not, which matches
        // move() and resize() in Form_Load.
        SaveSetting(kSectionMain, QStringLiteral("MDIFormLeft"), twipsText(pixelsToTwips(x())));
        SaveSetting(kSectionMain, QStringLiteral("MDIFormTop"), twipsText(pixelsToTwips(y())));
        SaveSetting(kSectionMain, QStringLiteral("MDIFormWidth"), twipsText(pixelsToTwips(width())));
        SaveSetting(kSectionMain, QStringLiteral("MDIFormHeight"), twipsText(pixelsToTwips(height())));
    });
    ignoreFailure([] {
        if (frmFormIcon* tray = trayWindow())
            tray->deleteTrayIcon();
    });
    ignoreFailure([this] { m_mdiArea->closeAllSubWindows(); });
    ignoreFailure([this] { closeOtherWindows(this); });
    // Installers refuse to work while the program is recorded as running, so this is written only
    // after the windows have been told to close.
    ignoreFailure([] { SaveSetting(kSectionMain, QStringLiteral("ApplicationState"), QStringLiteral("CLOSED")); });
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}
