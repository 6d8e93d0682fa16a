#include "Form1.h"

#include "messagebox.h"
#include "terminationsignals.h"
#include "uilanguage.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    installInterfaceTranslation(app, QCoreApplication::applicationDirPath());
    app.setApplicationName(QStringLiteral("MorvalaINT"));
    showMessagesInWindows();
    // Ended by the system, it leaves its windows and closes the databases of the step it is in.
    quitOnTerminationSignals();
    return runPackInstaller(app.arguments().mid(1), QCoreApplication::applicationDirPath());
}
