#include "lookupsettings.h"

#include "settings.h"

bool findInflectedForms()
{
    // Read only: MorvalaLookup may not write the settings; the settings dialog writes the default.
    return GetSetting(kSectionMain, kFindInflectedFormsKey, kAbsent).trimmed() != QLatin1String("No");
}
