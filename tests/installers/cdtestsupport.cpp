/*
 * Supplies what tests of installing from a CD need: a pretend list of drives, a CD folder, and
 * readers for the tables an installation changes. FolderVolumes implements VolumeList over
 * ordinary folders, so a test can lay out drives without mounting any. makeCd() writes its source
 * files into the world's work folder and lets the real builder program turn them into the CD. The
 * readers return table rows as plain strings that compare easily.
 */
#include "cdtestsupport.h"

#include "atomicfile.h"
#include "database.h"
#include "databaseconnection.h"
#include "databasefixture.h"
#include "paths.h"
#include "recordset.h"
#include "speechlanguagelist.h"

#include <QDir>
#include <stdexcept>

namespace InstallerTest {

FolderVolumes::FolderVolumes()
{
    // The system drive must stay the first entry, since setSystemBytesAvailable() and the fallback
    // in volumeOf() use first(). The cast comes before the shift because 1 << 40 does not fit an
    // int.
    m_volumes << Volume{QDir::rootPath(), QStringLiteral("ext4"), true, qint64(1) << 40};
}

void FolderVolumes::add(const QString& folder, const QString& fileSystemType, bool ready)
{
    // A drive that is not ready has no free bytes; a ready one gets 1 GiB.
    m_volumes << Volume{folder, fileSystemType, ready, ready ? qint64(1) << 30 : 0};
}

void FolderVolumes::setSystemBytesAvailable(qint64 bytes)
{
    m_volumes.first().bytesAvailable = bytes;
}

Volume FolderVolumes::volumeOf(const QString& path) const
{
    Volume best = m_volumes.first();
    for (const Volume& volume : m_volumes) {
        // The closing slash keeps a drive at /mnt/cd from claiming /mnt/cdrom/a. Among the drives
        // that do hold the path, the longest root wins.
        const QString root =
            volume.rootPath.endsWith(QLatin1Char('/')) ? volume.rootPath : volume.rootPath + QLatin1Char('/');
        if ((path == volume.rootPath || path.startsWith(root)) &&
            volume.rootPath.size() > best.rootPath.size())
            best = volume;
    }
    return best;
}

QString makeCd(const World& world, const QString& name, const DictionaryDescription& description,
               const QStringList& texts)
{
    const QString source = world.work(QStringLiteral("source-") + name);
    QDir().mkpath(source);
    DictionaryBuilder::buildDictionary(joinPath(source, description.shortName + QStringLiteral(".mdb")),
                                       description, DatabaseFixture::samplePairs(),
                                       DatabaseFixture::kDictionaryPassword);
    // No --icon is passed below, so the icon has to lie beside the database under the name its
    // description gives.
    AtomicFile::write(joinPath(source, description.iconName()), "icon from the CD");
    const QString root = world.work(QStringLiteral("cd/") + name);
    QStringList arguments{QStringLiteral("cd"), QStringLiteral("--dictionary"),
                          joinPath(source, description.shortName + QStringLiteral(".mdb")),
                          QStringLiteral("--out"), root};
    for (const QString& text : texts) {
        AtomicFile::write(joinPath(source, text), "text from the CD");
        arguments << QStringLiteral("--text") << joinPath(source, text);
    }
    const Run run = world.builder(arguments);
    // Throwing stops the calling test with the builder's own message instead of letting it go on
    // with an incomplete CD.
    if (run.exitCode != 0)
        throw std::runtime_error(run.errors.toStdString());
    return root;
}

QStringList registeredDictionaries()
{
    globals().applicationDatabaseState = AppDatabaseState::NeverConnected;
    connectApplicationDatabase(globals().applicationDatabaseState);
    QStringList rows;
    {
        // The inner block ends the recordset's life before the connection it reads from is closed.
        auto r = openDatabaseOf(applicationDatabase())
                     .openRecordset(
                         QStringLiteral("SELECT * FROM DictionaryLanguages ORDER BY SkracDictionaryName"),
                         dbOpenSnapshot);
        for (; !r->eof(); r->moveNext())
            rows << QStringList{r->value(QStringLiteral("SkracDictionaryName")).toString(),
                                r->value(QStringLiteral("MotherLanguage")).toString(),
                                r->value(QStringLiteral("ForeignLanguage")).toString(),
                                r->value(QStringLiteral("LastSelected")).toString()}
                        .join(QLatin1Char(':'));
    }
    DisKonekcijaNaBazuPodataka();
    return rows;
}

QStringList speechLanguages()
{
    QStringList langs;
    for (const SpeechLanguageRow& row : readLanguageTable())
        langs << row.lang;
    return langs;
}

} // namespace InstallerTest
