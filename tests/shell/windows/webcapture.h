#pragma once

#include "failure.h"
#include "testsupport.h"
#include "webopener.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QUrl>

#include <optional>

// Records the addresses the program sends to the browser (an empty one is the home page) while
// it lives; nothing is started. With a failure set, the browser "cannot be started" that way.
class WebCapture
{
public:
    WebCapture()
    {
        setWebOpenCatcher([this](const QUrl& address) {
            if (m_failure)
                throw *m_failure;
            m_opened << address;
        });
    }
    ~WebCapture() { setWebOpenCatcher(nullptr); }

    void failWith(const Failure& failure) { m_failure = failure; }
    const QList<QUrl>& opened() const { return m_opened; }

private:
    QList<QUrl> m_opened;
    std::optional<Failure> m_failure;
};

// The product's web configuration as the build ships it, in the test's program folder.
inline void installWebConfiguration(const TestEnvironment& env)
{
    QFile source(QDir(qEnvironmentVariable("MORVALA_SOURCE_DIR")).filePath("data/web.ini"));
    if (source.open(QIODevice::ReadOnly))
        env.writeProgramFile("web.ini", source.readAll());
}
