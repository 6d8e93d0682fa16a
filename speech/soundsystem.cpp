#include "soundsystem.h"

#include "failure.h"

#include <QString>

#include <alsa/asoundlib.h>
#include <portaudio.h>

#include <cstdarg>
#include <dlfcn.h>
#include <mutex>

namespace {

// ALSA reports every absent card of its default configuration on stderr; the failures that matter
// reach us through PortAudio's results.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

// PortAudio also probes for a JACK server, and the JACK library prints every failed connection
// ("Cannot connect to server socket ...", "jack server is not running ...") on stderr at each
// start. Its message functions are replaced for the probe, as ALSA's handler is: only JACK's own
// messages go, nothing else written to stderr. The library is looked up at run time, because it is
// PortAudio's dependency, not ours; without it there is nothing to quiet. PortAudio sets its own
// handler once it has connected to a running server.
void quietJackMessage(const char*) {}

void quietJack()
{
    using SetHandler = void (*)(void (*)(const char*));
    for (const char* name : {"jack_set_error_function", "jack_set_info_function"}) {
        if (void* symbol = dlsym(RTLD_DEFAULT, name))
            reinterpret_cast<SetHandler>(symbol)(quietJackMessage);
    }
}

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
    quietJack();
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
