#pragma once

#include "failure.h"
#include "wordforms.h"

#include <functional>
#include <memory>


// German dictionary forms. Round 0 is the grammar's rules, which need no data: the closed list of
// strong and irregular verbs with their past forms ("ging" gehen), umlaut plurals ("Bücher" Buch,
// "Mütter" Mutter) and the regular endings of nouns, adjectives and verbs. Round 1 is the stems
// of the German Hunspell dictionary, read only when round 0 gave no entry.
class GermanForms : public WordForms
{
public:
    // speller makes the Hunspell stems when they are first needed; it may raise a Failure, which
    // is reported once through report, and round 1 then gives nothing.
    using SpellerMaker = DataOnDemand<WordStems>::Maker;
    using Report = DataOnDemand<WordStems>::Report;
    GermanForms(SpellerMaker speller, Report report);
    ~GermanForms() override;

    std::optional<QStringList> dictionaryForms(const QString& word, int round) override;

    // The rules alone.
    static QStringList ruleForms(const QString& word);

private:
    DataOnDemand<WordStems> m_speller;
};
