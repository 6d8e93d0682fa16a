// Word following: how soon the first word event of a long text arrives after Speak, and how far
// each word event is from the moment that word is heard.
//
// ALSA's null device takes a second of sound in about a millisecond, so against it the engine
// runs ahead of any real loudspeaker and the distance between a word event and its sound means
// nothing. The distance is measured on a paced device instead: ALSA's file plugin over the null
// device, writing into a pipe that PacedPipeSink empties at the sound's own rate, the way a sound
// card plays it. The device then takes samples only as fast as they are heard, and the engine
// reports when each word's first sample was taken plus the output latency the device reports
// (TextToSpeech::lastWordAudioTimes). MORVALA_BENCH_SOUND_DEVICE=default measures on the
// machine's own device instead, which is paced by itself.
#include "pacedsounddevice.h"
#include "speechlanguages.h"
#include "texttospeech.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>


#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// 200 words.
const QString kLongText = QString::fromUtf8(
    "Am frühen Morgen geht die junge Lehrerin mit ihrem Hund durch den stillen Park am Fluss. Die Sonne "
    "steht noch tief über den Dächern der alten Stadt, und auf den Wiesen liegt ein feiner Nebel. Sie "
    "denkt an den langen Tag, der vor ihr liegt, an die Kinder in ihrer Klasse und an die Fragen, die sie "
    "ihnen stellen möchte. Der Hund läuft voraus, bleibt an jedem Baum stehen und kommt dann fröhlich "
    "zurück. Ein alter Mann sitzt auf einer Bank und füttert die Enten mit Brot. Er grüßt freundlich und "
    "erzählt, dass er jeden Tag hierher kommt, seit vielen Jahren. Früher hat er in der Fabrik am anderen "
    "Ufer gearbeitet, wo heute ein Museum steht. Die Lehrerin hört ihm gerne zu, denn seine Geschichten "
    "sind voller Leben und Humor. Nach einer Weile verabschiedet sie sich und geht weiter zur Brücke. "
    "Dort warten schon zwei Kolleginnen, die ebenfalls in der Schule unterrichten. Gemeinsam gehen sie "
    "durch die engen Gassen, vorbei an der Bäckerei, die nach Brot duftet. Sie kaufen Brötchen und "
    "sprechen über die neue Bibliothek, die im Herbst eröffnet werden soll. Alle freuen sich darauf, denn "
    "die Kinder lesen gern, und viele Familien haben zu Hause nur wenige Bücher.");

void waitUntilQuiet(TextToSpeech& engine)
{
    while (engine.isSpeaking()) {
        QCoreApplication::processEvents();
        QThread::usleep(200);
    }
    QCoreApplication::processEvents();
}

double milliseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

void BM_SpeakToFirstHighlight(benchmark::State& state)
{
    auto engine = createEngineForLanguage(1031);
    if (!engine) {
        state.SkipWithError("no speech engine");
        return;
    }
    Clock::time_point firstWord;
    QObject::connect(engine.get(), &TextToSpeech::WordPosition, engine.get(), [&firstWord](int, int) {
        if (firstWord == Clock::time_point())
            firstWord = Clock::now();
    });
    double total = 0;
    for (auto _ : state) {
        firstWord = Clock::time_point();
        const auto start = Clock::now();
        engine->Speak(kLongText);
        while (firstWord == Clock::time_point() && engine->isSpeaking()) {
            QCoreApplication::processEvents();
            QThread::usleep(100);
        }
        QCoreApplication::processEvents();
        if (firstWord == Clock::time_point()) {
            state.SkipWithError("no word event");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(firstWord - start).count());
        total += milliseconds(firstWord - start);
        engine->StopSpeaking();
        waitUntilQuiet(*engine);
    }
    state.counters["first_highlight_ms"] = total / double(state.iterations());
}
BENCHMARK(BM_SpeakToFirstHighlight)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_HighlightLag(benchmark::State& state)
{
    const bool ownDevice = qEnvironmentVariable("MORVALA_BENCH_SOUND_DEVICE") == QStringLiteral("default");
    const QString alsaFile = QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath(QStringLiteral("alsa/asoundrc"));
    QByteArray nullDevice;
    std::unique_ptr<PacedPipeSink> sink;
    QTemporaryDir pipeFolder;
    if (!ownDevice) {
        QFile alsa(alsaFile);
        if (alsa.open(QIODevice::ReadOnly))
            nullDevice = alsa.readAll();
        alsa.close();
        const QString pipe = pipeFolder.filePath(QStringLiteral("device"));
        sink = std::make_unique<PacedPipeSink>(pipe);
        if (!alsa.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            state.SkipWithError("cannot write the ALSA configuration");
            return;
        }
        alsa.write(sink->alsaConfig());
    }
    // The engine opens the sound system, and so reads the configuration, when it is created.
    auto engine = createEngineForLanguage(1031);
    if (!engine) {
        state.SkipWithError("no speech engine");
        return;
    }
    if (sink)
        sink->setBytesPerSecond(22050 * 2 * (engine->outputChannels() >= 2 ? 2 : 1));
    std::vector<Clock::time_point> events;
    QObject::connect(engine.get(), &TextToSpeech::WordPosition, engine.get(),
                     [&events](int, int) { events.push_back(Clock::now()); });
    std::vector<double> lags;
    for (auto _ : state) {
        events.clear();
        engine->Speak(kLongText);
        waitUntilQuiet(*engine);
        if (engine->lastSpeakFailure()) {
            state.SkipWithError("the sound device failed");
            return;
        }
        const auto heard = engine->lastWordAudioTimes();
        if (heard.size() != events.size() || events.empty()) {
            state.SkipWithError("the word events and their sounds do not pair up");
            return;
        }
        // Positive: the highlight comes after the word is heard; negative: before.
        for (size_t i = 0; i < events.size(); ++i)
            lags.push_back(milliseconds(events[i] - heard[i]));
    }
    engine.reset();
    if (!ownDevice) {
        QFile alsa(alsaFile);
        if (alsa.open(QIODevice::WriteOnly | QIODevice::Truncate))
            alsa.write(nullDevice);
    }
    if (lags.empty())
        return;
    std::sort(lags.begin(), lags.end());
    double sum = 0;
    double worst = 0;
    for (double lag : lags) {
        sum += lag;
        worst = std::max(worst, std::abs(lag));
    }
    state.counters["words"] = double(lags.size());
    state.counters["lag_mean_ms"] = sum / double(lags.size());
    state.counters["lag_min_ms"] = lags.front();
    state.counters["lag_median_ms"] = lags[lags.size() / 2];
    state.counters["lag_max_ms"] = lags.back();
    state.counters["lag_worst_abs_ms"] = worst;
}
// One pass speaks the whole text at its natural pace, over a minute.
BENCHMARK(BM_HighlightLag)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
