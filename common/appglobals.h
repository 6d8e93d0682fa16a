#pragma once

#include <QString>

// Product name and version; the application title is built from them.
inline const QString kProductName = QStringLiteral("Morvala");
constexpr int kVersionMajor = 14;
constexpr int kVersionMinor = 28;
constexpr int kVersionRevision = 1757;

// The program's own icon in the program folder: the tray's and the dictionary windows' icon while
// no dictionary's own icon is there.
inline const QString kDefaultIconFile = QStringLiteral("XXX_XXXv14r28.ico");

// "Morvala - version: 14.28.1757." — the caption of the program's message boxes; each companion
// program puts its own name first.
QString buildApplicationTitle(const QString& programName = kProductName);

// How the last dictionary window was closed.
enum class CloseReason { None = 0, BySystem = 1, ByUser = 2, ByProgram = 3 };

// Connection state of the application database.
enum class AppDatabaseState { NeverConnected, Connecting, Connected, Disconnected };

// The values that start-up fills once and every window of a program reads.
struct ApplicationGlobals
{
    QString programFolder; // "" is the file-system root
    bool programFolderKnown = false;
    QString helpFile;
    QString audioFolder;
    QString iconFolder;
    QString currentIcon;
    QString applicationTitle = buildApplicationTitle();
    QString fontScriptML = QStringLiteral("CE");
    QString fontScriptFL = QStringLiteral("CE");
    int clipboardPollTenths = 20;
    int inverseWordsCount = 5;
    float extraFrameWidth = 0;
    float extraFrameHeight = 0;
    AppDatabaseState applicationDatabaseState = AppDatabaseState::NeverConnected;
    QString dictionaryDatabaseState; // "", "NN" or "OK"
    CloseReason lastCloseReason = CloseReason::None;
};

ApplicationGlobals& globals();

// Sets the program folder; the error log and every file look-up follow it.
void setProgramFolder(const QString& folder);

// The program folder, or the current directory before start-up has fixed it.
QString programFolder();

// A file or folder of the program folder (joined with exactly one separator).
QString inProgramFolder(const QString& name);

// The file of that name in the program folder, found without regard to letter case; the joined path
// when no file matches (for a file about to be made, or a failure that names it).
QString programFile(const QString& name);
