#pragma once

#include <QList>
#include <QStringList>

// Stands in for windows that live in other parts of the program while it lives: records each
// opening of the named windows (window name and what it was handed) and answers that the window
// shows. The openings go again when it goes.
class WindowOpenCapture
{
public:
    explicit WindowOpenCapture(const QStringList& windowNames);
    ~WindowOpenCapture();

    const QStringList& opened() const { return m_opened; }
    const QList<QStringList>& arguments() const { return m_arguments; }

private:
    QStringList m_names;
    QStringList m_opened;
    QList<QStringList> m_arguments;
};
