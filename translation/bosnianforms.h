#pragma once

#include "failure.h"
#include "wordforms.h"

#include <functional>
#include <memory>


// Bosnian (also Croatian and Serbian) dictionary forms. Round 0 is Apertium's analyser, the lemmas
// of every reading of the word; round 1 the grammar's endings where the analyser knows no word
// ("učitelju" učitelj, "porodice" porodica), with the fleeting "a" ("momka" momak) and the
// sibilarization of k, g, h before i ("ruci" ruka, "nozi" noga).
class BosnianForms : public WordForms
{
public:
    using AnalyserMaker = DataOnDemand<WordStems>::Maker;
    using Report = DataOnDemand<WordStems>::Report;
    BosnianForms(AnalyserMaker analyser, Report report);
    ~BosnianForms() override;

    std::optional<QStringList> dictionaryForms(const QString& word, int round) override;

    // The rules alone.
    static QStringList ruleForms(const QString& word);

private:
    DataOnDemand<WordStems> m_analyser;
};
