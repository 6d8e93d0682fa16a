#include "lookupsettings.h"

#include "settings.h"

bool findInflectedForms()
{
    return settingOrDefault(kFindInflectedFormsKey, QStringLiteral("Yes")).trimmed() != QLatin1String("No");
}
