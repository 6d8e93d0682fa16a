/*
 * Asks the dictionary again for each word in the history and turns the answers into two-column
 * pairs for a file. The save builds the full list before it writes, so a look-up that throws
 * leaves the target untouched.
 */
#include "historywordpairs.h"

#include "wordpairfile.h"

namespace HistoryWordPairs {

QVector<WordPair> pairs(const TranslationState& history, WordLookup& lookup, Direction fallback)
{
    QVector<WordPair> result;
    // lstHistory sets the count; the two other lists are read at the same index and may be
    // shorter.
    for (int i = 0; i < history.lstHistory.size(); ++i) {
        // The word as the user met it when the history keeps it, else its lower-case form.
        const QString word =
            i < history.lstCurrentPosInHistory.size() ? history.lstCurrentPosInHistory.at(i) : history.lstHistory.at(i);
        const Direction direction = i < history.historyDirections.size() ? history.historyDirections.at(i) : fallback;
        QStringList translations = lookup.find(direction, word);
        translations.removeDuplicates();
        if (translations.isEmpty())
            continue;
        const QString joined = translations.join(QStringLiteral("; "));
        // "Haus" looked up from the foreign side with "kuća" and "dom" gives {"kuća; dom",
        // "Haus"}.
        if (direction == Direction::ForeignToMother)
            result.append({joined, word});
        else
            result.append({word, joined});
    }
    return result;
}

int save(const QString& path, const TranslationState& history, WordLookup& lookup, Direction fallback)
{
    const QVector<WordPair> written = pairs(history, lookup, fallback);
    WordPairFile::write(path, written);
    return int(written.size());
}

} // namespace HistoryWordPairs
