/*
 * Switches the search history between searched and sorted order. A non-empty m_sorted marks the
 * sorted state, and m_savedOrder then keeps the order to return to.
 */
#include "findhistory.h"

#include "jettext.h"

#include <algorithm>

bool FindHistory::lessThan(const QString& a, const QString& b)
{
    // The engine's order, as the grid has it: 'ć' among the c words, letter case second.
    const QByteArray left = a.toUtf8();
    const QByteArray right = b.toUtf8();
    const int folded = JetText::compareUtf8(left.constData(), std::size_t(left.size()), right.constData(),
                                            std::size_t(right.size()));
    // Texts the engine holds equal are told apart by an exact comparison, so that their order is
    // settled.
    return folded != 0 ? folded < 0 : QString::compare(a, b, Qt::CaseSensitive) < 0;
}

QStringList FindHistory::savedOrder() const
{
    QStringList order;
    // The word list counts from 1.
    for (long i = 1; i <= m_savedOrder.Count(); ++i)
        order << m_savedOrder.item(i)->Value();
    return order;
}

void FindHistory::clear()
{
    // All three go together: a leftover m_sorted would make the next sortOn() add to an old order.
    m_shown.clear();
    m_sorted.clear();
    m_savedOrder.Clear();
}

void FindHistory::sortOn()
{
    if (m_shown.isEmpty())
        return;
    if (m_sorted.isEmpty()) {
        m_savedOrder.Clear();
        for (const QString& text : m_shown)
            m_savedOrder.AddNewPamRijec(text);
    } else {
        // Sorted already: the texts searched since then join the kept order at its end.
        const QStringList kept = savedOrder();
        // Searched "b", "a", sorted, then "c": the kept order becomes "b", "a", "c" and the list
        // shows "a", "b", "c".
        for (const QString& text : m_shown) {
            if (!kept.contains(text))
                m_savedOrder.AddNewPamRijec(text);
        }
    }
    m_sorted = m_shown;
    std::stable_sort(m_sorted.begin(), m_sorted.end(), lessThan);
    m_shown = m_sorted;
}

void FindHistory::sortOff()
{
    if (m_sorted.isEmpty())
        return;
    QStringList restored = savedOrder();
    for (const QString& text : m_shown) {
        if (!restored.contains(text))
            restored << text;
    }
    m_shown = restored;
    m_sorted.clear();
}
