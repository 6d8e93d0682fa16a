#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// Records every program the system would start while it lives; nothing is started.
class ProgramStartCapture
{
public:
    struct Start
    {
        QString program; // the full path that would run
        QStringList arguments;
    };

    ProgramStartCapture();
    ~ProgramStartCapture();

    const QList<Start>& starts() const { return m_starts; }

    // Runs at each start, while the system waits for it: shows what the system had done by then.
    void onEachStart(std::function<void(const Start&)> hook) { m_hook = std::move(hook); }

private:
    QList<Start> m_starts;
    std::function<void(const Start&)> m_hook;
};
