#include "programcapture.h"

#include "programstart.h"

ProgramStartCapture::ProgramStartCapture()
{
    setProgramStartCatcher([this](const QString& program, const QStringList& arguments) { m_starts << Start{program, arguments}; });
}

ProgramStartCapture::~ProgramStartCapture()
{
    setProgramStartCatcher(nullptr);
}
