#pragma once

#include "failure.h"

#include <QString>
#include <QStringList>

#include <functional>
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
    // Up to count entries of the searched column nearest in spelling to a word that is no entry,
    // nearest first; none when the word set cannot say.
    virtual QStringList suggestions(Direction, const QString&, int) { return QStringList(); }
};

// The candidate dictionary forms of one word of a text in the searched language ("kuća" for
// "kuće", "Haus" for "Häuser"), most likely first; the engine keeps those that are entries. They
// come in rounds, cheap ones first, so that costly language data is read only when the earlier
// rounds gave no entry; nothing (no value) once there are no more rounds.
using DictionaryForms =
    std::function<std::optional<QStringList>(Direction direction, const QString& word, int round)>;

// What the Quick Dictionary shows and keeps; the engine writes into it.
struct TranslationState
{
    QString Text1;     // the rest of the text after the found part
    QString Text2;     // the found part
    QString txtPrevod; // the translations, one per line, separated by CR LF
    QStringList lstHistory;             // looked-up words in lower case, each once
    QStringList lstCurrentPosInHistory; // the same words as typed
    QList<Direction> historyDirections; // the direction each word of lstCurrentPosInHistory was found in
    QStringList suggestions;            // on a miss: the entries nearest in spelling to the first word
    int historyPosition = 0;            // 0 while the history is empty
    int historyCount = 0;               // the number of entries of lstHistory
};

// How a translation ended, for the window to act on.
struct TranslationOutcome
{
    bool found = false;
    std::optional<Failure> failure; // set when the look-up failed; the state keeps what was written
};

// The translation engine: finds the text, or the longest leading run of whole words that is an
// entry within the phrase length limit, or an entry that is a dictionary form of the first word,
// and lists every translation of it. A leading part that ends inside a word counts only when the
// rest of that word is a word of its own; on a miss it names the entries nearest in spelling.
class TranslationEngine
{
public:
    explicit TranslationEngine(WordLookup& lookup) : m_lookup(lookup) {}

    // The length in characters of the longest entry that can match.
    void setPhraseLengthLimit(int limit) { m_limit = limit; }
    // Where the dictionary forms of an inflected word come from; none (the default) takes words
    // only as they stand.
    void setDictionaryForms(DictionaryForms forms) { m_forms = std::move(forms); }
    bool findsDictionaryForms() const { return bool(m_forms); }
    int phraseLengthLimit() const { return m_limit; }

    // Translates the text (trimmed here) in the direction, writing the outputs and the history.
    TranslationOutcome Prevodjenje(const QString& text, Direction direction, TranslationState& state);

    // How much of a text longer than the limit may be tried: the position of the last full stop,
    // blank, question mark, exclamation mark or comma within the limit or right after it, or 0.
    static int triedLength(const QString& text, int limit);

    // How many suggestions a miss gives at most.
    static constexpr int kSuggestions = 5;
    // The shortest piece a word may be cut into: a leading part that ends inside a word and the
    // rest of that word must each be at least this long ("Kinder" + "zimmer").
    static constexpr int kShortestPiece = 3;
    // What the found part shows for an entry taken for an inflected word: "kuća ← kuće".
    static QString formOf(const QString& entry, const QString& word);

private:
    void addToHistory(const QString& word, Direction direction, TranslationState& state);
    // The first dictionary form of the word that is an entry; its translations, or none.
    QStringList findByForms(Direction direction, const QString& word, QString& entry);
    // The rest of a word after a cut is a word of its own: an entry, or a form of one.
    bool knownRest(Direction direction, const QString& rest);

    WordLookup& m_lookup;
    DictionaryForms m_forms;
    int m_limit = 0;
};
