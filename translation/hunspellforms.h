#pragma once

#include "wordforms.h"

#include <memory>

class Hunspell;

// The stems a Hunspell dictionary gives for a word. Each dictionary keeps its words in its own
// 8-bit encoding (its affix file's SET line); words are converted to and from it here. Part of the
// language-data module (languagedata.h).
class HunspellStems : public WordStems
{
public:
    // Raises a Failure when either file is missing or cannot be read.
    HunspellStems(const QString& affixFile, const QString& dictionaryFile);
    ~HunspellStems() override;

    QStringList stems(const QString& word) override;
    QString encoding() const { return m_encoding; }

private:
    std::unique_ptr<Hunspell> m_speller;
    QString m_encoding;
};
