// The Master Dictionary on a dictionary of 1,000,000 pairs: opening until the grid shows its first
// rows, switching the sort, jumping to the last row, a first and a repeated find of 'kuć*', and
// the resident memory of the process with the window open.
#include "appglobals.h"
#include "benchdictionaries.h"
#include "database.h"
#include "databaseconnection.h"
#include "databasecredentials.h"
#include "databasefixture.h"
#include "dictionarygridmodel.h"
#include "frmDictionary.h"
#include "MDIForm1.h"
#include "messagebox.h"
#include "paths.h"
#include "recordset.h"
#include "settings.h"
#include "windowopeners.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>

#include <malloc.h>

namespace {

// Resident memory of this process in MB, from the kernel's own account.
double residentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return -1;
}

// The program folder of the run: the generated dictionary, the application database that lists
// it, the companion and configuration files, and a settings home of its own.
void prepareProgramFolder()
{
    static QTemporaryDir settingsHome;
    qputenv("XDG_CONFIG_HOME", settingsHome.path().toLocal8Bit());
    qputenv("MORVALA_SOURCE_DIR", MORVALA_SOURCE_DIR);
    BenchDictionaries::ensureGenerated();
    const QString folder = BenchDictionaries::folder();
    setProgramFolder(folder);

    // The test folders' companion file and application database, with the bench dictionary's password.
    DatabaseFixture::writeCompanionAndConfiguration(folder, DatabaseFixture::companionContent(),
                                                    BenchDictionaries::password());
    DictionaryDescription d = BenchDictionaries::describe(BenchDictionaries::generatedTable());
    d.countRecords = BenchDictionaries::kGeneratedPairs;
    DatabaseFixture::buildApplicationDatabase(folder, true, {d});
    DictionaryBuilder::saveCurrentDictionarySettings(d);
    SaveSetting(kSectionMain, QStringLiteral("NacinSortiranja"), QStringLiteral("Asc"));
    SaveSetting(kSectionMain, QStringLiteral("optBiH"), QStringLiteral("Y"));
    PrepareDatabaseCredentials();
    // "It's last founded record." and the like are answered at once.
    setMessageInterceptor([](const ShownMessage&) { return int(vbOK); });
    frmDictionary::registerOpener();
    // The building of the dictionary freed its words; give that memory back before anything is measured.
    malloc_trim(0);
}

MDIForm1& mainForm()
{
    static MDIForm1* main = [] {
        auto* m = new MDIForm1;
        m->show();
        return m;
    }();
    return *main;
}

QTableView* grid(frmDictionary* w)
{
    return w->findChild<QTableView*>(QStringLiteral("DBGrid1"));
}

// Opens the window and waits until the grid has painted its first rows.
frmDictionary* openAndShow()
{
    if (!openMasterDictionary())
        return nullptr;
    frmDictionary* w = frmDictionary::instance();
    while (!w->recordset())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    grid(w)->viewport()->repaint();
    return w;
}

void closeWindow(frmDictionary* w)
{
    QPointer<frmDictionary> guard(w);
    qobject_cast<QMdiSubWindow*>(w->parentWidget())->close();
    while (guard) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The window once open for the benchmarks that work in it.
frmDictionary* openWindow()
{
    mainForm();
    frmDictionary* w = frmDictionary::instance();
    return w ? w : openAndShow();
}

void setFindText(frmDictionary* w, const QString& text)
{
    w->findChild<QLineEdit*>(QStringLiteral("txtFindCE"))->setText(text);
}

void BM_OpenUntilFirstRowsShow(benchmark::State& state)
{
    mainForm();
    if (frmDictionary* open = frmDictionary::instance())
        closeWindow(open);
    for (auto _ : state) {
        frmDictionary* w = openAndShow();
        if (!w) {
            state.SkipWithError("the window did not open");
            return;
        }
        state.PauseTiming();
        benchmark::DoNotOptimize(grid(w)->model()->rowCount());
        closeWindow(w);
        state.ResumeTiming();
    }
}
// The start-up step waits 200 ms after the window shows, as the window always did; it is included.
BENCHMARK(BM_OpenUntilFirstRowsShow)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_SwitchSortOrder(benchmark::State& state)
{
    frmDictionary* w = openWindow();
    QPushButton* order = w->findChild<QPushButton*>(QStringLiteral("cmdDESC"));
    for (auto _ : state) {
        order->click();
        grid(w)->viewport()->repaint();
    }
    state.counters["rows"] = grid(w)->model()->rowCount();
}
BENCHMARK(BM_SwitchSortOrder)->Unit(benchmark::kMillisecond)->Iterations(6)->UseRealTime();

void BM_SwitchSortSide(benchmark::State& state)
{
    frmDictionary* w = openWindow();
    QRadioButton* mother = w->findChild<QRadioButton*>(QStringLiteral("optBiH"));
    QRadioButton* foreign = w->findChild<QRadioButton*>(QStringLiteral("optEng"));
    bool toForeign = true;
    for (auto _ : state) {
        (toForeign ? foreign : mother)->click();
        grid(w)->viewport()->repaint();
        toForeign = !toForeign;
    }
    mother->click();
}
BENCHMARK(BM_SwitchSortSide)->Unit(benchmark::kMillisecond)->Iterations(6)->UseRealTime();

void BM_LastRow(benchmark::State& state)
{
    frmDictionary* w = openWindow();
    QPushButton* first = w->findChild<QPushButton*>(QStringLiteral("cmdFirstRecord"));
    QPushButton* last = w->findChild<QPushButton*>(QStringLiteral("cmdLastRecord"));
    for (auto _ : state) {
        state.PauseTiming();
        first->click();
        grid(w)->viewport()->repaint();
        state.ResumeTiming();
        last->click();
        grid(w)->viewport()->repaint();
    }
    if (w->recordset()->absolutePosition() != w->recordset()->recordCount() - 1)
        state.SkipWithError("not on the last row");
}
BENCHMARK(BM_LastRow)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FindFirst(benchmark::State& state)
{
    frmDictionary* w = openWindow();
    QPushButton* find = w->findChild<QPushButton*>(QStringLiteral("cmdFind"));
    for (auto _ : state) {
        state.PauseTiming();
        setFindText(w, QString()); // a changed text: the next press is a first search
        setFindText(w, QStringLiteral("kuć*"));
        state.ResumeTiming();
        find->click();
        grid(w)->viewport()->repaint();
    }
    if (w->findRepeatCount() != 1)
        state.SkipWithError("not a first search");
}
BENCHMARK(BM_FindFirst)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first find on a freshly loaded set (after opening or a sort switch) also maps every row of the
// set to its place, once per set.
void BM_FindFirstAfterLoad(benchmark::State& state)
{
    frmDictionary* w = openWindow();
    QPushButton* find = w->findChild<QPushButton*>(QStringLiteral("cmdFind"));
    QRadioButton* mother = w->findChild<QRadioButton*>(QStringLiteral("optBiH"));
    for (auto _ : state) {
        state.PauseTiming();
        mother->click();
        setFindText(w, QString());
        setFindText(w, QStringLiteral("kuć*"));
        state.ResumeTiming();
        find->click();
        grid(w)->viewport()->repaint();
    }
}
BENCHMARK(BM_FindFirstAfterLoad)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// Presses Find again and again after a first search for 'kuć*', repainting the grid after each
// press or not (the repaint fetches the rows of the new screen).
void findRepeatedly(benchmark::State& state, bool paint)
{
    frmDictionary* w = openWindow();
    QPushButton* find = w->findChild<QPushButton*>(QStringLiteral("cmdFind"));
    setFindText(w, QString());
    setFindText(w, QStringLiteral("kuć*"));
    find->click();
    for (auto _ : state) {
        find->click();
        if (paint)
            grid(w)->viewport()->repaint();
    }
    state.counters["matches_seen"] = double(w->recordset()->absolutePosition());
}

void BM_FindRepeated(benchmark::State& state)
{
    findRepeatedly(state, true);
}
BENCHMARK(BM_FindRepeated)->Unit(benchmark::kMillisecond)->UseRealTime();

// The repeated find alone, without the grid's repaint.
void BM_FindRepeatedWithoutPaint(benchmark::State& state)
{
    findRepeatedly(state, false);
}
BENCHMARK(BM_FindRepeatedWithoutPaint)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ResidentMemory(benchmark::State& state)
{
    frmDictionary* w = openWindow();
    for (auto _ : state)
        benchmark::DoNotOptimize(grid(w)->model()->rowCount());
    state.counters["RSS_MB"] = residentMegabytes();
}
BENCHMARK(BM_ResidentMemory)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    prepareProgramFolder();
    std::fprintf(stderr, "RSS before the main window: %.1f MB\n", residentMegabytes());
    {
        // The first opening of the process (connections and code texts are made once), and the first
        // find that lays out where every row of the set is.
        mainForm();
        QElapsedTimer clock;
        clock.start();
        frmDictionary* w = openAndShow();
        std::fprintf(stderr, "first opening: %lld ms, RSS %.1f MB\n", clock.elapsed(), residentMegabytes());
        setFindText(w, QStringLiteral("kuć*"));
        clock.restart();
        w->findChild<QPushButton*>(QStringLiteral("cmdFind"))->click();
        std::fprintf(stderr, "first find of the process: %lld ms, RSS %.1f MB\n", clock.elapsed(),
                     residentMegabytes());
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
