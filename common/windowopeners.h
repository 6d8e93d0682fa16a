#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// One opening function per window that other windows open. Each window plugs its opening in by its
// name (below), so that a caller needs no link to the library that holds the window. A window that
// is not part of the program yet opens nothing: the function answers false, shows and logs nothing.
void openShortcutWindow();                 // frmStartMenu
void hideShortcutWindow();                 // frmStartMenu/Hide
bool openQuickDictionary();                // frmMiniDictionary
bool openMasterDictionary();               // frmDictionary
// The preview box, with the tag ("Words" or "Text") and the text to show; both empty from the menus.
bool openTextToSpeechPreview(const QString& tag = {}, const QString& text = {}); // frmTextToSpeech
bool openSpeechOutputSettings();           // frmCheckVoice
bool openSettingsDialog();                 // frmCheck1
// The recorder gets its sound folder and a file name (empty: none chosen yet); modal when the caller
// waits until it closes.
bool openWaveSoundRecorder(const QString& soundFolder, const QString& fileName, bool modal = false); // frmSoundRecorder
// Empties the Quick Dictionary's current source text before the preview box opens empty.
void clearQuickDictionaryText();           // frmMiniDictionary/ClearText
// The Quick Dictionary's autocomplete list, shown modally over it; true when it showed.
bool openAutoComplete();                   // frmAutoComplete
// The add-new-word dialog with the proposed word and the language code (0 mother, 1 foreign), shown
// modally; true when it showed.
bool openAddNewWord(const QString& word, int languageCode); // frmAddNewWord
// Lets an open Quick Dictionary see rows changed elsewhere and translate its text again.
void refreshQuickDictionary();             // frmMiniDictionary/Refresh

// The opening of one window: loads it, hands it the arguments and shows it; true when it shows.
using WindowOpener = std::function<bool(const QStringList& arguments)>;
void setWindowOpener(const QString& windowName, WindowOpener opener);
