#pragma once

#include "wordforms.h"

#include <memory>

// The lemmas of a word from an Apertium morphological analyser (a compiled lttoolbox transducer,
// such as hbs-eng.automorf.bin for Bosnian, Croatian and Serbian), of every analysis, the lemma
// that keeps most of the word first. Part of the language-data module (languagedata.h).
class ApertiumForms : public WordStems
{
public:
    // Raises a Failure when the file cannot be read as an analyser.
    explicit ApertiumForms(const QString& analyserFile);
    ~ApertiumForms() override;

    QStringList stems(const QString& word) override;

private:
    struct Analyser;
    std::unique_ptr<Analyser> m_analyser;
};
