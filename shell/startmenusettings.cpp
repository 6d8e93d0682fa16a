/*
 * Converts the shortcut window's place, font and colours to and from text settings, and maps the
 * rows of its list to modules. The reading functions take the present or design values as defaults
 * and go through the small helpers at the top. The font and the background colour are saved
 * separately, so changing one does not rewrite the other. startMenuEntries and startMenuModuleFor
 * share the same row numbers and must change together.
 */
#include "startmenusettings.h"

#include "settings.h"

#include <QCoreApplication>

#include <cmath>
#include <limits>

namespace {
const QString kLeft = QStringLiteral("StartMenuLeft");
const QString kTop = QStringLiteral("StartMenuTop");
const QString kWidth = QStringLiteral("StartMenuWidth");
const QString kHeight = QStringLiteral("StartMenuHeight");

const QString kFontName = QStringLiteral("List1FontName");
const QString kFontSize = QStringLiteral("List1FontSize");
const QString kFontBold = QStringLiteral("List1FontBold");
const QString kFontItalic = QStringLiteral("List1FontItalic");
const QString kFontStrikethru = QStringLiteral("List1FontStrikethru");
const QString kFontUnderline = QStringLiteral("List1FontUnderline");
const QString kForeColor = QStringLiteral("List1ForeColor");
const QString kBackColor = QStringLiteral("List1BackColor");

// The present value serves twice: as the default for an absent key and as the fallback when the
// stored text is not a number.
double placeSetting(const QString& key, double present)
{
    return settingToSingle(settingOrDefault(key, singleToSetting(present)), float(present));
}

bool switchSetting(const QString& key, bool design)
{
    return settingOrDefault(key, boolToSetting(design)) == QLatin1String("True");
}

// Colours are stored as decimal text, so the white 0xFFFFFF is kept as "16777215".
long colorSetting(const QString& key, long design)
{
    return settingToColor(settingOrDefault(key, QString::number(design)), design);
}
} // namespace

QStringList startMenuEntries()
{
    // The macro marks each literal for the translation tools, which could not see it through this
    // helper's variable. The English text is the lookup key, so changing it loses the translation
    // until the translation file follows.
    const auto entry = [](const char* text) { return QCoreApplication::translate("frmStartMenu", text); };
    return {entry(QT_TRANSLATE_NOOP("frmStartMenu", "Master Dictionary")),
            entry(QT_TRANSLATE_NOOP("frmStartMenu", "Quick Dictionary")),
            entry(QT_TRANSLATE_NOOP("frmStartMenu", "Basic sreen")),
            entry(QT_TRANSLATE_NOOP("frmStartMenu", "Application settings")),
            entry(QT_TRANSLATE_NOOP("frmStartMenu", "Speech output settings")),
            entry(QT_TRANSLATE_NOOP("frmStartMenu", "About")),
            entry(QT_TRANSLATE_NOOP("frmStartMenu", "Help")),
            QString(),
            entry(QT_TRANSLATE_NOOP("frmStartMenu", "Exit application"))};
}

// The rows follow startMenuEntries. With an empty currentDictionary, rows 0 and 1 give Nothing,
// while row 8 still gives Exit.
StartMenuModule startMenuModuleFor(int index, const QString& currentDictionary)
{
    const bool dictionaryCurrent = !currentDictionary.isEmpty();
    switch (index) {
    case 0:
        return dictionaryCurrent ? StartMenuModule::MasterDictionary : StartMenuModule::Nothing;
    case 1:
        return dictionaryCurrent ? StartMenuModule::QuickDictionary : StartMenuModule::Nothing;
    case 2:
        return StartMenuModule::BasicScreen;
    case 3:
        return StartMenuModule::ApplicationSettings;
    case 4:
        return StartMenuModule::SpeechOutputSettings;
    case 5:
        return StartMenuModule::About;
    case 6:
        return StartMenuModule::Help;
    case 8:
        return StartMenuModule::Exit;
    default: // the empty line, or nothing selected
        return StartMenuModule::Nothing;
    }
}

StoredStartMenuPlace readStartMenuPlace(const StartMenuPlace& present)
{
    StoredStartMenuPlace stored;
    // Must be asked before the reads below, because they save a value for each absent key and
    // would make every opening look like a later one. One stored coordinate is enough: with only
    // the top stored, this is true and left takes the present value.
    stored.positionStored = hasSetting(kLeft) || hasSetting(kTop);
    stored.place.left = placeSetting(kLeft, present.left);
    stored.place.top = placeSetting(kTop, present.top);
    stored.place.height = placeSetting(kHeight, present.height);
    stored.place.width = placeSetting(kWidth, present.width);
    return stored;
}

void saveStartMenuPlace(const StartMenuPlace& place)
{
    SaveSetting(kSectionMain, kLeft, singleToSetting(place.left));
    SaveSetting(kSectionMain, kTop, singleToSetting(place.top));
    SaveSetting(kSectionMain, kWidth, singleToSetting(place.width));
    SaveSetting(kSectionMain, kHeight, singleToSetting(place.height));
}

ListLook readListLook(const ListLook& design)
{
    ListLook look;
    look.fontName = settingOrDefault(kFontName, design.fontName);
    look.fontSize = settingToSingle(settingOrDefault(kFontSize, singleToSetting(design.fontSize)), float(design.fontSize));
    look.bold = switchSetting(kFontBold, design.bold);
    look.italic = switchSetting(kFontItalic, design.italic);
    look.strikethru = switchSetting(kFontStrikethru, design.strikethru);
    look.underline = switchSetting(kFontUnderline, design.underline);
    look.foreColor = colorSetting(kForeColor, design.foreColor);
    look.backColor = colorSetting(kBackColor, design.backColor);
    return look;
}

int wholeFontSize(double size, int fallback)
{
    // The finite test comes first because NaN would pass both comparisons. The upper limit keeps
    // the result within int.
    if (!std::isfinite(size) || size < 0.5 || size >= double(std::numeric_limits<int>::max()))
        return fallback;
    // Halves round away from zero, so 0.5 gives 1 and 10.5 gives 11, while 0.4 has already
    // returned the fallback.
    return int(std::lround(size));
}

// Keeps the size unrounded, because wholeFontSize is meant for display only. The background colour
// is left to saveListBackColor.
void saveListFont(const ListLook& look)
{
    SaveSetting(kSectionMain, kFontName, look.fontName);
    SaveSetting(kSectionMain, kFontSize, singleToSetting(look.fontSize));
    SaveSetting(kSectionMain, kFontBold, boolToSetting(look.bold));
    SaveSetting(kSectionMain, kFontItalic, boolToSetting(look.italic));
    SaveSetting(kSectionMain, kFontStrikethru, boolToSetting(look.strikethru));
    SaveSetting(kSectionMain, kFontUnderline, boolToSetting(look.underline));
    SaveSetting(kSectionMain, kForeColor, QString::number(look.foreColor));
}

void saveListBackColor(long color)
{
    SaveSetting(kSectionMain, kBackColor, QString::number(color));
}
