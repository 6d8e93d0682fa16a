#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

inline const QString kCompanionFile = QStringLiteral("SPCHAPI");
inline const QString kDatabaseConfigurationFile = QStringLiteral("DatabaseAccess.ini");

// The credentials the program keeps nowhere: built at run time from the companion file's credential
// block, a fixed run of bytes between two markers. The block is found wherever the linker put it, so
// a rebuild of the companion program (new code, another compiler) gives the same credentials and
// every database made by an earlier build still opens.
struct DatabaseCredentials
{
    QString applicationWorkspace; // 9 characters
    QString dictionaryWorkspace;  // 6 characters
    QString accountName;          // 5 characters; its workgroup password is empty
    QString fallbackPassword;     // 20 characters, the second password tried on the application database
    QString passwordKeyword;      // 4 characters; the connect string adds "=" and the password
    QString codeTextQuery;        // 17 characters: the statement that reads the code-text table

    // The table named by the code-text query.
    QString codeTextTableName() const;
    bool isComplete() const;

    // Nothing when the content holds no whole credential block.
    static std::optional<DatabaseCredentials> derive(const QByteArray& companion);
    // The same, read from the file only as far as its block (a program file is megabytes, and a
    // look-up from a terminal should not read them all). Failure 75 when it cannot be read.
    static std::optional<DatabaseCredentials> deriveFromFile(const QString& path);

    // The block's frame, for those who make companion files (the build's and the tests'):
    // opening marker, payload of payloadLength() bytes, closing marker.
    static QByteArray blockOpening();
    static QByteArray blockClosing();
    static int payloadLength();
    static QByteArray makeBlock(const QByteArray& payload);
};

// The credentials start-up derived (empty until then, and after a failed derivation).
DatabaseCredentials& preparedCredentials();

// The fixed passwords of the configuration file in the program folder; never in the code, never logged.
struct DatabaseConfiguration
{
    QString applicationPassword; // four digits
    QString dictionaryPassword;  // nine lower-case letters and digits

    static DatabaseConfiguration read(const QString& file);
    // The program folder's configuration file, read once and then kept.
    static const DatabaseConfiguration& current();
    static void forget();
};
