/*
 * Registers an opener for each given window name; the openers hold this object, so the destructor
 * must unregister them, and entries with the same index in m_opened and m_arguments describe one
 * opening.
 */
#include "windowcapture.h"

#include "windowopeners.h"

WindowOpenCapture::WindowOpenCapture(const QStringList& windowNames) : m_names(windowNames)
{
    for (const QString& name : m_names) {
        setWindowOpener(name, [this, name](const QStringList& arguments) {
            m_opened << name;
            m_arguments << arguments;
            return true;
        });
    }
}

WindowOpenCapture::~WindowOpenCapture()
{
    for (const QString& name : m_names)
        setWindowOpener(name, nullptr);
}
