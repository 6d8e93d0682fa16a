#pragma once

#include <QLocale>
#include <QStringList>

#include <QString>

// The steps of the main program's start-up that need no window. Each reads and defaults its
// settings and fills the process-wide values (globals()).

// Step 2: the program folder from the settings, or the current directory saved there. A stored
// folder that does not exist (a hand edit, a drive not mounted) is neither created nor rewritten:
// the program's own folder serves for this run, and the text that tells the user so comes back
// (empty when all is well).
QString fixProgramFolder(const QString& ownFolder);

// Step 4: the help file. "XX" is the marker here, so a stored "XXX" is a real file name.
// A help file not chosen yet is the one in the user's language (prefersBosnian()): Bosanski or
// English, and only failing both the first by name. uiLanguages are the user's interface languages, most wanted first.
void findHelpFile(const QStringList& uiLanguages = QLocale::system().uiLanguages());

// Steps 5 to 7: the audio and icon folders and the current icon.
void prepareAudioAndIconFolders();

// Step 8: the running program's name, without extension, for the companion programs.
void saveAppExeName(const QString& programPath);

// Step 12: the shared values every window reads, each defaulted when absent.
void loadSharedValues();

// Which surfaces the user has switched on (steps 14 and 15).
struct StartupSurfaces
{
    bool mainWindow = true;
    bool trayIcon = false;
    bool shortcutWindow = false;
};
StartupSurfaces readStartupSurfaces();

// What start-up shows of the surfaces switched on. A tray icon with no notification area to show it
// is not seen; when it is the only surface, the main window is shown as well, so that a running
// program (which keeps every later start away) is never invisible.
StartupSurfaces surfacesToShow(StartupSurfaces wanted, bool trayAvailable);

// The tray icon's tip: "Morvala Current langs: " foreign " / " mother, cut to the record's field.
constexpr int kTrayTipLength = 64;
QString trayTipText();
// The same for the given language names.
QString trayTipText(const QString& foreign, const QString& mother);

// Whether the dictionary commands are enabled: not when `CurrentDictionary` is the empty text.
bool dictionaryCommandsEnabled();

// No dictionary has been added while `Lang1` is absent: only the installers write it.
bool noDictionaryAdded();
