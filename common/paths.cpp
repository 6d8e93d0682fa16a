/*
 * Joins paths and finds files on a file system that tells upper from lower case, for callers whose
 * names may be spelled in either. findProgram() first gives the name its platform form and then
 * searches the folder. The searches build their paths with joinPath(), so the empty folder that
 * normalizeProgramFolder() makes of "/" still means the root.
 */
#include "paths.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
bool isSeparator(QChar c)
{
    return c == QLatin1Char('/') || c == QDir::separator();
}
} // namespace

QString joinPath(const QString& folder, const QString& name)
{
    // Separators are cut on both sides first: "/a//" and "/b" give "/a/b", and an empty name
    // leaves "/a/".
    qsizetype end = folder.size();
    while (end > 0 && isSeparator(folder.at(end - 1)))
        --end;
    qsizetype start = 0;
    while (start < name.size() && isSeparator(name.at(start)))
        ++start;
    return folder.left(end) + QDir::separator() + name.mid(start);
}

QString normalizeProgramFolder(const QString& directory)
{
    QString folder = directory.trimmed();
    if (!folder.isEmpty() && isSeparator(folder.back()))
        folder.chop(1);
    return folder;
}

QString findFileCaseBlind(const QString& folder, const QString& name)
{
    // An empty name would otherwise resolve to the folder itself and count as found.
    if (name.isEmpty())
        return {};
    const QString exact = joinPath(folder, name);
    if (QFileInfo::exists(exact))
        return exact;
    // QDir takes an empty path as the current directory; joining an empty name makes it "/".
    const QDir dir(joinPath(folder, QString()));
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return joinPath(folder, entry);
    }
    return {};
}

QStringList filesMatchingCaseBlind(const QString& folder, const QString& pattern)
{
    // The converted pattern is anchored, so it must match the whole file name.
    const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(pattern),
                                QRegularExpression::CaseInsensitiveOption);
    const QDir dir(joinPath(folder, QString()));
    QStringList result;
    for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        if (re.match(entry).hasMatch())
            result << entry;
    }
    return result;
}

QString ownProgramFile()
{
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

QString ownProgramFolder()
{
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

QString programFileName(const QString& name)
{
    QString base = name;
    if (base.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        base.chop(4);
#ifdef Q_OS_WIN
    base += QLatin1String(".exe");
#endif
    return base;
}

QString findProgram(const QString& folder, const QString& name)
{
    return findFileCaseBlind(folder, programFileName(name));
}
