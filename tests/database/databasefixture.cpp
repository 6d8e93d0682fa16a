/*
 * Makes the files a database test needs in one folder: a companion file carrying a credential
 * block, the configuration with the passwords, and the application and dictionary databases. Order
 * matters, since building the application database derives its credentials from the companion file
 * already on disk, and dictionaries to be registered must have been described by then. Word lists
 * and companion bytes are computed without chance, so each run starts from the same input.
 */
#include "databasefixture.h"

#include "databasecredentials.h"
#include "paths.h"
#include "scramble.h"
#include "workspace.h"

#include <QFile>
#include <QtGlobal>

namespace DatabaseFixture {

QByteArray companionContent(int seed)
{
    QByteArray bytes(8192, '\0');
    // Three shifts and exclusive-ors make a repeatable pseudo-random stream. The state must not be
    // zero, since zero would stay zero; seed 1 starts at 2463534243.
    quint32 state = 2463534242u + quint32(seed);
    for (char& b : bytes) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        b = char(state & 0xFF);
    }
    // The block lies somewhere inside, as a linker would place it; its payload is the seed's too.
    const QByteArray block = DatabaseCredentials::makeBlock(bytes.mid(100, DatabaseCredentials::payloadLength()));
    // The block overwrites as many bytes as it holds, so the length stays 8192. Seed 1 puts it at
    // offset 1037, seed 2 at 1074; a much larger seed would push it past the end.
    bytes.replace(1000 + 37 * seed, block.size(), block);
    return bytes;
}

void writeCompanionAndConfiguration(const QString& folder, const QByteArray& companion, const QString& dictionaryPassword)
{
    QFile spchapi(joinPath(folder, kCompanionFile));
    spchapi.open(QIODevice::WriteOnly);
    spchapi.write(companion);
    spchapi.close();
    QFile config(joinPath(folder, kDatabaseConfigurationFile));
    config.open(QIODevice::WriteOnly);
    config.write("[Passwords]\nApplication=" + kApplicationPassword.toUtf8() + "\nDictionary=" +
                 dictionaryPassword.toUtf8() + "\n");
}

QString codeTextSource()
{
    // The test run has to set MORVALA_SOURCE_DIR; qgetenv gives an empty array when it is missing.
    return joinPath(QString::fromLocal8Bit(qgetenv("MORVALA_SOURCE_DIR")), QStringLiteral("data/appdb/codetexts.tsv"));
}

QString binary(const QString& name)
{
    return joinPath(QString::fromLocal8Bit(qgetenv("MORVALA_BIN_DIR")), name);
}

DictionaryDescription description(const QString& shortName)
{
    DictionaryDescription d;
    d.shortName = shortName;
    d.motherLanguage = QStringLiteral("Bosnian");
    d.foreignLanguage = QStringLiteral("German");
    d.motherShort = QStringLiteral("BOS");
    d.foreignShort = QStringLiteral("DEU");
    return d;
}

DictionaryDescription description(const QString& shortName, const QString& mother, const QString& motherShort,
                                  const QString& foreign, const QString& foreignShort)
{
    DictionaryDescription d = description(shortName);
    d.motherLanguage = mother;
    d.motherShort = motherShort;
    d.foreignLanguage = foreign;
    d.foreignShort = foreignShort;
    return d;
}

void buildApplicationDatabase(const QString& folder, bool scrambled, const QVector<DictionaryDescription>& registered)
{
    QFile companion(joinPath(folder, kCompanionFile));
    companion.open(QIODevice::ReadOnly);
    // The companion file must already hold a whole credential block, because the derived result is
    // dereferenced below.
    const auto credentials = DatabaseCredentials::derive(companion.readAll());
    const QString path = joinPath(folder, QStringLiteral("Morvala.mdb"));
    DictionaryBuilder::buildApplicationDatabase(path, codeTextSource(), *credentials, kApplicationPassword);
    if (!registered.isEmpty()) {
        Workspace workspace(credentials->applicationWorkspace, credentials->accountName);
        auto database = workspace.openDatabase(path, true, false, QStringLiteral(";pwd=") + kApplicationPassword);
        for (const DictionaryDescription& d : registered)
            DictionaryBuilder::registerDictionary(*database, d);
        workspace.close();
    }
    // The exchange comes last, after the block above has let go of the database: the builder and
    // the registration need the plain form.
    if (scrambled)
        Scramble::exchangeFileBlocks(path);
}

DictionaryDescription buildDictionary(const QString& folder, const QVector<WordPair>& pairs, const QString& shortName,
                                      const QString& password)
{
    return DictionaryBuilder::buildDictionary(joinPath(folder, shortName + QStringLiteral(".mdb")),
                                              description(shortName), pairs, password);
}

QStringList describedDictionaries(Database& application)
{
    QStringList result;
    auto rows = application.openRecordset(QStringLiteral("SELECT * FROM DictionaryLanguages"), dbOpenSnapshot);
    for (; !rows->eof(); rows->moveNext())
        result << rows->value(QStringLiteral("SkracDictionaryName")).toString() + QLatin1Char(':') +
                      rows->value(QStringLiteral("LastSelected")).toString();
    return result;
}

QVector<WordPair> longListPairs(int count)
{
    // The syllables begin with different letters, so every number spells a text of its own.
    static const char* const syllables[] = {"a", "ä", "be", "ce", "ss", "ß", "o", "ö", "ra"};
    static const char* const starts[] = {"Üb", "ub", "Al", "Äl", "Ze", "Sch", "Stra", "Straß", "Ob", "Öb", "zu", "Zü"};
    // Writes n in base 9 with the lowest digit first, one syllable per digit: 0 gives "a", 9 gives
    // "aä" and 11 gives "beä". The do loop is what gives 0 a syllable.
    auto spelled = [](int n) {
        QString out;
        do {
            out += QString::fromUtf8(syllables[n % 9]);
            n /= 9;
        } while (n);
        return out;
    };
    QVector<WordPair> pairs;
    for (int i = 0; i < count; ++i) {
        const QString middle = i % 7 == 0 ? QStringLiteral("ang") : QStringLiteral("ung");
        const QString start = QString::fromUtf8(starts[i % 12]);
        // Every third word ends in the middle part, the others carry it inside: i = 0 gives
        // "Übaang", i = 1 gives "ubungä".
        const QString foreign = i % 3 == 0 ? start + spelled(i) + middle : start + middle + spelled(i);
        pairs.append({spelled(i) + (i % 5 == 0 ? QStringLiteral("ina") : QStringLiteral("ića")), foreign});
    }
    return pairs;
}

QVector<WordPair> samplePairs()
{
    // Two rows share "kuća", and some texts hold quotes, an asterisk, a question mark or an
    // apostrophe, characters with a meaning of their own in queries and patterns. The connection
    // tests take their expected record counts from this list's size.
    return {
        {QStringLiteral("pas"), QStringLiteral("Hund")},
        {QStringLiteral("kuća"), QStringLiteral("Haus (n)")},
        {QStringLiteral("kuća"), QStringLiteral("Haus")},
        {QStringLiteral("domaća zadaća"), QStringLiteral("Hausaufgabe")},
        {QStringLiteral("ćup"), QStringLiteral("Krug")},
        {QStringLiteral("Ćevapi"), QStringLiteral("Grillröllchen")},
        {QStringLiteral("jabuka"), QStringLiteral("Äpfel")},
        {QStringLiteral("ulica"), QStringLiteral("Straße")},
        {QStringLiteral("šuma"), QStringLiteral("Wald")},
        {QStringLiteral("citat"), QStringLiteral("\"Zitat\"")},
        {QStringLiteral("zvjezdica"), QStringLiteral("Stern*chen")},
        {QStringLiteral("upitnik"), QStringLiteral("Frage?")},
        {QStringLiteral("apostrof"), QStringLiteral("O'Brien")},
        {QStringLiteral("ljubav"), QStringLiteral("Liebe")},
    };
}

} // namespace DatabaseFixture
