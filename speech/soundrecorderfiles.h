#pragma once

#include <QString>
#include <QStringList>

// The files of the sound recorder's folder: the list it shows, and the names New gives.
namespace SoundRecorderFiles {

// The names of the folder's wave files (".wav" in any letter case), by name.
QStringList waveFileNames(const QString& folder);

// How many names start with "new" (any letter case) followed by three characters that form a
// number: "New001.wav" and "new002.WAV" count, "News.wav" and "New1.wav" do not.
int countNewFiles(const QStringList& names);

// The name New gives: "New" + (count + 1) with three digits + ".wav", raised while a file of that
// name exists in the folder (any letter case), so that New never overwrites a file.
QString nextNewFileName(const QString& folder, int newCount);

// A time of the device (milliseconds) as the labels show it: seconds with two decimals.
QString secondsText(qint64 ms);

} // namespace SoundRecorderFiles
