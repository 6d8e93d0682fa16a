/*
 * Builds the dictionary-form finder, or gives null when the setting is off or no dictionary is
 * passed.
 */
#include "inflectedformssetting.h"

#include "errorlog.h"
#include "languagecollation.h"

std::unique_ptr<InflectedForms> inflectedFormsOf(std::shared_ptr<Database> dictionary, const QString& location,
                                                 InflectedForms::LanguageWithoutData withoutData)
{
    if (!findInflectedForms() || !dictionary)
        return nullptr;
    // The first callback shares ownership of the dictionary, which keeps it alive.
    return std::make_unique<InflectedForms>(
        [dictionary](bool foreignColumn) { return LanguageCollation::localeOfColumn(*dictionary, foreignColumn); },
        [location](const Failure& failure) { WriteErrorLog(location, failure); }, withoutData);
}
