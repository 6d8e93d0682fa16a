#pragma once

#include "translationengine.h"

#include <QString>
#include <QStringList>

#include <optional>

// The Quick Dictionary's history: the engine's two lists (looked-up words in lower case, and as
// typed) with the history position, plus the working copies that sorting and deleting use. The
// windows show lstHistory; everything else stays out of sight.
class QuickDictionaryHistory
{
public:
    explicit QuickDictionaryHistory(TranslationState& state) : m_state(state) {}

    TranslationState& state() { return m_state; }
    const QStringList& lstHistory() const { return m_state.lstHistory; }
    const QStringList& lstCurrentPosInHistory() const { return m_state.lstCurrentPosInHistory; }
    const QStringList& lstHistorySorted() const { return m_sorted; }
    const QStringList& lstHistoryNotSorted() const { return m_notSorted; }
    int position() const { return m_state.historyPosition; }

    // One step back: the entry to put into the input box, or nothing at position 0.
    std::optional<QString> Back();
    // One step forward; one step past the last entry gives an empty text. Nothing at the end.
    std::optional<QString> Forward();
    // The direction the entry at the history position was translated in, when known.
    std::optional<Direction> direction() const;
    // The entry taken from the shown list; the position becomes its index.
    QString Take(int index);
    // Removes the shown list's entry at the index from every list.
    void Remove(int index);
    // Empties all lists; the position stays.
    void Clear();
    // Shows the history sorted, or back in look-up order.
    void setSorted(bool sorted);
    // After an Inverse: every list emptied, then the words sorted without exact repeats.
    void setInverted(const QStringList& words);

    // Sorted entries, letter case ignored, as the sorted list keeps them.
    static void sortEntries(QStringList& entries);

private:
    void updateCount() { m_state.historyCount = int(m_state.lstHistory.size()); }

    TranslationState& m_state;
    QStringList m_sorted;
    QStringList m_notSorted;
};
