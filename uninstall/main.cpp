#include "frmUninstall.h"

#include "messagebox.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("UninstallMorvala"));
    showMessagesInWindows();
    return runUninstaller(QCoreApplication::applicationDirPath());
}
