/*
 * Lists the language table's engines with their install state, starts the setup programs that are
 * needed and words the failures for the user. The rows of readSpeechInstallRows are the input of
 * startSpeechInstallers, which selects by their status text, so both must spell it alike. Its
 * failures in turn feed describeStartFailures.
 */
#include "speechinstall.h"

#include "appglobals.h"
#include "programstart.h"
#include "speechlanguages.h"

#include <QCoreApplication>

QString setupProgramName(const QString& keyName)
{
    if (keyName == QStringLiteral("MSTTS"))
        return QStringLiteral("msttsm22l.exe");
    return keyName + QStringLiteral(".exe");
}

QList<SpeechInstallRow> readSpeechInstallRows()
{
    QList<SpeechInstallRow> rows;
    for (const SpeechLanguageRow& language : readLanguageTable()) {
        SpeechInstallRow row;
        row.code = language.code();
        row.keyName = language.keyName;
        row.displayName = language.displayName;
        // Without a key, status and setupProgram stay empty, so the row is listed but starts
        // nothing; an empty key would otherwise name the program ".exe".
        if (!row.keyName.isEmpty()) {
            row.setupProgram = setupProgramName(row.keyName);
            row.status = engineStateOf(language, false) == EngineState::Installed ? QStringLiteral("Installed")
                                                                                   : QStringLiteral("NotInstalled");
        }
        rows.append(row);
    }
    return rows;
}

QList<Failure> startSpeechInstallers(const QList<SpeechInstallRow>& rows)
{
    // Comes first and runs whatever the rows say, even when there are none.
    QStringList programs{kSpeechComponentsInstaller};
    for (const SpeechInstallRow& row : rows) {
        if (row.status == QStringLiteral("NotInstalled"))
            programs << row.setupProgram;
    }
    QList<Failure> failures;
    for (const QString& program : programs) {
        // A raised failure becomes a value here, so the loop goes on to the next program.
        if (const auto failure = attempt([&] { startProgramInFolder(programFolder(), program); }))
            failures << *failure;
    }
    return failures;
}

QString describeStartFailures(const QList<Failure>& failures)
{
    QString text = QCoreApplication::translate("SpeechInstall", "These speech installation programs could not be started:");
    for (const Failure& failure : failures)
        text += QLatin1Char('\n') +
                QCoreApplication::translate("SpeechInstall", "%1 (Error Number: %2)").arg(failure.description()).arg(failure.number());
    text += QStringLiteral("\n\n") +
            QCoreApplication::translate("SpeechInstall", "They belong in the program folder %1.").arg(programFolder());
    return text;
}
