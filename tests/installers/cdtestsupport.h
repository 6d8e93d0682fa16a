#pragma once

#include "cdinstallation.h"
#include "installertestsupport.h"

#include <QStringList>

namespace InstallerTest {

// Folders presented as drives: each with the file system it pretends to have. The root folder is
// the system drive; a path belongs to the listed folder that holds it most closely.
class FolderVolumes : public VolumeList
{
public:
    FolderVolumes();
    void add(const QString& folder, const QString& fileSystemType, bool ready = true);
    void setSystemBytesAvailable(qint64 bytes);
    QList<Volume> volumes() const override { return m_volumes; }
    Volume volumeOf(const QString& path) const override;

private:
    QList<Volume> m_volumes;
};

// A CD's "InstallFiles" folder made by the builder's cd command below the work folder (cd/<name>),
// from the sample pairs under the description given; gives the drive root. A description left as
// DatabaseFixture::description() makes Dict_BosDeu.
QString makeCd(const World& world, const QString& name, const DictionaryDescription& description,
               const QStringList& texts = {});

// The rows of the application database's DictionaryLanguages as "short name:mother:foreign:flag".
QStringList registeredDictionaries();

// The settings' speech-language list, "Lang" values in order.
QStringList speechLanguages();

} // namespace InstallerTest
