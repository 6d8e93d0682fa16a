/*
 * Copies both word columns of a record set into two parallel vectors, then answers each query by
 * walking the searched column from end to end and collecting the other column's text at every
 * equal row. Duplicates therefore all appear, in row order, and no match gives an empty list.
 */
#include "scanwordlookup.h"

#include "jettext.h"
#include "recordset.h"

ScanWordLookup::ScanWordLookup(Recordset& orderedWordSet)
{
    const int foreign = orderedWordSet.fieldIndex(QStringLiteral("Foreign Words"));
    const int mother = orderedWordSet.fieldIndex(QStringLiteral("Mother Words"));
    // The count bounds the copying, so the set must be fully populated beforehand; rows not yet
    // counted would be missing from every later search.
    const long rows = orderedWordSet.recordCount();
    m_foreign.reserve(std::size_t(rows));
    m_mother.reserve(std::size_t(rows));
    for (long position = 0; position < rows; ++position) {
        m_foreign.push_back(orderedWordSet.valueAt(position, foreign).toString().toStdString());
        m_mother.push_back(orderedWordSet.valueAt(position, mother).toString().toStdString());
    }
}

QStringList ScanWordLookup::find(Direction direction, const QString& text)
{
    const std::vector<std::string>& searched = direction == Direction::ForeignToMother ? m_foreign : m_mother;
    const std::vector<std::string>& shown = direction == Direction::ForeignToMother ? m_mother : m_foreign;
    const std::string wanted = text.toStdString();
    QStringList found;
    for (std::size_t row = 0; row < searched.size(); ++row) {
        const std::string& candidate = searched[row];
        if (JetText::compareUtf8(candidate.data(), candidate.size(), wanted.data(), wanted.size()) == 0)
            found << QString::fromStdString(shown[row]);
    }
    return found;
}
