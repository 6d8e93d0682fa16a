/*
 * Puts a table name in brackets for a statement and throws for an empty name or one containing a
 * bracket.
 */
#include "wordtable.h"

#include "databasefailure.h"

namespace WordTable {

QString bracketed(const QString& table)
{
    if (table.isEmpty() || table.contains(QLatin1Char(']')) || table.contains(QLatin1Char('[')))
        throw jetFailure(JetCode::TableNotFound, table);
    return QLatin1Char('[') + table + QLatin1Char(']');
}

} // namespace WordTable
