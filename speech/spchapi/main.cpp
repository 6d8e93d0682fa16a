// SPCHAPI: reports the speech components this machine has and how to add voices.
#include <QApplication>
#include <QString>

#include "messagebox.h"

#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QString text;
    espeak_ng_InitializePath(nullptr);
    if (espeak_ng_Initialize(nullptr) != ENS_OK) {
        text = QStringLiteral("The speech synthesizer eSpeak NG found no voice data.\n");
    } else {
        int count = 0;
        for (const espeak_VOICE** v = espeak_ListVoices(nullptr); v && *v; ++v)
            ++count;
        text = QStringLiteral("The speech synthesizer eSpeak NG is installed with %1 voices.\n").arg(count);
    }
    text += QStringLiteral("eSpeak NG voices come with Debian's espeak-ng-data package:\n"
                           "    sudo apt-get install espeak-ng-data");
    MsgBox(text, vbInformation, QStringLiteral("Speech components"));
    return 0;
}
