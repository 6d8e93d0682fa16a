/*
 * Starts the Help program: the translation is installed before the chooser builds its texts, and
 * the chooser's result becomes the exit code.
 */
#include "frmHELP.h"

#include "messagebox.h"
#include "uilanguage.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    installInterfaceTranslation(app, QCoreApplication::applicationDirPath());
    app.setApplicationName(QStringLiteral("Help"));
    showMessagesInWindows();
    return runHelpChooser(QCoreApplication::applicationDirPath());
}
