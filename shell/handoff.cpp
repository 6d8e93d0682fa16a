/*
 * Records the program as closed in the settings around a hand-off to an installer. Call
 * endProgramForInstaller only after startInstallerForHandOff has returned normally, since a
 * failure means that the program goes on.
 */
#include "handoff.h"

#include "appglobals.h"
#include "failure.h"
#include "failurepolicy.h"
#include "programstart.h"
#include "settings.h"

#include <QCoreApplication>

namespace {
const QString kApplicationState = QStringLiteral("ApplicationState");

ProgramEnd& programEnd()
{
    static ProgramEnd instance;
    return instance;
}
} // namespace

void setProgramEnd(ProgramEnd end)
{
    programEnd() = std::move(end);
}

void startInstallerForHandOff(const QString& installer, const QStringList& arguments)
{
    const QString before = GetSetting(kSectionMain, kApplicationState, kAbsent);
    const auto failure = attempt([&] {
        SaveSetting(kSectionMain, kApplicationState, QStringLiteral("CLOSED"));
        startProgramInFolder(programFolder(), installer, arguments);
    });
    if (!failure)
        return;
    // A failure to restore is ignored, so that the caller receives the failure of the start
    // itself.
    if (before != kAbsent)
        ignoreFailure([&] { SaveSetting(kSectionMain, kApplicationState, before); });
    throw *failure;
}

void endProgramForInstaller()
{
    ignoreFailure([] { SaveSetting(kSectionMain, kApplicationState, QStringLiteral("CLOSED")); });
    // An empty function means that no replacement was set.
    if (programEnd())
        programEnd()();
    else
        QCoreApplication::exit(0); // leaves nested loops (a modal dialog) too
}
