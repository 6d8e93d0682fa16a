/*
 * Works out fallback values and failure responses for the speech sliders, without touching a
 * window or an engine. The failure's number alone picks one of three responses, and carrying out
 * the returned structure is left to the caller.
 */
#include "voicesettings.h"

#include "failure.h"
#include "texttospeech.h"
#include "voicesetup.h"

#include <QCoreApplication>

namespace VoiceSettings {

namespace {
constexpr long kUnexpected = 0x8000FFFFL;
constexpr int kSpeedAfterUnexpectedFailure = 160;
const QString kSource = QStringLiteral("TextToSpeech");

// Base itself is outside the range, and so is kUnexpected, which lies below Base and thus reaches
// its own branch in sliderFailureResponse.
bool isEngineRangeFailure(long number)
{
    return number > SpeechFailure::Base && number <= SpeechFailure::Base + 0xFFFF;
}
} // namespace

int middleOfRange(int minimum, int maximum)
{
    // Limits 80 and 450 give 80 + 370 / 2 = 265; with limits of zero or more, halving the
    // difference cannot overflow as their sum could.
    return minimum + (maximum - minimum) / 2;
}

int storedOrMiddle(const QString& key, int current, int minimum, int maximum)
{
    return storedWithinLimits(key, current, minimum, maximum, middleOfRange(minimum, maximum));
}

SliderFailureResponse sliderFailureResponse(const Failure& failure, bool speedSlider, int lastAcceptedPitch)
{
    SliderFailureResponse response;
    const long number = failure.number();
    if (isEngineRangeFailure(number)) {
        // SpeedOutOfRange, Base + 0x201, is shown as 513.
        response.message = QString::number(number - SpeechFailure::Base) + QLatin1Char('\n') + kSource +
                           QLatin1Char('\n') + failure.description();
        return response;
    }
    if (number == kUnexpected) {
        // The tension goes back to what the engine last took: audible, and what the label showed.
        response.sliderValue = speedSlider ? kSpeedAfterUnexpectedFailure : lastAcceptedPitch;
        response.logged = true;
        return response;
    }
    response.message = kSource + QLatin1Char('\n') + failure.description() + QLatin1Char('\n') +
                       QCoreApplication::translate("VoiceSettings", "Error number: %1\nError description: %2")
                           .arg(QString::number(number), failure.description());
    response.logged = true;
    return response;
}

} // namespace VoiceSettings
