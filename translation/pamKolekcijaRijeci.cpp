/*
 * Wraps a string in a shared item and appends it.
 */
#include "pamKolekcijaRijeci.h"

void pamKolekcijaRijeci::AddNewPamRijec(const QString& sRijec)
{
    auto word = std::make_shared<pamRijec>();
    word->setValue(sRijec);
    m_items.append(std::move(word));
}
