#include "webopener.h"

#include "failure.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

namespace {
WebOpenCatcher& catcher()
{
    static WebOpenCatcher instance;
    return instance;
}

// The user's browser without an address: $BROWSER when the user named one, else the system's
// default browser (Debian's x-www-browser alternative). Started bare, it opens its home page.
bool startHomePage()
{
    QStringList candidates;
    const QString chosen = qEnvironmentVariable("BROWSER").section(QLatin1Char(':'), 0, 0).trimmed();
    if (!chosen.isEmpty())
        candidates << chosen;
    candidates << QStringLiteral("x-www-browser") << QStringLiteral("sensible-browser");
    for (const QString& name : candidates) {
        const QString program = QStandardPaths::findExecutable(name);
        if (!program.isEmpty() && QProcess::startDetached(program, {}))
            return true;
    }
    return false;
}
} // namespace

void setWebOpenCatcher(WebOpenCatcher newCatcher)
{
    catcher() = std::move(newCatcher);
}

void openWebAddress(const QUrl& address)
{
    if (catcher()) {
        catcher()(address);
        return;
    }
    const bool started = address.isEmpty() ? startHomePage() : QDesktopServices::openUrl(address);
    if (!started)
        throw objectVariableNotSet();
}
