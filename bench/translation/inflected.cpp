// Words as they stand in running text: an inflected form taken to its entry, a miss with
// suggestions, and what made-up words and one-letter typos of real headwords give on FreeDict
// German-English (counters, measured before the timing).
#include "dictionarywordlookup.h"
#include "translationengine.h"
#include "benchdictionaries.h"
#include "database.h"
#include "languagecollation.h"
#include "recordset.h"
#include "wordforms.h"

#include <benchmark/benchmark.h>

#include <QRandomGenerator>
#include <QStringList>

#include <memory>

namespace {

using namespace BenchDictionaries;

// The engine is built on *lookup and is handed the source of forms, so it is declared last:
// members are destroyed in reverse order, and the engine goes before the two it was given.
struct Subject
{
    std::unique_ptr<DictionaryWordLookup> lookup;
    std::unique_ptr<InflectedForms> forms;
    std::unique_ptr<TranslationEngine> engine;
};

// Builds each of the two subjects on first use and keeps it for the life of the process, because
// the benchmark library may call a benchmark function several times while it settles the iteration
// count. The result is null only when FreeDict is asked for and not installed; nothing is stored
// then, so the next call checks again.
Subject* subject(bool freeDictionary)
{
    static std::unique_ptr<Subject> made[2];
    auto& slot = made[freeDictionary ? 1 : 0];
    if (slot)
        return slot.get();
    if (freeDictionary && !freeDictInstalled())
        return nullptr;
    OpenDictionary& open = freeDictionary ? freeDict() : generated();
    auto s = std::make_unique<Subject>();
    s->lookup = std::make_unique<DictionaryWordLookup>(open.db, freeDictionary ? freeDictTable() : generatedTable(), false);
    // Captured by value below, since the callback is handed to an object that outlives this
    // function and a reference to a local would dangle.
    auto db = open.db;
    s->forms = std::make_unique<InflectedForms>(
        [db](bool foreignColumn) { return LanguageCollation::localeOfColumn(*db, foreignColumn); }, nullptr);
    s->engine = std::make_unique<TranslationEngine>(*s->lookup);
    s->engine->setPhraseLengthLimit(60);
    s->engine->setDictionaryForms(s->forms->source());
    slot = std::move(s);
    return slot.get();
}

// Headwords of FreeDict of plain letters, spread over the table.
QStringList freeDictHeadwords(int count)
{
    // The caller must have made sure that FreeDict is installed, as the benchmarks do through
    // subject(true). The result may hold fewer words than asked for, when the rows run out first.
    QStringList words;
    auto rows = freeDict().db->openRecordset(
        QStringLiteral("SELECT [Foreign Words] FROM %1 WHERE rowid % 997 = 0").arg(freeDictTable()), dbOpenSnapshot,
        dbReadOnly);
    for (; !rows->eof() && words.size() < count; rows->moveNext()) {
        const QString w = rows->value(0).toString();
        // Five letters at least also give typo() room to work in; spaces, hyphens and digits fail
        // the letter test, so entries of several words drop out.
        bool plain = w.size() >= 5 && w.size() <= 14;
        for (const QChar c : w)
            plain = plain && c.isLetter();
        if (plain)
            words << w;
    }
    rows->close();
    return words;
}

// A one-letter slip: two neighbours swapped, a letter left out, changed or doubled, in turn.
QString typo(const QString& word, int n)
{
    QString t = word;
    // The position runs from 1 to size - 2, so the first letter is never the one slipped and at +
    // 1 is still inside the word. The word needs three letters or more, or the modulo would divide
    // by zero. With "Kater" and n = 7, at is 1 + 7 % 3 = 2 and 7 % 4 = 3 doubles that letter:
    // "Katter".
    const int at = 1 + n % int(word.size() - 2);
    switch (n % 4) {
    case 0: std::swap(t[at], t[at + 1]); break;
    case 1: t.remove(at, 1); break;
    // An 'e' turns into 'a' because putting 'e' there would leave the word as it was.
    case 2: t[at] = t[at] == QLatin1Char('e') ? QLatin1Char('a') : QLatin1Char('e'); break;
    default: t.insert(at, t[at]); break;
    }
    return t;
}

void BM_InflectedForm(benchmark::State& state, bool freeDictionary)
{
    Subject* s = subject(freeDictionary);
    if (!s) {
        state.SkipWithError("dict-freedict-deu-eng is not installed");
        return;
    }
    QStringList texts;
    if (freeDictionary) {
        texts = QStringList{"Häuser", "Hunde", "Bücher", "ging", "Kindern", "Mütter", "schönsten", "arbeitete"};
    } else {
        // The multiplier spreads the picks over the table: with 1,000,000 pairs, i = 1 takes entry
        // 104729 and i = 8 takes 837832. Each pass adds one text, so the loop ends at eight texts,
        // well before the bound on i.
        for (quint64 i = 1; texts.size() < 8 && i < 200; ++i) {
            const QString entry = generatedForeignWord(i * 104729 % kGeneratedPairs);
            texts << entry + (entry.endsWith(QLatin1Char('e')) ? QStringLiteral("n") : QStringLiteral("en"));
        }
    }
    // Each must be taken whole to an entry by its form; the language data is loaded here.
    QStringList kept;
    for (const QString& text : texts) {
        TranslationState shown;
        const TranslationOutcome outcome = s->engine->Prevodjenje(text, Direction::ForeignToMother, shown);
        // Being found is not enough, since a text may be an entry itself; the left arrow in Text2
        // is what marks an answer reached through a form.
        if (outcome.found && shown.Text2.contains(QChar(0x2190)))
            kept << text;
    }
    // The timed loop takes an index modulo kept.size(), which must not be zero.
    if (kept.isEmpty()) {
        state.SkipWithError("no inflected form was taken to its entry");
        return;
    }
    int i = 0;
    for (auto _ : state) {
        // A fresh state for each translation keeps the previous answer from leaking into the next
        // one; making it is part of the measured time.
        TranslationState shown;
        benchmark::DoNotOptimize(s->engine->Prevodjenje(kept.at(i++ % kept.size()), Direction::ForeignToMother, shown));
    }
    state.counters["forms"] = double(kept.size());
}

void BM_MissWithSuggestions(benchmark::State& state)
{
    Subject* s = subject(true);
    if (!s) {
        state.SkipWithError("dict-freedict-deu-eng is not installed");
        return;
    }
    const QStringList headwords = freeDictHeadwords(100);
    QStringList typos;
    int suggested = 0, misses = 0;
    for (int n = 0; n < headwords.size(); ++n) {
        // The running number picks both the place and the kind of slip, so every run makes the
        // same typos.
        const QString t = typo(headwords.at(n), n);
        typos << t;
        TranslationState shown;
        const TranslationOutcome outcome = s->engine->Prevodjenje(t, Direction::ForeignToMother, shown);
        if (outcome.found)
            continue; // the slip made another entry, or a form of one
        ++misses;
        if (shown.suggestions.contains(headwords.at(n), Qt::CaseInsensitive))
            ++suggested;
    }
    int i = 0;
    for (auto _ : state) {
        TranslationState shown;
        benchmark::DoNotOptimize(s->engine->Prevodjenje(typos.at(i++ % typos.size()), Direction::ForeignToMother, shown));
    }
    state.counters["typos"] = double(typos.size());
    state.counters["misses"] = double(misses);
    // The share is of the misses alone, not of all typos: 60 intended words suggested in 80 misses
    // give 75. Without a miss it is 0 instead of a division by zero.
    state.counters["intendedSuggestedPercent"] = misses ? 100.0 * suggested / misses : 0;
}

// 200 made-up words: how many are answered, and how many by a leading part that ends inside the
// word (which must be a word of its own: counted as a fault when the rest is shorter than three).
void BM_MadeUpWords(benchmark::State& state)
{
    Subject* s = subject(true);
    if (!s) {
        state.SkipWithError("dict-freedict-deu-eng is not installed");
        return;
    }
    // The fixed seed yields the same words on each run, which keeps the counters comparable.
    QRandomGenerator random(27);
    const QString letters = QStringLiteral("bcdfghjklmnpqrstvwxzaeiou");
    QStringList words;
    while (words.size() < 200) {
        QString w;
        const int length = 5 + int(random.bounded(6));
        // The first 20 letters of the string are consonants and the last 5 vowels. Even positions
        // draw from the consonants only, odd ones from all 25, and the length is 5 to 10.
        for (int k = 0; k < length; ++k)
            w += letters.at(int(random.bounded(k % 2 ? letters.size() : 20)));
        words << w;
    }
    int answered = 0, byPart = 0, byShortPart = 0;
    for (const QString& w : words) {
        TranslationState shown;
        if (!s->engine->Prevodjenje(w, Direction::ForeignToMother, shown).found)
            continue;
        ++answered;
        if (!shown.Text1.isEmpty()) {
            ++byPart;
            if (shown.Text2.size() < TranslationEngine::kShortestPiece || shown.Text1.size() < TranslationEngine::kShortestPiece)
                ++byShortPart;
        }
    }
    int i = 0;
    for (auto _ : state) {
        TranslationState shown;
        benchmark::DoNotOptimize(s->engine->Prevodjenje(words.at(i++ % words.size()), Direction::ForeignToMother, shown));
    }
    state.counters["answered"] = answered;
    state.counters["answeredByAPartAndAWord"] = byPart;
    state.counters["answeredByAShortPart"] = byShortPart;
}

// Initialising this constant runs the registrations before main() starts; its value has no other
// use. The arguments after the function are passed on to it.
const bool registered = [] {
    benchmark::RegisterBenchmark("BM_InflectedForm/generated1M", BM_InflectedForm, false)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_InflectedForm/freedictDeuEng", BM_InflectedForm, true)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_MissWithSuggestions/freedictDeuEng", BM_MissWithSuggestions)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_MadeUpWords/freedictDeuEng", BM_MadeUpWords)->Unit(benchmark::kMicrosecond);
    return true;
}();

} // namespace
