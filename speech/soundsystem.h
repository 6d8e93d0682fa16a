#pragma once

#include <memory>

// The sound library's lifetime for the process: initialised while anyone holds a reference, so
// that every player and recorder shares one set of devices, and closed when the last one goes
// (which also lets a later user see a changed ALSA configuration).
class SoundSystem
{
public:
    // The shared instance; raises failure 68 when the sound library cannot start.
    static std::shared_ptr<SoundSystem> acquire();
    ~SoundSystem();

    SoundSystem(const SoundSystem&) = delete;
    SoundSystem& operator=(const SoundSystem&) = delete;

    // Output and input channels of the default devices; 0 when there is no such device.
    int defaultOutputChannels() const;
    int defaultInputChannels() const;

private:
    SoundSystem();
};

// Failure numbers of the sound devices, as the system's runtime named them.
namespace SoundFailure {
constexpr long DeviceIOError = 57;     // the device stopped taking or giving samples
constexpr long DeviceUnavailable = 68; // no device, or it cannot be opened
} // namespace SoundFailure
