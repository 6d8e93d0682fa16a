// The setup program of a speech engine. It is installed under the engine's setup program names
// ("eSpeakNG_de", "msttsm22l", ...) and registers the engine its own name stands for, when eSpeak NG
// has the voice. With --print the outcome goes to standard output instead of a window.
#include "appglobals.h"
#include "errorlog.h"
#include "messagebox.h"
#include "paths.h"
#include "printorwindow.h"
#include "settings.h"
#include "speechcomponents.h"
#include "uilanguage.h"

#include <QTextStream>

int main(int argc, char** argv)
{
    if (printUsageWhenAsked(argc, argv,
                            "Usage: <engine setup program name> [--print]\n"
                            "  registers the speech engine the program's own name stands for (eSpeakNG_de,\n"
                            "  msttsm22l, ...) when eSpeak NG has its voice; with --print the outcome goes to\n"
                            "  standard output instead of a window\n"))
        return 0;
    const auto app = createPrintOrWindowApplication(argc, argv);
    const QString folder = GetSetting(kSectionMain, QStringLiteral("TekuciPathPrograma"), kAbsent);
    setProgramFolder(folder != kAbsent ? folder : normalizeProgramFolder(QCoreApplication::applicationDirPath()));

    // The window speaks the user's language; standard output stays English for scripts.
    const bool print = app->arguments().contains(QStringLiteral("--print"));
    if (!print)
        installInterfaceTranslation(*app, programFolder());
    const QString key = engineKeyOfSetupProgram(QCoreApplication::applicationFilePath());
    VoiceRegistration result;
    if (const auto failure = attempt([&] { result = registerEngine(key); })) {
        WriteErrorLog(QStringLiteral("Speech engine setup ") + key, *failure);
        result.message = QCoreApplication::translate("SpeechEngineSetup", "Error description: %1\nError Number: %2")
                             .arg(failure->description(), QString::number(failure->number()));
    }
    if (print)
        QTextStream(stdout) << result.message << Qt::endl;
    else
        MsgBox(result.message, result.registered ? vbInformation : vbExclamation,
               QCoreApplication::translate("SpeechEngineSetup", "Speech engine setup"));
    return result.registered ? 0 : 1;
}
