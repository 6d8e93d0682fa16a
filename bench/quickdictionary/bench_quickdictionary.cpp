// The Quick Dictionary's window: opening it until its word set is ready (the window defers its
// start-up by 300 ms after it loads, so that it paints first), a text typed into it until its
// translation is shown, and a text copied to the clipboard until its translation is shown with the
// watcher polling every 100 ms.
#include "appglobals.h"
#include "benchdictionaries.h"
#include "databaseconnection.h"
#include "databasefixture.h"
#include "frmMiniDictionary.h"
#include "messagebox.h"
#include "settings.h"
#include "sharedvalues.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

namespace {

using namespace BenchDictionaries;

enum class Subject { Generated, FreeDict };

struct World
{
    QString table;
    QString entry;      // a whole-text hit
    QString otherEntry; // another one, so that the clipboard changes
};

// The program folder is the benchmarks' dictionary folder; the application database describes both.
void prepareProgramFolder()
{
    static bool prepared = false;
    if (prepared)
        return;
    prepared = true;
    static QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    setProgramFolder(folder());
    // The phrase length limit as a long phrase needs it; the files are not opened here, since the
    // window opens each dictionary exclusively.
    constexpr int kLimit = 60;
    QVector<DictionaryDescription> described;
    ensureGenerated();
    DictionaryDescription generatedDescription = describe(generatedTable());
    generatedDescription.maxLengthFL = generatedDescription.maxLengthML = kLimit;
    described << generatedDescription;
    if (freeDictInstalled()) {
        ensureFreeDict();
        DictionaryDescription freeDictDescription = describe(freeDictTable());
        freeDictDescription.maxLengthFL = freeDictDescription.maxLengthML = kLimit;
        described << freeDictDescription;
    }
    DatabaseFixture::writeCompanionAndConfiguration(folder(), DatabaseFixture::companionContent(), password());
    DatabaseFixture::buildApplicationDatabase(folder(), true, described);
    PrepareDatabaseCredentials();
    DictionaryBuilder::saveCurrentDictionarySettings(generatedDescription);
    SaveSetting(kSectionMain, QStringLiteral("JezikZaPrikaz"), QStringLiteral("Foreign language"));
    SaveSetting(kSectionMain, QStringLiteral("NacinSortiranja"), QStringLiteral("Asc"));
    globals().clipboardPollTenths = 1;
}

World world(Subject subject)
{
    prepareProgramFolder();
    if (subject == Subject::Generated)
        return {generatedTable(), generatedForeignWord(123457), generatedForeignWord(654321)};
    return {freeDictTable(), QStringLiteral("Haus"), QStringLiteral("Hund")};
}

bool skipped(benchmark::State& state, Subject subject)
{
    if (subject == Subject::FreeDict && !freeDictInstalled()) {
        state.SkipWithError("FreeDict German-English (dict-freedict-deu-eng) is not installed");
        return true;
    }
    return false;
}

frmMiniDictionary* openReady(const World& w)
{
    SaveSetting(kSectionMain, QStringLiteral("CurrentDictionary"), w.table);
    globals().applicationDatabaseState = AppDatabaseState::NeverConnected;
    auto* window = new frmMiniDictionary;
    window->show();
    if (!QTest::qWaitFor([&] { return window->wordSetReady(); }, 10000))
        qWarning("the word set did not open within 10 s");
    return window;
}

void closeWindow(frmMiniDictionary* window)
{
    window->close();
    QCoreApplication::processEvents();
}

QString translationShown(frmMiniDictionary* window)
{
    return window->findChild<QPlainTextEdit*>(QStringLiteral("txtPrevod"))->toPlainText();
}

void BM_WindowReady(benchmark::State& state, Subject subject)
{
    if (skipped(state, subject))
        return;
    const World w = world(subject);
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        frmMiniDictionary* window = openReady(w);
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        if (!window->wordSetReady())
            state.SkipWithError("the word set did not open");
        state.PauseTiming();
        closeWindow(window);
        state.ResumeTiming();
    }
}

void BM_TypedTextShown(benchmark::State& state, Subject subject)
{
    if (skipped(state, subject))
        return;
    const World w = world(subject);
    frmMiniDictionary* window = openReady(w);
    auto* box = window->findChild<QPlainTextEdit*>(QStringLiteral("txtPrebac"));
    bool other = false;
    for (auto _ : state) {
        box->setPlainText(other ? w.otherEntry : w.entry);
        other = !other;
        if (translationShown(window).isEmpty())
            state.SkipWithError("no translation shown");
    }
    closeWindow(window);
}

void BM_ClipboardToTranslationShown(benchmark::State& state, Subject subject)
{
    if (skipped(state, subject))
        return;
    const World w = world(subject);
    frmMiniDictionary* window = openReady(w);
    if (!QTest::qWaitFor([&] { return window->findChild<QObject*>(QStringLiteral("Timer1"))->property("active").toBool(); }))
        state.SkipWithError("the clipboard watcher did not start");
    QClipboard* clipboard = QGuiApplication::clipboard();
    bool other = false;
    for (auto _ : state) {
        const QString text = other ? w.otherEntry : w.entry;
        other = !other;
        QElapsedTimer clock;
        clock.start();
        clipboard->setText(text);
        const bool shown = QTest::qWaitFor([&] {
            auto* box = window->findChild<QPlainTextEdit*>(QStringLiteral("txtPrebac"));
            return box->toPlainText() == text && !translationShown(window).isEmpty();
        }, 5000);
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        if (!shown)
            state.SkipWithError("the clipboard text was not translated");
    }
    closeWindow(window);
}

} // namespace

BENCHMARK_CAPTURE(BM_WindowReady, generated_1M, Subject::Generated)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(BM_WindowReady, freedict, Subject::FreeDict)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(BM_TypedTextShown, generated_1M, Subject::Generated)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TypedTextShown, freedict, Subject::FreeDict)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ClipboardToTranslationShown, generated_1M, Subject::Generated)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(BM_ClipboardToTranslationShown, freedict, Subject::FreeDict)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char** argv)
{
    // No desktop is needed: the window is measured on the offscreen platform unless told otherwise.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("MORVALA_SOURCE_DIR"))
        qputenv("MORVALA_SOURCE_DIR", MORVALA_SOURCE_TREE);
    QApplication app(argc, argv);
    // A message would wait for a click that never comes: it is printed and answered at once.
    setMessageInterceptor([](const ShownMessage& message) {
        qWarning("message: %s", qPrintable(message.text));
        return int(vbOK);
    });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
