#include "translationengine.h"

#include <algorithm>

namespace {
const QString kLineBreak = QStringLiteral("\r\n");

// Letters (with their marks) and digits make up words; everything else stands between them.
bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c.isMark();
}

// The cut after the first m characters falls inside a word.
bool cutsWord(const QString& text, int m)
{
    return m > 0 && m < text.size() && isWordCharacter(text.at(m - 1)) && isWordCharacter(text.at(m));
}

// Where the word that a cut after m characters falls into ends.
int endOfWord(const QString& text, int m)
{
    int end = m;
    while (end < text.size() && isWordCharacter(text.at(end)))
        ++end;
    return end;
}
} // namespace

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

QString TranslationEngine::formOf(const QString& entry, const QString& word)
{
    return entry + QStringLiteral(" \u2190 ") + word;
}

void TranslationEngine::addToHistory(const QString& word, Direction direction, TranslationState& state)
{
    const QString upper = word.toUpper();
    for (const QString& entry : state.lstHistory) {
        if (entry.toUpper() == upper)
            return;
    }
    state.lstHistory << word.toLower();
    state.lstCurrentPosInHistory << word;
    // The list of directions may lag behind a history filled by other means: it is padded.
    while (state.historyDirections.size() < state.lstCurrentPosInHistory.size() - 1)
        state.historyDirections << direction;
    state.historyDirections << direction;
    if (state.historyPosition == 0)
        state.historyPosition = 1;
}

QStringList TranslationEngine::findByForms(Direction direction, const QString& word, QString& entry)
{
    if (!m_forms || word.isEmpty())
        return QStringList();
    QStringList tried;
    for (int round = 0;; ++round) {
        const std::optional<QStringList> forms = m_forms(direction, word, round);
        if (!forms)
            return QStringList();
        for (const QString& form : *forms) {
            if (form.isEmpty() || form.compare(word, Qt::CaseInsensitive) == 0 ||
                tried.contains(form, Qt::CaseInsensitive))
                continue;
            tried << form;
            const QStringList translations = m_lookup.find(direction, form);
            if (!translations.isEmpty()) {
                const QString annotated = m_lookup.foundEntry();
                entry = annotated.isEmpty() ? form : annotated;
                return translations;
            }
        }
    }
}

bool TranslationEngine::knownRest(Direction direction, const QString& rest)
{
    if (rest.size() < kShortestPiece)
        return false;
    if (!m_lookup.find(direction, rest).isEmpty())
        return true;
    QString entry;
    return !findByForms(direction, rest, entry).isEmpty();
}

TranslationOutcome TranslationEngine::Prevodjenje(const QString& currentText, Direction direction,
                                                  TranslationState& state)
{
    TranslationOutcome outcome;
    state.Text1.clear();
    state.Text2.clear();
    state.txtPrevod.clear();
    state.suggestions.clear();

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
            addToHistory(word, direction, state);
        } else {
            const bool foreign = direction == Direction::ForeignToMother;
            // The first word of the text: its first run of letters and digits.
            int wordStart = 0;
            while (wordStart < text.size() && !isWordCharacter(text.at(wordStart)))
                ++wordStart;
            const int wordEnd = endOfWord(text, wordStart);
            const QString firstWord = text.mid(wordStart, wordEnd - wordStart);

            // Foreign to mother tries the first n characters trimmed; mother to foreign one
            // character less than the length, as it always did.
            const int length = triedLength(text, m_limit);
            const int top = foreign ? length : length - 1;
            QString candidate;
            // A leading part of m characters; true when it is taken.
            auto tryLeadingPart = [&](int m) {
                candidate = foreign ? text.left(m).trimmed() : text.left(m);
                if (!foreign)
                    state.Text2 = candidate;
                translations = m_lookup.find(direction, candidate);
                if (translations.isEmpty())
                    return false;
                const QString entry = m_lookup.foundEntry();
                if (cutsWord(text, m)) {
                    // "usne" is not "u" with "sne" left over; "Kinderzimmer" is "Kinder" and "zimmer".
                    const int end = endOfWord(text, m);
                    if (candidate.size() < kShortestPiece || !knownRest(direction, text.mid(m, end - m))) {
                        translations.clear();
                        return false;
                    }
                }
                state.Text2 = entry.isEmpty() ? candidate : entry;
                state.Text1 = text.mid(m);
                return true;
            };

            bool taken = false;
            // Leading runs of whole words that cover the first word, longest first.
            for (int m = top; m >= wordEnd && m >= 1 && !taken; --m)
                taken = tryLeadingPart(m);
            // No entry covers the first word: its dictionary forms.
            if (!taken) {
                QString entry;
                translations = findByForms(direction, firstWord, entry);
                if (!translations.isEmpty()) {
                    taken = true;
                    candidate = entry;
                    state.Text2 = formOf(entry, firstWord);
                    state.Text1 = text.mid(wordEnd);
                }
            }
            // Leading parts inside the first word, taken only with a known rest.
            for (int m = std::min(top, wordEnd - 1); m >= 1 && !taken; --m)
                taken = tryLeadingPart(m);
            if (!taken) {
                // A miss shows no found part in either direction: a leftover first letter would
                // read as a word found.
                state.Text2.clear();
                state.suggestions = m_lookup.suggestions(direction, firstWord, kSuggestions);
                return;
            }
            word = candidate;
        }

        outcome.found = true;
        state.txtPrevod = translations.join(kLineBreak);
        if (!wholeText)
            addToHistory(word, direction, state);
        state.historyCount = int(state.lstHistory.size());
    });
    outcome.failure = failure;
    return outcome;
}
