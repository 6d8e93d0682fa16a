/*
 * Reads and extends the numbered language table in the settings store. Reading stops at the first
 * index without a "Lang" value, so the number of rows read is also the last index in use.
 * registerDictionaryLanguages() relies on that: it reads the table once, then appends at row count
 * plus one. A gap would hide the rows behind it, and later additions would overwrite them.
 */
#include "speechlanguagelist.h"

#include "settings.h"

QList<SpeechLanguageRow> readLanguageTable()
{
    QList<SpeechLanguageRow> rows;
    for (int n = 1;; ++n) {
        const QString lang = GetSetting(kSectionMain, QStringLiteral("Lang%1").arg(n), kAbsent);
        // Only a missing value ends the table; a stored empty text still makes a row.
        if (lang == kAbsent)
            break;
        SpeechLanguageRow row;
        row.index = n;
        row.lang = lang;
        const QString key = GetSetting(kSectionMain, QStringLiteral("LangKeyName%1").arg(n), kAbsent);
        const QString display = GetSetting(kSectionMain, QStringLiteral("LangDisplayName%1").arg(n), kAbsent);
        row.keyName = key == kAbsent ? QString() : key;
        row.displayName = display == kAbsent ? QString() : display;
        rows.append(row);
    }
    return rows;
}

namespace {

void writeEntry(int n, const QString& lang, const QString& keyName, const QString& displayName)
{
    SaveSetting(kSectionMain, QStringLiteral("Lang%1").arg(n), lang);
    SaveSetting(kSectionMain, QStringLiteral("LangKeyName%1").arg(n), keyName);
    SaveSetting(kSectionMain, QStringLiteral("LangDisplayName%1").arg(n), displayName);
}

// Writes the language at n and gives the next free index.
int addLanguage(int n, const DictionaryLanguage& language)
{
    const bool hasEngine = language.keyName.trimmed() != QLatin1String("-");
    writeEntry(n, language.shortName, hasEngine ? language.keyName : QString(),
               hasEngine ? language.displayName : QString());
    // English takes two places: added at 3, it fills 3 and 4 and returns 5, so the next language
    // does not overwrite "USA".
    if (language.shortName == QLatin1String("ENG")) {
        writeEntry(n + 1, QStringLiteral("USA"), QStringLiteral("MSTTS"),
                   QStringLiteral("Microsoft Text-to-Speech Engine 4.0 (English)"));
        return n + 2;
    }
    return n + 1;
}

} // namespace

void registerDictionaryLanguages(const DictionaryLanguage& mother, const DictionaryLanguage& foreign)
{
    bool motherListed = false;
    bool foreignListed = false;
    const QList<SpeechLanguageRow> rows = readLanguageTable();
    for (const SpeechLanguageRow& row : rows) {
        // A stored "GER_Installed" counts as listed for the short name "GER", since both sides are
        // cut to three characters.
        motherListed = motherListed || row.code() == mother.shortName.left(3);
        foreignListed = foreignListed || row.code() == foreign.shortName.left(3);
    }
    int next = int(rows.size()) + 1;
    if (!motherListed)
        next = addLanguage(next, mother);
    // A pair of one language (or two short names that begin alike) is listed once.
    if (!foreignListed && foreign.shortName.left(3) != mother.shortName.left(3))
        addLanguage(next, foreign);
}
