#include "databaseschema.h"

namespace DatabaseSchema {

namespace {
FieldDef text(const QString& name, int size, bool allowZeroLength = true)
{
    FieldDef f;
    f.name = name;
    f.size = size;
    f.allowZeroLength = allowZeroLength;
    return f;
}

FieldDef number(const QString& name)
{
    FieldDef f;
    f.name = name;
    f.type = FieldDef::Long;
    return f;
}
} // namespace

TableDef dictionaryLanguagesTable()
{
    TableDef t;
    t.name = kDictionaryLanguages;
    t.fields << text(QStringLiteral("MotherLanguage"), 50) << text(QStringLiteral("ForeignLanguage"), 50)
             << text(QStringLiteral("SkraceniNazivML"), 10) << text(QStringLiteral("SkraceniNazivFL"), 10)
             << text(QStringLiteral("SkracDictionaryName"), 64, false) << number(QStringLiteral("CountRecords"))
             << text(QStringLiteral("LastSelected"), 2) << text(QStringLiteral("FontScriptML"), 2)
             << text(QStringLiteral("FontScriptFL"), 2) << text(QStringLiteral("KeyNameOfTTSML"), 255)
             << text(QStringLiteral("KeyNameOfTTSFL"), 255) << text(QStringLiteral("DisplayNameOfTTSML"), 255)
             << text(QStringLiteral("DisplayNameOfTTSFL"), 255) << text(QStringLiteral("DictionaryIcon"), 255)
             // The longest entry of each column: the phrase length limit of the translation look-up.
             << number(QStringLiteral("MaxLengthFL")) << number(QStringLiteral("MaxLengthML"));
    t.fields[4].required = true;
    return t;
}

void createApplicationTables(Database& database, const QString& codeTextTable)
{
    database.createTable(dictionaryLanguagesTable());
    database.createIndex(kDictionaryLanguages, QStringLiteral("DictionaryLanguages_ShortName"),
                         {QStringLiteral("SkracDictionaryName")}, true);
    database.createIndex(kDictionaryLanguages, QStringLiteral("DictionaryLanguages_Pair"),
                         {QStringLiteral("MotherLanguage"), QStringLiteral("ForeignLanguage")});
    TableDef codes;
    codes.name = codeTextTable;
    FieldDef code = number(kCodeColumn);
    code.required = true;
    FieldDef value = text(kTextColumn, 255);
    value.type = FieldDef::Memo;
    codes.fields << code << value;
    database.createTable(codes);
}

void createDictionaryTables(Database& database, const QString& shortName)
{
    TableDef words;
    words.name = shortName;
    words.fields << text(kMotherWords, 255) << text(kForeignWords, 255);
    database.createTable(words);
    database.createTable(dictionaryLanguagesTable());
}

void createWordIndexes(Database& database, const QString& shortName)
{
    database.createIndex(shortName, shortName + QStringLiteral("_Mother"), {kMotherWords});
    database.createIndex(shortName, shortName + QStringLiteral("_Foreign"), {kForeignWords});
}

} // namespace DatabaseSchema
