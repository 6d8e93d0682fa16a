/*
 * Walks, sorts and edits the history held in the caller's TranslationState. Back, Forward and
 * direction use the position as an index into the words as typed and their directions, while Take
 * and Remove start from the shown list. Sorting replaces the shown list and keeps its former order
 * in m_notSorted. A filled m_sorted beside an empty m_notSorted marks an inverted list, which has
 * no earlier order to return to.
 */
#include "quickdictionaryhistory.h"

#include <QCollator>

#include <algorithm>

std::optional<QString> QuickDictionaryHistory::Back()
{
    if (m_state.historyPosition <= 0)
        return std::nullopt;
    --m_state.historyPosition;
    return m_state.lstCurrentPosInHistory.value(m_state.historyPosition);
}

std::optional<QString> QuickDictionaryHistory::Forward()
{
    if (m_state.historyPosition >= m_state.lstCurrentPosInHistory.size())
        return std::nullopt;
    // The position may become equal to the list's size; value() then answers an empty string
    // instead of failing.
    ++m_state.historyPosition;
    return m_state.lstCurrentPosInHistory.value(m_state.historyPosition);
}

std::optional<Direction> QuickDictionaryHistory::direction() const
{
    const int at = m_state.historyPosition;
    // The position can stand one past the last entry after Forward, and the directions can be
    // fewer than the words, so both sizes are checked.
    if (at < 0 || at >= m_state.historyDirections.size() || at >= m_state.lstCurrentPosInHistory.size())
        return std::nullopt;
    return m_state.historyDirections.at(at);
}

QString QuickDictionaryHistory::Take(int index)
{
    m_state.historyPosition = index;
    return m_state.lstHistory.value(index);
}

void QuickDictionaryHistory::Remove(int index)
{
    if (index < 0 || index >= m_state.lstHistory.size())
        return;
    const QString entry = m_state.lstHistory.at(index).trimmed();
    // The working copies may be ordered differently from the shown list, so the entry is looked
    // for by its text, not its index.
    for (QStringList* copy : {&m_sorted, &m_notSorted}) {
        const auto found = std::find_if(copy->begin(), copy->end(),
                                        [&](const QString& item) { return item.trimmed() == entry; });
        if (found != copy->end())
            copy->erase(found);
    }
    m_state.lstHistory.removeAt(index);
    if (index < m_state.lstCurrentPosInHistory.size())
        m_state.lstCurrentPosInHistory.removeAt(index);
    if (index < m_state.historyDirections.size())
        m_state.historyDirections.removeAt(index);
    // Removing the current entry moves the position to the last one left: with three entries and
    // position 0, it becomes 1. An emptied list gives -1.
    if (index == m_state.historyPosition)
        m_state.historyPosition = int(m_state.lstCurrentPosInHistory.size()) - 1;
    updateCount();
}

void QuickDictionaryHistory::Clear()
{
    m_state.lstHistory.clear();
    m_state.lstCurrentPosInHistory.clear();
    m_state.historyDirections.clear();
    m_sorted.clear();
    m_notSorted.clear();
    m_state.historyCount = 0;
}

void QuickDictionaryHistory::sortEntries(QStringList& entries)
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Words equal but for letter case sit together, so that exact repeats are neighbours.
    std::stable_sort(entries.begin(), entries.end(), [&](const QString& a, const QString& b) {
        // The tie-break matters to std::unique, which drops only neighbours: "haus", "Haus",
        // "haus" becomes "Haus", "haus", "haus", and the repeat can go.
        const int order = collator.compare(a, b);
        return order != 0 ? order < 0 : a < b;
    });
}

void QuickDictionaryHistory::setSorted(bool sorted)
{
    if (sorted) {
        if (m_state.lstHistory.isEmpty())
            return;
        m_notSorted = m_state.lstHistory;
        m_sorted = m_state.lstHistory;
        sortEntries(m_sorted);
        m_state.lstHistory = m_sorted;
    } else {
        // After an Inverse only the sorted copy exists; the shown list stays as it is then.
        if (m_sorted.isEmpty() || m_notSorted.isEmpty()) {
            m_sorted.clear();
            return;
        }
        // Words looked up while the list was sorted were appended to the shown list only; they go.
        m_state.lstHistory = m_notSorted.mid(0, m_sorted.size());
        m_sorted.clear();
        m_notSorted.clear();
    }
    updateCount();
}

void QuickDictionaryHistory::setInverted(const QStringList& words)
{
    // Clearing comes first and leaves m_notSorted empty, which setSorted(false) relies on. The
    // words must not be one of the lists emptied here.
    Clear();
    m_sorted = words;
    sortEntries(m_sorted);
    m_sorted.erase(std::unique(m_sorted.begin(), m_sorted.end()), m_sorted.end());
    m_state.lstHistory = m_sorted;
    updateCount();
}
