#pragma once

#include <QString>

// The installation CD without a CD drive: a copy of the CD in a folder, or an image of it (an
// ".iso" file). Either is examined and installed exactly as a CD in a drive is. No widgets.
namespace CdImage {

// The largest file the installer takes from an image; larger ones are refused (failure 5).
constexpr qint64 kMaxFileSize = qint64(1024) * 1024 * 1024;

// The root of a CD copied into a folder: the folder itself, or its parent when the user chose the
// "InstallFiles" folder (any letter case) itself.
QString rootOfCopy(const QString& chosenFolder);

// Writes the regular files that lie directly in the image's "InstallFiles" folder (any letter case)
// into intoFolder + "/InstallFiles", and nothing else: folders, links, devices and everything
// outside that folder are passed over, and no name can lead out of intoFolder. The image is read
// with libarchive (ISO 9660 with its Rock Ridge and Joliet names). Gives intoFolder, the
// root to examine. Raises 53 for a missing image, 3343 for a file that is no readable image or is
// cut short, 5 for a file over kMaxFileSize, 75 when a file cannot be written.
QString extractInstallFiles(const QString& imagePath, const QString& intoFolder);

} // namespace CdImage
