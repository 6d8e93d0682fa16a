#pragma once

#include "dictionarybuilder.h"
#include "dictionarypack.h"

#include <QString>

#include <functional>

// Registering the dictionary a downloaded pack placed in the program folder: its description row in
// the application database, the dictionary in use, its speech languages. No file is copied.
namespace PackInstallation {

using DictionaryPack::kNoticeFile;
using DictionaryPack::kSetupFile;

// "NoticeMorvala.txt": the window's caption, the label beside the dictionary name, the text box's
// colour (a number) and the text shown after "Congratulations.". A file without its third line
// is refused (failure 62, input past end of file); without the fourth the closing text is empty.
// Lines after the fourth are not read.
struct Notice
{
    QString caption;
    QString label;
    QString colour;
    QString closing;
};
Notice readNotice(const QString& programFolder);

// The base name of the pack's database, the first line of "SetupMorvala.txt".
QString readSetupBaseName(const QString& programFolder);

// The dictionary's short name (the whole base name: its word table is named so, however long it
// is) and the name shown (after "Dict_").
inline QString shortNameOf(const QString& baseName) { return baseName; }
inline QString dictionaryNameOf(const QString& shortName) { return shortName.mid(5); }

// The pack's database in the program folder (base name + ".Mdb", any letter case); empty when missing.
QString databaseFile(const QString& programFolder, const QString& baseName);

enum class Examination { Ready, MissingDatabase, AlreadyInstalled };
// Whether the pack can be installed: its database is there and no installed dictionary has its
// short name. Opens and closes both databases; failures of the opens are raised.
Examination examine(const QString& programFolder, const QString& baseName);

// The installation. progress gets the bar's position, 0 to 100. Gives the installed description.
DictionaryDescription install(const QString& programFolder, const QString& baseName,
                              const std::function<void(int)>& progress = {});

} // namespace PackInstallation
