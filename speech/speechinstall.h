#pragma once

#include "failure.h"

#include <QList>
#include <QString>

// The speech components' installation: which engines of the language table are missing, and the
// programs that install them.

struct SpeechInstallRow
{
    QString code;         // the language's three-letter code
    QString keyName;      // the engine's uninstall key; empty when the language has no engine
    QString displayName;  // what the installed engine registers there
    QString status;       // "Installed", "NotInstalled" or empty when there is no engine
    QString setupProgram; // the engine's setup program in the program folder
};

// The setup program of an engine key: "MSTTS" has "msttsm22l.exe", any other key its own name.
QString setupProgramName(const QString& keyName);

// The language table with each engine's state, accepting no engine by its name alone.
QList<SpeechInstallRow> readSpeechInstallRows();

// The installer of the speech components themselves.
inline const QString kSpeechComponentsInstaller = QStringLiteral("SPCHAPI.exe");

// Starts the speech components' installer and then the setup program of every missing engine, in
// table order, without waiting for any. A program that cannot be started does not stop the others;
// the failures come back, one per program, for the user to read.
QList<Failure> startSpeechInstallers(const QList<SpeechInstallRow>& rows);

// The text that tells the user which programs could not be started.
QString describeStartFailures(const QList<Failure>& failures);
