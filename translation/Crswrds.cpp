/*
 * Keeps word records in a list of shared pointers addressed from position 1. Records are either
 * created here or taken over from a caller who goes on sharing them. Sorting rewrites the records'
 * contents and leaves the pointers in place, so whoever holds a record may find another word in it
 * afterwards.
 */
#include "Crswrds.h"

#include "failure.h"
#include "textutil.h"

namespace {
Failure invalidPosition(long position)
{
    return Failure(FailureCode::InvalidProcedureCall,
                   QStringLiteral("Invalid procedure call or argument: position %1").arg(position));
}
} // namespace

void Crswrds::AddNewCrossWord(const QString& sRijec, long lngIndexParnjak, long orjValue)
{
    // The fields not set here keep their defaults, among them -1 for CountIndexParnjak.
    auto word = std::make_shared<Crswrd>();
    word->setRijec(sRijec);
    word->setIndexParnjak(lngIndexParnjak);
    word->setOsnovniJezikRijeci(orjValue);
    m_items.append(std::move(word));
}

void Crswrds::AddCopyCrossWord(const std::shared_ptr<Crswrd>& mValueCrswrod)
{
    m_items.append(mValueCrswrod);
}

std::shared_ptr<Crswrd> Crswrds::GetCrswrd(long myIndex) const
{
    if (myIndex == 0)
        return nullptr;
    if (!m_items.valid(myIndex))
        throw invalidPosition(myIndex);
    return m_items.at(myIndex);
}

void Crswrds::Sorting()
{
    // Insertion sort; key is a copy because the shifting overwrites its slot. Equal words are
    // shifted as well, so they end up in reverse order: a1, a2, a3 become a3, a2, a1.
    const auto& items = m_items.items();
    for (size_t i = 1; i < items.size(); ++i) {
        const Crswrd key = *items[i];
        const QString keyWord = trimBlanks(key.Rijec());
        size_t j = i;
        while (j > 0 && !(trimBlanks(items[j - 1]->Rijec()) < keyWord)) {
            *items[j] = *items[j - 1];
            --j;
        }
        *items[j] = key;
    }
}

long Crswrds::FindPosition(const QString& strFindWhat, long lngPosition) const
{
    const QString wanted = trimBlanks(strFindWhat);
    // Tested before the lower bound, so a search continued just past the last record ends with -1
    // instead of a failure. On an empty list position 1 gives -1, while 0 still throws.
    if (lngPosition > Count())
        return -1;
    if (lngPosition < 1)
        throw invalidPosition(lngPosition);
    for (long position = lngPosition; position <= Count(); ++position) {
        if (trimBlanks(m_items.at(position)->Rijec()) == wanted)
            return position;
    }
    return -1;
}
