#pragma once

#include <QString>

// Values the product's owners set in "web.ini" in the program folder, not in the code:
// [Web] ProductAddress (the product's web page, as the About window shows it) and PackPattern
// (the file-name pattern of downloaded dictionary packs).
struct WebConfiguration
{
    QString productAddress;
    QString packPattern;
};

inline const QString kWebConfigurationFile = QStringLiteral("web.ini");

// Read from the program folder each time; a missing file or key gives an empty value.
WebConfiguration readWebConfiguration();

// The product address as a full address with its web scheme ("https://" when it has none).
QString fullWebAddress(const QString& address);
