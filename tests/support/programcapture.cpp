/*
 * Keeps a catcher installed for the object's lifetime; each start is listed first, then passed to
 * the hook.
 */
#include "programcapture.h"

#include "programstart.h"

ProgramStartCapture::ProgramStartCapture()
{
    setProgramStartCatcher([this](const QString& program, const QStringList& arguments) {
        m_starts << Start{program, arguments};
        if (m_hook)
            m_hook(m_starts.last());
    });
}

ProgramStartCapture::~ProgramStartCapture()
{
    setProgramStartCatcher(nullptr);
}
