#pragma once

#include "dictionarybuilder.h"

#include <QStringList>

#include <QByteArray>
#include <QString>
#include <QVector>

// Database files made by the project's own builder in a test's program folder (TestEnvironment).
namespace DatabaseFixture {

// The configuration file's passwords, as the test folders carry them.
inline const QString kApplicationPassword = QStringLiteral("4821");
inline const QString kDictionaryPassword = QStringLiteral("p3x8k2m9a");

// A companion file with a credential block among other bytes (deterministic; each seed its own).
QByteArray companionContent(int seed = 1);

// Writes the companion file and the configuration file into the folder; the configuration names the
// dictionaries' password.
void writeCompanionAndConfiguration(const QString& folder, const QByteArray& companion = companionContent(),
                                    const QString& dictionaryPassword = kDictionaryPassword);

// The project's code-text source file.
QString codeTextSource();

// Builds "Morvala.mdb" in the folder with the credentials of its companion file; scrambled unless plain.
// The dictionaries named are registered, the last one in use.
void buildApplicationDatabase(const QString& folder, bool scrambled = true,
                              const QVector<DictionaryDescription>& registered = {});

DictionaryDescription description(const QString& shortName = QStringLiteral("Dict_BosDeu"));
// The same for another language pair.
DictionaryDescription description(const QString& shortName, const QString& mother, const QString& motherShort,
                                  const QString& foreign, const QString& foreignShort);

// Builds "<short name>.mdb" in the folder from word pairs.
DictionaryDescription buildDictionary(const QString& folder, const QVector<WordPair>& pairs,
                                      const QString& shortName = QStringLiteral("Dict_BosDeu"),
                                      const QString& password = kDictionaryPassword);

// A few pairs with the letters and the cases the tests look at.
QVector<WordPair> samplePairs();

// Many distinct pairs for long lists: German words with "ung" inside (six of every seven), words
// that start with umlauts and ß, each one a distinct text under the engine's equality; Bosnian
// words ending with "ića" (four of every five).
QVector<WordPair> longListPairs(int count);

// "short name:LastSelected" of every row of DictionaryLanguages, in the table's order.
QStringList describedDictionaries(Database& application);

// The path of a program of the build (MORVALA_BIN_DIR).
QString binary(const QString& name);

} // namespace DatabaseFixture
