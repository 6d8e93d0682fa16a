#include "settings.h"

#include "failure.h"
#include "paths.h"
#include "singleinstance.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

SettingsNoticeHandler& noticeHandler()
{
    static SettingsNoticeHandler handler;
    return handler;
}

void tellUser(const QString& text)
{
    if (noticeHandler())
        noticeHandler()(text);
    else
        QTextStream(stderr) << text << Qt::endl;
}

// QSettings reads what it can of a file and, on the next save, writes back only that: a file it
// cannot read would lose every setting in it.
bool cannotBeRead(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        return false;
    if (!file.open(QIODevice::ReadOnly))
        return true;
    const QByteArray bytes = file.readAll();
    if (bytes.contains('\0'))
        return true;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    if (utf8.hasError())
        return true;
    QSettings probe(path, QSettings::IniFormat);
    (void)probe.allKeys(); // the file is read, and its status set, on first use
    return probe.status() == QSettings::FormatError;
}

// The unreadable file's new name beside it; empty when it could not be moved.
QString keepAside(const QString& path)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = path + QStringLiteral(".unreadable-") + stamp;
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = path + QStringLiteral(".unreadable-") + stamp + QLatin1Char('-') + QString::number(n);
    return QFile::rename(path, aside) ? aside : QString();
}

// The store of the current file. `settings` stays empty while an unreadable file could not be moved
// out of the way: reads then give the markers and saves fail, so the file is never written over.
struct Store
{
    QString path;
    std::unique_ptr<QSettings> settings;
    bool unreadable = false;
};

bool& readingOnly()
{
    static bool only = false;
    return only;
}

// One store per file; a new one when $XDG_CONFIG_HOME points elsewhere (tests do that).
Store& currentStore()
{
    static Store store;
    const QString path = settingsFilePath();
    if (store.path == path)
        return store;
    store.settings.reset();
    store.path = path;
    store.unreadable = false;
    QString notice;
    if (cannotBeRead(path)) {
        if (readingOnly()) {
            // A reader changes nothing, not even by moving the file aside: it goes on with none.
            store.unreadable = true;
            return store;
        }
        const QString aside = keepAside(path);
        // Another program of the system may have moved it a moment ago.
        if (aside.isEmpty() && QFileInfo::exists(path)) {
            tellUser(QCoreApplication::translate(
                         "Settings", "The settings file %1 cannot be read and could not be moved aside; "
                                     "it is left as it is.")
                         .arg(path));
            return store;
        }
        if (!aside.isEmpty())
            notice = QCoreApplication::translate(
                         "Settings", "The settings file %1 could not be read. It was kept as %2, and "
                                     "the program starts with default settings.")
                         .arg(path, aside);
    }
    store.settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
    if (!notice.isEmpty())
        tellUser(notice);
    return store;
}

Failure cannotWrite(const QString& path)
{
    return Failure(FailureCode::PathFileAccessError,
                   QStringLiteral("Path/File access error: the settings file %1 cannot be written").arg(path));
}

QString keyPath(const QString& section, const QString& key)
{
    return section + QLatin1Char('/') + key;
}

// Changes the store and writes it at once.
template <typename Change>
void writeStore(Change&& change)
{
    Store& store = currentStore();
    if (!store.settings || readingOnly())
        throw cannotWrite(store.path);
    QSettings& s = *store.settings;
    change(s);
    // QSettings waits for its lock file to age 30 s when a killed program left it empty.
    removeAbandonedLockFile(s.fileName() + QStringLiteral(".lock"));
    s.sync();
    if (s.status() != QSettings::NoError)
        throw cannotWrite(s.fileName());
}

} // namespace

QString settingsFilePath()
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return joinPath(joinPath(config, kApplicationName), kApplicationName + QStringLiteral(".ini"));
}

void useSettingsForReadingOnly()
{
    readingOnly() = true;
}

bool settingsFileUnreadable()
{
    return currentStore().unreadable;
}

void setSettingsNoticeHandler(SettingsNoticeHandler handler)
{
    noticeHandler() = std::move(handler);
}

QString GetSetting(const QString& section, const QString& key, const QString& absentMarker)
{
    Store& store = currentStore();
    if (!store.settings)
        return absentMarker;
    QSettings& s = *store.settings;
    s.sync(); // picks up what another program saved meanwhile
    const QVariant value = s.value(keyPath(section, key));
    if (!value.isValid())
        return absentMarker;
    // A hand-edited value with a bare comma reads back as a list; it is still one text.
    if (value.userType() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

void SaveSetting(const QString& section, const QString& key, const QString& value)
{
    writeStore([&](QSettings& s) { s.setValue(keyPath(section, key), value); });
}

void DeleteSetting(const QString& section, const QString& key)
{
    writeStore([&](QSettings& s) { s.remove(keyPath(section, key)); });
}

void DeleteSection(const QString& section)
{
    // QSettings reads an empty name as every section.
    if (section.isEmpty())
        return;
    writeStore([&](QSettings& s) {
        s.sync(); // another program's keys of the section go too
        s.remove(section);
    });
}

QString settingOrDefault(const QString& key, const QString& defaultValue, const QString& absentMarker)
{
    const QString value = GetSetting(kSectionMain, key, absentMarker);
    if (value != absentMarker)
        return value;
    SaveSetting(kSectionMain, key, defaultValue);
    return defaultValue;
}

bool hasSetting(const QString& key, const QString& absentMarker)
{
    return GetSetting(kSectionMain, key, absentMarker) != absentMarker;
}

int settingToInt(const QString& text, int fallback)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : fallback;
}

float settingToSingle(const QString& text, float fallback)
{
    bool ok = false;
    const float value = text.trimmed().toFloat(&ok);
    return ok ? value : fallback;
}

namespace {
double intoRange(double value, SettingRange range)
{
    return std::clamp(value, double(range.low), double(range.high));
}
} // namespace

int settingToInt(const QString& text, int fallback, SettingRange range)
{
    // Read wide, so that a huge whole number is brought into the range rather than taken as no number.
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) && value == std::trunc(value) ? int(intoRange(value, range)) : fallback;
}

float settingToSingle(const QString& text, float fallback, SettingRange range)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? float(intoRange(value, range)) : fallback;
}

QString singleToSetting(double value)
{
    return QString::number(static_cast<float>(value), 'g', 9);
}

QString boolToSetting(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

long settingToColor(const QString& text, long fallback)
{
    bool ok = false;
    const long value = text.trimmed().toLong(&ok);
    return ok && value >= 0 && value <= 0xFFFFFF ? value : fallback;
}
