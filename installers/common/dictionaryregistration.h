#pragma once

#include "databasecredentials.h"
#include "dictionarybuilder.h"
#include "failure.h"

#include <QList>
#include <QString>
#include <QVector>

// Installing a built dictionary file into the program folder (`MorvalaDictBuilder register`, and
// the first start of Morvala with dictionaries lying in its folder).
namespace DictionaryRegistration {

// The database credentials derived from the companion file; failure 5 when it holds none.
DatabaseCredentials credentialsFrom(const QString& companion);

// Makes the dictionary file the one in use in the program folder. Everything is read and checked
// before anything is written: the file passes the dictionary check every installation makes
// (checkDictionaryDatabase), and neither the file it becomes nor the application database is
// held by Morvala or another program (failure 3045 or 3356, "... is open in Morvala ... Nothing
// was changed"). Then it is copied into the program folder under its short name (unless it lies
// there already), registered in the application database as the one in use, its language pair's
// icon (when it lies beside it) placed in the icons folder, and the settings of the dictionary in
// use and its speech languages written. Gives the dictionary's description.
DictionaryDescription registerDictionaryFile(const QString& source);

// What a first start found in the program folder.
struct FolderRegistration
{
    QVector<DictionaryDescription> registered; // the one in use first
    QList<Failure> refused;                    // one per dictionary left out, naming its file
};

// Registers every dictionary lying in the program folder (`Dict_*.mdb`, any letter case) with
// registerDictionaryFile; the first by name is registered last, so that it is the one in use. A
// file that is refused is left as it is and named with the reason.
FolderRegistration registerFolderDictionaries();

} // namespace DictionaryRegistration
