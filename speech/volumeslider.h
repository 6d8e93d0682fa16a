#pragma once

// The loudspeaker volume window's sliders show engine volumes divided by 100.
namespace VolumeSlider {

// A volume on the slider: divided by 100, a half rounded up (30050 shows as 301).
int sliderValue(int volume);
// The whole part of a limit divided by 100, as the limit labels show it.
int limitLabel(int limit);
// A slider value kept within the channel's limits: above the maximum / 100 it becomes the maximum's
// slider value, below the minimum / 100 the minimum's (0 with a minimum of 100 becomes 1).
int clamped(int value, int minimum, int maximum);

} // namespace VolumeSlider
