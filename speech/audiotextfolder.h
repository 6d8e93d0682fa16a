#pragma once

#include <QString>

// The wave files the Text-to-speech box writes into the "AudioText" folder: their count and
// numbering, and the clear-out that keeps the folder from growing without end.
namespace AudioTextFolder {

struct WaveFiles
{
    int count = 0;   // files whose name ends in ".wav", any letter case
    int highest = 0; // the highest number before ".wav" (0 when none has one)
};

// Counts the folder's wave files and finds the highest number among their names; each counted file
// is made writable by its owner, so that the clear-out can remove it. The number is every digit
// before ".wav": reading only the last two would take "...100.WAV" for 0 and number a later file
// onto one that exists.
WaveFiles CountWaveFiles(const QString& folder);

// Removes the wave files the Text-to-speech box wrote for these two languages (the mother-language
// name, the foreign-language name and a number, as spokenTextFileName makes them), oldest first.
// The recorder's files and every other file of the folder stay. Gives how many wave files are left.
int clearSpokenTextFiles(const QString& folder, const QString& motherLanguage, const QString& foreignLanguage);

// The name of the next spoken-text file: the mother-language name, the foreign-language name, the
// number with at least two digits, ".WAV". A separator in a language name (from the settings) would
// put the file elsewhere: it becomes "_".
QString spokenTextFileName(const QString& motherLanguage, const QString& foreignLanguage, int number);

// The path of the next spoken-text file in the folder: the number after the highest, raised further
// while a file of that name (any letter case) exists, so that no file is ever overwritten.
QString nextSpokenTextFile(const QString& folder, const QString& motherLanguage, const QString& foreignLanguage,
                           int highest);

} // namespace AudioTextFolder
