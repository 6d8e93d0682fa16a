// The recorder's device: a ten-minute wave file from Open until its length is known (what the
// window shows at once after it).
#include "waveaudiodevice.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sndfile.h>

#include <cmath>
#include <vector>

namespace {

// The 600 seconds are written once before the loop, so only constructing the device, opening the
// file and asking for its length are timed.
void BM_RecorderOpensTenMinutes(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.wav"));
    SF_INFO info{};
    info.samplerate = 22050;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    std::vector<short> second(22050);
    // 440 whole periods fit in the 22050 samples, so the buffer can be repeated without a jump
    // where two copies meet.
    for (std::size_t i = 0; i < second.size(); ++i)
        second[i] = short(8000 * std::sin(2 * M_PI * 440 * double(i) / 22050));
    for (int s = 0; s < 600; ++s)
        sf_writef_short(file, second.data(), sf_count_t(second.size()));
    sf_close(file);
    qint64 length = 0;
    for (auto _ : state) {
        WaveAudioDevice device;
        device.setFileName(path);
        device.Open();
        length = device.length();
        benchmark::DoNotOptimize(length);
    }
    // The device gives its length in milliseconds; 600 copies of one second should show here as
    // 600.
    state.counters["length_s"] = double(length) / 1000.0;
}
BENCHMARK(BM_RecorderOpensTenMinutes)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
