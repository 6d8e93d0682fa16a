/*
 * Two checks guard the registration of the program folder's dictionaries; failing either gives an
 * empty result and registers nothing.
 */
#include "firststart.h"

#include "appglobals.h"
#include "paths.h"
#include "scramble.h"
#include "settings.h"

DictionaryRegistration::FolderRegistration registerDictionariesOfFirstStart()
{
    if (hasSetting(QStringLiteral("CurrentDictionary")) || findFileCaseBlind(programFolder(), kApplicationDatabaseFile).isEmpty())
        return {};
    return DictionaryRegistration::registerFolderDictionaries();
}
