/*
 * Fills a process-wide list from a record set and searches it linearly by the code's decimal text.
 */
#include "codetexttable.h"

#include "recordset.h"

CodeTextTable& CodeTextTable::instance()
{
    static CodeTextTable table;
    return table;
}

void CodeTextTable::load(Recordset& rows)
{
    if (rows.recordCount() == 0)
        return;
    rows.moveLast();
    rows.moveFirst();
    while (!rows.eof()) {
        append(rows.value(0).toString(), rows.value(1).toString());
        rows.moveNext();
    }
}

QString CodeTextTable::lookup(long code) const
{
    // Codes are compared as text, so 7 finds a stored "7" but not "07".
    const QString key = QString::number(code);
    for (const auto& entry : m_entries)
        if (entry.first == key)
            return entry.second;
    return QString();
}

QString LookupCodeText(long code)
{
    return CodeTextTable::instance().lookup(code);
}
