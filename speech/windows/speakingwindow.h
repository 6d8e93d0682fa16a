#pragma once

#include <memory>

class QString;
class QWidget;
class TextToSpeech;

// The voice set-up of a speaking window, on its engine slot and its speak and stop buttons: runs the
// set-up, hides both buttons when the window is left without speech, and enables the speak button
// otherwise. location names the window and routine for the error log. Gives whether it can speak.
bool SetCurrentModeVoice(std::unique_ptr<TextToSpeech>& mLngTextToSpeech, QWidget* speakButton, QWidget* stopButton,
                         const QString& location);

// Start-up's check of the speech components: true when start-up goes on. When an engine is missing
// the installation window runs modally and the answer is false, whichever way it closed.
bool speechComponentsReady(QWidget* parent = nullptr);
