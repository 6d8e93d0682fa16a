#pragma once

#include "wordforms.h"

#include <QString>

#include <memory>

// The language data behind the dictionary forms (Apertium's analyser through lttoolbox, Hunspell's
// stems) lives in a module of its own, libmorvala_languagedata.so beside the programs. It is loaded
// the first time a word needs it: a look-up of words as they stand, the terminal look-up above all,
// neither maps those libraries nor resolves their symbols.

inline constexpr char kLanguageDataModule[] = "libmorvala_languagedata.so";

// The analyser in file, or the stems of the Hunspell dictionary of the two files. Each raises a
// Failure when the module or the data cannot be read; the text names what is missing.
std::unique_ptr<WordStems> openApertiumAnalyser(const QString& file);
std::unique_ptr<WordStems> openHunspellStems(const QString& affixFile, const QString& dictionaryFile);

// Whether the module is loaded in this process (for tests and benchmarks).
bool languageDataLoaded();

// The module's entry points: each gives the data, or nothing with the failure's number and text.
// Only these cross between the program and the module; no exception does.
extern "C" {
using OpenApertiumEntry = WordStems* (*)(const QString* file, long* number, QString* text);
using OpenHunspellEntry = WordStems* (*)(const QString* affixFile, const QString* dictionaryFile, long* number,
                                        QString* text);
}
inline constexpr char kOpenApertiumEntry[] = "morvalaOpenApertium";
inline constexpr char kOpenHunspellEntry[] = "morvalaOpenHunspell";
