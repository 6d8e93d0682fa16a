#include "scramble.h"

#include "appglobals.h"
#include "atomicfile.h"
#include "databasefailure.h"
#include "errorlog.h"
#include "settings.h"

#include <algorithm>

namespace Scramble {

bool exchangeBlocks(QByteArray& content)
{
    if (content.size() < kMinimumLength)
        return false;
    char* data = content.data();
    std::swap_ranges(data + kFirstBlock, data + kFirstBlock + kBlockLength, data + kSecondBlock);
    return true;
}

void exchangeFileBlocks(const QString& path)
{
    QByteArray content = AtomicFile::readAll(path);
    if (!exchangeBlocks(content))
        throw jetFailure(JetCode::UnrecognizedFormat, path);
    AtomicFile::write(path, content);
}

} // namespace Scramble

void UnscrambleDatabaseFile()
{
    QString state = GetSetting(kSectionMain, kScrambleStateKey, kAbsent);
    if (state == kAbsent) {
        // A fresh profile: the file is as it was shipped, scrambled.
        SaveSetting(kSectionMain, kScrambleStateKey, QStringLiteral("DA"));
        state = QStringLiteral("DA");
    }
    if (state != QLatin1String("DA"))
        return;
    Scramble::exchangeFileBlocks(inProgramFolder(kApplicationDatabaseFile).trimmed());
    SaveSetting(kSectionMain, kScrambleStateKey, QStringLiteral("NE"));
}

void ScrambleDatabaseFile()
{
    if (GetSetting(kSectionMain, kScrambleStateKey, kAbsent) != QLatin1String("NE"))
        return;
    const QString path = inProgramFolder(kApplicationDatabaseFile).trimmed();
    const auto failure = attempt([&] {
        AtomicFile::copy(path, inProgramFolder(kApplicationDatabaseCopy));
        Scramble::exchangeFileBlocks(path);
        SaveSetting(kSectionMain, kScrambleStateKey, QStringLiteral("DA"));
    });
    if (failure)
        WriteErrorLog(QStringLiteral("Modul: ModuleHOLA    Public Sub ScrambleDatabaseFile"), *failure);
}
