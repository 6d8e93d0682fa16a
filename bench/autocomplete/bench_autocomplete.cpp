// The autocomplete list's look-up as the window runs it (query, then last and first row), for a
// three-letter text in each mode, on 1,000,000 generated pairs and on FreeDict German-English.
#include "autocompletesearch.h"
#include "autocompletelist.h"
#include "benchdictionaries.h"
#include "database.h"
#include "workspace.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>

#include <memory>

namespace {

struct Case
{
    const char* mode;
    const char* text;
    bool foreign;
};

// "hau" begins many entries, "aus" ends and "ung" sits inside many more: the generated words are
// made of syllables, so these are common texts, not rare ones.
const Case kCases[] = {
    {"L", "hau", true}, {"R", "aus", true}, {"M", "ung", true}, {"M", "aus", true}, {"M", "ića", false},
};

// The generated dictionary as dictionaries were built before the search index: a copy without it.
BenchDictionaries::OpenDictionary& withoutIndex()
{
    static std::unique_ptr<BenchDictionaries::OpenDictionary> open;
    if (!open) {
        const QString path = BenchDictionaries::folder() + QStringLiteral("/Dict_Bench_Plain.mdb");
        QFile::remove(path);
        QFile::copy(BenchDictionaries::ensureGenerated(), path);
        open = std::make_unique<BenchDictionaries::OpenDictionary>(path, BenchDictionaries::generatedTable());
        DictionaryBuilder::dropSearchIndex(*open->db, BenchDictionaries::generatedTable());
    }
    return *open;
}

void run(benchmark::State& state, Database& db, const QString& table)
{
    const Case& c = kCases[state.range(0)];
    const QString search = QString::fromUtf8(c.text);
    const QString pattern = AutoCompleteSearch::pattern(search, QString::fromLatin1(c.mode));
    long found = 0;
    for (auto _ : state) {
        const auto rows = c.foreign ? AutoCompleteSearch::AutocompleteEnglish(db, table, search, pattern)
                                    : AutoCompleteSearch::AutoCompleteBosnian(db, table, pattern);
        if (rows->recordCount() > 0) {
            rows->moveLast();
            rows->moveFirst();
        }
        found = rows->recordCount();
        benchmark::DoNotOptimize(found);
    }
    state.counters["entries"] = double(found);
    state.SetLabel(std::string(c.foreign ? "foreign " : "mother ") + c.mode + " '" + c.text + "'" +
                   (AutoCompleteSearch::usesSearchIndex(db, table, pattern) ? " index" : " rows"));
}

void BM_AutoComplete1M(benchmark::State& state)
{
    run(state, *BenchDictionaries::generated().db, BenchDictionaries::generatedTable());
    state.counters["file_MB"] = double(QFileInfo(BenchDictionaries::ensureGenerated()).size()) / (1 << 20);
}
BENCHMARK(BM_AutoComplete1M)->DenseRange(0, std::size(kCases) - 1)->Unit(benchmark::kMillisecond);

void BM_AutoComplete1MWithoutIndex(benchmark::State& state)
{
    run(state, *withoutIndex().db, BenchDictionaries::generatedTable());
}
BENCHMARK(BM_AutoComplete1MWithoutIndex)->DenseRange(0, std::size(kCases) - 1)->Unit(benchmark::kMillisecond);

void BM_AutoCompleteFreeDict(benchmark::State& state)
{
    if (!BenchDictionaries::freeDictInstalled()) {
        state.SkipWithError("dict-freedict-deu-eng is not installed");
        return;
    }
    run(state, *BenchDictionaries::freeDict().db, BenchDictionaries::freeDictTable());
}
BENCHMARK(BM_AutoCompleteFreeDict)->DenseRange(0, std::size(kCases) - 1)->Unit(benchmark::kMillisecond);

// The list as the window shows it: from the search's start until its first screenful is there
// (AutoCompleteList::start). "sorted" when every entry was sorted at once, "walk" when the list
// walks the column's order index; "rows" is what the first screenful holds.
void firstRows(benchmark::State& state, const std::shared_ptr<Database>& db, const QString& table)
{
    const Case& c = kCases[state.range(0)];
    const QString search = QString::fromUtf8(c.text);
    const QString pattern = AutoCompleteSearch::pattern(search, QString::fromLatin1(c.mode));
    AutoCompleteList list;
    for (auto _ : state) {
        list.start(db, table, c.foreign, pattern, c.foreign ? &search : nullptr);
        benchmark::DoNotOptimize(list.rowCount());
    }
    state.counters["rows"] = double(list.rowCount());
    state.SetLabel(std::string(c.foreign ? "foreign " : "mother ") + c.mode + " '" + c.text + "'" +
                   (list.walksOrderIndex() ? " walk" : " sorted"));
    list.clear();
}

void BM_AutoCompleteFirstRows1M(benchmark::State& state)
{
    firstRows(state, BenchDictionaries::generated().db, BenchDictionaries::generatedTable());
}
BENCHMARK(BM_AutoCompleteFirstRows1M)->DenseRange(0, std::size(kCases) - 1)->Unit(benchmark::kMillisecond);

void BM_AutoCompleteFirstRows1MWithoutIndex(benchmark::State& state)
{
    firstRows(state, withoutIndex().db, BenchDictionaries::generatedTable());
}
BENCHMARK(BM_AutoCompleteFirstRows1MWithoutIndex)->DenseRange(0, std::size(kCases) - 1)->Unit(benchmark::kMillisecond);

void BM_AutoCompleteFirstRowsFreeDict(benchmark::State& state)
{
    if (!BenchDictionaries::freeDictInstalled()) {
        state.SkipWithError("dict-freedict-deu-eng is not installed");
        return;
    }
    firstRows(state, BenchDictionaries::freeDict().db, BenchDictionaries::freeDictTable());
}
BENCHMARK(BM_AutoCompleteFirstRowsFreeDict)->DenseRange(0, std::size(kCases) - 1)->Unit(benchmark::kMillisecond);

} // namespace
