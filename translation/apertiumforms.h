#pragma once

#include "wordforms.h"

#include <memory>

// Dictionary forms from an Apertium morphological analyser (a compiled lttoolbox transducer, such
// as hbs-eng.automorf.bin for Bosnian, Croatian and Serbian): the lemmas of every analysis of the
// word, in the analyser's order.
class ApertiumForms : public WordForms
{
public:
    // Raises a Failure when the file cannot be read as an analyser.
    explicit ApertiumForms(const QString& analyserFile);
    ~ApertiumForms() override;

    std::optional<QStringList> dictionaryForms(const QString& word, int round) override;
    // The lemmas of the word, without the round.
    QStringList lemmas(const QString& word);

private:
    struct Analyser;
    std::unique_ptr<Analyser> m_analyser;
};
