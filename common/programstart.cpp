/*
 * Starts other programs, or hands the request to a catcher. A start by folder and name resolves
 * the path first and then goes through startProgram(), so both ways share its checks.
 */
#include "programstart.h"

#include "failure.h"
#include "paths.h"

#include <QFileInfo>
#include <QProcess>

namespace {
ProgramStartCatcher& catcher()
{
    static ProgramStartCatcher instance;
    return instance;
}
} // namespace

void setProgramStartCatcher(ProgramStartCatcher newCatcher)
{
    catcher() = std::move(newCatcher);
}

void startProgram(const QString& program, const QStringList& arguments)
{
    if (program.isEmpty() || !QFileInfo(program).isFile())
        throw Failure(FailureCode::FileNotFound, QStringLiteral("File not found: %1").arg(program));
    // An empty std::function tests false, so programs really start until a catcher is set.
    if (catcher()) {
        catcher()(program, arguments);
        return;
    }
    // The program's own folder becomes its working directory.
    if (!QProcess::startDetached(program, arguments, QFileInfo(program).absolutePath()))
        throw Failure(FailureCode::CouldNotStartProgram, QStringLiteral("Can't start %1").arg(program));
}

void startProgramInFolder(const QString& folder, const QString& name, const QStringList& arguments)
{
    const QString path = findProgram(folder, name);
    if (path.isEmpty()) {
        // findProgram() gave no path, so the message names the one expected.
        throw Failure(FailureCode::FileNotFound,
                      QStringLiteral("File not found: %1").arg(joinPath(folder, programFileName(name))));
    }
    startProgram(path, arguments);
}
