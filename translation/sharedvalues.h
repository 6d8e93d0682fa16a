#pragma once

#include <QString>

// The Quick Dictionary's values that the autocomplete list and the add-new-word dialog read too.
struct QuickDictionaryValues
{
    QString currentText;   // the text being translated, trimmed
    int historyCount = 0;  // entries of the history after the last translation
    int inputCharset = 0;  // character set of the searched language
    int resultCharset = 0; // character set of the shown language
    QString displaySide;   // "Mother language" or "Foreign language", as `JezikZaPrikaz`
    QString tableName;     // the current dictionary's word table (`CurrentDictionary`)
};

QuickDictionaryValues& quickDictionaryValues();

inline const QString kMotherLanguageSide = QStringLiteral("Mother language");
inline const QString kForeignLanguageSide = QStringLiteral("Foreign language");
