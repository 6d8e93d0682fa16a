/*
 * Lists a folder's wave files, counts the "New" ones among them and turns that count into the next
 * free name.
 */
#include "soundrecorderfiles.h"

#include "paths.h"

#include <QDir>

namespace SoundRecorderFiles {

QStringList waveFileNames(const QString& folder)
{
    return filesMatchingCaseBlind(folder, QStringLiteral("*.wav"));
}

int countNewFiles(const QStringList& names)
{
    int count = 0;
    for (const QString& name : names) {
        // Without the length test "new12" would pass its two digits as a number.
        if (name.size() < 6 || !name.startsWith(QLatin1String("new"), Qt::CaseInsensitive))
            continue;
        bool number = false;
        name.mid(3, 3).toInt(&number);
        if (number)
            ++count;
    }
    return count;
}

QString nextNewFileName(const QString& folder, int newCount)
{
    // With New001 and New003 present the count is 2: New003 is taken, so New004 comes out.
    for (int number = newCount + 1;; ++number) {
        const QString name = QStringLiteral("New%1.wav").arg(number, 3, 10, QLatin1Char('0'));
        if (findFileCaseBlind(folder, name).isEmpty())
            return name;
    }
}

QString secondsText(qint64 ms)
{
    return QString::number(double(ms) / 1000.0, 'f', 2);
}

} // namespace SoundRecorderFiles
