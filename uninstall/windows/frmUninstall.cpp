/*
 * Asks the user, then uninstalls in a fixed order: check for running programs, second
 * confirmation, files, autostart entry, settings, and after a short delay the registered uninstall
 * command. The removal steps run under ignoreFailure(), so one that fails does not hold up the
 * next, while a failure during the confirmation or the reading of the folder ends the dialog. The
 * window is hidden during the work and closes through accept() or reject(), which lets
 * runUninstaller() return.
 */
#include "frmUninstall.h"

#include "appglobals.h"
#include "failure.h"
#include "failurepolicy.h"
#include "messages.h"
#include "singleinstance.h"
#include "uninstallation.h"
#include "twipsgeometry.h"

#include <QEventLoop>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

QString caption()
{
    return frmUninstall::tr("Uninstall Morvala v.%1.%2.%3")
        .arg(kVersionMajor)
        .arg(kVersionMinor)
        .arg(kVersionRevision);
}

} // namespace

frmUninstall::frmUninstall(const QString& ownFolder, QWidget* parent) : QDialog(parent), m_ownFolder(ownFolder)
{
    setObjectName(QStringLiteral("frmUninstall"));
    setWindowTitle(caption());
    // A fixed dialog border, no taskbar entry.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    auto* thanks = new QLabel(tr("Thank you for using Morvala."));
    thanks->setObjectName(QStringLiteral("Label1"));
    auto* question =
        new QLabel(tr("     Do you really want to uninstall Morvala and remove all dictionaries?"));
    question->setObjectName(QStringLiteral("Label2"));
    cmdYes = new QPushButton(tr("Yes"));
    cmdYes->setObjectName(QStringLiteral("cmdYes"));
    cmdNo = new QPushButton(tr("No"));
    cmdNo->setObjectName(QStringLiteral("cmdNo"));
    // Enter alone answers No, so the removal needs a deliberate choice.
    cmdNo->setDefault(true);

    auto* grid = new QGridLayout(this);
    grid->addWidget(thanks, 0, 0, 1, 3, Qt::AlignHCenter);
    grid->addWidget(question, 1, 0, 1, 3);
    grid->addWidget(cmdYes, 2, 1);
    grid->addWidget(cmdNo, 2, 2);
    grid->setColumnStretch(0, 1);
    connect(cmdYes, &QPushButton::clicked, this, &frmUninstall::cmdYes_Click);
    connect(cmdNo, &QPushButton::clicked, this, &frmUninstall::cmdNo_Click);

    adjustSize();
    // The size is fixed only after the layout is filled and adjusted, and before centring, which
    // needs the final size.
    setFixedSize(size());
    centerOnScreen(this);

    // Read while nothing has been removed yet and kept for runUninstallCommand(), the last step.
    m_uninstallCommand = Uninstallation::findUninstallCommand();
}

void frmUninstall::showFailure(const Failure& failure)
{
    MsgBox(failure.description() + QStringLiteral("\r\n") + QString::number(failure.number()), vbOKOnly, caption());
}

void frmUninstall::cmdNo_Click()
{
    hide();
    reject();
}

void frmUninstall::cmdYes_Click()
{
    hide();
    // Comes before the confirmation and before any removal, so a refusal leaves the installation
    // as it was.
    const QString running = Uninstallation::runningRefusal(m_ownFolder);
    if (!running.isEmpty()) {
        MsgBox(running, vbExclamation, caption());
        reject();
        return;
    }
    bool confirmed = false;
    std::optional<QString> folder;
    // Covers both the question and the reading of the setting: if either fails, the failure is
    // shown and nothing has been removed. The folder is read only after a Yes.
    const auto failure = attempt([&] {
        confirmed = MsgBox(tr("Please confirm your command to uninstall the application."), vbYesNo,
                           tr("Uninstall Morvala and all dictionaries.")) == vbYes;
        if (confirmed)
            folder = Uninstallation::storedProgramFolder();
    });
    if (failure) {
        showFailure(*failure);
        reject();
        return;
    }
    if (!confirmed) {
        reject();
        return;
    }

    // A refused folder holds back only the removal of files; the autostart entry and the settings
    // are still dealt with.
    if (folder) {
        const QString refusal = Uninstallation::removalRefusal(folder, m_ownFolder);
        if (refusal.isEmpty())
            ignoreFailure([&] { Uninstallation::removeProgramFiles(*folder); });
        else
            MsgBox(refusal, vbExclamation, caption());
        ignoreFailure([] { Uninstallation::disableAutostartEntry(); });
    } else {
        // Without a program folder the autostart step is skipped as well.
        MsgBox(Uninstallation::removalRefusal(folder, m_ownFolder), vbExclamation, caption());
    }
    // Runs for both branches, and only after the folder was read, because the section deleted here
    // is the one that names it.
    ignoreFailure([] { Uninstallation::deleteSettingsSections(); });
    // The click handler returns to the event loop before the command is started. With this as
    // context, the call is dropped if the window is destroyed first.
    QTimer::singleShot(200, this, &frmUninstall::runUninstallCommand);
}

void frmUninstall::runUninstallCommand()
{
    if (!m_uninstallCommand.isEmpty()) {
        // A command that cannot be started is shown to the user, but the dialog still ends with
        // accept(), as the removal steps have already run.
        if (const auto failure = attempt([&] { Uninstallation::startUninstallCommand(m_uninstallCommand); }))
            showFailure(*failure);
    }
    accept();
}

int runUninstaller(const QString& ownFolder)
{
    // Held until this function returns, thus through the delayed last step too. A second copy
    // leaves at once with the same exit code 0.
    SingleInstanceLock lock(QStringLiteral("UninstallMorvala"));
    if (!lock.tryLock())
        return 0;
    frmUninstall window(ownFolder);
    // The window hides while the work goes on, so it is not run as a modal dialog, whose hiding
    // would end it early.
    QEventLoop loop;
    // finished is sent by accept() and reject() but not by hide(), so the loop outlasts the hidden
    // steps and the delay.
    QObject::connect(&window, &QDialog::finished, &loop, &QEventLoop::quit);
    window.show();
    loop.exec();
    return 0;
}
