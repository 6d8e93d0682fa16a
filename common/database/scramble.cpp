/*
 * Exchanges two blocks of the application database file, keeps the BK setting in step with the
 * block order, and opens database files with retries over passwords and block order. The exchange
 * is its own inverse, so one routine serves both directions, and BK alone records which state the
 * file should be in. Code that rewrites the file takes an ExclusiveFileLock first. The image
 * variant exchanges blocks only in memory and leaves both file and setting alone.
 */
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
    // The minimum is 6656 + 1536 = 8192 bytes, the end of the second block.
    if (content.size() < kMinimumLength)
        return false;
    char* data = content.data();
    // Bytes 2560 to 4095 trade places with 6656 to 8191. The ranges must not overlap, as
    // swap_ranges requires.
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
    lock.acquireForReplacing(path);
    Scramble::exchangeFileBlocks(path);
    // Saved only after the exchange has succeeded; if locking or writing throws, BK still says
    // "DA", which matches the unchanged file.
    SaveSetting(kSectionMain, kScrambleStateKey, QStringLiteral("NE"));
}

void ScrambleDatabaseFile()
{
    if (GetSetting(kSectionMain, kScrambleStateKey, kAbsent) != QLatin1String("NE"))
        return;
    const QString path = applicationDatabasePath();
    const auto failure = attempt([&] {
        ExclusiveFileLock lock;
        lock.acquireForReplacing(path);
        // The copy comes before the exchange, so it holds the plain order, and a failed copy stops
        // the routine before the file or BK changes.
        AtomicFile::copy(path, inProgramFolder(kApplicationDatabaseCopy));
        Scramble::exchangeFileBlocks(path);
        SaveSetting(kSectionMain, kScrambleStateKey, QStringLiteral("DA"));
    });
    if (failure)
        WriteErrorLog(QStringLiteral("Modul: ModuleHOLA    Public Sub ScrambleDatabaseFile"), *failure);
}

// Each kind of retry has its own flag and happens once, so at most three opens are tried. For
// example: unrecognised format, exchange, wrong password, fallback password, then success or the
// failure is rethrown. The password chosen last stays in use after an exchange.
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
                // Read before UnscrambleDatabaseFile changes BK to "NE", because the undo below
                // needs the earlier value. The other branch leaves BK as it is.
                stateBefore = GetSetting(kSectionMain, kScrambleStateKey, kAbsent);
                if (stateBefore == QLatin1String("DA")) {
                    UnscrambleDatabaseFile();
                } else {
                    // BK said plain, but the file was left scrambled.
                    ExclusiveFileLock lock;
                    lock.acquireForReplacing(path);
                    Scramble::exchangeFileBlocks(path);
                }
                continue;
            }
            // Still unrecognised after the exchange: a second exchange restores the original
            // bytes. A password failure after the exchange does not come here and leaves the file
            // exchanged.
            if (f.number() == JetCode::UnrecognizedFormat && exchanged) {
                ExclusiveFileLock lock;
                lock.acquireForReplacing(path);
                Scramble::exchangeFileBlocks(path);
                // When BK was absent, the branch taken above did not write it, so there is nothing
                // to put back.
                if (stateBefore != kAbsent)
                    SaveSetting(kSectionMain, kScrambleStateKey, stateBefore);
            }
            throw;
        }
    }
}

std::shared_ptr<Database> openApplicationDatabaseImage(Workspace& workspace, const DatabaseCredentials& credentials,
                                                       const QString& firstPassword)
{
    const QString path = applicationDatabasePath();
    QByteArray image = AtomicFile::readAll(path);
    // An absent BK counts as scrambled, as in UnscrambleDatabaseFile. An image too short to
    // exchange is passed on unchanged, and the open decides.
    if (GetSetting(kSectionMain, kScrambleStateKey, kAbsent) != QLatin1String("NE"))
        Scramble::exchangeBlocks(image);
    for (int attempt = 0;; ++attempt) {
        try {
            // The inner try deals with passwords only. A failure of the fallback open also reaches
            // the outer catch, so a format failure from either open leads to the other block
            // order.
            try {
                return workspace.openDatabaseImage(image, path, credentials.passwordKeyword + QLatin1Char('=') +
                                                                    firstPassword);
            } catch (const Failure& f) {
                if (f.number() != JetCode::InvalidPassword)
                    throw;
                return workspace.openDatabaseImage(image, path, credentials.passwordKeyword + QLatin1Char('=') +
                                                                    credentials.fallbackPassword);
            }
        } catch (const Failure& f) {
            // The exchange sits last in the condition on purpose: it runs only for a format
            // failure on the first pass, and when it succeeds the loop goes round with the new
            // order.
            if (f.number() != JetCode::UnrecognizedFormat || attempt > 0 || !Scramble::exchangeBlocks(image))
                throw;
        }
    }
}

std::shared_ptr<Database> openDictionaryFile(Workspace& workspace, const QString& path, bool exclusive, bool readOnly,
                                             const QString& prefix, const QString& firstPassword,
                                             const std::function<QString(long)>& codeText)
{
    long candidate = 4000;
    QString password = firstPassword;
    for (;;) {
        try {
            return workspace.openDatabase(path, exclusive, readOnly, prefix + password);
        } catch (const Failure& f) {
            if (f.number() != JetCode::InvalidPassword)
                throw;
            // Moves to the next candidate that has a text. Gaps are skipped up to 4200: if 4003 is
            // empty, 4004 is tried. After 4200 comes 10011, and from there an empty text ends the
            // search by rethrowing the last password failure. The walk therefore ends only if
            // codeText gives an empty text at some point in the second run.
            do {
                ++candidate;
                if (candidate == 4201)
                    candidate = 10011;
                password = codeText(candidate);
            } while (password.isEmpty() && candidate <= 4200);
            if (password.isEmpty())
                throw;
        }
    }
}
