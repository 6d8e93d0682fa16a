#pragma once

#include "lookupsettings.h"
#include "wordforms.h"

#include <QString>

#include <memory>

class Database;

// The dictionary forms for the two columns of a dictionary, their languages read from its own
// description when a word first needs them; what is missing goes into the error log once under
// the location. Nothing when the setting is off.
std::unique_ptr<InflectedForms> inflectedFormsOf(
    std::shared_ptr<Database> dictionary, const QString& location,
    InflectedForms::LanguageWithoutData withoutData = InflectedForms::LanguageWithoutData::Reported);
