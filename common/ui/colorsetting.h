#pragma once

#include <QColor>
#include <QString>

// A colour in the form it is stored in (settingToColor() in settings.h) and back.
long colorToValue(const QColor& color);
QColor colorFromValue(long value);

QString colorToSetting(const QColor& color);
QColor colorFromSetting(const QString& text, const QColor& fallback);
