#pragma once

#include "pamKolekcijaRijeci.h"

#include <QStringList>

// The Master Dictionary's search history: the texts in the order they were searched, shown either
// in that order or sorted. While it is shown sorted, the order it had before is kept in a word list,
// so that switching the sorting off gives it back, however often it was switched; texts searched
// while it was sorted follow that order.
class FindHistory
{
public:
    const QStringList& shown() const { return m_shown; }
    // The sorted copy while the history is shown sorted, empty otherwise.
    const QStringList& sortedCopy() const { return m_sorted; }
    bool contains(const QString& text) const { return m_shown.contains(text); } // exact comparison
    void append(const QString& text) { m_shown.append(text); }
    void clear();

    void sortOn();
    void sortOff();

    // The engine's text order: base letters and letter case ignored first, then letter case decides.
    static bool lessThan(const QString& a, const QString& b);

private:
    QStringList savedOrder() const;

    QStringList m_shown;
    QStringList m_sorted;
    pamKolekcijaRijeci m_savedOrder;
};
