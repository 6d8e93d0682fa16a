/*
 * Packs a colour into one number, red lowest, then green and blue: (0, 255, 0) becomes 65280.
 * Alpha is not kept, not even the fallback's.
 */
#include "colorsetting.h"

#include "settings.h"

long colorToValue(const QColor& color)
{
    return color.red() + color.green() * 256L + color.blue() * 65536L;
}

QColor colorFromValue(long value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

QString colorToSetting(const QColor& color)
{
    return QString::number(colorToValue(color));
}

QColor colorFromSetting(const QString& text, const QColor& fallback)
{
    return colorFromValue(settingToColor(text, colorToValue(fallback)));
}
