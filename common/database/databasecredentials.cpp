#include "databasecredentials.h"

#include "appglobals.h"
#include "paths.h"

#include "failure.h"

#include <QFile>
#include <QSettings>

namespace {

constexpr int kPayloadLength = 64;
constexpr int kCharacters = 9 + 6 + 5 + 20 + 3;
static_assert(kCharacters <= kPayloadLength);

// The markers are kept masked here, so that this code's own constants never pass for a block in a
// program that links it.
constexpr unsigned char kMask = 0x5a;
constexpr unsigned char kMaskedOpening[] = {0x25, 0x17, 0x35, 0x28, 0x2c, 0x3b, 0x36, 0x3b, 0x19, 0x28, 0x3f, 0x3e,
                                            0x3f, 0x34, 0x2e, 0x33, 0x3b, 0x36, 0x18, 0x36, 0x35, 0x39, 0x31, 0x5b};
constexpr unsigned char kMaskedClosing[] = {0x5b, 0x31, 0x39, 0x35, 0x36, 0x18, 0x36, 0x3b, 0x33, 0x2e, 0x34, 0x3f,
                                            0x3e, 0x3f, 0x28, 0x19, 0x3b, 0x36, 0x3b, 0x2c, 0x28, 0x35, 0x17, 0x25};

template <std::size_t N>
QByteArray unmasked(const unsigned char (&masked)[N])
{
    QByteArray bytes(static_cast<qsizetype>(N), Qt::Uninitialized);
    for (std::size_t i = 0; i < N; ++i)
        bytes[int(i)] = char(masked[i] ^ kMask);
    return bytes;
}

const char kAlphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// The character of the n-th payload byte, shifted by its number so that runs of equal bytes still
// give varied characters.
QChar characterAt(const QByteArray& payload, int n, const char* alphabet, int alphabetLength)
{
    const auto byte = static_cast<unsigned char>(payload.at(n));
    return QLatin1Char(alphabet[(byte + 37 * n) % alphabetLength]);
}

// The payload of the first whole block: an opening marker followed, after exactly the payload's
// length, by the closing one.
std::optional<QByteArray> findPayload(const QByteArray& companion)
{
    const QByteArray opening = unmasked(kMaskedOpening);
    const QByteArray closing = unmasked(kMaskedClosing);
    for (qsizetype at = companion.indexOf(opening); at >= 0; at = companion.indexOf(opening, at + 1)) {
        const qsizetype payloadAt = at + opening.size();
        if (companion.size() - payloadAt < kPayloadLength + closing.size())
            break;
        if (companion.mid(payloadAt + kPayloadLength, closing.size()) == closing)
            return companion.mid(payloadAt, kPayloadLength);
    }
    return std::nullopt;
}

std::optional<DatabaseConfiguration>& cachedConfiguration()
{
    static std::optional<DatabaseConfiguration> configuration;
    return configuration;
}

} // namespace

QByteArray DatabaseCredentials::blockOpening()
{
    return unmasked(kMaskedOpening);
}

QByteArray DatabaseCredentials::blockClosing()
{
    return unmasked(kMaskedClosing);
}

int DatabaseCredentials::payloadLength()
{
    return kPayloadLength;
}

QByteArray DatabaseCredentials::makeBlock(const QByteArray& payload)
{
    return blockOpening() + payload.left(kPayloadLength).leftJustified(kPayloadLength, '\0') + blockClosing();
}

std::optional<DatabaseCredentials> DatabaseCredentials::derive(const QByteArray& companion)
{
    const auto payload = findPayload(companion);
    if (!payload)
        return std::nullopt;
    const int alphabetLength = int(sizeof(kAlphabet)) - 1;
    int n = 0;
    auto take = [&](int count) {
        QString text;
        for (int i = 0; i < count; ++i)
            text += characterAt(*payload, n++, kAlphabet, alphabetLength);
        return text;
    };
    DatabaseCredentials c;
    c.applicationWorkspace = take(9);
    c.dictionaryWorkspace = take(6);
    c.accountName = take(5);
    c.fallbackPassword = take(20);
    QString table;
    for (int i = 0; i < 3; ++i)
        table += characterAt(*payload, n++, kLetters, int(sizeof(kLetters)) - 1);
    // The statement's frame and the keyword are the connect-string grammar; the file gives the name.
    c.passwordKeyword = QStringLiteral(";pwd");
    c.codeTextQuery = QStringLiteral("SELECT * FROM ") + table;
    return c;
}

std::optional<DatabaseCredentials> DatabaseCredentials::deriveFromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Failure(FailureCode::PathFileAccessError, QStringLiteral("Path/File access error: ") + path,
                      int(file.error()));
    // Mapped, the file is searched where it lies, and only the pages before the block are touched:
    // every terminal look-up passes here, and copying the file's opening would cost it more.
    if (file.size() > 0) {
        if (const uchar* mapped = file.map(0, file.size())) {
            const auto credentials =
                derive(QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), qsizetype(file.size())));
            file.unmap(const_cast<uchar*>(mapped));
            return credentials;
        }
    }
    // Where the file cannot be mapped it is read in chunks. A block may straddle two reads: what
    // could still hold one's beginning is kept for the next.
    const qsizetype blockLength = blockOpening().size() + kPayloadLength + blockClosing().size();
    QByteArray window;
    while (!file.atEnd()) {
        const QByteArray chunk = file.read(256 * 1024);
        if (chunk.isEmpty())
            break;
        window += chunk;
        if (auto credentials = derive(window))
            return credentials;
        if (window.size() >= blockLength)
            window.remove(0, window.size() - (blockLength - 1));
    }
    return std::nullopt;
}

QString DatabaseCredentials::codeTextTableName() const
{
    return codeTextQuery.mid(codeTextQuery.lastIndexOf(QLatin1Char(' ')) + 1);
}

bool DatabaseCredentials::isComplete() const
{
    return applicationWorkspace.size() == 9 && dictionaryWorkspace.size() == 6 && accountName.size() == 5 &&
           fallbackPassword.size() == 20 && passwordKeyword.size() == 4 && codeTextQuery.size() == 17 &&
           applicationWorkspace.left(6) != dictionaryWorkspace;
}

DatabaseCredentials& preparedCredentials()
{
    static DatabaseCredentials credentials;
    return credentials;
}

DatabaseConfiguration DatabaseConfiguration::read(const QString& file)
{
    QSettings ini(file, QSettings::IniFormat);
    DatabaseConfiguration c;
    c.applicationPassword = ini.value(QStringLiteral("Passwords/Application")).toString();
    c.dictionaryPassword = ini.value(QStringLiteral("Passwords/Dictionary")).toString();
    return c;
}

const DatabaseConfiguration& DatabaseConfiguration::current()
{
    auto& cached = cachedConfiguration();
    if (!cached) {
        cached = read(programFile(kDatabaseConfigurationFile));
    }
    return *cached;
}

void DatabaseConfiguration::forget()
{
    cachedConfiguration().reset();
}
