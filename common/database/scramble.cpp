#include "scramble.h"

#include "appglobals.h"
#include "atomicfile.h"
#include "database.h"
#include "databasecredentials.h"
#include "databasefailure.h"
#include "errorlog.h"
#include "exclusivefilelock.h"
#include "settings.h"
#include "workspace.h"

#include <QFileInfo>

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

namespace {

QString applicationDatabasePath()
{
    return programFile(kApplicationDatabaseFile);
}

// A file another program has open is not replaced under it. A missing file is left to the read,
// which reports it with its own number.
void lockUnlessMissing(ExclusiveFileLock& lock, const QString& path)
{
    if (QFileInfo::exists(path))
        lock.acquireOrFail(path, true);
}

} // namespace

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
    const QString path = applicationDatabasePath();
    ExclusiveFileLock lock;
    lockUnlessMissing(lock, path);
    Scramble::exchangeFileBlocks(path);
    SaveSetting(kSectionMain, kScrambleStateKey, QStringLiteral("NE"));
}

void ScrambleDatabaseFile()
{
    if (GetSetting(kSectionMain, kScrambleStateKey, kAbsent) != QLatin1String("NE"))
        return;
    const QString path = applicationDatabasePath();
    const auto failure = attempt([&] {
        ExclusiveFileLock lock;
        lockUnlessMissing(lock, path);
        AtomicFile::copy(path, inProgramFolder(kApplicationDatabaseCopy));
        Scramble::exchangeFileBlocks(path);
        SaveSetting(kSectionMain, kScrambleStateKey, QStringLiteral("DA"));
    });
    if (failure)
        WriteErrorLog(QStringLiteral("Modul: ModuleHOLA    Public Sub ScrambleDatabaseFile"), *failure);
}

std::shared_ptr<Database> openApplicationDatabaseFile(Workspace& workspace, const QString& path,
                                                      const DatabaseCredentials& credentials,
                                                      const QString& firstPassword)
{
    QString password = firstPassword;
    bool triedFallback = false;
    bool exchanged = false;
    QString stateBefore;
    for (;;) {
        try {
            return workspace.openDatabase(path, true, false, credentials.passwordKeyword + QLatin1Char('=') + password);
        } catch (const Failure& f) {
            if (f.number() == JetCode::InvalidPassword && !triedFallback) {
                triedFallback = true;
                password = credentials.fallbackPassword;
                continue;
            }
            if (f.number() == JetCode::UnrecognizedFormat && !exchanged) {
                exchanged = true;
                stateBefore = GetSetting(kSectionMain, kScrambleStateKey, kAbsent);
                if (stateBefore == QLatin1String("DA")) {
                    UnscrambleDatabaseFile();
                } else {
                    // BK said plain, but the file was left scrambled.
                    ExclusiveFileLock lock;
                    lockUnlessMissing(lock, path);
                    Scramble::exchangeFileBlocks(path);
                }
                continue;
            }
            if (f.number() == JetCode::UnrecognizedFormat && exchanged) {
                ExclusiveFileLock lock;
                lockUnlessMissing(lock, path);
                Scramble::exchangeFileBlocks(path);
                if (stateBefore != kAbsent)
                    SaveSetting(kSectionMain, kScrambleStateKey, stateBefore);
            }
            throw;
        }
    }
}
