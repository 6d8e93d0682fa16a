// Speech timings: from Speak of a ten-word sentence to its first sample reaching the sound device,
// and how many seconds of speech the synthesizer makes per second of work. The sound device is
// ALSA's null device unless MORVALA_BENCH_SOUND_DEVICE=default asks for the machine's own.
#include "speechlanguages.h"
#include "speechsynthesizer.h"
#include "texttospeech.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

const QString kTenWords = QStringLiteral("Der kleine Hund läuft jeden Morgen schnell über die grüne Wiese.");


// Processes events while the engine speaks, sleeping 0.2 ms between rounds so that the wait does
// not take a whole core. The last call handles what was queued between the previous round and the
// end of speech.
void waitUntilQuiet(TextToSpeech& engine)
{
    while (engine.isSpeaking()) {
        QCoreApplication::processEvents();
        QThread::usleep(200);
    }
    QCoreApplication::processEvents();
}

void BM_SpeakToFirstSample(benchmark::State& state)
{
    auto engine = createEngineForLanguage(1031);
    if (!engine) {
        state.SkipWithError("no speech engine");
        return;
    }
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        engine->Speak(kTenWords);
        // The sentence is played to its end so that the next Speak starts from silence. This wait
        // is not in the result: only the span from start to the first sample is reported as manual
        // time.
        waitUntilQuiet(*engine);
        if (engine->lastSpeakFailure()) {
            state.SkipWithError("the sound device failed");
            return;
        }
        // Must come from the steady clock, like start, for the difference to mean anything.
        const auto first = engine->lastFirstSampleTime();
        state.SetIterationTime(std::chrono::duration<double>(first - start).count());
    }
}
BENCHMARK(BM_SpeakToFirstSample)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

// Discards the sound and keeps only its sample count, so that the benchmark measures synthesis
// without a sound device.
class CountingListener : public SpeechSynthesizer::Listener
{
public:
    bool samples(const qint16*, int count) override
    {
        m_samples += count;
        return true;
    }
    void wordStarts(int, int) override {}
    qint64 m_samples = 0;
};

void BM_SynthesisSpeed(benchmark::State& state)
{
    SpeechSynthesizer* synthesizer = SpeechSynthesizer::instance();
    if (!synthesizer) {
        state.SkipWithError("no speech synthesizer");
        return;
    }
    const VoiceMode* german = nullptr;
    // The first voice with the language id is taken. The pointer is used after the loop, so the
    // voice list has to outlive it.
    for (const VoiceMode& v : synthesizer->voices()) {
        if (v.languageId == 1031) {
            german = &v;
            break;
        }
    }
    // Stays false throughout: each pass synthesizes the whole sentence.
    std::atomic_bool cancel{false};
    double speechSeconds = 0;
    for (auto _ : state) {
        CountingListener listener;
        synthesizer->synthesize(kTenWords, german->identifier, TextToSpeech::kDefaultSpeed, TextToSpeech::kDefaultPitch,
                                listener, cancel);
        // Samples divided by the rate give seconds of sound: at a rate of 22050, 44100 samples add
        // 2.
        speechSeconds += double(listener.m_samples) / synthesizer->sampleRate();
    }
    // Seconds of speech per second of work.
    state.counters["speech_s_per_s"] = benchmark::Counter(speechSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SynthesisSpeed)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir config;
    // The configuration has to be in place before the first engine is created, because that is
    // when the sound system reads it. The folder lives until main returns, so it outlasts the
    // benchmarks.
    if (qEnvironmentVariable("MORVALA_BENCH_SOUND_DEVICE") != QStringLiteral("default")) {
        QDir().mkpath(config.filePath(QStringLiteral("alsa")));
        QFile alsa(config.filePath(QStringLiteral("alsa/asoundrc")));
        if (alsa.open(QIODevice::WriteOnly))
            alsa.write("pcm.!default { type null }\nctl.!default { type null }\n");
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
