#include "handoff.h"

#include "settings.h"

#include <QCoreApplication>

namespace {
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

void endProgramForInstaller()
{
    SaveSetting(kSectionMain, QStringLiteral("ApplicationState"), QStringLiteral("CLOSED"));
    if (programEnd())
        programEnd()();
    else
        QCoreApplication::exit(0); // leaves nested loops (a modal dialog) too
}
