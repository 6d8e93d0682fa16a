#include "Module1.h"

#include "MDIForm1.h"
#include "appglobals.h"
#include "databaseconnection.h"
#include "errorlog.h"
#include "failurepolicy.h"
#include "firststart.h"
#include "frmFormIcon.h"
#include "messagebox.h"
#include "openwindows.h"
#include "settings.h"
#include "singleinstance.h"
#include "speakingwindow.h"
#include "startup.h"
#include "terminationsignals.h"
#include "texttospeech.h"
#include "windows.h"

#include <QAction>
#include <QGuiApplication>
#include <QSessionManager>
#include <QTimer>
#include <QFileInfo>
#include <QSystemTrayIcon>
#include <QWidget>

namespace {
const QString kLocation = QStringLiteral("Module1    Public Sub Main");

// The credentials are only prepared on a machine whose speech engine has a usable first voice.
VoiceModeCheck firstVoiceModeCheck()
{
    const std::unique_ptr<TextToSpeech> engine = TextToSpeech::create();
    if (!engine || engine->ModeCount() == 0)
        return VoiceModeCheck::NoVoiceMode;
    if (engine->ModeName(1).isEmpty() || engine->Speaker(1).isEmpty())
        return VoiceModeCheck::MissingAttribute;
    return VoiceModeCheck::Ready;
}
} // namespace

Module1::Module1(const QString& programPath) : m_programPath(programPath) {}

Module1::~Module1()
{
    // The main window goes before the tray window it reads from.
    m_mainForm.reset();
    m_trayForm.reset();
}

bool Module1::Main()
{
    showMessagesInWindows();
    // Step 1: a second copy ends at once, silently, before it touches any setting.
    m_lock = std::make_unique<SingleInstanceLock>(QFileInfo(m_programPath).completeBaseName());
    if (!m_lock->tryLock()) {
        // It changes nothing, but the user who started it sees the running copy come forward.
        m_lock->askOwnerToComeForward();
        return false;
    }
    m_comeForward = std::make_unique<ComeForwardRequests>();
    QObject::connect(m_comeForward.get(), &ComeForwardRequests::requested, m_comeForward.get(),
                     [this] { comeForward(); });
    // The desktop's session ending and a termination signal end the program as closing the main
    // window does; the hand-off to an installer, which ends the loop too, keeps its own way.
    quitOnTerminationSignals();
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, m_comeForward.get(),
                     [](QSessionManager&) { QTimer::singleShot(0, qApp, &quitForTheSystem); });
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, m_comeForward.get(), [this] {
        if (systemAsksToEnd())
            endForTheSystem();
    });

    bool keepRunning = true;
    const std::optional<Failure> failed = logAndLeaveFailure(kLocation, [&] {
        const QString folderNotice = fixProgramFolder(QFileInfo(m_programPath).absolutePath()); // 2
        if (!folderNotice.isEmpty())
            MsgBox(folderNotice, vbExclamation, kProductName);
        SaveSetting(kSectionMain, QStringLiteral("ApplicationState"), QStringLiteral("RUN")); // 3
        findHelpFile();                                                              // 4
        prepareAudioAndIconFolders();                                                // 5 to 7
        saveAppExeName(m_programPath);                                               // 8
        globals().applicationTitle = buildApplicationTitle();                        // 9

        // 10: a registered language without its engine runs the speech installation, then ends.
        if (!speechComponentsReady()) {
            keepRunning = false;
            return;
        }

        // 11: it shows its own messages and start-up goes on in every case.
        globals().lastCloseReason = CloseReason::None;
        setVoiceModeProbe(firstVoiceModeCheck);
        PrepareDatabaseCredentials();
        // A first start takes the dictionaries that lie in its folder, and the icon of the one now in
        // use; one that is refused is logged. Their voices are checked at the next start (step 10),
        // as after an installation.
        const DictionaryRegistration::FolderRegistration firstStart = registerDictionariesOfFirstStart();
        for (const Failure& refused : firstStart.refused)
            WriteErrorLog(kLocation, refused);
        if (!firstStart.registered.isEmpty())
            prepareAudioAndIconFolders();

        loadSharedValues(); // 12

        // 13
        globals().applicationDatabaseState = AppDatabaseState::NeverConnected;
        globals().dictionaryDatabaseState.clear();
        m_trayForm = std::make_unique<frmFormIcon>();

        // 14 and 15: the main window loads when any surface needs it; its load fills the tray record.
        const StartupSurfaces surfaces = surfacesToShow(readStartupSurfaces(), QSystemTrayIcon::isSystemTrayAvailable());
        if (surfaces.mainWindow || surfaces.trayIcon || surfaces.shortcutWindow)
            m_mainForm = std::make_unique<MDIForm1>();
        if (surfaces.mainWindow)
            m_mainForm->show();
        if (surfaces.trayIcon) {
            m_mainForm->action(QStringLiteral("mnuFileVisible"))->setEnabled(true);
            m_trayForm->addTrayIcon();
        }
        if (surfaces.shortcutWindow) {
            m_mainForm->action(QStringLiteral("mnuFileVisible"))->setEnabled(true);
            openShortcutWindow();
        }
    });
    if (failed && !showsSomething()) {
        // A program that runs on with nothing on screen keeps every later start away: say why and end.
        MsgBox(QCoreApplication::translate("Module1", "Morvala cannot start.\n\n%1\n\nError number: %2")
                   .arg(failed->description())
                   .arg(failed->number()),
               vbCritical);
        m_exitCode = 1;
        m_lock.reset();
        return false;
    }
    return keepRunning;
}

void Module1::endForTheSystem()
{
    if (m_mainForm) {
        m_mainForm->unloadOnce();
        return;
    }
    // Running with no surface: nothing to close, the rest of the end all the same.
    ignoreFailure([] { DisKonekcijaNaBazuPodataka(); });
    ignoreFailure([] { SaveSetting(kSectionMain, QStringLiteral("ApplicationState"), QStringLiteral("CLOSED")); });
}

void Module1::comeForward()
{
    // The Quick Dictionary when it is open, else the main window.
    QWidget* target = findOpenWindow(QStringLiteral("frmMiniDictionary"));
    if (!target)
        target = m_mainForm.get();
    if (!target)
        return;
    if (target->isMinimized())
        target->showNormal();
    else
        target->show();
    target->raise();
    target->activateWindow();
}

bool Module1::showsSomething() const
{
    return (m_mainForm && m_mainForm->isVisible()) || (m_trayForm && m_trayForm->trayIconShown()) ||
           findOpenWindow(QStringLiteral("frmStartMenu")) != nullptr;
}
