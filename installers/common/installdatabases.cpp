#include "installdatabases.h"

#include "appglobals.h"
#include "databaseconnection.h"
#include "installfiles.h"
#include "scramble.h"

InstallDatabases::InstallDatabases(const QString& dictionaryFile)
{
    InstallFiles::waitUntilFree(programFile(kApplicationDatabaseFile));
    connectApplicationDatabase(globals().applicationDatabaseState);
    connectDictionaryDatabase(dictionaryFile, true, DictionaryHold::Exclusive);
}

InstallDatabases::~InstallDatabases()
{
    DisKonekcijaNaExternuBazuPodataka();
    DisKonekcijaNaBazuPodataka();
}

Database& InstallDatabases::application()
{
    return openDatabaseOf(applicationDatabase());
}

Database& InstallDatabases::dictionary()
{
    return openDatabaseOf(dictionaryDatabase());
}
