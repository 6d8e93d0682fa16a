#pragma once

#include "messages.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

// A fresh world for one test case: a temporary program folder, settings home ($XDG_CONFIG_HOME),
// runtime folder ($XDG_RUNTIME_DIR) and an ALSA configuration that plays on the null device.
// The program folder is made the process's program folder. Everything goes when it goes.
class TestEnvironment
{
public:
    TestEnvironment();
    ~TestEnvironment();

    bool isValid() const { return m_dir.isValid(); }
    QString root() const { return m_dir.path(); }
    QString programFolder() const;
    QString configHome() const;
    QString runtimeDir() const;

    // The environment a child process needs to live in this world.
    QStringList processEnvironment() const;

    // The keys of the store's section, as written on disk.
    QMap<QString, QString> storedSettings(const QString& section = QStringLiteral("Main")) const;

    // Writes a file (creating folders) below the program folder; gives its path.
    QString writeProgramFile(const QString& name, const QByteArray& content = QByteArray()) const;

    // The lines of ErrorLog.txt in the program folder, without their line ends.
    QStringList errorLogLines() const;

private:
    QTemporaryDir m_dir;
    QByteArray m_oldConfig;
    QByteArray m_oldRuntime;
    QString m_oldCurrent;
};

// Captures every message while it lives and answers each from a queue (vbOK or the first button
// when the queue is empty).
class MessageCapture
{
public:
    MessageCapture();
    ~MessageCapture();

    void answerNext(int answer) { m_answers << answer; }
    const QList<ShownMessage>& messages() const { return m_messages; }
    void clear() { m_messages.clear(); }

private:
    QList<ShownMessage> m_messages;
    QList<int> m_answers;
};

// Environment variables with the given values while the object lives.
class ScopedEnv
{
public:
    ScopedEnv(const char* name, const QByteArray& value);
    ~ScopedEnv();

private:
    QByteArray m_name;
    QByteArray m_old;
    bool m_hadOld;
};

// A crash must fail one test, not end the whole run: such a test function runs its body again in a
// child process (this test program, that function alone) and checks how the child ended.
// True inside that child.
bool isChildRun();

struct ChildRun
{
    bool crashed = true; // ended by a signal, or did not end in time
    int exitCode = -1;
    QString output;
};

// Runs the named test function of this program in a child process and waits for it.
ChildRun runTestFunctionInChild(const QString& function, int timeoutMs = 120000);

// The control of a window with that objectName. A missing one ends the test program at once,
// naming it: every test that asks for a control expects it to be there.
template <typename T>
T* requiredChild(const QObject* window, const char* name)
{
    T* found = window ? window->findChild<T*>(QLatin1String(name)) : nullptr;
    if (!found)
        qFatal("no control %s", name);
    return found;
}
