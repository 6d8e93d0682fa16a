/*
 * Gets the longest entry's length as a single number from a query, either from the application
 * database's description or by measuring the word table itself.
 */
#include "phraselengthlimit.h"

#include "codetexttable.h"
#include "database.h"
#include "failure.h"

namespace {
int firstColumnOfFirstRow(Database& database, const QString& sql, const QVariantList& values = {})
{
    const auto set = database.openRecordset(sql, dbOpenDynaset, 0, values);
    // Max over an empty table gives NULL, which toInt() turns into 0.
    const int value = set->value(0).toInt();
    set->close();
    return value;
}
} // namespace

int loadPhraseLengthLimit(Database& application, Direction direction, const QString& foreignLanguage,
                          const QString& motherLanguage)
{
    const QString head = LookupCodeText(direction == Direction::ForeignToMother ? 203 : 204);
    // The condition is appended to the code text, so its leading blank keeps the two apart; the
    // values fill the placeholders in order, foreign language first.
    return firstColumnOfFirstRow(application, head + QStringLiteral(" ForeignLanguage = ? AND MotherLanguage = ?"),
                                 {foreignLanguage, motherLanguage});
}

int reloadPhraseLengthLimit(Database& dictionary, const QString& table)
{
    // A table name cannot be bound; one that could close its brackets names no table.
    if (table.contains(QLatin1Char(']')) || table.contains(QLatin1Char('[')))
        throw Failure(3078, QStringLiteral("The Microsoft Jet database engine cannot find the input table '%1'.").arg(table));
    return firstColumnOfFirstRow(dictionary, QStringLiteral("SELECT Max(Len([Foreign Words])) AS Exp1 FROM [%1];").arg(table));
}
