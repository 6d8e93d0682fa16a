#pragma once

#include "testsupport.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

// One entry of a tar archive, written as given, however malicious.
struct ArchiveEntry
{
    enum Kind { File, SymbolicLink, HardLink, Folder, Fifo };
    ArchiveEntry(QByteArray name = {}, QByteArray data = {}, Kind kind = File, QByteArray target = {})
        : name(std::move(name)), data(std::move(data)), kind(kind), target(std::move(target))
    {
    }
    QByteArray name;
    QByteArray data;
    Kind kind;
    QByteArray target;  // what a link points at
    qint64 zeroes = 0;  // that many zero bytes instead of data (large entries cost no memory)
};

namespace InstallerTest {

// A tar archive of exactly these entries, gzip-compressed unless plain.
void writeArchive(const QString& path, const QVector<ArchiveEntry>& entries, bool gzip = true);
// The regular files of a gzip-compressed tar archive, in order.
QVector<ArchiveEntry> readArchive(const QString& path);

struct Run
{
    int exitCode;
    QString errors;
};

// A test's world with the configuration (companion and passwords) in its program folder and a
// work folder beside it for what the builder commands read and write.
class World : public TestEnvironment
{
public:
    World();
    QString work(const QString& name) const;
    // Writes a file (creating folders) below the work folder; gives its path.
    QString writeWork(const QString& name, const QByteArray& content) const;
    // Dict_BosDeu.mdb built by our builder from the sample pairs in the work folder, spoilt as
    // spoilDictionary does when asked.
    QString dictionary(const QString& spoilt = QString()) const;
    // Runs a command of the builder program of this build in this world, with its configuration.
    Run builder(const QStringList& arguments) const;
};

// Spoils a dictionary built by our builder in one way: "truncated" (half its bytes),
// "no word table", "no description row", "icon outside" (the icon name leads out of its folder).
void spoilDictionary(const QString& path, const QString& how, const QString& password);

// Runs statements on a database file with plain SQLite (with the functions every connection of
// Morvala has), as a crafted dictionary is made; gives SQLite's message, empty when they ran.
QString runPlainSql(const QString& file, const QByteArray& statements);

// Every name in a folder, hidden ones too, with each file's content, so that a test sees that
// nothing at all changed.
QStringList folderState(const QString& folder);

} // namespace InstallerTest
