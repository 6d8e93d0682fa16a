#include "translationengine.h"

namespace {
const QString kLineBreak = QStringLiteral("\r\n");
}

int TranslationEngine::triedLength(const QString& text, int limit)
{
    if (text.size() <= limit)
        return int(text.size());
    // The separator may stand right after an entry of the limit's length: the longest entry must
    // match before a blank or a comma as every shorter one does.
    for (int position = limit + 1; position >= 1; --position) {
        const QChar c = text.at(position - 1);
        if (c == QLatin1Char('.') || c == QLatin1Char(' ') || c == QLatin1Char('?') || c == QLatin1Char('!') ||
            c == QLatin1Char(','))
            return position;
    }
    return 0;
}

void TranslationEngine::addToHistory(const QString& word, TranslationState& state)
{
    const QString upper = word.toUpper();
    for (const QString& entry : state.lstHistory) {
        if (entry.toUpper() == upper)
            return;
    }
    state.lstHistory << word.toLower();
    state.lstCurrentPosInHistory << word;
    if (state.historyPosition == 0)
        state.historyPosition = 1;
}

TranslationOutcome TranslationEngine::Prevodjenje(const QString& currentText, Direction direction,
                                                  TranslationState& state)
{
    TranslationOutcome outcome;
    state.Text1.clear();
    state.Text2.clear();
    state.txtPrevod.clear();

    const auto failure = attempt([&] {
        // Line breaks and tabs copied along with a word trim away like blanks.
        const QString text = currentText.trimmed();
        if (text.isEmpty())
            return;

        QString word = text;
        QStringList translations = m_lookup.find(direction, text);
        const bool wholeText = !translations.isEmpty();
        if (wholeText) {
            // An annotated entry found by its bare word is shown as the entry it is.
            state.Text2 = m_lookup.foundEntry();
            addToHistory(word, state);
        } else {
            const int length = triedLength(text, m_limit);
            QString candidate;
            for (int n = length; n >= 1 && translations.isEmpty(); --n) {
                if (direction == Direction::ForeignToMother) {
                    candidate = text.left(n).trimmed();
                    translations = m_lookup.find(direction, candidate);
                    if (!translations.isEmpty()) {
                        const QString entry = m_lookup.foundEntry();
                        state.Text2 = entry.isEmpty() ? candidate : entry;
                        state.Text1 = text.mid(n);
                    }
                } else {
                    // This direction tries one character less than the length and shows each
                    // candidate before it is looked up.
                    candidate = text.left(n - 1);
                    state.Text2 = candidate;
                    // An empty candidate is no word: looking it up would let a row with an empty
                    // word answer for every text.
                    if (candidate.isEmpty())
                        break;
                    translations = m_lookup.find(direction, candidate);
                    if (!translations.isEmpty()) {
                        state.Text1 = text.mid(n - 1);
                        if (!m_lookup.foundEntry().isEmpty())
                            state.Text2 = m_lookup.foundEntry();
                    }
                }
            }
            if (direction == Direction::ForeignToMother && state.Text2.isEmpty())
                state.Text2 = candidate;
            if (translations.isEmpty())
                return;
            word = candidate;
        }

        outcome.found = true;
        state.txtPrevod = translations.join(kLineBreak);
        if (!wholeText)
            addToHistory(word, state);
        state.historyCount = int(state.lstHistory.size());
    });
    outcome.failure = failure;
    return outcome;
}
