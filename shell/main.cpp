/*
 * Sets up the Qt application, registers the openers of the windows, runs the start-up in Module1
 * and enters the event loop. The openers come before Main() so that they are in place during
 * start-up.
 */
#include "Module1.h"
#include "frmCheck1.h"
#include "frmCheckVoice.h"
#include "frmLoudVolume.h"
#include "frmSoundRecorder.h"
#include "frmStartMenu.h"
#include "frmTextToSpeech.h"
#include "translationwindows.h"
#include "uilanguage.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    installInterfaceTranslation(app, QCoreApplication::applicationDirPath());
    app.setApplicationName(QStringLiteral("Morvala"));
    // The program ends when the main window unloads, not when its last window hides.
    app.setQuitOnLastWindowClosed(false);

    registerTranslationWindows();
    frmTextToSpeech::registerOpener();
    frmSoundRecorder::registerOpener();
    frmLoudVolume::registerOpener();
    frmCheckVoice::registerOpener();
    frmCheck1::registerOpener();
    frmStartMenu::registerOpener();

    Module1 module(QCoreApplication::applicationFilePath());
    // When Main() gives false, the process ends with the module's exit code and never enters the
    // event loop.
    if (!module.Main())
        return module.exitCode();
    return app.exec();
}
