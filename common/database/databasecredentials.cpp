#include "databasecredentials.h"

#include "appglobals.h"
#include "paths.h"

#include <QSettings>

namespace {

constexpr int kFirstPlace = 4099;
constexpr int kPlaceStep = 389;
constexpr int kCharacters = 9 + 6 + 5 + 20 + 3;

const char kAlphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// The character of the n-th place: the byte there, shifted by the place's number so that runs of
// equal bytes (zeros are common in a program file) still give varied characters.
QChar characterAt(const QByteArray& bytes, int n, const char* alphabet, int alphabetLength)
{
    const auto byte = static_cast<unsigned char>(bytes.at(kFirstPlace + n * kPlaceStep));
    return QLatin1Char(alphabet[(byte + 37 * n) % alphabetLength]);
}

std::optional<DatabaseConfiguration>& cachedConfiguration()
{
    static std::optional<DatabaseConfiguration> configuration;
    return configuration;
}

} // namespace

int DatabaseCredentials::minimumCompanionLength()
{
    return kFirstPlace + (kCharacters - 1) * kPlaceStep + 1;
}

std::optional<DatabaseCredentials> DatabaseCredentials::derive(const QByteArray& companion)
{
    if (companion.size() < minimumCompanionLength())
        return std::nullopt;
    const int alphabetLength = int(sizeof(kAlphabet)) - 1;
    int n = 0;
    auto take = [&](int count) {
        QString text;
        for (int i = 0; i < count; ++i)
            text += characterAt(companion, n++, kAlphabet, alphabetLength);
        return text;
    };
    DatabaseCredentials c;
    c.applicationWorkspace = take(9);
    c.dictionaryWorkspace = take(6);
    c.accountName = take(5);
    c.fallbackPassword = take(20);
    QString table;
    for (int i = 0; i < 3; ++i)
        table += characterAt(companion, n++, kLetters, int(sizeof(kLetters)) - 1);
    // The statement's frame and the keyword are the connect-string grammar; the file gives the name.
    c.passwordKeyword = QStringLiteral(";pwd");
    c.codeTextQuery = QStringLiteral("SELECT * FROM ") + table;
    return c;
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
        const QString found = findFileCaseBlind(programFolder(), kDatabaseConfigurationFile);
        cached = read(found.isEmpty() ? inProgramFolder(kDatabaseConfigurationFile) : found);
    }
    return *cached;
}

void DatabaseConfiguration::forget()
{
    cachedConfiguration().reset();
}
