/*
 * Opens and closes the application database and the dictionary, keeping their workspaces and
 * handles in one static ConnectionState. PrepareDatabaseCredentials has to run first, since both
 * connects take workspace names and the account from the prepared credentials. The functions named
 * connect do the opening and throw on failure; the Konekcija functions wrap them and turn a
 * Failure into a message, a log entry or the end of the program. Whether a database counts as open
 * depends on a state value together with the stored handle, so the two have to be changed
 * together.
 */
#include "databaseconnection.h"

#include "codetexttable.h"
#include "database.h"
#include "databasecredentials.h"
#include "databasefailure.h"
#include "dbengine.h"
#include "errorlog.h"
#include "messages.h"
#include "paths.h"
#include "scramble.h"
#include "settings.h"
#include "workspace.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>

#include <cstdlib>

namespace {

// A database is kept with the workspace it was opened in, because a disconnect closes the database
// first and the workspace after it. Handles are given out as shared copies, so closing is explicit
// and not left to the last owner.
struct ConnectionState
{
    std::shared_ptr<Workspace> applicationWorkspace;
    std::shared_ptr<Database> application;
    std::shared_ptr<Workspace> dictionaryWorkspace;
    std::shared_ptr<Database> dictionary;
    std::function<VoiceModeCheck()> voiceProbe;
    std::function<void()> ender;
    std::optional<Failure> lastApplicationFailure;
};

// Built at the first call, so code running during static initialization finds it constructed. No
// lock guards later access.
ConnectionState& state()
{
    static ConnectionState s;
    return s;
}

// std::exit does not come back, but a replacement set through setProgramEnder may, so callers need
// valid code after this call.
void endProgram()
{
    if (state().ender)
        state().ender();
    else
        std::exit(0);
}

} // namespace

QString connectionFailureText(const Failure& f)
{
    return QCoreApplication::translate("DatabaseConnection", "Error Description: %1\r\nError Number: %2")
        .arg(f.description())
        .arg(f.number());
}

namespace {

// Logs before the box opens, so the entry is attempted without waiting for the user. Both
// disconnect functions end their failures here and throw nothing further for them.
void reportCloseFailure(const Failure& f, const QString& routine)
{
    WriteErrorLog(QStringLiteral("Modul: ModuleHOLA ") + routine, f);
    MsgBox(QCoreApplication::translate("DatabaseConnection", "Error number : %1Description : %2")
               .arg(f.number())
               .arg(f.description()),
           vbOKOnly, QCoreApplication::translate("DatabaseConnection", "Error connection on database."));
}

} // namespace

void setVoiceModeProbe(std::function<VoiceModeCheck()> probe)
{
    state().voiceProbe = std::move(probe);
}

void setProgramEnder(std::function<void()> ender)
{
    state().ender = std::move(ender);
}

// Kept from a failed connect until one succeeds; the early return for an already open database
// leaves it untouched.
std::optional<Failure> lastApplicationConnectFailure()
{
    return state().lastApplicationFailure;
}

// The reference does not keep the database alive: the caller's shared_ptr has to outlast its use.
Database& openDatabaseOf(const std::shared_ptr<Database>& database)
{
    if (!database)
        throw objectVariableNotSet();
    return *database;
}

std::shared_ptr<Database> applicationDatabase()
{
    return state().application;
}

std::shared_ptr<Database> dictionaryDatabase()
{
    return state().dictionary;
}

void PrepareDatabaseCredentials()
{
    // Cleared before the checks, so that an early return below leaves empty credentials and not
    // those of a previous call. The cached passwords go too, and DatabaseConfiguration::current()
    // reads the file again at its next use.
    preparedCredentials() = DatabaseCredentials();
    DatabaseConfiguration::forget();
    // The returns inside leave just the lambda. A Failure, such as deriveFromFile being unable to
    // open the companion file, comes back as a value and is logged without a message box.
    const auto failure = attempt([] {
        const QString companion = findProgram(programFolder(), kCompanionFile);
        if (companion.isEmpty()) {
            MsgBox(QCoreApplication::translate("DatabaseConnection",
                                               "SPCHAPI.EXE need to be in the application folder."),
                   vbOKOnly, kProductName);
            return;
        }
        if (state().voiceProbe && state().voiceProbe() != VoiceModeCheck::Ready) {
            MsgBox(QCoreApplication::translate("DatabaseConnection",
                                               "Please reinstall the application Morvala."),
                   vbOKOnly, kProductName);
            return;
        }
        const auto derived = DatabaseCredentials::deriveFromFile(companion);
        // No whole block gives an empty result; isComplete also checks the lengths and rejects an
        // application workspace whose first six characters equal the dictionary workspace's name.
        if (!derived || !derived->isComplete()) {
            MsgBox(QCoreApplication::translate("DatabaseConnection",
                                               "Please, reinstall the application Morvala."),
                   vbOKOnly, kProductName);
            return;
        }
        preparedCredentials() = *derived;
    });
    if (failure)
        WriteErrorLog(QStringLiteral("Modul: ModuleHOLA    Public Sub PrepareDatabaseCredentials"), *failure);
}

void connectApplicationDatabase(AppDatabaseState& connectionState)
{
    // The state alone is not enough: if the handle is missing or closed, the whole connect runs
    // again.
    if (connectionState == AppDatabaseState::Connected && state().application && state().application->isOpen())
        return;
    try {
        // Has to precede the open, as a disconnect leaves the file scrambled.
        UnscrambleDatabaseFile();
        const QString path = programFile(kApplicationDatabaseFile);
        connectionState = AppDatabaseState::Connecting;
        const DatabaseCredentials& credentials = preparedCredentials();
        // A workspace can be left from an attempt that opened the database but failed while
        // loading the code texts; it is closed before a new one takes its place.
        if (state().applicationWorkspace)
            state().applicationWorkspace->close();
        auto workspace = DBEngine::instance().createWorkspace(credentials.applicationWorkspace, credentials.accountName,
                                                              QString(), dbUseJet);
        DBEngine::instance().appendWorkspace(workspace);
        state().applicationWorkspace = workspace;
        state().application = openApplicationDatabaseFile(*workspace, path, credentials,
                                                         DatabaseConfiguration::current().applicationPassword);
        CodeTextTable& codes = CodeTextTable::instance();
        // The code texts outlive a disconnect, so a reconnect with a filled table skips the query.
        if (codes.isEmpty()) {
            auto rows = state().application->openRecordset(credentials.codeTextQuery, dbOpenDynaset);
            codes.load(*rows);
            rows->close();
        }
        // Set last, after the code texts were read. A failure after the open leaves Connecting,
        // which makes the next call go through the connect again.
        connectionState = AppDatabaseState::Connected;
        state().lastApplicationFailure.reset();
    } catch (const Failure& f) {
        state().lastApplicationFailure = f;
        // A workspace without its database is of no use to the next attempt.
        if (state().applicationWorkspace && !(state().application && state().application->isOpen())) {
            state().applicationWorkspace->close();
            state().applicationWorkspace.reset();
            state().application.reset();
            DBEngine::instance().refreshWorkspaces();
        }
        throw;
    }
}

// A Failure ends here, and callers learn of it from the state and lastApplicationConnectFailure().
// A lock or another holder of the file ends the program after a message; other numbers are logged
// without one, and the program goes on.
void KonekcijaNaBazuPodataka(AppDatabaseState& connectionState)
{
    try {
        connectApplicationDatabase(connectionState);
    } catch (const Failure& f) {
        switch (f.number()) {
        case JetCode::RecordLocked:
            MsgBox(connectionFailureText(f), vbExclamation, globals().applicationTitle);
            endProgram();
            break;
        case JetCode::OpenedExclusively:
        case JetCode::FileInUse:
            MsgBox(connectionFailureText(f), vbOKOnly, globals().applicationTitle);
            endProgram();
            break;
        default:
            WriteErrorLog(QStringLiteral("Modul: ModuleHOLA    Public Sub KonekcijaNaBazuPodataka"), f);
            break;
        }
    }
}

void DisKonekcijaNaBazuPodataka()
{
    AppDatabaseState& connectionState = globals().applicationDatabaseState;
    // Also keeps a second call from scrambling the file again, since the state is Disconnected by
    // then.
    if (connectionState != AppDatabaseState::Connected)
        return;
    try {
        // Nothing to close (the engine's 91) is no failure here.
        if (state().application)
            state().application->close();
        if (state().applicationWorkspace)
            state().applicationWorkspace->close();
        DBEngine::instance().refreshWorkspaces();
        DBEngine::instance().idle();
        // Reached after both closes succeeded. If one throws, the handles and the Connected state
        // remain, and a later call can try again.
        state().application.reset();
        state().applicationWorkspace.reset();
        connectionState = AppDatabaseState::Disconnected;
        // Comes last, once the database is closed. A failure here is reported with the state
        // already Disconnected.
        ScrambleDatabaseFile();
    } catch (const Failure& f) {
        reportCloseFailure(f, QStringLiteral(" DisKonekcijaNaBazuPodataka"));
    }
}

void CreateWorkspaceZaExternuBazuPodataka()
{
    // An open workspace is reused, for instance one left by a dictionary open that failed.
    if (state().dictionaryWorkspace && state().dictionaryWorkspace->isOpen())
        return;
    const DatabaseCredentials& credentials = preparedCredentials();
    state().dictionaryWorkspace =
        DBEngine::instance().createWorkspace(credentials.dictionaryWorkspace, credentials.accountName, QString(), dbUseJet);
    DBEngine::instance().appendWorkspace(state().dictionaryWorkspace);
}

void connectDictionaryDatabase(const QString& path, bool readOnly, DictionaryHold hold)
{
    QString& dictionaryState = globals().dictionaryDatabaseState;
    // Path, readOnly and hold are not compared with those of the open dictionary: to switch files,
    // call DisKonekcijaNaExternuBazuPodataka first.
    if (dictionaryState == QLatin1String("OK") && state().dictionary && state().dictionary->isOpen())
        return;
    CreateWorkspaceZaExternuBazuPodataka();
    // Set before the attempt, so that a failed open leaves NN behind.
    dictionaryState = QStringLiteral("NN");
    const QString file = path.trimmed();
    // bounded(5) gives 0 to 4, so one of the texts 91023 to 91027 is picked; a draw of 3 reads
    // 91026.
    QString prefix = LookupCodeText(91023 + long(QRandomGenerator::global()->bounded(5)));
    // A window may open the dictionary before anything loaded the code texts (the Master
    // Dictionary connects it first); the connect-string keyword is known without them.
    if (prefix.isEmpty())
        prefix = preparedCredentials().passwordKeyword + QLatin1Char('=');
    state().dictionary = openDictionaryFile(*state().dictionaryWorkspace, file, hold == DictionaryHold::Exclusive,
                                            readOnly, prefix,
                                            DatabaseConfiguration::current().dictionaryPassword, LookupCodeText);
    dictionaryState = QStringLiteral("OK");
}

QString KonekcijaNaExternuBazuPodataka(const QString& path)
{
    try {
        connectDictionaryDatabase(path, false);
        return globals().dictionaryDatabaseState;
    } catch (const Failure& f) {
        switch (f.number()) {
        case JetCode::CannotOpenFile:
            MsgBox(QCoreApplication::translate("DatabaseConnection", "Database is wrong."), vbOKOnly,
                   globals().applicationTitle);
            break;
        // The one number here that ends the program. A file held by someone else, which ends it
        // for the application database, gives just a message for a dictionary.
        case JetCode::RecordLocked:
            MsgBox(QCoreApplication::translate("DatabaseConnection", "Database is wrong."), vbExclamation,
                   QStringLiteral("Morvala."));
            endProgram();
            break;
        case JetCode::OpenedExclusively:
        case JetCode::FileInUse:
            // Held longer than a reader waits: the failure names the file and who holds it.
            MsgBox(QCoreApplication::translate("DatabaseConnection", "Database is wrong.") +
                       QStringLiteral("\r\n") + f.description(),
                   vbOKOnly, QStringLiteral("Morvala."));
            break;
        case JetCode::InvalidPassword:
            // No candidate opened it: the file is not one of ours.
            WriteErrorLog(QStringLiteral("Modul: ModuleHOLA  KEBP"), f);
            MsgBox(QCoreApplication::translate("DatabaseConnection", "Database is wrong."), vbOKOnly,
                   globals().applicationTitle);
            break;
        default:
            WriteErrorLog(QStringLiteral("Modul: ModuleHOLA  KEBP"), f);
            MsgBox(QCoreApplication::translate("DatabaseConnection", "Error number : %1Description : %2")
                       .arg(f.number())
                       .arg(f.description()),
                   vbOKOnly, QCoreApplication::translate("DatabaseConnection", "Greska konekcije"));
            break;
        }
    }
    // Reached after a caught Failure, also when the ender called above returned.
    return QStringLiteral("NN");
}

void DisKonekcijaNaExternuBazuPodataka()
{
    QString& dictionaryState = globals().dictionaryDatabaseState;
    // After a failed open the state is NN, so the workspace stays for the next connect to reuse.
    if (dictionaryState != QLatin1String("OK"))
        return;
    try {
        if (state().dictionary)
            state().dictionary->close();
        if (state().dictionaryWorkspace)
            state().dictionaryWorkspace->close();
        DBEngine::instance().refreshWorkspaces();
        DBEngine::instance().idle();
        state().dictionary.reset();
        state().dictionaryWorkspace.reset();
        dictionaryState = QStringLiteral("NN");
    } catch (const Failure& f) {
        reportCloseFailure(f, QStringLiteral(" DisKonekcijaNaExternuBazuPodataka"));
    }
}
