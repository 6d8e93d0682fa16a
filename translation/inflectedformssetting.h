#pragma once

#include "wordforms.h"

#include <QString>

#include <memory>

class Database;

// The setting "FindInflectedForms" of section [Main]: "Yes" (the default) lets the look-ups take
// an inflected word for its dictionary form, "No" takes words only as they stand.
inline const QString kFindInflectedFormsKey = QStringLiteral("FindInflectedForms");

// The setting's value ("Yes" written when it is absent and the settings may be written).
bool findInflectedForms();

// The dictionary forms for the two columns of a dictionary, their languages read from its own
// description when a word first needs them; what is missing goes into the error log once under
// the location. Nothing when the setting is off.
std::unique_ptr<InflectedForms> inflectedFormsOf(std::shared_ptr<Database> dictionary, const QString& location);
