#include "settings.h"

#include "failure.h"
#include "paths.h"

#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

#include <memory>

namespace {

// One QSettings per store file; a new one when $XDG_CONFIG_HOME points elsewhere (tests do that).
QSettings& store()
{
    static std::unique_ptr<QSettings> settings;
    const QString path = settingsFilePath();
    if (!settings || settings->fileName() != path)
        settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
    return *settings;
}

QString keyPath(const QString& section, const QString& key)
{
    return section + QLatin1Char('/') + key;
}

void syncOrFail(QSettings& s, const QString& what)
{
    s.sync();
    if (s.status() != QSettings::NoError) {
        throw Failure(FailureCode::PathFileAccessError,
                      QStringLiteral("Path/File access error: cannot %1 %2").arg(what, s.fileName()));
    }
}

} // namespace

QString settingsFilePath()
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return joinPath(joinPath(config, kApplicationName), kApplicationName + QStringLiteral(".ini"));
}

QString GetSetting(const QString& section, const QString& key, const QString& absentMarker)
{
    QSettings& s = store();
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
    QSettings& s = store();
    s.setValue(keyPath(section, key), value);
    syncOrFail(s, QStringLiteral("write"));
}

void DeleteSetting(const QString& section, const QString& key)
{
    QSettings& s = store();
    s.remove(keyPath(section, key));
    syncOrFail(s, QStringLiteral("write"));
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

QString singleToSetting(double value)
{
    return QString::number(static_cast<float>(value), 'g', 9);
}
