/*
 * Builds the benchmarks' dictionary files in one temporary folder and opens them. The generated
 * pairs are computed from row numbers alone, so a benchmark can work out the word of a row without
 * reading the file. The ensure functions build a file only when it does not exist yet and give its
 * path; generated() and freeDict() go through them and then keep one OpenDictionary for later
 * calls.
 */
#include "benchdictionaries.h"

#include "database.h"
#include "freedictreader.h"
#include "recordset.h"
#include "workspace.h"

#include <QFile>
#include <QTemporaryDir>

namespace BenchDictionaries {

namespace {
const QString kIndex = QStringLiteral("/usr/share/dictd/freedict-deu-eng.index");
const QString kDict = QStringLiteral("/usr/share/dictd/freedict-deu-eng.dict.dz");

QTemporaryDir& temporaryFolder()
{
    static QTemporaryDir dir;
    return dir;
}

QString pathOf(const QString& table)
{
    return folder() + QLatin1Char('/') + table + QStringLiteral(".mdb");
}
} // namespace

QString password()
{
    return QStringLiteral("bench1234");
}

QString folder()
{
    return temporaryFolder().path();
}

// Writes n in base 20, lowest digit first, with one syllable per digit: 23 has the digits 3 and 1,
// so "fga" and "us" make the German word "Fgaus". Different numbers can give the same word, since
// "ća" stands for both 1 and 9 in the other table.
QString word(quint64 n, bool german)
{
    static const char* const de[] = {"ha", "us", "au", "fga", "be", "hu", "nd", "stra", "ße", "ö", "ber", "lie",
                                     "ei", "sch", "ung", "keit", "ä", "ren", "tor", "ü"};
    static const char* const bs[] = {"ku", "ća", "pa", "s", "do", "ma", "ča", "za", "da", "ća", "lju", "bav",
                                     "š", "ž", "đe", "ri", "je", "č", "no", "vo"};
    QString out;
    // The test comes last so that 0 still gives one syllable; out[0] below needs a word that is
    // not empty.
    do {
        out += QString::fromUtf8(german ? de[n % 20] : bs[n % 20]);
        n /= 20;
    } while (n);
    if (german)
        out[0] = out[0].toUpper();
    return out;
}

QString generatedMotherWord(quint64 row)
{
    return word(row * 7 + 3, false);
}

QString generatedForeignWord(quint64 row)
{
    // Multiplying modulo a prime above the row count gives each row its own number and keeps the
    // numbers out of row order. For a million rows the product stays below 2^52, so it does not
    // overflow.
    return word(row * 2654435761ULL % 1000000007ULL, true);
}

QVector<WordPair> generatedPairs()
{
    QVector<WordPair> pairs;
    pairs.reserve(kGeneratedPairs);
    for (quint64 i = 0; i < quint64(kGeneratedPairs); ++i)
        pairs.append({generatedMotherWord(i), generatedForeignWord(i)});
    return pairs;
}

DictionaryDescription describe(const QString& shortName)
{
    DictionaryDescription d;
    d.shortName = shortName;
    d.motherLanguage = QStringLiteral("Bosnian");
    d.foreignLanguage = QStringLiteral("German");
    d.motherShort = QStringLiteral("BOS");
    d.foreignShort = QStringLiteral("DEU");
    return d;
}

QString generatedTable()
{
    return QStringLiteral("Dict_Bench");
}

QString ensureGenerated()
{
    const QString path = pathOf(generatedTable());
    if (!QFile::exists(path))
        DictionaryBuilder::buildDictionary(path, describe(generatedTable()), generatedPairs(), password());
    return path;
}

bool freeDictInstalled()
{
    return QFile::exists(kIndex) && QFile::exists(kDict);
}

QString freeDictTable()
{
    return QStringLiteral("Dict_DeuEng");
}

long importFreeDict(const QString& path)
{
    // An existing file is replaced here; ensureFreeDict tests for the file first and so imports it
    // once.
    QFile::remove(path);
    DictionaryDescription d = describe(freeDictTable());
    d.motherLanguage = QStringLiteral("English");
    d.motherShort = QStringLiteral("ENG");
    return DictionaryBuilder::buildDictionary(path, d, FreeDictReader::read(kIndex, kDict).pairs, password()).countRecords;
}

QString ensureFreeDict()
{
    if (!freeDictInstalled())
        return QString();
    const QString path = pathOf(freeDictTable());
    if (!QFile::exists(path))
        importFreeDict(path);
    return path;
}

OpenDictionary::OpenDictionary(const QString& path, const QString& table)
    : workspace(std::make_unique<Workspace>(QStringLiteral("bench"), QString()))
{
    db = workspace->openDatabase(path, true, false, QStringLiteral(";pwd=") + password());
    // The table name goes into the statement as it is, without brackets, so it must be a plain
    // identifier.
    words = db->openRecordset(QStringLiteral("SELECT * FROM %1 ORDER BY [Foreign Words] Asc;").arg(table));
}

// Defined here because the header only declares Workspace, and unique_ptr needs the complete type
// to delete it.
OpenDictionary::~OpenDictionary() = default;

OpenDictionary& generated()
{
    static std::unique_ptr<OpenDictionary> open;
    if (!open)
        open = std::make_unique<OpenDictionary>(ensureGenerated(), generatedTable());
    return *open;
}

OpenDictionary& freeDict()
{
    static std::unique_ptr<OpenDictionary> open;
    if (!open)
        open = std::make_unique<OpenDictionary>(ensureFreeDict(), freeDictTable());
    return *open;
}

} // namespace BenchDictionaries
