/*
 * Starts the CD installer with the mounted volumes and hands its exit code to the system.
 */
#include "frmInstallDictionaryOnCD.h"

#include "messagebox.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("MorvalaInstallOnCD"));
    showMessagesInWindows();
    const MountedVolumes volumes;
    return runCdInstaller(QCoreApplication::applicationDirPath(), volumes);
}
