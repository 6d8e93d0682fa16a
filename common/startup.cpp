/*
 * Settles at start-up where the program's files are and which values and windows it begins with,
 * mostly from the settings store. fixProgramFolder() has to run first, because the help file,
 * audio folder and icons are all looked up under the folder it sets. Values chosen for a missing
 * program folder or help file are saved, so the next start reuses them. The results land in
 * globals(), which other windows read, while the surfaces and the tray tip are returned to the
 * caller.
 */
#include "startup.h"

#include "appglobals.h"
#include "paths.h"
#include "settings.h"
#include "uilanguage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

QString fixProgramFolder(const QString& ownFolder)
{
    QString folder = GetSetting(kSectionMain, QStringLiteral("TekuciPathPrograma"), kAbsent);
    // Only an absent setting is filled from the current directory; a stored folder that fails the
    // check below stays untouched in the store.
    if (folder == kAbsent) {
        folder = normalizeProgramFolder(QDir::currentPath());
        SaveSetting(kSectionMain, QStringLiteral("TekuciPathPrograma"), folder);
    }
    folder = folder.trimmed();
    // The empty text is the file-system root.
    if (QFileInfo(folder.isEmpty() ? QStringLiteral("/") : folder).isDir()) {
        setProgramFolder(folder);
        return QString();
    }
    const QString own = normalizeProgramFolder(ownFolder);
    setProgramFolder(own);
    return QCoreApplication::translate(
               "Startup", "The program folder \"%1\" (setting TekuciPathPrograma) does not exist. "
                          "Morvala uses its own folder \"%2\" instead; the setting is left as it is.")
        .arg(folder, own);
}

void findHelpFile(const QStringList& uiLanguages)
{
    QString help = GetSetting(kSectionMain, QStringLiteral("LastUsedHelp"), kAbsentXX);
    if (help == kAbsentXX) {
        const QStringList found = filesMatchingCaseBlind(programFolder(), QStringLiteral("*.CHM"));
        const QStringList preferred = prefersBosnian(uiLanguages) ? QStringList{QStringLiteral("Bosanski.chm"), QStringLiteral("English.chm")}
                                                  : QStringList{QStringLiteral("English.chm"), QStringLiteral("Bosanski.chm")};
        help.clear();
        // The preferred names form the outer loop, so the language decides and not the order of
        // the files on disk. The name is kept as the disk spells it: "english.CHM" is found for
        // "English.chm" and saved in that form.
        for (const QString& name : preferred) {
            for (const QString& file : found) {
                if (help.isEmpty() && file.compare(name, Qt::CaseInsensitive) == 0)
                    help = file;
            }
        }
        if (help.isEmpty() && !found.isEmpty())
            help = found.first();
        // When no help file is found nothing is saved, so the next start searches again.
        if (!help.isEmpty())
            SaveSetting(kSectionMain, QStringLiteral("LastUsedHelp"), help);
    }
    globals().helpFile = help.isEmpty() ? QString() : inProgramFolder(help);
}

void prepareAudioAndIconFolders()
{
    ApplicationGlobals& g = globals();
    g.audioFolder = inProgramFolder(QStringLiteral("AudioText"));
    QDir().mkpath(g.audioFolder);

    g.iconFolder = inProgramFolder(QStringLiteral("PathDictIcons"));
    const QString defaultIcon = inProgramFolder(kDefaultIconFile);
    // A missing icon folder is created and given the default icon, and no language pair is looked
    // up in that run.
    if (!QFileInfo(g.iconFolder).isDir()) {
        QDir().mkpath(g.iconFolder);
        const QString copy = joinPath(g.iconFolder, kDefaultIconFile);
        const QString source = findFileCaseBlind(programFolder(), kDefaultIconFile);
        if (!source.isEmpty())
            QFile::copy(source, copy);
        g.currentIcon = copy;
        return;
    }
    const QString mother = GetSetting(kSectionMain, QStringLiteral("LastSnUsedMotherLanguage"), kAbsent);
    const QString foreign = GetSetting(kSectionMain, QStringLiteral("LastSnUsedForeignLanguage"), kAbsent);
    // For the stored short names "GER" and "ENG" the file sought is "GER_ENGv14r28.ico", in any
    // letter case. Without such a file the default icon in the program folder serves.
    const QString pairIcon = findFileCaseBlind(g.iconFolder, mother + QLatin1Char('_') + foreign + QStringLiteral("v14r28.ico"));
    g.currentIcon = pairIcon.isEmpty() ? defaultIcon : pairIcon;
}

void saveAppExeName(const QString& programPath)
{
    // Only the last extension is dropped: "tool.v2.exe" is saved as "tool.v2".
    SaveSetting(kSectionMain, QStringLiteral("AppExeName"), QFileInfo(programPath).completeBaseName());
}

void loadSharedValues()
{
    ApplicationGlobals& g = globals();
    // Each numeric default stands twice, as text for an absent setting and as the number passed to
    // the conversion, so both must change together.
    g.extraFrameHeight = settingToSingle(settingOrDefault(QStringLiteral("HeightOBP"), QStringLiteral("0")), 0, kExtraFrameRange);
    g.extraFrameWidth = settingToSingle(settingOrDefault(QStringLiteral("WidthOBP"), QStringLiteral("0")), 0, kExtraFrameRange);
    g.clipboardPollTenths = settingToInt(settingOrDefault(QStringLiteral("MyTime"), QStringLiteral("20")), 20, kMyTimeRange);
    g.inverseWordsCount =
        settingToInt(settingOrDefault(QStringLiteral("InverseWordsCount"), QStringLiteral("5")), 5, kInverseWordsCountRange);
    g.fontScriptML = settingOrDefault(QStringLiteral("FontScriptML"), QStringLiteral("CE"));
    g.fontScriptFL = settingOrDefault(QStringLiteral("FontScriptFL"), QStringLiteral("CE"));
}

StartupSurfaces readStartupSurfaces()
{
    StartupSurfaces s;
    // The main window's setting says "Y" where the other two say "Yes", and the comparison is
    // exact: "Yes" stored here would read as off.
    s.mainWindow = settingOrDefault(QStringLiteral("ApplicationVisible"), QStringLiteral("Y")) == QLatin1String("Y");
    s.trayIcon = settingOrDefault(QStringLiteral("AppIconInSysTrey"), QStringLiteral("No")) == QLatin1String("Yes");
    s.shortcutWindow = settingOrDefault(QStringLiteral("SwowIconInTray"), QStringLiteral("No")) == QLatin1String("Yes");
    return s;
}

StartupSurfaces surfacesToShow(StartupSurfaces wanted, bool trayAvailable)
{
    // A wanted tray icon that cannot be shown brings up the main window only if nothing else is
    // wanted. With all three switched off, nothing is forced open.
    if (wanted.trayIcon && !trayAvailable && !wanted.mainWindow && !wanted.shortcutWindow)
        wanted.mainWindow = true;
    return wanted;
}

QString trayTipText()
{
    return trayTipText(GetSetting(kSectionMain, QStringLiteral("LastUsedForeignLanguage"), kAbsent),
                       GetSetting(kSectionMain, QStringLiteral("LastUsedMotherLanguage"), kAbsent));
}

QString trayTipText(const QString& foreign, const QString& mother)
{
    // The cut comes after the names are filled in, so it limits the whole tip. The untranslated
    // wording takes 26 characters, which leaves 38 for the two names together.
    return QCoreApplication::translate("Startup", "Morvala Current langs: %1 / %2")
        .arg(foreign, mother)
        .left(kTrayTipLength);
}

bool dictionaryCommandsEnabled()
{
    // An absent setting comes back as the marker, which is not empty, so the commands stay enabled
    // then.
    return !GetSetting(kSectionMain, QStringLiteral("CurrentDictionary"), kAbsent).isEmpty();
}

bool noDictionaryAdded()
{
    // This is true exactly when readLanguageTable() would return no rows.
    return !hasSetting(QStringLiteral("Lang1"));
}
