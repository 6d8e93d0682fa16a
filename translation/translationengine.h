#pragma once

#include "failure.h"

#include <QString>
#include <QStringList>

#include <optional>

// Which way a text is translated: which column is searched and which one is shown.
enum class Direction {
    ForeignToMother, // searches [Foreign Words], shows [Mother Words]
    MotherToForeign, // searches [Mother Words], shows [Foreign Words]
};

// The word set the engine searches. One call answers one look-up of a text by the engine's text
// equality (letter case ignored) and must be an index look-up, not a scan.
class WordLookup
{
public:
    virtual ~WordLookup() = default;
    // The shown column of every row whose searched column equals the text, in the word set's order;
    // empty when no row does. Raises a Failure with the database engine's number on failure.
    virtual QStringList find(Direction direction, const QString& text) = 0;
    // The entry the last find that answered matched, when that is not the text itself (an entry
    // with a trailing annotation, "Katze (f)" for "Katze"); empty otherwise.
    virtual QString foundEntry() const { return QString(); }
};

// What the Quick Dictionary shows and keeps; the engine writes into it.
struct TranslationState
{
    QString Text1;     // the rest of the text after the found part
    QString Text2;     // the found part
    QString txtPrevod; // the translations, one per line, separated by CR LF
    QStringList lstHistory;             // looked-up words in lower case, each once
    QStringList lstCurrentPosInHistory; // the same words as typed
    int historyPosition = 0;            // 0 while the history is empty
    int historyCount = 0;               // the number of entries of lstHistory
};

// How a translation ended, for the window to act on.
struct TranslationOutcome
{
    bool found = false;
    std::optional<Failure> failure; // set when the look-up failed; the state keeps what was written
};

// The translation engine: finds the text, or the longest leading part of it that is an entry
// within the phrase length limit, and lists every translation of it.
class TranslationEngine
{
public:
    explicit TranslationEngine(WordLookup& lookup) : m_lookup(lookup) {}

    // The length in characters of the longest entry that can match.
    void setPhraseLengthLimit(int limit) { m_limit = limit; }
    int phraseLengthLimit() const { return m_limit; }

    // Translates the text (trimmed here) in the direction, writing the outputs and the history.
    TranslationOutcome Prevodjenje(const QString& text, Direction direction, TranslationState& state);

    // How much of a text longer than the limit may be tried: the position of the last full stop,
    // blank, question mark, exclamation mark or comma within the limit or right after it, or 0.
    static int triedLength(const QString& text, int limit);

private:
    void addToHistory(const QString& word, TranslationState& state);

    WordLookup& m_lookup;
    int m_limit = 0;
};
