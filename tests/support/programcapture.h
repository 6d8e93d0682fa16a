#pragma once

#include <QList>
#include <QString>
#include <QStringList>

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

private:
    QList<Start> m_starts;
};
