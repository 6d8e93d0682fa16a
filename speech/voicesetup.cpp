/*
 * Builds a window's speech engine from the stored settings and copies the resulting values into
 * one shared structure. setUpVoice replaces the engine, picks a voice by language, then applies
 * speed, pitch and volumes that the helpers have brought within the engine's limits. The helpers
 * also store a value for a missing key, so a first run fills the settings in.
 */
#include "voicesetup.h"

#include "errorlog.h"
#include "settings.h"
#include "speechlanguages.h"
#include "texttospeech.h"

SharedVoiceValues& voiceValues()
{
    static SharedVoiceValues values;
    return values;
}

void setSpeechAvailable(bool available)
{
    const QString flag = available ? QStringLiteral("Yes") : QStringLiteral("No");
    voiceValues().speechAvailable = flag;
    SaveSetting(kSectionMain, QStringLiteral("KompatibilnostMuzKartice"), flag);
}

int storedWithinLimits(const QString& key, int current, int minimum, int maximum)
{
    return storedWithinLimits(key, current, minimum, maximum, current);
}

int storedWithinLimits(const QString& key, int current, int minimum, int maximum, int outside)
{
    const QString stored = GetSetting(kSectionMain, key, kAbsent);
    if (stored == kAbsent) {
        SaveSetting(kSectionMain, key, QString::number(current));
        return current;
    }
    bool ok = false;
    const int value = stored.trimmed().toInt(&ok);
    // A refused value is not written back: a stored 500 with limits 80 to 450 returns outside,
    // while the key keeps 500.
    return ok && value >= minimum && value <= maximum ? value : outside;
}

int storedVolume(const QString& key, int minimum, int maximum)
{
    const QString stored = settingOrDefault(key, QStringLiteral("30000"));
    bool ok = false;
    const int value = stored.trimmed().toInt(&ok);
    // With limits 0 to 65535, 70000 becomes 65535 and a text that is no number becomes 0; either
    // result replaces the stored one.
    const int corrected = !ok ? minimum : std::clamp(value, minimum, maximum);
    if (!ok || corrected != value)
        SaveSetting(kSectionMain, key, QString::number(corrected));
    return corrected;
}

bool setUpVoice(std::unique_ptr<TextToSpeech>& engine, const QString& location)
{
    const QString storedLanguage = GetSetting(kSectionMain, QStringLiteral("CurrentLangID"), kAbsent);
    // Windows that open a dictionary fill the foreign language; before that the store has it.
    if (voiceValues().foreignLanguage.isEmpty()) {
        const QString foreign = GetSetting(kSectionMain, QStringLiteral("LastUsedForeignLanguage"), kAbsent);
        if (foreign != kAbsent)
            voiceValues().foreignLanguage = foreign;
    }
    const int language = storedLanguage != kAbsent ? storedLanguage.trimmed().toInt()
                                                   : GetLanguageIDofLangName(voiceValues().foreignLanguage);

    // Cleared before the engine is created, so a failed set-up does not leave the earlier result
    // standing.
    voiceValues().modeTaken = false;
    engine.reset(); // the old engine stops speaking as it goes
    engine = TextToSpeech::create();
    if (!engine) {
        setSpeechAvailable(false);
        return false;
    }

    const auto failure = attempt([&] {
        engine->setInitialized(1);
        setSpeechAvailable(true);

        const QString storedMode = GetSetting(kSectionMain, QStringLiteral("CurrentModeVoice"), kAbsent);
        int mode = storedMode != kAbsent ? storedMode.trimmed().toInt() : -999;
        // Without a stored mode the first voice of the language wins; a stored mode counts only if
        // its own language matches. With voices of languages A, B, B and B wanted, -999 picks 2, a
        // stored 3 picks 3 and a stored 1 picks none.
        for (int i = 1; i <= engine->ModeCount(); ++i) {
            if (engine->LanguageID(i) != language)
                continue;
            if (mode == -999 || mode == i) {
                mode = i;
                SaveSetting(kSectionMain, QStringLiteral("CurrentModeVoice"), QString::number(i));
                engine->SelectMode(i);
                voiceValues().modeTaken = true;
                break;
            }
        }

        // This must follow SelectMode, which returns speed and pitch to the voice's own; those are
        // what gets stored when the mode's keys are missing.
        const int speed = storedWithinLimits(QStringLiteral("SpeedVoiceOfMode%1").arg(mode), engine->Speed(),
                                             engine->MinSpeed(), engine->MaxSpeed());
        engine->setSpeed(speed);
        const int pitch = storedWithinLimits(QStringLiteral("PitchVoiceOfMode%1").arg(mode), engine->Pitch(),
                                             engine->MinPitch(), engine->MaxPitch());
        engine->setPitch(pitch);

        const int left = storedVolume(QStringLiteral("VolumeLeft"), engine->MinLeftVolume(), engine->MaxLeftVolume());
        engine->setLeftVolume(left);
        int right = 0;
        if (JeLiZvucnaKarticaStereo()) {
            right = storedVolume(QStringLiteral("VolumeRight"), engine->MinRightVolume(), engine->MaxRightVolume());
            engine->setRightVolume(right);
        } else {
            // Here the right channel follows the left, and the VolumeRight key is neither read nor
            // written.
            right = engine->LeftVolume();
            engine->setRightVolume(right);
        }

        // Filled last, so a failure in a step above leaves the earlier shared numbers unchanged.
        SharedVoiceValues& shared = voiceValues();
        shared.currentMode = mode;
        shared.speed = speed;
        shared.pitch = pitch;
        shared.leftVolume = left;
        shared.rightVolume = right;
    });
    if (failure) {
        WriteErrorLog(location, *failure);
        engine.reset();
        voiceValues().speechAvailable = QStringLiteral("No");
        return false;
    }
    return true;
}
