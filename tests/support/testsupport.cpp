/*
 * Moves the process into a throwaway world for a test and leaves it again. TestEnvironment
 * redirects environment variables and resets the program-wide globals, MessageCapture answers
 * messages in place of a user, and ScopedEnv changes one variable; each acts from its constructor
 * to its destructor, so scope decides how long a change lasts. This state belongs to the whole
 * process, so two objects that change the same thing should not overlap. The child-run functions
 * start this same executable again and mark the child through an environment variable.
 */
#include "testsupport.h"

#include "appglobals.h"
#include "errorlog.h"
#include "paths.h"
#include "settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>

namespace {
// The exclamation mark makes ALSA replace an earlier definition of default instead of merging with
// it.
const char kAlsaNull[] = "pcm.!default { type null }\nctl.!default { type null }\n";
}

TestEnvironment::TestEnvironment()
    : m_oldConfig(qgetenv("XDG_CONFIG_HOME")), m_oldRuntime(qgetenv("XDG_RUNTIME_DIR")),
      m_oldCurrent(QDir::currentPath())
{
    QDir().mkpath(programFolder());
    QDir().mkpath(joinPath(configHome(), QStringLiteral("alsa")));
    QDir().mkpath(runtimeDir());
    // The XDG rules ask for a runtime folder that its owner alone can access.
    QFile::setPermissions(runtimeDir(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile alsa(joinPath(configHome(), QStringLiteral("alsa/asoundrc")));
    if (alsa.open(QIODevice::WriteOnly))
        alsa.write(kAlsaNull);
    qputenv("XDG_CONFIG_HOME", configHome().toUtf8());
    qputenv("XDG_RUNTIME_DIR", runtimeDir().toUtf8());
    globals() = ApplicationGlobals();
    setProgramFolder(programFolder());
}

TestEnvironment::~TestEnvironment()
{
    // This body runs before m_dir is destroyed and deletes the tree, so the process has left the
    // temporary folder by then.
    QDir::setCurrent(m_oldCurrent);
    qputenv("XDG_CONFIG_HOME", m_oldConfig);
    qputenv("XDG_RUNTIME_DIR", m_oldRuntime);
    globals() = ApplicationGlobals();
}

QString TestEnvironment::programFolder() const
{
    return joinPath(root(), QStringLiteral("program"));
}

QString TestEnvironment::configHome() const
{
    return joinPath(root(), QStringLiteral("config"));
}

QString TestEnvironment::runtimeDir() const
{
    return joinPath(root(), QStringLiteral("runtime"));
}

QStringList TestEnvironment::processEnvironment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir());
    return env.toStringList();
}

QMap<QString, QString> TestEnvironment::storedSettings(const QString& section) const
{
    QSettings ini(settingsFilePath(), QSettings::IniFormat);
    ini.beginGroup(section);
    QMap<QString, QString> result;
    // childKeys leaves out nested groups. A section that does not exist gives an empty map.
    for (const QString& key : ini.childKeys())
        result.insert(key, ini.value(key).toString());
    return result;
}

QString TestEnvironment::writeProgramFile(const QString& name, const QByteArray& content) const
{
    const QString path = joinPath(programFolder(), name);
    // The name may hold subfolders: "a/b.txt" first creates the folder a below the program folder.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
    return path;
}

QStringList TestEnvironment::errorLogLines() const
{
    QFile log(joinPath(programFolder(), kErrorLogFileName));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    // Text that ends in a line end splits into one empty piece too many: "a\r\nb\r\n" gives a, b
    // and "". The last piece is dropped, so an empty log gives no lines, the same as a missing
    // one.
    QStringList lines = QString::fromUtf8(log.readAll()).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

MessageCapture::MessageCapture()
{
    // The lambda holds this, so the destructor must unregister it. Queued answers are used up
    // first, in the order they were added.
    setMessageInterceptor([this](const ShownMessage& message) {
        m_messages << message;
        if (!m_answers.isEmpty())
            return m_answers.takeFirst();
        // The casts give every return the type int, which the lambda's deduced return type needs.
        switch (message.buttons) {
        case vbYesNo:
        case vbYesNoCancel:
            return int(vbYes);
        case vbAbortRetryIgnore:
            return int(vbAbort);
        case vbRetryCancel:
            return int(vbRetry);
        default:
            return int(vbOK);
        }
    });
}

MessageCapture::~MessageCapture()
{
    setMessageInterceptor(nullptr);
}

// The old value and whether there was one are read before the body overwrites them. An unset
// variable and an empty one both read as empty, so the flag is what tells them apart.
ScopedEnv::ScopedEnv(const char* name, const QByteArray& value)
    : m_name(name), m_old(qgetenv(name)), m_hadOld(qEnvironmentVariableIsSet(name))
{
    qputenv(name, value);
}

ScopedEnv::~ScopedEnv()
{
    if (m_hadOld)
        qputenv(m_name.constData(), m_old);
    else
        qunsetenv(m_name.constData());
}

namespace {
const char kChildRunVariable[] = "MORVALA_TEST_CHILD_RUN";
} // namespace

bool isChildRun()
{
    return qEnvironmentVariableIsSet(kChildRunVariable);
}

ChildRun runTestFunctionInChild(const QString& function, int timeoutMs)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildRunVariable), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {function});
    ChildRun run;
    // A child that could not be started ends up here too. The result keeps its defaults, crashed
    // and exit code -1, and the second wait lets the killed process end before its output is read.
    if (!child.waitForFinished(timeoutMs)) {
        child.kill();
        child.waitForFinished();
        run.output = QString::fromLocal8Bit(child.readAll()) + QStringLiteral("\n(did not end in time)");
        return run;
    }
    run.crashed = child.exitStatus() != QProcess::NormalExit;
    run.exitCode = child.exitCode();
    run.output = QString::fromLocal8Bit(child.readAll());
    return run;
}
