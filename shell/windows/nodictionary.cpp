/*
 * Shows the message, then starts the installer named in the settings; a missing name or a failed
 * start queues the installer chooser and throws the failure on to the caller.
 */
#include "nodictionary.h"

#include "MDIForm1.h"
#include "appglobals.h"
#include "failure.h"
#include "handoff.h"
#include "messages.h"
#include "programstart.h"
#include "settings.h"

#include <QCoreApplication>
#include <QTimer>

void NoDictionaryBranch(QWidget* owner, const QString& message, InstallerStart start)
{
    MsgBox(message, vbExclamation, globals().applicationTitle, owner);
    const QString installer = GetSetting(kSectionMain, QStringLiteral("LastUsedInstallater"), kAbsent);
    const auto failure = attempt([&] {
        if (installer == kAbsent || installer.trimmed().isEmpty())
            throw Failure(FailureCode::FileNotFound, QStringLiteral("No installer has been used yet (LastUsedInstallater)"));
        if (start == InstallerStart::HandOver)
            startInstallerForHandOff(installer.trimmed());
        else
            startProgramInFolder(programFolder(), installer.trimmed());
    });
    if (!failure)
        return;
    // After the caller has logged the failure.
    QObject* context = owner ? static_cast<QObject*>(owner) : qApp;
    // The zero delay lets the throw below unwind before the chooser opens from the event loop. If
    // the owner is destroyed first, the call is dropped with it.
    QTimer::singleShot(0, context, [] {
        if (MDIForm1* main = mainWindow())
            main->mnuFileAddDictFromCD_Click();
    });
    throw *failure;
}
