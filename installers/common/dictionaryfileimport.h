#pragma once

#include "dictionarybuilder.h"
#include "failure.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <optional>

class QThread;

// Adding a dictionary from a file the user already has: a StarDict dictionary (".ifo"), a FreeDict
// dictionary in the dictd form (".index" beside its ".dict" or ".dict.dz") or word pairs as
// tab-separated text ("Mother Words<TAB>Foreign Words" first). The dictionary is built in the
// program folder as "Dict_<mother><foreign>.mdb", beside the installed ones, registered in the
// application database and made the one in use, as an installer does.
//
// The build runs on a thread of its own; progress and the end are signals in the thread of the
// object. Cancel, a failure or a refused file leave nothing behind: the database is built under a
// temporary name that goes on every way out, and nothing is registered before the build is whole.
class DictionaryFileImport : public QObject
{
    Q_OBJECT
public:
    enum class Format { StarDict, FreeDict, WordPairs };

    // A language as a dictionary's description names it: the English name and three capitals.
    struct Language
    {
        QString name;
        QString shortName;
        bool isEmpty() const { return name.trimmed().isEmpty(); }
    };

    // What the chosen file is.
    struct Source
    {
        QString file;
        Format format = Format::WordPairs;
        QString dictFile; // FreeDict: the articles beside the index
        // The languages the file names (FreeDict's "freedict-deu-eng": German headwords, English
        // translations); empty when the file does not say.
        Language mother;
        Language foreign;
        bool languagesKnown() const { return !mother.isEmpty() && !foreign.isEmpty(); }
    };

    // Looks at the file without reading it whole: its format by its name, the files that belong to
    // it, the languages its name gives. Failure 53 for a missing file or a FreeDict index without
    // its articles; a StarDict description that is not one is failure 5 naming the file and line.
    static Source examine(const QString& file);

    // The language of a name as the user typed or chose it ("german" is "German", "DEU"); a name
    // no locale knows keeps its spelling, and its short name is its first three letters.
    static Language languageNamed(const QString& name);
    // The language of an ISO 639 code ("deu", "de"); empty for an unknown code.
    static Language languageOfCode(const QString& code);
    // The language names offered to choose from, sorted.
    static QStringList knownLanguageNames();
    // "Dict_" and the two short names ("Dict_EngDeu" for English and German).
    static QString shortNameFor(const Language& mother, const Language& foreign);

    // Where the build stands: reading the file, writing the word pairs, making the indexes.
    enum class Stage { Reading, Writing, Indexing };
    // Called on the building thread; false stops the build (failure 32755, nothing left).
    using Progress = std::function<bool(Stage stage, qint64 done, qint64 total)>;

    struct Result
    {
        DictionaryDescription description;
        QString report; // "787,298 pairs; 14 entries without a translation skipped; ..."
    };

    // The whole build, on the calling thread: the file read, the dictionary made in the program
    // folder. Nothing is registered. Failure 58 when a dictionary of that name is installed.
    static Result build(const Source& source, const Language& mother, const Language& foreign,
                        const Progress& progress = Progress());

    // Registers a built dictionary through the program's own connection to the application
    // database (taking it when no window holds it, and letting it go again), makes it the one in
    // use and writes the settings that name it. A running Morvala holds the application database
    // while a dictionary window is open, so this never opens the file a second time.
    static void registerBuilt(const DictionaryDescription& description);

    // The share of the whole work done, 0 to 1, for a stage and its count.
    static double fractionDone(Stage stage, qint64 done, qint64 total);
    // The milliseconds still needed at a fraction done, at the pace since the first progress (the
    // fraction and time then): what a reader does before its first count (loading the index) is
    // not taken for the pace. -1 while too little is done to say.
    static qint64 millisecondsLeft(double fromFraction, qint64 fromMs, double fraction, qint64 nowMs);

    explicit DictionaryFileImport(QObject* parent = nullptr);
    ~DictionaryFileImport() override; // a build still running is cancelled and waited for

    // Starts building (and then registering) off this thread; false while one runs.
    bool start(const Source& source, const Language& mother, const Language& foreign);
    void cancel();
    bool isRunning() const;
    // Waits for the build thread to end (tests, the benchmark).
    void wait();

    // After finished(): the outcome.
    bool succeeded() const { return m_result.has_value(); }
    bool wasCancelled() const { return m_cancelled; }
    const std::optional<Result>& result() const { return m_result; }
    const std::optional<Failure>& failure() const { return m_failure; }

signals:
    // Entries read of the file's entries, the share of the whole work (per thousand) and the time
    // left in milliseconds (-1 while unknown).
    void progress(qint64 entriesRead, qint64 entriesTotal, int perMille, qint64 millisecondsLeft);
    // The build ended: registered, cancelled or failed (see succeeded(), wasCancelled(), failure()).
    void finished();

private:
    void threadEnded();

    QThread* m_thread = nullptr;
    std::atomic_bool m_cancel{false};
    bool m_cancelled = false;
    std::optional<Result> m_result;
    std::optional<Failure> m_failure;
    std::optional<Result> m_built;
    QElapsedTimer m_clock;
    qint64 m_entriesRead = 0;
    qint64 m_entriesTotal = 0;
    double m_paceFromFraction = -1;
    qint64 m_paceFromMs = 0;
};
