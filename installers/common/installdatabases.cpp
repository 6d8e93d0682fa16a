#include "installdatabases.h"

#include "appglobals.h"
#include "databaseconnection.h"
#include "failurepolicy.h"
#include "installfiles.h"
#include "scramble.h"

InstallDatabases::InstallDatabases(const QString& dictionaryFile)
{
    InstallFiles::waitUntilFree(programFile(kApplicationDatabaseFile));
    connectApplicationDatabase(globals().applicationDatabaseState);
    // A dictionary that does not open leaves no open application database behind: it closes, and
    // is scrambled at rest again, before the failure goes on.
    try {
        connectDictionaryDatabase(dictionaryFile, true, DictionaryHold::Exclusive);
    } catch (...) {
        ignoreFailure([] { DisKonekcijaNaBazuPodataka(); });
        throw;
    }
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
