/*
 * Carries the outcome of setUpVoice over to a window's buttons, and holds back start-up with the
 * installation dialog when no engine is installed.
 */
#include "speakingwindow.h"

#include "frminstallspeech.h"
#include "speechlanguages.h"
#include "texttospeech.h"
#include "voicesetup.h"

#include <QString>
#include <QWidget>

bool SetCurrentModeVoice(std::unique_ptr<TextToSpeech>& mLngTextToSpeech, QWidget* speakButton, QWidget* stopButton,
                         const QString& location)
{
    const bool canSpeak = setUpVoice(mLngTextToSpeech, location);
    if (!canSpeak) {
        // Either button may be null. Nothing here shows a hidden button again after a later set-up
        // succeeds.
        if (speakButton)
            speakButton->setVisible(false);
        if (stopButton)
            stopButton->setVisible(false);
        return false;
    }
    if (speakButton)
        speakButton->setEnabled(true);
    return true;
}

bool speechComponentsReady(QWidget* parent)
{
    if (IsTextToSpeechEngineInstalled())
        return true;
    frmInstallSpeech window(parent);
    window.exec();
    return false;
}
