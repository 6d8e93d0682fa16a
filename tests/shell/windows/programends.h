#pragma once

#include "handoff.h"
#include "settings.h"

#include <QElapsedTimer>
#include <QList>
#include <QString>

// The end of the program, seen instead of done: when it came and what `ApplicationState` held.
struct ProgramEnds
{
    QList<QString> stateAtEnd;
    QElapsedTimer clock;
    qint64 endedAfter = -1;
    ProgramEnds()
    {
        setProgramEnd([this] {
            stateAtEnd << GetSetting(kSectionMain, "ApplicationState", kAbsent);
            endedAfter = clock.elapsed();
        });
    }
    ~ProgramEnds() { setProgramEnd(nullptr); }
};
