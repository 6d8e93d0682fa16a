/*
 * Reads the web settings from an INI file and completes web addresses.
 */
#include "webconfig.h"

#include "appglobals.h"
#include "paths.h"

#include <QSettings>

WebConfiguration readWebConfiguration()
{
    WebConfiguration config;
    const QString file = findFileCaseBlind(programFolder(), kWebConfigurationFile);
    if (file.isEmpty())
        return config;
    QSettings ini(file, QSettings::IniFormat);
    config.productAddress = ini.value(QStringLiteral("Web/ProductAddress")).toString().trimmed();
    config.packPattern = ini.value(QStringLiteral("Web/PackPattern")).toString().trimmed();
    return config;
}

QString fullWebAddress(const QString& address)
{
    const QString trimmed = address.trimmed();
    // Empty text stays empty instead of becoming a bare scheme, and text that contains "://" keeps
    // the scheme it has.
    if (trimmed.isEmpty() || trimmed.contains(QLatin1String("://")))
        return trimmed;
    return QStringLiteral("https://") + trimmed;
}
