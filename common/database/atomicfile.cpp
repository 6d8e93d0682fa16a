/*
 * Writes files through QSaveFile, so the target keeps its old content until the commit succeeds,
 * and turns each failed step into a thrown Failure. Reading loads the whole file into memory, and
 * copying is a read followed by such a write.
 */
#include "atomicfile.h"

#include "failure.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>

namespace AtomicFile {

namespace {
[[noreturn]] void fail(const QString& what, const QString& path, const QString& reason)
{
    throw Failure(FailureCode::PathFileAccessError,
                  QStringLiteral("Path/File access error: cannot %1 '%2' (%3)").arg(what, path, reason), errno);
}
} // namespace

void write(const QString& path, const QByteArray& content)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        fail(QStringLiteral("write"), path, file.errorString());
    // A short write counts as a failure too, and cancelling discards the temporary file.
    if (file.write(content) != content.size()) {
        file.cancelWriting();
        fail(QStringLiteral("write"), path, file.errorString());
    }
    if (!file.commit())
        fail(QStringLiteral("replace"), path, file.errorString());
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Failure(file.exists() ? FailureCode::PathFileAccessError : FailureCode::FileNotFound,
                      QStringLiteral("%1: '%2'").arg(file.exists() ? QStringLiteral("Path/File access error")
                                                                   : QStringLiteral("File not found"),
                                                     path),
                      errno);
    return file.readAll();
}

void copy(const QString& source, const QString& target)
{
    // The source is read completely before the target is touched, so an unreadable source leaves
    // the target as it was.
    write(target, readAll(source));
}

} // namespace AtomicFile
