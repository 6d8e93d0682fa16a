// Prevodjenje, the Quick Dictionary's translation, with the indexed look-up over the dictionary and
// beside it a scan of the ordered word set, on the generated dictionary of 1,000,000 pairs and on
// FreeDict German-English. Three texts: a whole-text hit, three words of which the first is an
// entry, and 60 characters in which nothing matches (every prefix is tried: the worst walk).
#include "benchdictionaries.h"
#include "dictionarywordlookup.h"
#include "phraselengthlimit.h"
#include "recordset.h"
#include "scanwordlookup.h"
#include "translationengine.h"

#include <benchmark/benchmark.h>

#include <QStringList>

#include <algorithm>
#include <map>
#include <memory>

namespace {

using namespace BenchDictionaries;

// Long enough for the 60-character text to be tried at every length.
constexpr int kWorstWalkLength = 60;
const QString kNothing = QStringLiteral("Qxq zvjk wqpx qzv xjq vzkq pxw jqz kvq xzp qwj zkx vqpz jxwq");

enum class Subject { Generated, FreeDict };
enum class Text { WholeText, FirstOfThreeWords, NothingMatches };
enum class Lookup { Indexed, Scan };

// Counts the look-ups one translation makes.
class CountingLookup : public WordLookup
{
public:
    explicit CountingLookup(WordLookup& inner) : m_inner(inner) {}
    QStringList find(Direction direction, const QString& text) override
    {
        ++calls;
        return m_inner.find(direction, text);
    }
    long calls = 0;

private:
    WordLookup& m_inner;
};

struct Dictionary
{
    OpenDictionary* open = nullptr;
    QString table;
    std::unique_ptr<DictionaryWordLookup> indexed;
    std::unique_ptr<ScanWordLookup> scan;
    int longestEntry = 0; // the limit the Quick Dictionary would reload
    QStringList entries;  // whole-text hits
    QStringList threeWords;
    QStringList firstWords; // the part each of threeWords must be found by
};

Dictionary* dictionary(Subject subject)
{
    static std::map<Subject, std::unique_ptr<Dictionary>> made;
    auto& slot = made[subject];
    if (slot)
        return slot.get();
    if (subject == Subject::FreeDict && !freeDictInstalled())
        return nullptr;
    auto d = std::make_unique<Dictionary>();
    d->open = subject == Subject::Generated ? &generated() : &freeDict();
    d->table = subject == Subject::Generated ? generatedTable() : freeDictTable();
    d->open->words->moveLast(); // populated completely before use, as the Quick Dictionary does
    d->open->words->moveFirst();
    d->indexed = std::make_unique<DictionaryWordLookup>(d->open->db, d->table, false);
    d->scan = std::make_unique<ScanWordLookup>(*d->open->words);
    d->longestEntry = reloadPhraseLengthLimit(*d->open->db, d->table);
    if (subject == Subject::Generated) {
        for (quint64 i = 1; i <= 8; ++i) {
            const QString entry = generatedForeignWord(i * 104729 % kGeneratedPairs);
            d->entries << entry;
            d->threeWords << entry + QStringLiteral(" und noch");
            d->firstWords << entry;
        }
    } else {
        d->entries = QStringList{"Hund", "Haus", "Hausaufgabe", "Straße", "Übung", "Mädchen", "Baum", "Wasser"};
        d->threeWords = QStringList{"Hund bellt laut", "Baum wächst schnell", "Wasser ist kalt"};
        d->firstWords = QStringList{"Hund", "Baum", "Wasser"};
    }
    slot = std::move(d);
    return slot.get();
}

void BM_Prevodjenje(benchmark::State& state, Subject subject, Text text, Lookup lookupKind)
{
    Dictionary* d = dictionary(subject);
    if (!d) {
        state.SkipWithError("dict-freedict-deu-eng is not installed");
        return;
    }
    WordLookup& inner = lookupKind == Lookup::Indexed ? static_cast<WordLookup&>(*d->indexed) : *d->scan;
    CountingLookup lookup(inner);
    TranslationEngine engine(lookup);
    engine.setPhraseLengthLimit(std::max(d->longestEntry, kWorstWalkLength));
    const QStringList texts = text == Text::WholeText        ? d->entries
                              : text == Text::FirstOfThreeWords ? d->threeWords
                                                                : QStringList{kNothing};

    // Each text must give what it stands for, or its timing means nothing.
    for (int i = 0; i < texts.size(); ++i) {
        TranslationState shown;
        const TranslationOutcome outcome = engine.Prevodjenje(texts.at(i), Direction::ForeignToMother, shown);
        const bool expected = text == Text::WholeText          ? outcome.found && shown.Text2.isEmpty()
                              : text == Text::FirstOfThreeWords ? outcome.found && shown.Text2 == d->firstWords.at(i)
                                                                : !outcome.found && !outcome.failure;
        if (!expected) {
            state.SkipWithError(qPrintable(QStringLiteral("unexpected result for '%1': found '%2'").arg(texts.at(i), shown.Text2)));
            return;
        }
    }

    lookup.calls = 0;
    int i = 0;
    for (auto _ : state) {
        TranslationState shown;
        benchmark::DoNotOptimize(engine.Prevodjenje(texts.at(i++ % texts.size()), Direction::ForeignToMother, shown));
    }
    state.counters["lookups"] = benchmark::Counter(double(lookup.calls) / double(state.iterations()));
    state.counters["rows"] = double(d->scan->rowCount());
    state.counters["limit"] = std::max(d->longestEntry, kWorstWalkLength);
    state.counters["longestEntry"] = d->longestEntry;
}

const bool registered = [] {
    const std::pair<Subject, const char*> subjects[] = {{Subject::Generated, "generated1M"}, {Subject::FreeDict, "freedictDeuEng"}};
    const std::pair<Text, const char*> texts[] = {
        {Text::WholeText, "wholeText"}, {Text::FirstOfThreeWords, "firstOfThreeWords"}, {Text::NothingMatches, "nothing60"}};
    const std::pair<Lookup, const char*> lookups[] = {{Lookup::Indexed, "indexed"}, {Lookup::Scan, "scanBaseline"}};
    for (const auto& subject : subjects) {
        for (const auto& text : texts) {
            for (const auto& lookup : lookups) {
                const std::string name =
                    std::string("BM_Prevodjenje/") + subject.second + "/" + text.second + "/" + lookup.second;
                auto* b = benchmark::RegisterBenchmark(name.c_str(), BM_Prevodjenje, subject.first, text.first, lookup.first);
                b->Unit(lookup.first == Lookup::Indexed ? benchmark::kMicrosecond : benchmark::kMillisecond);
            }
        }
    }
    return true;
}();

} // namespace
