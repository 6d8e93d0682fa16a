/*
 * Cuts a text at a separator and appends each trimmed, non-empty piece to the word list with its
 * position. The two public split methods differ only in whether a word already listed is skipped.
 * Neither empties the list first, so repeated calls add up.
 */
#include "ObjObradaTexta.h"

#include "textutil.h"

void ObjObradaTexta::AddNewObjRijec(const QString& sInputText, long lPositionInText)
{
    auto word = std::make_shared<ObjRijec>();
    word->setValue(sInputText);
    word->setPositionInText(lPositionInText);
    m_items.append(std::move(word));
}

bool ObjObradaTexta::FromLeftToRightPutWordsInText(const QString& sInputText, const QString& sSeparator)
{
    return split(sInputText, sSeparator, false);
}

bool ObjObradaTexta::DstctFromLeftToRightPutWordsInText(const QString& sInputText, const QString& sSeparator)
{
    return split(sInputText, sSeparator, true);
}

// Compares exactly, letter case included, and looks at words from earlier calls too.
bool ObjObradaTexta::contains(const QString& word) const
{
    for (const auto& item : m_items.items()) {
        if (item->Value() == word)
            return true;
    }
    return false;
}

bool ObjObradaTexta::split(const QString& sInputText, const QString& sSeparator, bool distinct)
{
    // The added separator closes the last piece, so the loop needs no special case for it.
    const QString s = sInputText + sSeparator;
    if (trimBlanks(s).isEmpty() || s.indexOf(sSeparator, 0, Qt::CaseInsensitive) < 0)
        return false;
    // Positions are 1-based: prev is where the last separator started, p where the next one does.
    qsizetype prev = 0;
    // "a,b" cut at "," is searched as "a,b,": the first hit gives "a" with position 0, the second
    // "b" with position 2, and prev = 4 reaches the end. The position is taken before trimming, so
    // "a, b" also gives 2 for "b".
    while (true) {
        const qsizetype found = s.indexOf(sSeparator, prev, Qt::CaseInsensitive);
        if (found < 0)
            break;
        const qsizetype p = found + 1;
        const QString piece = trimBlanks(s.mid(prev, p - 1 - prev));
        if (!piece.isEmpty() && !(distinct && contains(piece)))
            AddNewObjRijec(piece, long(prev));
        // An empty separator would be found where the search starts: step on regardless.
        prev = p > prev ? p : prev + 1;
        if (prev >= s.size())
            break;
    }
    // True does not promise a new word: a text of separators only, such as ",", adds none.
    return true;
}
