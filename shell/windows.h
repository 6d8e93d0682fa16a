#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;
class frmFormIcon;

// The hidden window that receives the tray icon's mouse messages, while it exists.
frmFormIcon* trayWindow();

// Closes every top-level window except the given one. The Quick Dictionary's clipboard timers stop
// before it closes, so that no tick runs into a closing window.
void closeOtherWindows(QWidget* except);

// One opening function per window that the shell's commands open. Each window plugs its opening in
// by its name (below), so that the shell needs no link to the libraries that hold them. A window
// that is not part of the program yet opens nothing: the function answers false, shows and logs
// nothing.
void openShortcutWindow();                 // frmStartMenu
bool openQuickDictionary();                // frmMiniDictionary
bool openMasterDictionary();               // frmDictionary
bool openTextToSpeechPreview();            // frmTextToSpeech
bool openSpeechOutputSettings();           // frmCheckVoice
bool openSettingsDialog();                 // frmCheck1
// The recorder gets its sound folder and a file name (empty: none chosen yet).
bool openWaveSoundRecorder(const QString& soundFolder, const QString& fileName); // frmSoundRecorder
// Empties the Quick Dictionary's current source text before the preview box opens empty.
void clearQuickDictionaryText();           // frmMiniDictionary/ClearText

// The opening of one window: loads it, hands it the arguments and shows it; true when it shows.
using WindowOpener = std::function<bool(const QStringList& arguments)>;
void setWindowOpener(const QString& windowName, WindowOpener opener);
