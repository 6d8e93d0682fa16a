/*
 * Turns a dictionary file from elsewhere (StarDict, FreeDict or a list of word pairs) into a
 * Morvala dictionary database. examine recognises the format and, where the file name tells them,
 * the languages; build reads the entries and writes the database file. start runs build on a
 * worker thread, which leaves its outcome in m_built or m_failure, and threadEnded picks that up
 * in this object's thread. Only there is the dictionary registered, so a file that is cancelled or
 * fails to register is removed again. Progress and the estimated time left are worked out from
 * fixed shares for the three stages.
 */
#include "dictionaryfileimport.h"

#include "appglobals.h"
#include "database.h"
#include "databaseconnection.h"
#include "databasecredentials.h"
#include "freedictreader.h"
#include "importreport.h"
#include "languagecollation.h"
#include "paths.h"
#include "stardictreader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>

namespace {

// How long each stage takes of the whole, as measured on FreeDict German-English: reading and
// splitting the entries, writing the pairs, then the indexes (sort keys and the search index).
constexpr double kReadingShare = 0.31;
constexpr double kWritingShare = 0.11;
// The remainder, 0.58 at present, so that the three shares add up to 1 whatever the other two are.
constexpr double kIndexingShare = 1.0 - kReadingShare - kWritingShare;
// Progress is told at most this often (the build hears its progress every 1,024 entries).
constexpr qint64 kProgressIntervalMs = 100;

// Keeps only ASCII letters and digits, because the result becomes part of a file name and a table
// name: "DEU" gives "Deu".
QString capitalised(const QString& shortName)
{
    QString plain;
    for (const QChar c : shortName)
        if (c.isLetterOrNumber() && c.unicode() < 128)
            plain += c;
    return plain.left(1).toUpper() + plain.mid(1).toLower();
}

DictionaryFileImport::Language languageOf(QLocale::Language language)
{
    // AnyLanguage is what Qt answers for a code it does not know; it becomes an empty Language,
    // which callers test with isEmpty().
    if (language == QLocale::AnyLanguage || language == QLocale::C)
        return {};
    return {QLocale::languageToString(language), QLocale::languageToCode(language, QLocale::ISO639Part3).toUpper()};
}

// The file beside another one with another ending, in any letter case; empty when there is none.
QString beside(const QFileInfo& file, const QString& baseName, const QString& suffix)
{
    return findFileCaseBlind(file.absolutePath(), baseName + suffix);
}

// The name without an ending of the given ones (".index", ".dict.dz", ".dict"), letter case ignored.
QString withoutEnding(const QString& name, const QStringList& endings)
{
    // An empty result means that no ending fits. "freedict-deu-eng.dict.dz" gives
    // "freedict-deu-eng".
    for (const QString& ending : endings)
        if (name.endsWith(ending, Qt::CaseInsensitive))
            return name.left(name.size() - ending.size());
    return QString();
}

} // namespace

// Decides by the ending of the name alone which reader build will use, and throws if the file or
// its partner is missing. The languages stay empty when the name does not tell them, and have to
// come from the user then.
DictionaryFileImport::Source DictionaryFileImport::examine(const QString& file)
{
    const QFileInfo info(file);
    if (!info.isFile())
        throw Failure(FailureCode::FileNotFound, file + QStringLiteral(": file not found"));
    Source source;
    source.file = QDir::cleanPath(info.absoluteFilePath());
    const QString name = info.fileName();
    const QString index = withoutEnding(name, {QStringLiteral(".index")});
    const QString articles = withoutEnding(name, {QStringLiteral(".dict.dz"), QStringLiteral(".dict")});
    if (info.suffix().compare(QLatin1String("ifo"), Qt::CaseInsensitive) == 0) {
        source.format = Format::StarDict;
        // The result is not kept; the call lets a failure to read the information file come out
        // now and not in the middle of a build.
        StarDictReader::readInfo(source.file);
    } else if (!index.isEmpty() || !articles.isEmpty()) {
        // A FreeDict dictionary is its index and its articles; either may be the one chosen.
        source.format = Format::FreeDict;
        const QString base = index.isEmpty() ? articles : index;
        if (index.isEmpty()) {
            // Whichever of the two files was chosen, source.file ends up as the index and
            // source.dictFile as the articles, the order in which build passes them to the reader.
            source.dictFile = source.file;
            source.file = beside(info, base, QStringLiteral(".index"));
            if (source.file.isEmpty())
                throw Failure(FailureCode::FileNotFound,
                              QStringLiteral("%1: its index %2.index is not beside it").arg(file, base));
        } else {
            // When both forms lie beside the index, the .dict.dz file is taken.
            source.dictFile = beside(info, base, QStringLiteral(".dict.dz"));
            if (source.dictFile.isEmpty())
                source.dictFile = beside(info, base, QStringLiteral(".dict"));
            if (source.dictFile.isEmpty())
                throw Failure(FailureCode::FileNotFound,
                              QStringLiteral("%1: its articles %2.dict.dz or %2.dict are not beside it").arg(file, base));
        }
        // "freedict-deu-eng": headwords in the first language, translations in the second.
        static const QRegularExpression pair(QStringLiteral("(?:^|[-_.])([a-z]{2,3})-([a-z]{2,3})$"),
                                             QRegularExpression::CaseInsensitiveOption);
        // The pair must stand at the end of the name, after a separator or at its start.
        // "freedict-deu-eng" captures "deu" and "eng", so German becomes the foreign language and
        // English the mother language.
        const QRegularExpressionMatch m = pair.match(base);
        if (m.hasMatch()) {
            const Language foreign = languageOfCode(m.captured(1));
            const Language mother = languageOfCode(m.captured(2));
            // Both or neither: if one code is unknown, the name is not trusted for the other one
            // either.
            if (!foreign.isEmpty() && !mother.isEmpty()) {
                source.foreign = foreign;
                source.mother = mother;
            }
        }
    } else {
        // Any other ending is taken for a list of word pairs. Its contents are not looked at until
        // build reads them.
        source.format = Format::WordPairs;
    }
    return source;
}

DictionaryFileImport::Language DictionaryFileImport::languageOfCode(const QString& code)
{
    if (code.trimmed().isEmpty())
        return {};
    return languageOf(QLocale::codeToLanguage(code.trimmed().toLower()));
}

// Tries Qt's English language names first, then the names the sort orders know, and last makes up
// a short name. Only blank input gives an empty Language.
DictionaryFileImport::Language DictionaryFileImport::languageNamed(const QString& typed)
{
    const QString name = typed.simplified();
    if (name.isEmpty())
        return {};
    for (int l = QLocale::C + 1; l <= QLocale::LastLanguage; ++l) {
        const auto language = QLocale::Language(l);
        if (QLocale::languageToString(language).compare(name, Qt::CaseInsensitive) == 0)
            return languageOf(language);
    }
    // A language's own name ("bosanski", "Deutsch") as the sort orders know it.
    const QString locale = LanguageCollation::localeOfLanguage(name);
    // "root" is the answer for a name without a locale of its own, so it must not be used as a
    // language code.
    if (locale != QLatin1String("root")) {
        const Language known = languageOfCode(locale);
        if (!known.isEmpty())
            return known;
    }
    // A language no locale knows: its name as typed, its first three plain letters.
    QString letters;
    // Decomposing the name separates accents from their letters, so the base letter survives the
    // ASCII test: "Žemaitis" gives "ZEM". A name without any Latin letter gets "XXX".
    for (const QChar c : name.normalized(QString::NormalizationForm_D))
        if (c.isLetter() && c.unicode() < 128 && letters.size() < 3)
            letters += c.toUpper();
    return {name, letters.isEmpty() ? QStringLiteral("XXX") : letters};
}

QStringList DictionaryFileImport::knownLanguageNames()
{
    QStringList names;
    for (int l = QLocale::C + 1; l <= QLocale::LastLanguage; ++l) {
        const Language language = languageOf(QLocale::Language(l));
        // Languages without a three-letter code are left out, since the code is what shortNameFor
        // builds on.
        if (!language.isEmpty() && !language.shortName.isEmpty())
            names << language.name;
    }
    names.removeDuplicates();
    names.sort(Qt::CaseInsensitive);
    return names;
}

// The mother language comes first, the reverse of the FreeDict file name: "freedict-deu-eng"
// becomes "Dict_EngDeu".
QString DictionaryFileImport::shortNameFor(const Language& mother, const Language& foreign)
{
    return QStringLiteral("Dict_") + capitalised(mother.shortName) + capitalised(foreign.shortName);
}

// Runs on the worker thread when called through start. It writes the database file but does not
// register it; registerBuilt does that later. A progress function that returns false asks for the
// build to stop.
DictionaryFileImport::Result DictionaryFileImport::build(const Source& source, const Language& mother,
                                                         const Language& foreign, const Progress& progress)
{
    if (mother.isEmpty() || foreign.isEmpty())
        throw Failure(FailureCode::InvalidProcedureCall, QStringLiteral("both languages of the dictionary are needed"));
    DictionaryDescription d;
    d.shortName = shortNameFor(mother, foreign);
    // Checked before the name is used to form a path.
    DictionaryBuilder::validateShortName(d.shortName);
    d.motherLanguage = mother.name;
    d.foreignLanguage = foreign.name;
    d.motherShort = mother.shortName;
    d.foreignShort = foreign.shortName;
    // The dictionary of an installed pair is never replaced (as no installer replaces one).
    const QString installed = findFileCaseBlind(programFolder(), d.shortName + QStringLiteral(".mdb"));
    // The lookup ignores letter case, so a file that differs only in case also counts as
    // installed, even where the file system tells the two apart.
    if (!installed.isEmpty())
        throw Failure(FailureCode::FileAlreadyExists,
                      QStringLiteral("%1 is installed already; delete it in the settings first. Nothing was written")
                          .arg(installed));
    const QString target = joinPath(programFolder(), d.shortName + QStringLiteral(".mdb"));
    const QString password = DatabaseConfiguration::current().dictionaryPassword;

    // Without a progress function the answer is always true, so the build is not interrupted.
    auto told = [&](Stage stage, qint64 done, qint64 total) { return !progress || progress(stage, done, total); };
    const ImportProgress reading = [&](qint64 done, qint64 total) { return told(Stage::Reading, done, total); };
    Result result;
    {
        DictionaryImport imported;
        switch (source.format) {
        case Format::StarDict:
            imported = StarDictReader::read(source.file, HeadwordSide::Foreign, reading);
            break;
        case Format::FreeDict:
            imported = FreeDictReader::read(source.file, source.dictFile, HeadwordSide::Foreign, reading);
            break;
        case Format::WordPairs:
            // The pairs are read in a single call, so there is progress to tell only before and
            // after it. A total of 0 counts as nothing done.
            reportImportProgress(reading, 0, 0);
            imported.pairs = DictionaryBuilder::readWordPairs(source.file);
            reportImportProgress(reading, imported.pairs.size(), imported.pairs.size());
            break;
        }
        // The builder tells the last pair, then once before each of its four index steps.
        constexpr qint64 kIndexSteps = 4;
        // Starts at -1 so that the report of the last pair becomes step 0 of 4; the four reports
        // after it give 1 to 4, and the limit stops any further one from passing the total.
        qint64 indexStep = -1;
        result.description = DictionaryBuilder::buildDictionary(
            target, d, imported.pairs, password, [&](qint64 done, qint64 total) {
                if (done < total)
                    return told(Stage::Writing, done, total);
                indexStep = std::min(indexStep + 1, kIndexSteps);
                return told(Stage::Indexing, indexStep, kIndexSteps);
            });
        result.report = imported.report.summary(result.description.countRecords);
    }
    return result;
}

// Uses the application's database, borrowing the connection if one is open and otherwise opening
// it for this call only.
void DictionaryFileImport::registerBuilt(const DictionaryDescription& description)
{
    AppDatabaseState& state = globals().applicationDatabaseState;
    const bool held = state == AppDatabaseState::Connected && applicationDatabase();
    if (!held)
        connectApplicationDatabase(state);
    // The failure is held back so that a connection opened here is closed before it is thrown on.
    const auto failure = attempt(
        [&] { DictionaryBuilder::registerDictionary(openDatabaseOf(applicationDatabase()), description); });
    // Let go only of what was taken here: a window that held the database keeps it.
    if (!held)
        DisKonekcijaNaBazuPodataka();
    if (failure)
        throw *failure;
    // Reached only after registration succeeded, so the settings do not come to name a dictionary
    // that is not registered.
    DictionaryBuilder::saveCurrentDictionarySettings(description);
}

double DictionaryFileImport::fractionDone(Stage stage, qint64 done, qint64 total)
{
    // A total of 0 counts as the start of the stage, which also avoids dividing by zero; the
    // limits keep a stage from running into the next one.
    const double part = total > 0 ? std::clamp(double(done) / double(total), 0.0, 1.0) : 0.0;
    switch (stage) {
    case Stage::Reading:
        return kReadingShare * part;
    case Stage::Writing:
        // Finished stages count in full: 500 of 1,000 pairs written gives 0.31 + 0.11 × 0.5 =
        // 0.365.
        return kReadingShare + kWritingShare * part;
    case Stage::Indexing:
        break;
    }
    return kReadingShare + kWritingShare + kIndexingShare * part;
}

// Assumes that the rest goes at the average pace since the starting point. From 0 to 0.25 in
// 10,000 ms leaves 10,000 × 0.75 / 0.25 = 30,000 ms. The answer -1 means that no estimate can be
// given yet.
qint64 DictionaryFileImport::millisecondsLeft(double fromFraction, qint64 fromMs, double fraction, qint64 nowMs)
{
    if (fraction >= 1.0)
        return 0;
    // Less than 2 % done since then (or under half a second) says too little about the rest.
    const double done = fraction - fromFraction;
    const qint64 spent = nowMs - fromMs;
    if (done < 0.02 || spent < 500)
        return -1;
    return qint64(double(spent) * (1.0 - fraction) / done);
}

DictionaryFileImport::DictionaryFileImport(QObject* parent) : QObject(parent) {}

// Blocks until the worker has ended, because its function uses members of this object. A file it
// finished is removed since nobody will register it, and a later build of the same pair would be
// refused as installed already.
DictionaryFileImport::~DictionaryFileImport()
{
    if (m_thread) {
        m_cancel = true;
        m_thread->wait();
        // Its ending is not heard any more; a dictionary built meanwhile goes.
        if (m_built)
            QFile::remove(DictionaryBuilder::dictionaryFile(m_built->description.shortName));
        delete m_thread;
    }
}

// Gives false while an earlier import has not been wound up by threadEnded. All results of the
// last run are cleared before the thread exists, as the worker writes to the same members.
bool DictionaryFileImport::start(const Source& source, const Language& mother, const Language& foreign)
{
    if (m_thread)
        return false;
    m_cancel = false;
    m_cancelled = false;
    m_result.reset();
    m_failure.reset();
    m_built.reset();
    m_entriesRead = 0;
    m_entriesTotal = 0;
    // A negative value marks that no starting point for the pace has been taken yet.
    m_paceFromFraction = -1;
    m_paceFromMs = 0;
    m_clock.start();
    // The source and the languages are captured by value, so the caller's objects may go while the
    // thread runs.
    m_thread = QThread::create([this, source, mother, foreign] {
        // Set one interval back so that the very first report is told at once.
        qint64 lastTold = -kProgressIntervalMs;
        const Progress progress = [&](Stage stage, qint64 done, qint64 total) {
            // The place where a cancel takes effect: false travels back through build to the
            // reader or builder that asked.
            if (m_cancel)
                return false;
            if (stage == Stage::Reading) {
                m_entriesRead = done;
                m_entriesTotal = total;
            }
            const qint64 now = m_clock.elapsed();
            // The pace is measured from the first report, so time spent before it does not distort
            // the estimate.
            if (m_paceFromFraction < 0) {
                m_paceFromFraction = fractionDone(stage, done, total);
                m_paceFromMs = now;
            }
            // The last reading report is told even inside the interval, so the shown count of
            // entries reaches its total.
            if (now - lastTold >= kProgressIntervalMs || (stage == Stage::Reading && done == total)) {
                lastTold = now;
                const double fraction = fractionDone(stage, done, total);
                // The third value is in thousandths: a fraction of 0.365 is told as 365. The
                // signal is emitted on the worker thread.
                emit this->progress(m_entriesRead, m_entriesTotal, int(fraction * 1000),                                     millisecondsLeft(m_paceFromFraction, m_paceFromMs, fraction, now));
            }
            return true;
        };
        try {
            m_built = build(source, mother, foreign, progress);
        } catch (...) {
            // An exception must not leave the thread's function, as that would end the program; it
            // is kept for threadEnded.
            m_failure = currentFailure();
        }
    });
    m_thread->setObjectName(QStringLiteral("dictionaryImport"));
    // This object belongs to another thread than the one that emits the signal, so threadEnded is
    // queued and runs in the object's own thread.
    connect(m_thread, &QThread::finished, this, &DictionaryFileImport::threadEnded);
    m_thread->start();
    return true;
}

// Returns at once. The worker may go on for a while, until its next progress report, so the
// outcome is known only when finished is emitted.
void DictionaryFileImport::cancel()
{
    m_cancel = true;
}

bool DictionaryFileImport::isRunning() const
{
    return m_thread != nullptr;
}

// Waits for the thread only. The result is settled by threadEnded, which needs the event loop, so
// isRunning() can still be true right after this returns.
void DictionaryFileImport::wait()
{
    if (m_thread)
        m_thread->wait();
}

void DictionaryFileImport::threadEnded()
{
    if (!m_thread)
        return;
    m_thread->deleteLater();
    // Cleared before anything is emitted, so whoever hears finished can start the next import.
    m_thread = nullptr;
    // Looked at first: a cancel outweighs both a finished dictionary and a failure.
    if (m_cancel) {
        // A cancel that came after the last look at it still counts: the built file goes.
        if (m_built)
            QFile::remove(DictionaryBuilder::dictionaryFile(m_built->description.shortName));
        m_built.reset();
        m_failure.reset();
        m_cancelled = true;
    } else if (m_built) {
        const auto failure = attempt([&] { registerBuilt(m_built->description); });
        if (failure) {
            // Without this, the next attempt at the same pair would be refused because the file
            // exists.
            QFile::remove(DictionaryBuilder::dictionaryFile(m_built->description.shortName));
            m_failure = failure;
        } else {
            // Full progress is told only after registration, with no time left; the result is set
            // only in this case.
            emit progress(m_entriesRead, m_entriesTotal, 1000, 0);
            m_result = m_built;
        }
        m_built.reset();
    } else if (m_failure && m_failure->number() == FailureCode::CancelError) {
        // A stop reported as a cancel error is shown as cancelled, not as a failure.
        m_failure.reset();
        m_cancelled = true;
    }
    // Comes last, when the result, the failure or the cancelled flag is already in place for the
    // listeners to read.
    emit finished();
}
