/*
 * Turns a copied CD folder or an ISO image into a root folder that has "InstallFiles" directly
 * below it. A copy only needs its root worked out, while an image is read once from front to back
 * and its wanted files are written to disk. Each entry's path goes through installFileName(),
 * which reduces it to a bare file name or rejects it. Problems are raised as Failure, and files
 * written before one stay in the target folder.
 */
#include "cdimage.h"

#include "databasefailure.h"
#include "failure.h"
#include "paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <archive.h>
#include <archive_entry.h>

#include <memory>

namespace CdImage {

namespace {

const QString kInstallFolder = QStringLiteral("InstallFiles");

using ArchivePtr = std::unique_ptr<archive, int (*)(archive*)>;

// The error text belongs to the archive handle, so this must run while the handle is still open.
[[noreturn]] void unreadable(const QString& imagePath, archive* a)
{
    const char* error = archive_error_string(a);
    throw Failure(JetCode::UnrecognizedFormat,
                  QStringLiteral("%1 cannot be read as an image of the C.D. (%2)")
                      .arg(imagePath, error ? QString::fromUtf8(error) : QStringLiteral("no more data")));
}

// The file name of an entry that lies directly in the image's install folder; empty for any other.
QString installFileName(const char* pathname)
{
    if (!pathname)
        return QString();
    // Empty parts and leading "." parts are dropped, so "./InstallFiles/Dict_X.mdb" leaves two
    // parts and yields "Dict_X.mdb". "InstallFiles/Icons/a.ico" leaves three and is rejected.
    QStringList parts = QString::fromUtf8(pathname).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    while (!parts.isEmpty() && parts.first() == QLatin1String("."))
        parts.removeFirst();
    if (parts.size() != 2 || parts.first().compare(kInstallFolder, Qt::CaseInsensitive) != 0)
        return QString();
    const QString& name = parts.last();
    // The name is joined to the target folder later, so one that means a folder, or that holds a
    // null character, must not get through.
    if (name == QLatin1String(".") || name == QLatin1String("..") || name.contains(QChar(0)))
        return QString();
    return name;
}

} // namespace

QString rootOfCopy(const QString& chosenFolder)
{
    const QFileInfo chosen(chosenFolder);
    const bool isInstallFolder = chosen.fileName().compare(kInstallFolder, Qt::CaseInsensitive) == 0;
    // A folder called "InstallFiles" that has another one inside is itself the root. Otherwise
    // choosing "/copy/InstallFiles" gives "/copy".
    if (isInstallFolder && findFileCaseBlind(chosen.absoluteFilePath(), kInstallFolder).isEmpty())
        return chosen.absolutePath();
    return chosen.absoluteFilePath();
}

QString extractInstallFiles(const QString& imagePath, const QString& intoFolder)
{
    if (!QFileInfo(imagePath).isFile())
        throw Failure(FailureCode::FileNotFound, imagePath + QStringLiteral(": file not found"));
    const QString target = joinPath(intoFolder, kInstallFolder);
    if (!QDir().mkpath(target))
        throw Failure(FailureCode::PathFileAccessError, QStringLiteral("Path/File access error: %1").arg(target));

    // The smart pointer frees the archive on each way out, including the throws below.
    ArchivePtr a(archive_read_new(), archive_read_free);
    // ISO 9660 is the only format turned on, with no decompression filter, so a ZIP file or a
    // gzipped image ends in unreadable().
    archive_read_support_format_iso9660(a.get());
    if (archive_read_open_filename(a.get(), QFile::encodeName(imagePath).constData(), 64 * 1024) != ARCHIVE_OK)
        unreadable(imagePath, a.get());
    QStringList written;
    archive_entry* entry = nullptr;
    for (;;) {
        const int status = archive_read_next_header(a.get(), &entry);
        if (status == ARCHIVE_EOF)
            break;
        // A warning still delivers a usable entry; any other status stops the extraction.
        if (status != ARCHIVE_OK && status != ARCHIVE_WARN)
            unreadable(imagePath, a.get());
        // The UTF-8 name is null when it cannot be converted, and then the raw name is used. If
        // both are null, the entry is passed over.
        const QString name = installFileName(archive_entry_pathname_utf8(entry) ? archive_entry_pathname_utf8(entry)
                                                                                 : archive_entry_pathname(entry));
        if (name.isEmpty() || archive_entry_filetype(entry) != AE_IFREG || archive_entry_hardlink(entry) ||
            archive_entry_symlink(entry))
            continue;
        // A name a CD gives twice (in another letter case) is taken once.
        if (written.contains(name, Qt::CaseInsensitive))
            continue;
        // The declared size is tested before the file is created, so a refused entry leaves
        // nothing behind. Exactly 1,073,741,824 bytes still passes.
        if (archive_entry_size(entry) > kMaxFileSize)
            throw Failure(FailureCode::InvalidProcedureCall,
                          QStringLiteral("%1: %2 is larger than a dictionary's file may be").arg(imagePath, name));
        const QString path = joinPath(target, name);
        QFile out(path);
        // NewOnly makes opening fail when the file exists, so intoFolder must not already hold
        // these files.
        if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            throw Failure(FailureCode::PathFileAccessError,
                          QStringLiteral("Path/File access error: %1: %2").arg(path, out.errorString()));
        written << name;
        char buffer[64 * 1024];
        for (;;) {
            // Zero marks the end of this entry, and a negative count a read error, such as an
            // image that is cut short.
            const la_ssize_t n = archive_read_data(a.get(), buffer, sizeof buffer);
            if (n < 0)
                unreadable(imagePath, a.get());
            if (n == 0)
                break;
            if (out.write(buffer, n) != n)
                throw Failure(FailureCode::PathFileAccessError,
                              QStringLiteral("Path/File access error: %1: %2").arg(path, out.errorString()));
        }
        // QFile buffers its writes, so a full disk may show only here; leaving it to the
        // destructor would lose the error.
        if (!out.flush())
            throw Failure(FailureCode::PathFileAccessError,
                          QStringLiteral("Path/File access error: %1: %2").arg(path, out.errorString()));
    }
    return intoFolder;
}

} // namespace CdImage
