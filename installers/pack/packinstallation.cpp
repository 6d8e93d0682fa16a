#include "packinstallation.h"

#include "appglobals.h"
#include "database.h"
#include "databaseconnection.h"
#include "databasecredentials.h"
#include "databasefailure.h"
#include "dictionarycheck.h"
#include "failure.h"
#include "installdatabases.h"
#include "installfiles.h"
#include "paths.h"
#include "recordset.h"
#include "scramble.h"

#include <QFile>
#include <QStringDecoder>

namespace PackInstallation {

namespace {

// The lines of a text of the program folder, found without regard to letter case.
QStringList linesOf(const QString& programFolder, const QString& name)
{
    const QString found = findFileCaseBlind(programFolder, name);
    const QString path = found.isEmpty() ? joinPath(programFolder, name) : found;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Failure(FailureCode::FileNotFound, path + QStringLiteral(": file not found"));
    QString text = QStringDecoder(QStringDecoder::Utf8).decode(file.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    // A last line break ends the last line; it starts no empty one.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}


bool installed(Database& application, const QString& shortName)
{
    auto rows = application.openRecordset(
        QStringLiteral("SELECT Count(*) FROM DictionaryLanguages WHERE SkracDictionaryName = ?"), dbOpenSnapshot, 0,
        {shortName});
    return rows->value(0).toLongLong() > 0;
}

} // namespace

Notice readNotice(const QString& programFolder)
{
    const QStringList lines = linesOf(programFolder, kNoticeFile);
    if (lines.size() < 3)
        throw Failure(FailureCode::InputPastEndOfFile,
                      QStringLiteral("Input past end of file: %1 has no line for the colour of the text box")
                          .arg(kNoticeFile));
    return {lines.at(0), lines.at(1), lines.at(2), lines.value(3)};
}

QString readSetupBaseName(const QString& programFolder)
{
    const QStringList lines = linesOf(programFolder, kSetupFile);
    return lines.isEmpty() ? QString() : lines.first().trimmed();
}

QString databaseFile(const QString& programFolder, const QString& baseName)
{
    // Only a plain file name of the program folder names the pack's database.
    if (baseName.isEmpty() || baseName.contains(QLatin1Char('/')) || baseName.contains(QLatin1Char('\\')) ||
        baseName.startsWith(QLatin1Char('.')))
        return QString();
    return findFileCaseBlind(programFolder, baseName + QStringLiteral(".Mdb"));
}

Examination examine(const QString& programFolder, const QString& baseName)
{
    const QString file = databaseFile(programFolder, baseName);
    if (file.isEmpty())
        return Examination::MissingDatabase;
    InstallDatabases databases(file);
    return installed(databases.application(), shortNameOf(baseName)) ? Examination::AlreadyInstalled
                                                                      : Examination::Ready;
}

DictionaryDescription install(const QString& programFolder, const QString& baseName,
                              const std::function<void(int)>& progress)
{
    auto report = [&](int position) {
        if (progress)
            progress(position);
    };
    const QString file = databaseFile(programFolder, baseName);
    if (file.isEmpty())
        throw Failure(FailureCode::FileNotFound, joinPath(programFolder, baseName + QStringLiteral(".Mdb")) +
                                                     QStringLiteral(": file not found"));
    report(0);
    // Whoever placed the database, it is checked as every installation checks a dictionary.
    checkDictionaryDatabase(file, DatabaseConfiguration::current().dictionaryPassword, shortNameOf(baseName));
    DictionaryDescription d;
    {
        InstallDatabases databases(file);
        d = DictionaryBuilder::readDescription(databases.dictionary());
        d.shortName = shortNameOf(baseName);
        DictionaryBuilder::validateShortName(d.shortName);
        // The word table is named like the short name: counting it proves it is there.
        databases.dictionary()
            .openRecordset(QStringLiteral("SELECT Count(*) FROM [%1]").arg(d.shortName), dbOpenSnapshot)
            ->close();
        report(45);
        if (installed(databases.application(), d.shortName))
            throw Failure(JetCode::DuplicateValue,
                          QStringLiteral("the dictionary %1 is installed already").arg(d.shortName));
        // The description row, then exactly this pair "DA". A row of the same pair under another
        // short name is replaced, so that the pair is never described twice.
        DictionaryBuilder::registerDictionary(databases.application(), d);
        report(90);
    }
    DictionaryBuilder::saveCurrentDictionarySettings(d);
    report(100);
    return d;
}

} // namespace PackInstallation
