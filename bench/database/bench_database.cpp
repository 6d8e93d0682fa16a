// The look-ups the dictionary windows make, timed on a generated dictionary of 1,000,000 pairs and
// on the FreeDict German-English dictionary (Debian's dict-freedict-deu-eng) imported.
#include "database.h"
#include "dictionarybuilder.h"
#include "freedictreader.h"
#include "workspace.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

const QString kPassword = QStringLiteral("bench1234");
const QString kIndex = QStringLiteral("/usr/share/dictd/freedict-deu-eng.index");
const QString kDict = QStringLiteral("/usr/share/dictd/freedict-deu-eng.dict.dz");
constexpr int kPairs = 1000000;

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

// Words that look like words: syllables in many combinations, with Bosnian and German letters.
QString word(quint64 n, bool german)
{
    static const char* const de[] = {"ha", "us", "au", "fga", "be", "hu", "nd", "stra", "ße", "ö", "ber", "lie",
                                     "ei", "sch", "ung", "keit", "ä", "ren", "tor", "ü"};
    static const char* const bs[] = {"ku", "ća", "pa", "s", "do", "ma", "ča", "za", "da", "ća", "lju", "bav",
                                     "š", "ž", "đe", "ri", "je", "č", "no", "vo"};
    QString out;
    do {
        out += QString::fromUtf8(german ? de[n % 20] : bs[n % 20]);
        n /= 20;
    } while (n);
    if (german)
        out[0] = out[0].toUpper();
    return out;
}

QString generatedPath()
{
    return folder().path() + QStringLiteral("/Dict_Bench.mdb");
}

QVector<WordPair> generatedPairs()
{
    QVector<WordPair> pairs;
    pairs.reserve(kPairs);
    for (quint64 i = 0; i < kPairs; ++i)
        pairs.append({word(i * 7 + 3, false), word(i * 2654435761ULL % 1000000007ULL, true)});
    return pairs;
}

DictionaryDescription describe(const QString& shortName)
{
    DictionaryDescription d;
    d.shortName = shortName;
    d.motherLanguage = QStringLiteral("Bosnian");
    d.foreignLanguage = QStringLiteral("German");
    d.motherShort = QStringLiteral("BOS");
    d.foreignShort = QStringLiteral("DEU");
    return d;
}

void ensureGenerated()
{
    if (!QFile::exists(generatedPath()))
        DictionaryBuilder::buildDictionary(generatedPath(), describe(QStringLiteral("Dict_Bench")), generatedPairs(),
                                           kPassword);
}

struct Open
{
    Workspace workspace{QStringLiteral("bench"), QString()};
    std::shared_ptr<Database> db;
    std::shared_ptr<Recordset> words;
    explicit Open(const QString& path, const QString& table)
    {
        db = workspace.openDatabase(path, true, false, QStringLiteral(";pwd=") + kPassword);
        words = db->openRecordset(QStringLiteral("SELECT * FROM %1 ORDER BY [Foreign Words] Asc;").arg(table));
    }
};

Open& generated()
{
    static std::unique_ptr<Open> open;
    if (!open) {
        ensureGenerated();
        open = std::make_unique<Open>(generatedPath(), QStringLiteral("Dict_Bench"));
    }
    return *open;
}

void BM_BuildDictionary1M(benchmark::State& state)
{
    const QVector<WordPair> pairs = generatedPairs();
    for (auto _ : state) {
        const QString path = folder().path() + QStringLiteral("/Dict_Built.mdb");
        QFile::remove(path);
        DictionaryBuilder::buildDictionary(path, describe(QStringLiteral("Dict_Built")), pairs, kPassword);
    }
    state.counters["pairs"] = kPairs;
}
BENCHMARK(BM_BuildDictionary1M)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_OpenOrderedWordSet1M(benchmark::State& state)
{
    ensureGenerated();
    Workspace workspace(QStringLiteral("bench"), QString());
    auto db = workspace.openDatabase(generatedPath(), true, false, QStringLiteral(";pwd=") + kPassword);
    for (auto _ : state) {
        auto rs = db->openRecordset(QStringLiteral("SELECT * FROM Dict_Bench ORDER BY [Foreign Words] %1;")
                                        .arg(state.range(0) ? QStringLiteral("Desc") : QStringLiteral("Asc")),
                                    dbOpenDynaset, dbReadOnly);
        rs->moveLast();
        rs->moveFirst();
        benchmark::DoNotOptimize(rs->recordCount());
    }
}
BENCHMARK(BM_OpenOrderedWordSet1M)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_FindFirstEquality1M(benchmark::State& state)
{
    Open& open = generated();
    const bool foreign = state.range(0) == 0;
    const QString criterion = foreign ? QStringLiteral("[Foreign Words] = ?") : QStringLiteral("[Mother Words] = ?");
    quint64 i = 0;
    for (auto _ : state) {
        const quint64 n = (i++ * 7919) % kPairs;
        const QString value = foreign ? word(n * 2654435761ULL % 1000000007ULL, true) : word(n * 7 + 3, false);
        open.words->findFirst(criterion, {value});
        if (open.words->noMatch())
            state.SkipWithError("no match");
    }
}
BENCHMARK(BM_FindFirstEquality1M)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_FindNextEquality1M(benchmark::State& state)
{
    Open& open = generated();
    const QString value = word(12345 * 7 + 3, false);
    for (auto _ : state) {
        open.words->findFirst(QStringLiteral("[Mother Words] = ?"), {value});
        while (!open.words->noMatch())
            open.words->findNext(QStringLiteral("[Mother Words] = ?"), {value});
    }
}
BENCHMARK(BM_FindNextEquality1M)->Unit(benchmark::kMicrosecond);

void BM_FindFirstPrefixPattern1M(benchmark::State& state)
{
    Open& open = generated();
    quint64 i = 0;
    for (auto _ : state) {
        const QString value = word((i++ * 7919) % kPairs * 2654435761ULL % 1000000007ULL, true);
        open.words->findFirst(QStringLiteral("[Foreign Words] LIKE ?"), {value.left(value.size() - 1) + QLatin1Char('*')});
        if (open.words->noMatch())
            state.SkipWithError("no match");
    }
}
BENCHMARK(BM_FindFirstPrefixPattern1M)->Unit(benchmark::kMicrosecond);

void BM_RequeryOrderedWordSet1M(benchmark::State& state)
{
    Open& open = generated();
    for (auto _ : state)
        open.words->requery();
}
BENCHMARK(BM_RequeryOrderedWordSet1M)->Unit(benchmark::kMillisecond);

void BM_AddNewAndUpdate1M(benchmark::State& state)
{
    Open& open = generated();
    int n = 0;
    for (auto _ : state) {
        open.words->addNew();
        open.words->setValue(0, QStringLiteral("novo%1").arg(n));
        open.words->setValue(1, QStringLiteral("Neu%1").arg(n++));
        open.words->update();
    }
}
BENCHMARK(BM_AddNewAndUpdate1M)->Unit(benchmark::kMicrosecond);

void BM_ImportFreeDict(benchmark::State& state)
{
    if (!QFile::exists(kIndex)) {
        state.SkipWithError("dict-freedict-deu-eng is not installed");
        return;
    }
    long pairs = 0;
    for (auto _ : state) {
        const QString path = folder().path() + QStringLiteral("/Dict_DeuEng.mdb");
        QFile::remove(path);
        DictionaryDescription d = describe(QStringLiteral("Dict_DeuEng"));
        d.motherLanguage = QStringLiteral("English");
        d.motherShort = QStringLiteral("ENG");
        pairs = DictionaryBuilder::buildDictionary(path, d, FreeDictReader::read(kIndex, kDict), kPassword).countRecords;
    }
    state.counters["pairs"] = double(pairs);
}
BENCHMARK(BM_ImportFreeDict)->Unit(benchmark::kMillisecond)->Iterations(1);

Open& freeDict()
{
    static std::unique_ptr<Open> open;
    if (!open)
        open = std::make_unique<Open>(folder().path() + QStringLiteral("/Dict_DeuEng.mdb"), QStringLiteral("Dict_DeuEng"));
    return *open;
}

void BM_FreeDictOpenOrderedWordSet(benchmark::State& state)
{
    if (!QFile::exists(folder().path() + QStringLiteral("/Dict_DeuEng.mdb"))) {
        state.SkipWithError("run BM_ImportFreeDict first");
        return;
    }
    for (auto _ : state) {
        auto rs = freeDict().db->openRecordset(QStringLiteral("SELECT * FROM Dict_DeuEng ORDER BY [Foreign Words] Asc;"),
                                               dbOpenDynaset, dbReadOnly);
        rs->moveLast();
        rs->moveFirst();
    }
}
BENCHMARK(BM_FreeDictOpenOrderedWordSet)->Unit(benchmark::kMillisecond);

void BM_FreeDictFind(benchmark::State& state)
{
    if (!QFile::exists(folder().path() + QStringLiteral("/Dict_DeuEng.mdb"))) {
        state.SkipWithError("run BM_ImportFreeDict first");
        return;
    }
    const QStringList words{QStringLiteral("Hund"), QStringLiteral("Haus"), QStringLiteral("Hausaufgabe"),
                            QStringLiteral("Straße"), QStringLiteral("Übung")};
    const bool pattern = state.range(0) == 1;
    int i = 0;
    for (auto _ : state) {
        const QString w = words.at(i++ % words.size());
        if (pattern)
            freeDict().words->findFirst(QStringLiteral("[Foreign Words] LIKE ?"), {w.left(3) + QLatin1Char('*')});
        else
            freeDict().words->findFirst(QStringLiteral("[Foreign Words] = ?"), {w});
        if (freeDict().words->noMatch())
            state.SkipWithError("no match");
    }
}
BENCHMARK(BM_FreeDictFind)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
