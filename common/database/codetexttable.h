#pragma once

#include <QPair>
#include <QString>
#include <QVector>

class Recordset;

// The code texts of the application database, loaded once per process at the first connection and
// searched in load order: the first stored code whose text form equals the code's decimal form wins.
class CodeTextTable
{
public:
    static CodeTextTable& instance();

    bool isEmpty() const { return m_entries.isEmpty(); }
    int count() const { return m_entries.size(); }
    // Appends every row of a result whose first field is the code and second the text.
    void load(Recordset& rows);
    void append(const QString& code, const QString& text) { m_entries.append({code, text}); }
    QString lookup(long code) const;
    void clear() { m_entries.clear(); }

private:
    QVector<QPair<QString, QString>> m_entries;
};

// The text of a code, or the empty text when the code is not in the table (or it is not loaded).
QString LookupCodeText(long code);
