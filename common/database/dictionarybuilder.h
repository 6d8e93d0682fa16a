#pragma once

#include "databasecredentials.h"

#include <QPair>
#include <QString>
#include <QVector>

#include <functional>

class Database;
class QTextStream;

struct WordPair
{
    QString mother;
    QString foreign;
};

// What the one-row DictionaryLanguages table of a dictionary says about it.
struct DictionaryDescription
{
    QString shortName; // "Dict_" + name: the file's base name and the word table's name
    QString motherLanguage;
    QString foreignLanguage;
    QString motherShort;
    QString foreignShort;
    QString fontScriptML = QStringLiteral("CE");
    QString fontScriptFL = QStringLiteral("CE");
    QString keyNameOfTTSML = QStringLiteral("-");
    QString keyNameOfTTSFL = QStringLiteral("-");
    QString displayNameOfTTSML;
    QString displayNameOfTTSFL;
    QString icon; // default: mother short + "_" + foreign short + "v14r28.ico"
    long countRecords = 0;
    long maxLengthML = 0;
    long maxLengthFL = 0;

    QString iconName() const;
};

// Builds the system's database files. The command-line builder and the installers share it, so a
// file made here is what the programs open. Input errors are failures whose description names the
// file and the line; a failed build leaves no file behind.
class DictionaryBuilder
{
public:
    // "code<TAB>text" lines; blank lines and lines starting with "#" are skipped.
    static QVector<QPair<long, QString>> readCodeTexts(const QString& file);

    // The application database: DictionaryLanguages and the code-text table (named by the
    // credentials), protected with the password. Scrambled at the end when asked, as shipped.
    static void buildApplicationDatabase(const QString& path, const QString& codeTextFile,
                                         const DatabaseCredentials& credentials, const QString& password);

    // The word pairs of a UTF-8 file whose first line is "Mother Words<TAB>Foreign Words".
    static QVector<WordPair> readWordPairs(const QString& tsvFile);

    // A dictionary database "Dict_<name>.mdb" with its word table, its description row and its
    // password. Exact repeats of a pair are stored once. Gives the description as written. The
    // progress hears the pairs written (every 1,024, and the last) and once more before each index
    // is made; when it answers false the build stops with failure 32755 and leaves no file.
    static DictionaryDescription buildDictionary(const QString& path, DictionaryDescription description,
                                                 const QVector<WordPair>& pairs, const QString& password,
                                                 const std::function<bool(qint64 done, qint64 total)>& progress = {});

    static DictionaryDescription readDescription(Database& dictionary);

    // Adds the dictionary's description to the application database, replacing the row of the same
    // language pair, and makes it the one in use ("DA" on its row, "NE" on every other).
    static void registerDictionary(Database& application, const DictionaryDescription& description);

    // The settings that name the dictionary in use, all of them at once so that they never name two
    // dictionaries: CurrentDictionary, the long and short names of its languages and their font
    // scripts. A description without a short name stands for no dictionary in use.
    static void saveDictionaryInUse(const DictionaryDescription& description);
    // Those settings, and the dictionary's languages in the speech-language list.
    static void saveCurrentDictionarySettings(const DictionaryDescription& description);

    // The word pairs as tab-separated text, header first (a collated file is unreadable to plain tools).
    static long exportWordPairs(Database& dictionary, const QString& shortName, QTextStream& out);

    static void validateShortName(const QString& shortName);
    // An icon name a dictionary's description gives must name a plain file of the icons folder,
    // never a path (failure 5).
    static void validateIconName(const QString& name);
    // The file of the program folder a short name (the setting CurrentDictionary, a description
    // row) stands for, found in any letter case. The name is checked first, so that a hand-edited
    // or crafted name can never reach a file elsewhere (failure 5).
    static QString dictionaryFile(const QString& shortName);

    // The word table's search index: the folded text of every entry cut into trigrams, one SQLite
    // FTS5 table without content per word column, so that a search for entries that contain or end
    // with a text reads a few index pages instead of every row. Triggers keep it in step with every
    // insert, change and delete made through any connection of the access layer. Dictionaries built
    // before it existed have none; searches then read the table itself.
    static void createSearchIndex(Database& dictionary, const QString& shortName);
    // Removes it again (a dictionary as they were built before).
    static void dropSearchIndex(Database& dictionary, const QString& shortName);
    static bool hasSearchIndex(Database& dictionary, const QString& shortName);

    // The dictionary's own description keeps the longest entry of each column (MaxLengthFL,
    // MaxLengthML), the phrase length limit a look-up needs: the builder writes it, and these
    // triggers raise it whenever a longer entry is added or an entry becomes longer, so that no
    // reader has to scan the word table for it. A shorter limit is never needed: a limit above the
    // longest entry only costs a few look-ups.
    static void createLengthTriggers(Database& dictionary, const QString& shortName);
    static bool hasLengthTriggers(Database& dictionary, const QString& shortName);
    // The limit of the searched column as the description keeps it; 255 (the field size, always
    // enough) when the description has none.
    static int describedPhraseLengthLimit(Database& dictionary, bool foreignColumn);
    // The index of the foreign or the mother column, and its one column.
    static QString searchIndexName(const QString& shortName, bool foreign);
    static QString searchIndexColumn(bool foreign);
};
