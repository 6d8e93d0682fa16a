#pragma once

#include <QString>

#include <memory>

class TextToSpeech;

// The voice values that all speaking windows share for the whole run.
struct SharedVoiceValues
{
    QString speechAvailable = QStringLiteral("No"); // "Yes" once a voice set-up created an engine
    int currentMode = -999;                         // -999 while none is known
    bool modeTaken = false;                         // the last set-up found a voice of its language
    int speed = 0;
    int pitch = 0;
    int leftVolume = 0;
    int rightVolume = 0;
    QString foreignLanguage; // "LastUsedForeignLanguage" of the dictionary in use
};

SharedVoiceValues& voiceValues();

// The shared speech-available flag and its key "KompatibilnostMuzKartice" ("Yes" / "No").
void setSpeechAvailable(bool available);

// A stored per-mode value (speed, pitch); when missing, the engine's current one is stored and used.
// A value that is no number or lies outside the limits gives way to the engine's current one.
int storedWithinLimits(const QString& key, int current, int minimum, int maximum);
// The same with another value for a stored one that is no number or lies outside the limits.
int storedWithinLimits(const QString& key, int current, int minimum, int maximum, int outside);

// A stored channel volume ("VolumeLeft", "VolumeRight", default 30000 stored when missing),
// corrected into the limits; a correction is stored.
int storedVolume(const QString& key, int minimum, int maximum);

// The voice set-up that every speaking window runs on its own engine slot: a new engine in place
// of the old one, the mode of the language to speak, its stored speed and pitch, and the channel
// volumes. Gives false when no engine could be created; the slot is then empty. A failure of the
// engine on the way is logged under location and also leaves the window without speech.
bool setUpVoice(std::unique_ptr<TextToSpeech>& engine, const QString& location);
