/*
 * Integer arithmetic scales engine volumes down to slider steps of 100.
 */
#include "volumeslider.h"

namespace VolumeSlider {

int sliderValue(int volume)
{
    return (volume + 50) / 100;
}

int limitLabel(int limit)
{
    return limit / 100;
}

int clamped(int value, int minimum, int maximum)
{
    // With a maximum of 65535, 656 means 65600 and becomes 655.
    if (value * 100 > maximum)
        return sliderValue(maximum);
    if (value * 100 < minimum)
        return sliderValue(minimum);
    return value;
}

} // namespace VolumeSlider
