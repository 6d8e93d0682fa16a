#include "LookupProgram.h"

#include "DictionaryWordLookup.h"
#include "LookupArguments.h"
#include "LookupReport.h"
#include "PhraseLengthLimit.h"
#include "TranslationEngine.h"
#include "appglobals.h"
#include "database.h"
#include "databaseconnection.h"
#include "dictionarybuilder.h"
#include "errorlog.h"
#include "exclusivefilelock.h"
#include "messagebox.h"
#include "paths.h"
#include "recordset.h"
#include "settings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

#include <optional>

namespace {

const QString kProgram = QStringLiteral("MorvalaLookup");

// The access layer ends the program on a few connect failures; here that ends the attempt only.
struct ProgramEndRequested
{
};

// While it lives, the access layer's messages are kept for the terminal instead of shown in a
// window, and its request to end the program becomes ProgramEndRequested.
class AccessLayerMessages
{
public:
    AccessLayerMessages()
    {
        setMessageInterceptor([this](const ShownMessage& message) {
            m_texts << QString(message.text).replace(QStringLiteral("\r\n"), QStringLiteral("; "));
            return int(vbOK);
        });
        setProgramEnder([] { throw ProgramEndRequested(); });
    }
    ~AccessLayerMessages()
    {
        setMessageInterceptor(nullptr);
        setProgramEnder(nullptr);
    }
    AccessLayerMessages(const AccessLayerMessages&) = delete;
    AccessLayerMessages& operator=(const AccessLayerMessages&) = delete;

    const QStringList& texts() const { return m_texts; }

private:
    QStringList m_texts;
};

QString mainSetting(const QString& key)
{
    return GetSetting(kSectionMain, key, kAbsent);
}

// The program folder the other programs recorded; a tool started before any of them looks beside
// itself, where the program folder's programs live. Nothing is written back: a look-up changes no
// setting.
void useProgramFolder()
{
    QString folder = mainSetting(QStringLiteral("TekuciPathPrograma"));
    if (folder == kAbsent)
        folder = QCoreApplication::applicationDirPath();
    setProgramFolder(normalizeProgramFolder(folder));
}

// The limit as the Quick Dictionary loads it, from the application database's description of the
// dictionary. Nothing when that database cannot be had (Morvala may hold it open exclusively) or
// does not describe the dictionary.
std::optional<int> describedPhraseLengthLimit(Direction direction)
{
    std::optional<int> limit;
    // While Morvala runs, a window of it may be about to open this database exclusively; taking it
    // even for a moment could make that fail, so the dictionary's own longest entry serves instead.
    if (mainSetting(QStringLiteral("ApplicationState")) == QStringLiteral("RUN"))
        return limit;
    try {
        KonekcijaNaBazuPodataka(globals().applicationDatabaseState);
    } catch (const ProgramEndRequested&) {
        return limit;
    }
    if (globals().applicationDatabaseState != AppDatabaseState::Connected || !applicationDatabase())
        return limit;
    attempt([&] {
        limit = loadPhraseLengthLimit(*applicationDatabase(), direction,
                                      mainSetting(QStringLiteral("LastUsedForeignLanguage")),
                                      mainSetting(QStringLiteral("LastUsedMotherLanguage")));
    });
    // Held no longer than needed: Morvala's own windows open it exclusively.
    DisKonekcijaNaBazuPodataka();
    return limit;
}

// Without the description, the longest entry of the searched column of the dictionary itself.
int longestEntry(Database& dictionary, const QString& table, Direction direction)
{
    const QString column = direction == Direction::ForeignToMother ? QStringLiteral("Foreign Words")
                                                                    : QStringLiteral("Mother Words");
    // The table name has passed the short-name check, so it cannot leave its brackets.
    const auto set = dictionary.openRecordset(
        QStringLiteral("SELECT Max(Len([%1])) AS Exp1 FROM [%2];").arg(column, table), dbOpenSnapshot);
    const int limit = set->value(0).toInt();
    set->close();
    return limit;
}

// The access layer answers every refusal with the same words; the lock it takes tells whether
// another program holds the file.
QString whyNotOpened(const QString& file)
{
    ExclusiveFileLock probe;
    const ExclusiveFileLock::Outcome outcome = probe.acquire(file, true);
    if (outcome == ExclusiveFileLock::Outcome::HeldExclusivelyByOther || outcome == ExclusiveFileLock::Outcome::InUseByOther)
        return QStringLiteral(": another program holds it open (Morvala's dictionary windows do while they are open)");
    return QString();
}

int noDictionary(QTextStream& err, const QString& why, const QStringList& details = {})
{
    err << kProgram << ": " << why << Qt::endl;
    for (const QString& detail : details)
        err << kProgram << ": " << detail << Qt::endl;
    return LookupProgram::NoDictionary;
}

} // namespace

int LookupProgram::run(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    const LookupArguments parsed = LookupArguments::parse(arguments);
    if (parsed.action == LookupArguments::Action::Help) {
        out << LookupArguments::usage() << Qt::flush;
        return Found;
    }
    if (parsed.action == LookupArguments::Action::Invalid) {
        err << kProgram << ": " << parsed.error << "\n\n" << LookupArguments::usage() << Qt::flush;
        return BadArguments;
    }

    useProgramFolder();
    const QString table = mainSetting(QStringLiteral("CurrentDictionary"));
    if (table == kAbsent || table.trimmed().isEmpty())
        return noDictionary(err, QStringLiteral("no dictionary is in use (the setting CurrentDictionary is empty); "
                                                "choose one in Morvala's settings or register one with "
                                                "MorvalaDictBuilder"));
    if (const auto invalid = attempt([&] { DictionaryBuilder::validateShortName(table); }))
        return noDictionary(err, QStringLiteral("the setting CurrentDictionary names no dictionary: ") +
                                     invalid->description());
    const QString file = findFileCaseBlind(programFolder(), table + QStringLiteral(".mdb"));
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return noDictionary(err, QStringLiteral("the dictionary in use is missing: ") +
                                     joinPath(programFolder(), table + QStringLiteral(".mdb")));

    AccessLayerMessages messages;
    PrepareDatabaseCredentials();
    const std::optional<int> described = describedPhraseLengthLimit(parsed.direction);

    QString connected;
    try {
        connected = KonekcijaNaExternuBazuPodataka(file);
    } catch (const ProgramEndRequested&) {
        connected = QStringLiteral("NN");
    }
    if (connected != QLatin1String("OK") || !dictionaryDatabase())
        return noDictionary(err, QStringLiteral("cannot open the dictionary ") + file + whyNotOpened(file),
                            messages.texts());

    const bool descending = mainSetting(QStringLiteral("NacinSortiranja")).trimmed() == QLatin1String("Desc");
    DictionaryWordLookup lookup(dictionaryDatabase(), table, descending);
    TranslationEngine engine(lookup);
    TranslationState state;
    TranslationOutcome outcome;
    const auto limitFailure = attempt([&] {
        engine.setPhraseLengthLimit(described ? *described : longestEntry(*dictionaryDatabase(), table, parsed.direction));
    });
    if (limitFailure)
        outcome.failure = limitFailure;
    else
        outcome = engine.Prevodjenje(parsed.text, parsed.direction, state);
    DisKonekcijaNaExternuBazuPodataka();

    if (outcome.failure) {
        WriteErrorLog(kProgram + QStringLiteral("  Sub Prevodjenje"), *outcome.failure);
        err << kProgram << ": the look-up failed: " << outcome.failure->description() << " (failure "
            << outcome.failure->number() << ")" << Qt::endl;
        return LookupFailed;
    }
    if (!outcome.found) {
        err << kProgram << ": nothing found for: " << parsed.text << Qt::endl;
        return NothingFound;
    }
    out << LookupReport::format(parsed.text, state) << Qt::flush;
    return Found;
}
