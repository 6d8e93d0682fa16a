#include "soundsystem.h"

#include "failure.h"

#include <QString>

#include <alsa/asoundlib.h>
#include <portaudio.h>

#include <cstdarg>
#include <mutex>

namespace {

// ALSA reports every absent card of its default configuration on stderr; the failures that matter
// reach us through PortAudio's results.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

std::mutex& lifetimeMutex()
{
    static std::mutex m;
    return m;
}

std::weak_ptr<SoundSystem>& current()
{
    static std::weak_ptr<SoundSystem> instance;
    return instance;
}

int channelsOf(PaDeviceIndex device, bool output)
{
    if (device == paNoDevice)
        return 0;
    const PaDeviceInfo* info = Pa_GetDeviceInfo(device);
    if (!info)
        return 0;
    return output ? info->maxOutputChannels : info->maxInputChannels;
}

} // namespace

SoundSystem::SoundSystem()
{
    snd_lib_error_set_handler(quietAlsa);
    const PaError error = Pa_Initialize();
    if (error != paNoError) {
        throw Failure(SoundFailure::DeviceUnavailable,
                      QStringLiteral("Device unavailable: the sound system cannot start (%1)")
                          .arg(QString::fromUtf8(Pa_GetErrorText(error))));
    }
}

SoundSystem::~SoundSystem()
{
    Pa_Terminate();
}

std::shared_ptr<SoundSystem> SoundSystem::acquire()
{
    std::lock_guard<std::mutex> lock(lifetimeMutex());
    std::shared_ptr<SoundSystem> system = current().lock();
    if (!system) {
        system.reset(new SoundSystem());
        current() = system;
    }
    return system;
}

int SoundSystem::defaultOutputChannels() const
{
    return channelsOf(Pa_GetDefaultOutputDevice(), true);
}

int SoundSystem::defaultInputChannels() const
{
    return channelsOf(Pa_GetDefaultInputDevice(), false);
}
