#include "lookupprogram.h"

#include "appglobals.h"
#include "codetexttable.h"
#include "database.h"
#include "errorlog.h"
#include "inflectedformssetting.h"
#include "databasecredentials.h"
#include "databasefailure.h"
#include "dictionarybuilder.h"
#include "dictionarywordlookup.h"
#include "lookuparguments.h"
#include "lookupreport.h"
#include "messages.h"
#include "paths.h"
#include "phraselengthlimit.h"
#include "recordset.h"
#include "scramble.h"
#include "settings.h"
#include "sqliteconnection.h"
#include "translationengine.h"
#include "workspace.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QTextStream>

#include <optional>

namespace {

const QString kProgram = QStringLiteral("MorvalaLookup");

QString mainSetting(const QString& key)
{
    return GetSetting(kSectionMain, key, kAbsent);
}

// The program folder the other programs recorded; a tool started before any of them looks beside
// itself, where the program folder's programs live. Nothing is written back: a look-up changes no
// file at all.
void useProgramFolder(const QString& ownFolder)
{
    QString folder = mainSetting(QStringLiteral("TekuciPathPrograma"));
    if (folder == kAbsent)
        folder = ownFolder;
    setProgramFolder(normalizeProgramFolder(folder));
}

// Why the dictionary cannot be searched, and the exit code that says so.
struct Refusal
{
    int exitCode;
    QString why;
};

bool heldByAnother(const Failure& f)
{
    return f.number() == JetCode::OpenedExclusively || f.number() == JetCode::FileInUse ||
           f.number() == JetCode::RecordLocked;
}

// The dictionary in use, opened once for every text of the run: shared and read-only, so that any
// number of look-ups run side by side and none of them changes a file.
class Session
{
public:
    std::optional<Refusal> open(Direction direction, const QString& ownFolder)
    {
        useProgramFolder(ownFolder);
        if (settingsFileUnreadable())
            return Refusal{LookupProgram::BadConfiguration,
                           QStringLiteral("the settings file %1 cannot be read (it is not a settings file, or "
                                          "damaged); Morvala keeps it aside and starts anew the next time it runs")
                               .arg(settingsFilePath())};
        m_table = mainSetting(QStringLiteral("CurrentDictionary"));
        if (m_table == kAbsent || m_table.trimmed().isEmpty())
            return Refusal{LookupProgram::NoDictionary,
                           QStringLiteral("no dictionary is in use (the setting CurrentDictionary is empty); choose "
                                          "one in Morvala's settings or register one with MorvalaDictBuilder")};
        QString file;
        if (const auto invalid = attempt([&] { file = DictionaryBuilder::dictionaryFile(m_table); }))
            return Refusal{LookupProgram::NoDictionary,
                           QStringLiteral("the setting CurrentDictionary names no dictionary: ") + invalid->description()};
        if (!QFileInfo(file).isFile())
            return Refusal{LookupProgram::NoDictionary, QStringLiteral("the dictionary in use is missing: ") + file};

        if (const auto refusal = prepareCredentials())
            return refusal;
        if (const auto refusal = openDictionary(file))
            return refusal;
        const auto limit = attempt([&] {
            m_limit = DictionaryBuilder::describedPhraseLengthLimit(*m_dictionary,
                                                                   direction == Direction::ForeignToMother);
        });
        if (limit)
            return Refusal{LookupProgram::LookupFailed, failureText(*limit)};
        const bool descending = mainSetting(QStringLiteral("NacinSortiranja")).trimmed() == QLatin1String("Desc");
        m_lookup = std::make_unique<DictionaryWordLookup>(m_dictionary, m_table, descending);
        m_engine = std::make_unique<TranslationEngine>(*m_lookup);
        m_engine->setPhraseLengthLimit(m_limit);
        // Language data is read only for a word that is no entry as it stands. A language without
        // data is no fault, and every look-up is a process of its own: the windows say it once,
        // a look-up would say it at every run.
        m_forms = inflectedFormsOf(m_dictionary, kProgram + QStringLiteral("  Sub Prevodjenje"),
                                   InflectedForms::LanguageWithoutData::Quiet);
        if (m_forms)
            m_engine->setDictionaryForms(m_forms->source());
        return std::nullopt;
    }

    TranslationOutcome translate(const QString& text, Direction direction, TranslationState& state)
    {
        // The engine asks several statements a text (leading parts, dictionary forms, suggestions):
        // one read transaction a text.
        const ReadTransaction reading(m_dictionary->connection());
        return m_engine->Prevodjenje(text, direction, state);
    }

    static QString failureText(const Failure& f)
    {
        return f.description() + QStringLiteral(" (failure ") + QString::number(f.number()) + QLatin1Char(')');
    }

private:
    std::optional<Refusal> prepareCredentials()
    {
        const QString companion = findProgram(programFolder(), kCompanionFile);
        if (companion.isEmpty())
            return Refusal{LookupProgram::BadConfiguration,
                           QStringLiteral("the program folder %1 has no %2: reinstall Morvala")
                               .arg(programFolder(), programFileName(kCompanionFile))};
        std::optional<DatabaseCredentials> derived;
        if (const auto unreadable = attempt([&] { derived = DatabaseCredentials::deriveFromFile(companion); }))
            return Refusal{LookupProgram::BadConfiguration, failureText(*unreadable)};
        if (!derived || !derived->isComplete())
            return Refusal{LookupProgram::BadConfiguration,
                           companion + QStringLiteral(" is damaged (it holds no credential block): reinstall Morvala")};
        m_credentials = *derived;
        const QString configuration = programFile(kDatabaseConfigurationFile);
        QFile check(configuration);
        if (!check.open(QIODevice::ReadOnly))
            return Refusal{LookupProgram::BadConfiguration,
                           configuration + QStringLiteral(" is missing or cannot be read: ") + check.errorString()};
        const DatabaseConfiguration passwords = DatabaseConfiguration::read(configuration);
        m_dictionaryPassword = passwords.dictionaryPassword;
        m_applicationPassword = passwords.applicationPassword;
        if (m_dictionaryPassword.isEmpty())
            return Refusal{LookupProgram::BadConfiguration,
                           configuration + QStringLiteral(" names no dictionary password ([Passwords] Dictionary=)")};
        return std::nullopt;
    }

    // The code texts hold the other passwords a dictionary may have. They are read from the
    // application database only when the configured one does not open it, and from its bytes in
    // memory, so the file on disk is never unscrambled or rewritten.
    QString codeText(long code)
    {
        if (!m_codesLoaded) {
            m_codesLoaded = true;
            attempt([&] {
                Workspace workspace(m_credentials.applicationWorkspace, m_credentials.accountName);
                auto application = openApplicationDatabaseImage(
                    workspace, m_credentials, m_applicationPassword);
                auto rows = application->openRecordset(m_credentials.codeTextQuery, dbOpenSnapshot, dbReadOnly);
                CodeTextTable::instance().load(*rows);
                rows->close();
                workspace.close();
            });
        }
        return LookupCodeText(code);
    }

    std::optional<Refusal> openDictionary(const QString& file)
    {
        const QString prefix = m_credentials.passwordKeyword + QLatin1Char('=');
        try {
            // A shared open: it reads beside the dictionary windows and other look-ups, and waits a
            // moment for a program that replaces or deletes the file.
            m_dictionary = openDictionaryFile(m_workspace, file, false, true, prefix, m_dictionaryPassword,
                                              [this](long code) { return codeText(code); });
            return std::nullopt;
        } catch (const Failure& f) {
            if (heldByAnother(f))
                return Refusal{LookupProgram::DictionaryOpenInMorvala,
                               QStringLiteral("the dictionary is being replaced or removed: %1 (%2); look up again "
                                              "when that is done")
                                   .arg(file, failureText(f))};
            if (f.number() == JetCode::InvalidPassword)
                return Refusal{LookupProgram::NoDictionary,
                               QStringLiteral("cannot open the dictionary %1: none of Morvala's passwords opens it")
                                   .arg(file)};
            return Refusal{LookupProgram::NoDictionary,
                           QStringLiteral("cannot open the dictionary %1: %2").arg(file, failureText(f))};
        }
    }

    Workspace m_workspace{QStringLiteral("MorvalaLookup"), QString()};
    DatabaseCredentials m_credentials;
    QString m_dictionaryPassword;
    QString m_applicationPassword;
    QString m_table;
    bool m_codesLoaded = false;
    int m_limit = 0;
    std::shared_ptr<Database> m_dictionary;
    std::unique_ptr<DictionaryWordLookup> m_lookup;
    std::unique_ptr<InflectedForms> m_forms;
    std::unique_ptr<TranslationEngine> m_engine;
};

} // namespace

int LookupProgram::run(const QStringList& arguments, QTextStream& out, QTextStream& err, QIODevice* input,
                       const QString& ownFolder)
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
    // Looking up writes nothing: not the settings, not the databases. Standard input is read as
    // UTF-8; what is no UTF-8 becomes U+FFFD.
    useSettingsForReadingOnly();
    // The layer's messages (there should be none) reach the terminal, never a window.
    setMessageInterceptor([&err](const ShownMessage& message) {
        err << kProgram << ": " << QString(message.text).replace(QStringLiteral("\r\n"), QStringLiteral("; "))
            << Qt::endl;
        return int(vbOK);
    });

    Session session;
    if (const auto refusal = session.open(parsed.direction, ownFolder)) {
        err << kProgram << ": " << refusal->why << Qt::endl;
        setMessageInterceptor(nullptr);
        return refusal->exitCode;
    }

    auto lookUp = [&](const QString& text, bool inBlock) -> int {
        TranslationState state;
        const TranslationOutcome outcome = session.translate(text, parsed.direction, state);
        if (outcome.failure) {
            // A failure is the one thing a look-up writes down, as every program of the system does.
            WriteErrorLog(kProgram + QStringLiteral("  Sub Prevodjenje"), *outcome.failure);
            err << kProgram << ": the look-up failed: " << Session::failureText(*outcome.failure) << Qt::endl;
            return LookupFailed;
        }
        if (!outcome.found) {
            // The entries nearest in spelling follow: tab-separated on the block's line, one line
            // each on standard error.
            if (inBlock) {
                out << "not found: " << LookupReport::oneLine(text.trimmed()).replace(QLatin1Char('\t'), QLatin1Char(' '));
                for (const QString& suggestion : state.suggestions)
                    out << '\t' << LookupReport::oneLine(suggestion);
                out << '\n';
            } else {
                err << kProgram << ": nothing found for: " << text << Qt::endl;
                for (const QString& suggestion : state.suggestions)
                    err << kProgram << ": suggestion: " << LookupReport::oneLine(suggestion) << Qt::endl;
            }
            return NothingFound;
        }
        out << LookupReport::format(text, state);
        return Found;
    };

    int result = Found;
    if (parsed.action == LookupArguments::Action::TranslateEachLine) {
        // One block per line read, in order, so that a script can pair them with its lines.
        bool first = true;
        while (input) {
            // A line read is never empty (it keeps its line feed): empty is the end of the input.
            QByteArray line = input->readLine();
            if (line.isEmpty())
                break;
            if (line.endsWith('\n'))
                line.chop(1);
            if (line.endsWith('\r'))
                line.chop(1);
            if (!first)
                out << '\n';
            first = false;
            if (lookUp(QString::fromUtf8(line), true) == LookupFailed)
                result = LookupFailed;
        }
        out << Qt::flush;
    } else {
        const QString text =
            parsed.action == LookupArguments::Action::TranslateInput ? QString::fromUtf8(input ? input->readAll() : QByteArray())
                                                                      : parsed.text;
        if (text.trimmed().isEmpty()) {
            err << kProgram << ": no text to look up on standard input" << Qt::endl;
            result = BadArguments;
        } else {
            result = lookUp(text, false);
        }
        out << Qt::flush;
    }
    setMessageInterceptor(nullptr);
    return result;
}
