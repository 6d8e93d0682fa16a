#pragma once

#include <QString>

#include <optional>

class Failure;

// Rules of the speech output settings window that need no window.
namespace VoiceSettings {

// The whole part of the middle of a range (both the "Avr." buttons and the correction of a stored
// value outside the limits use it).
int middleOfRange(int minimum, int maximum);

// The value a mode choice puts on a slider: the stored per-mode key (when missing, the engine's
// current value, stored); a hand edit that is no number or lies outside the limits gives the middle
// of the range.
int storedOrMiddle(const QString& key, int current, int minimum, int maximum);

// What the window does when the engine refuses a slider's value.
struct SliderFailureResponse
{
    QString message;               // shown to the user; empty: nothing shown
    bool logged = false;           // written to the error log
    std::optional<int> sliderValue; // the slider is put back to this value
};

// The engine's own range failures are told with their short number, source and description; an
// unexpected failure of the engine puts the slider back (speed to 160, tension to the last pitch the
// engine accepted) without a message; any other failure is told in full and logged.
SliderFailureResponse sliderFailureResponse(const Failure& failure, bool speedSlider, int lastAcceptedPitch);

} // namespace VoiceSettings
