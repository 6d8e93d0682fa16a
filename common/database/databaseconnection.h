#pragma once

#include "appglobals.h"
#include "failure.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class Database;
class Workspace;

// What the speech layer reports about the first voice mode when the credentials are prepared.
enum class VoiceModeCheck { Ready, NoVoiceMode, MissingAttribute };

// The speech layer answers the voice-mode checks of PrepareDatabaseCredentials; without an
// answer (no speech layer wired in) the checks pass.
void setVoiceModeProbe(std::function<VoiceModeCheck()> probe);

// How a connect failure that must end the program ends it; tests catch it instead.
void setProgramEnder(std::function<void()> ender);

// Start-up: checks the companion file and derives the credentials from it. Shows one of its three
// messages when something is missing; start-up goes on in every case.
void PrepareDatabaseCredentials();

// Opens the application database exclusively unless the state is already connected; loads the
// code-text table at the first connection. The state is updated in place.
void KonekcijaNaBazuPodataka(AppDatabaseState& state);

// Why the last KonekcijaNaBazuPodataka left the application database closed (nothing once it
// opened), for a window that must tell the user why it has no dictionary.
std::optional<Failure> lastApplicationConnectFailure();

// The text the connection shows for a failure: its description and its number.
QString connectionFailureText(const Failure& failure);

// The same opens without a word to the user: a failure is raised, and the state tells the rest.
// Installers, which say their own message, use these.
void connectApplicationDatabase(AppDatabaseState& state);
// How a dictionary is held while it is open. The dictionary windows share it with any number of
// readers (MorvalaLookup); an installer that registers it holds it alone.
enum class DictionaryHold { Shared, Exclusive };
void connectDictionaryDatabase(const QString& path, bool readOnly, DictionaryHold hold = DictionaryHold::Shared);

// Closes the application database (state of globals()) and scrambles its file.
void DisKonekcijaNaBazuPodataka();

// Opens a dictionary database unless one is open: "OK" or "NN" (also kept in globals()). It is
// shared: readers may read it meanwhile, and a program that replaces or deletes it for a moment is
// waited for up to two seconds; after that the message names who holds it.
QString KonekcijaNaExternuBazuPodataka(const QString& path);

// Closes the dictionary database and its workspace.
void DisKonekcijaNaExternuBazuPodataka();

// Creates and registers the dictionary workspace when none exists.
void CreateWorkspaceZaExternuBazuPodataka();

// The open databases for the windows; empty while not connected.
std::shared_ptr<Database> applicationDatabase();
// The database a handle above names; failure 91 (nothing to work on) once it is closed, as a
// window that outlives the connection finds it.
Database& openDatabaseOf(const std::shared_ptr<Database>& database);
std::shared_ptr<Database> dictionaryDatabase();
