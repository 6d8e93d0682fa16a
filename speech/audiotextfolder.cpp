/*
 * Names, counts and clears the numbered wave files that hold spoken text. A name is the mother
 * language, the foreign language, a number of at least two digits and the extension, as in
 * PolishEnglish07.WAV. CountWaveFiles gives the highest number in the folder, and
 * nextSpokenTextFile searches upwards from it for a free name.
 */
#include "audiotextfolder.h"

#include "paths.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

QStringList waveFiles(const QString& folder)
{
    return filesMatchingCaseBlind(folder, QStringLiteral("*.wav"));
}

// The digits that end a name before its ".wav".
int trailingNumber(const QString& name)
{
    const QString stem = name.left(name.size() - 4);
    qsizetype start = stem.size();
    while (start > 0 && stem.at(start - 1).isDigit() && stem.at(start - 1).unicode() < 0x80)
        --start;
    bool ok = false;
    // PolishEnglish07.wav gives 7. A name without final digits, or with a number too large for an
    // int, gives 0.
    const int number = stem.mid(start).toInt(&ok);
    return ok ? number : 0;
}

// Keeps a language name from adding a folder level to the path: "a/b" becomes "a_b".
QString safeNamePart(QString part)
{
    part.replace(QLatin1Char('/'), QLatin1Char('_'));
    part.replace(QLatin1Char('\\'), QLatin1Char('_'));
    part.remove(QChar(0));
    return part;
}

// Whether a wave file's name is the two language names, at least two digits and ".wav", in any
// letter case.
bool isSpokenTextFile(const QString& name, const QString& prefix)
{
    if (!name.startsWith(prefix, Qt::CaseInsensitive))
        return false;
    const QString number = name.mid(prefix.size(), name.size() - prefix.size() - 4);
    return number.size() >= 2 &&
           std::all_of(number.begin(), number.end(), [](QChar c) { return c.isDigit() && c.unicode() < 0x80; });
}

} // namespace

namespace AudioTextFolder {

WaveFiles CountWaveFiles(const QString& folder)
{
    WaveFiles result;
    for (const QString& name : waveFiles(folder)) {
        const QString path = joinPath(folder, name);
        // Adds the owner's read and write rights and keeps the other permissions, so counting also
        // changes the files.
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        ++result.count;
        result.highest = std::max(result.highest, trailingNumber(name));
    }
    return result;
}

// Deletes the files of this language pair, oldest first, and returns how many wave files remain:
// those with other names and those that could not be removed.
int clearSpokenTextFiles(const QString& folder, const QString& motherLanguage, const QString& foreignLanguage)
{
    const QString prefix = safeNamePart(motherLanguage) + safeNamePart(foreignLanguage);
    QList<QFileInfo> spoken;
    int left = 0;
    for (const QString& name : waveFiles(folder)) {
        if (isSpokenTextFile(name, prefix))
            spoken.append(QFileInfo(joinPath(folder, name)));
        else
            ++left;
    }
    std::sort(spoken.begin(), spoken.end(),
              [](const QFileInfo& a, const QFileInfo& b) { return a.lastModified() < b.lastModified(); });
    for (const QFileInfo& file : spoken) {
        if (!QFile::remove(file.absoluteFilePath()))
            ++left;
    }
    return left;
}

QString spokenTextFileName(const QString& motherLanguage, const QString& foreignLanguage, int number)
{
    // Two digits are the least, not the limit: 7 gives 07 and 123 stays 123.
    return safeNamePart(motherLanguage) + safeNamePart(foreignLanguage) +
           QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0')) + QStringLiteral(".WAV");
}

QString nextSpokenTextFile(const QString& folder, const QString& motherLanguage, const QString& foreignLanguage,
                           int highest)
{
    // With a highest of 7 the search starts at 08 and goes on while a name is taken in any letter
    // case. The file itself is not created.
    int number = highest + 1;
    while (!findFileCaseBlind(folder, spokenTextFileName(motherLanguage, foreignLanguage, number)).isEmpty())
        ++number;
    return joinPath(folder, spokenTextFileName(motherLanguage, foreignLanguage, number));
}

} // namespace AudioTextFolder
