// The look-ups the dictionary windows make, timed on a generated dictionary of 1,000,000 pairs and
// on the FreeDict German-English dictionary (Debian's dict-freedict-deu-eng) imported.
#include "benchdictionaries.h"
#include "database.h"
#include "recordset.h"
#include "workspace.h"

#include <benchmark/benchmark.h>

#include <QFile>

#include <memory>

namespace {

using namespace BenchDictionaries;

constexpr int kPairs = kGeneratedPairs;

void BM_BuildDictionary1M(benchmark::State& state)
{
    // The pairs are made once before the loop, so the time covers removing the old file and
    // building the new one, not inventing the words.
    const QVector<WordPair> pairs = generatedPairs();
    for (auto _ : state) {
        const QString path = folder() + QStringLiteral("/Dict_Built.mdb");
        QFile::remove(path);
        DictionaryBuilder::buildDictionary(path, describe(QStringLiteral("Dict_Built")), pairs, password());
    }
    state.counters["pairs"] = kPairs;
}
// One pass is fixed here, because otherwise the library would choose the number of passes and
// might repeat the whole build.
BENCHMARK(BM_BuildDictionary1M)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_OpenOrderedWordSet1M(benchmark::State& state)
{
    const QString path = ensureGenerated();
    Workspace workspace(QStringLiteral("bench"), QString());
    // The database is opened once outside the loop; each pass times the query and the moves, not
    // the opening of the file.
    auto db = workspace.openDatabase(path, true, false, QStringLiteral(";pwd=") + password());
    for (auto _ : state) {
        // Argument 0 sorts ascending and 1 descending. The table name is written into the SQL, so
        // it has to stay the one in the generated file.
        auto rs = db->openRecordset(QStringLiteral("SELECT * FROM Dict_Bench ORDER BY [Foreign Words] %1;")
                                        .arg(state.range(0) ? QStringLiteral("Desc") : QStringLiteral("Asc")),
                                    dbOpenDynaset, dbReadOnly);
        // Going to the last row and back makes the time include reaching the far end of the sorted
        // set, not just its first row.
        rs->moveLast();
        rs->moveFirst();
        benchmark::DoNotOptimize(rs->recordCount());
    }
}
BENCHMARK(BM_OpenOrderedWordSet1M)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_FindFirstEquality1M(benchmark::State& state)
{
    OpenDictionary& open = generated();
    const bool foreign = state.range(0) == 0;
    const QString criterion = foreign ? QStringLiteral("[Foreign Words] = ?") : QStringLiteral("[Mother Words] = ?");
    // 64 bits keep the product below from wrapping; in 32 bits it would pass the limit after about
    // 542,000 passes.
    quint64 i = 0;
    for (auto _ : state) {
        // The stride scatters the look-ups over the table instead of reading neighbours: 0, 7919,
        // 15838 and so on, and pass 127 gives 1005713 % 1000000 = 5713. As 7919 shares no factor
        // with 1,000,000, every pair is visited once before one repeats.
        const quint64 n = (i++ * 7919) % kPairs;
        // The word is generated from the pair's number, so a match is expected and a miss is
        // reported as an error. Making the word is part of the measured time.
        const QString value = foreign ? generatedForeignWord(n) : generatedMotherWord(n);
        open.words->findFirst(criterion, {value});
        if (open.words->noMatch())
            state.SkipWithError("no match");
    }
}
BENCHMARK(BM_FindFirstEquality1M)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_FindNextEquality1M(benchmark::State& state)
{
    OpenDictionary& open = generated();
    const QString value = generatedMotherWord(12345);
    for (auto _ : state) {
        open.words->findFirst(QStringLiteral("[Mother Words] = ?"), {value});
        // Runs through all matches of one fixed word, so a pass costs the first find, one findNext
        // per match and the last findNext that finds nothing.
        while (!open.words->noMatch())
            open.words->findNext(QStringLiteral("[Mother Words] = ?"), {value});
    }
}
BENCHMARK(BM_FindNextEquality1M)->Unit(benchmark::kMicrosecond);

void BM_FindFirstPrefixPattern1M(benchmark::State& state)
{
    OpenDictionary& open = generated();
    quint64 i = 0;
    for (auto _ : state) {
        const QString value = generatedForeignWord((i++ * 7919) % kPairs);
        // Cutting the last letter and adding the star keeps the word itself among the matches:
        // "abcde" is searched as "abcd*".
        open.words->findFirst(QStringLiteral("[Foreign Words] LIKE ?"), {value.left(value.size() - 1) + QLatin1Char('*')});
        if (open.words->noMatch())
            state.SkipWithError("no match");
    }
}
BENCHMARK(BM_FindFirstPrefixPattern1M)->Unit(benchmark::kMicrosecond);

void BM_RequeryOrderedWordSet1M(benchmark::State& state)
{
    OpenDictionary& open = generated();
    // Repeats the query of the word set that is already open, in contrast to
    // BM_OpenOrderedWordSet1M, which makes a new record set each pass.
    for (auto _ : state)
        open.words->requery();
}
BENCHMARK(BM_RequeryOrderedWordSet1M)->Unit(benchmark::kMillisecond);

void BM_AddNewAndUpdate1M(benchmark::State& state)
{
    OpenDictionary& open = generated();
    // The library may call this function more than once to settle the number of passes, and n then
    // starts at 0 again, so the same pairs can be added repeatedly. Nothing here removes them.
    int n = 0;
    for (auto _ : state) {
        open.words->addNew();
        open.words->setValue(0, QStringLiteral("novo%1").arg(n));
        // The increment belongs in this second line, so that both words of a pair carry the same
        // number: novo0 with Neu0, novo1 with Neu1.
        open.words->setValue(1, QStringLiteral("Neu%1").arg(n++));
        open.words->update();
    }
}
BENCHMARK(BM_AddNewAndUpdate1M)->Unit(benchmark::kMicrosecond);

void BM_ImportFreeDict(benchmark::State& state)
{
    if (!freeDictInstalled()) {
        state.SkipWithError("dict-freedict-deu-eng is not installed");
        // SkipWithError only marks the run as failed; the return is what keeps the import from
        // being tried without its source.
        return;
    }
    long pairs = 0;
    for (auto _ : state)
        pairs = importFreeDict(folder() + QStringLiteral("/") + freeDictTable() + QStringLiteral(".mdb"));
    state.counters["pairs"] = double(pairs);
}
BENCHMARK(BM_ImportFreeDict)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_FreeDictOpenOrderedWordSet(benchmark::State& state)
{
    if (!freeDictInstalled()) {
        state.SkipWithError("dict-freedict-deu-eng is not installed");
        return;
    }
    OpenDictionary& open = freeDict(); // imported on first use, outside the timing
    for (auto _ : state) {
        // The table name is spelled out here and not taken from freeDictTable(), so a change of
        // that name has to be made here too.
        auto rs = open.db->openRecordset(QStringLiteral("SELECT * FROM Dict_DeuEng ORDER BY [Foreign Words] Asc;"),
                                         dbOpenDynaset, dbReadOnly);
        rs->moveLast();
        rs->moveFirst();
    }
}
BENCHMARK(BM_FreeDictOpenOrderedWordSet)->Unit(benchmark::kMillisecond);

void BM_FreeDictFind(benchmark::State& state)
{
    if (!freeDictInstalled()) {
        state.SkipWithError("dict-freedict-deu-eng is not installed");
        return;
    }
    const QStringList words{QStringLiteral("Hund"), QStringLiteral("Haus"), QStringLiteral("Hausaufgabe"),
                            QStringLiteral("Straße"), QStringLiteral("Übung")};
    // Argument 0 looks up the whole word, 1 its first three letters with a star: "Straße" becomes
    // "Str*", while "Haus" and "Hausaufgabe" both become "Hau*".
    const bool pattern = state.range(0) == 1;
    OpenDictionary& open = freeDict(); // imported on first use, outside the timing
    int i = 0;
    for (auto _ : state) {
        // The five words take turns, pass 5 starting again with "Hund". Each must be in the
        // dictionary, or the run is reported as an error.
        const QString w = words.at(i++ % words.size());
        if (pattern)
            open.words->findFirst(QStringLiteral("[Foreign Words] LIKE ?"), {w.left(3) + QLatin1Char('*')});
        else
            open.words->findFirst(QStringLiteral("[Foreign Words] = ?"), {w});
        if (open.words->noMatch())
            state.SkipWithError("no match");
    }
}
BENCHMARK(BM_FreeDictFind)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
