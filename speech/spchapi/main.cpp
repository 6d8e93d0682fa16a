// SPCHAPI: tells the user which speech components this machine has and how to add voices.
// With --print the report goes to standard output instead of a window.
#include "appglobals.h"
#include "messagebox.h"
#include "paths.h"
#include "printorwindow.h"
#include "settings.h"
#include "speechcomponents.h"
#include "uilanguage.h"

#include <QStringList>
#include <QTextStream>

int main(int argc, char** argv)
{
    if (printUsageWhenAsked(argc, argv,
                            "Usage: SPCHAPI [--print]\n"
                            "  shows which speech components this machine has and how to add voices;\n"
                            "  with --print on standard output instead of a window\n"))
        return 0;
    const auto app = createPrintOrWindowApplication(argc, argv);
    const QString folder = GetSetting(kSectionMain, QStringLiteral("TekuciPathPrograma"), kAbsent);
    setProgramFolder(folder != kAbsent ? folder : normalizeProgramFolder(QCoreApplication::applicationDirPath()));

    // The window speaks the user's language; standard output stays English for scripts.
    const bool print = app->arguments().contains(QStringLiteral("--print"));
    if (!print)
        installInterfaceTranslation(*app, programFolder());
    const QString report = speechComponentsReport();
    if (print) {
        QTextStream(stdout) << report << Qt::endl;
        return 0;
    }
    MsgBox(report, vbInformation, QCoreApplication::translate("SpeechComponents", "Speech components"));
    return 0;
}
