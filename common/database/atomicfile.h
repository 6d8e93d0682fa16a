#pragma once

#include <QByteArray>
#include <QString>

// File replacement that a crash cannot leave half done: the new content goes to a temporary file
// beside the target, is flushed to disk and then renamed over it. Failures are 75 (path/file
// access error) with the operating system's error code.
namespace AtomicFile {

void write(const QString& path, const QByteArray& content);
void copy(const QString& source, const QString& target);
QByteArray readAll(const QString& path);

} // namespace AtomicFile
