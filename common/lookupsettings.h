#pragma once

#include <QString>

// Settings of the look-ups that the settings dialog changes and the look-ups read.

// "FindInflectedForms" of section [Main]: "Yes" (the default) lets the look-ups take an inflected
// word for its dictionary form, "No" takes words only as they stand.
inline const QString kFindInflectedFormsKey = QStringLiteral("FindInflectedForms");

// The setting's value, read without writing anything; absent means "Yes".
bool findInflectedForms();

// "TranslateSelection" of section [Main]: "Yes" lets the Quick Dictionary translate selected text
// as well as copied text; "No" (the default) reads nothing of the selection.
inline const QString kTranslateSelectionKey = QStringLiteral("TranslateSelection");
inline const QString kTranslateSelectionDefault = QStringLiteral("No");
