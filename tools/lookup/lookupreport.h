#pragma once

#include "translationengine.h"

#include <QString>

// What MorvalaLookup prints for a text in which the engine found something: the entry that
// matched, the rest of the text, then one translation per line, each line ended by a line feed.
class LookupReport
{
public:
    static QString format(const QString& text, const TranslationState& state);
    // A text on one line: its line breaks become blanks.
    static QString oneLine(QString text);
};
