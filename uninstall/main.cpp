/*
 * Starts the uninstaller on the folder it lies in, installing the interface translation before the
 * window's texts are built.
 */
#include "frmUninstall.h"

#include "messagebox.h"
#include "uilanguage.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    installInterfaceTranslation(app, QCoreApplication::applicationDirPath());
    app.setApplicationName(QStringLiteral("UninstallMorvala"));
    showMessagesInWindows();
    return runUninstaller(QCoreApplication::applicationDirPath());
}
