/*
 * Carries out one command of a command-line tool that builds, extends, exports, installs and
 * packages dictionary databases. run() parses the arguments, picks a function by the command word
 * and returns the exit code: 0 for success, 1 for a Failure thrown on the way, 2 for wrong usage.
 * The functions report errors by throwing, and run() prints them in one place. Progress and errors
 * go to stderr, which leaves stdout to the help text and the exported word pairs. The appdb and cd
 * commands work under a temporary name and move the result into place last.
 */
#include "buildercommands.h"

#include "appglobals.h"
#include "atomicfile.h"
#include "codetexttable.h"
#include "database.h"
#include "databasecredentials.h"
#include "databaseschema.h"
#include "dbengine.h"
#include "dictionarybuilder.h"
#include "dictionarycheck.h"
#include "dictionarypack.h"
#include "dictionaryregistration.h"
#include "databasefailure.h"
#include "failure.h"
#include "freedictreader.h"
#include "paths.h"
#include "scramble.h"
#include "settings.h"
#include "sqliteconnection.h"
#include "stardictreader.h"
#include "workspace.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

namespace BuilderCommands {

namespace {

// Nothing ties this text to the option list in run(). A new option has to be added in both places,
// since the parser refuses names it was not given.
const char kUsage[] =
    "Usage:\n"
    "  MorvalaDictBuilder --help\n"
    "      this text\n"
    "  MorvalaDictBuilder appdb --out FILE --codes FILE --companion FILE --config FILE\n"
    "                           [--register DICTIONARY.mdb]... [--plain]\n"
    "      the application database, scrambled as shipped unless --plain\n"
    "  MorvalaDictBuilder dict --out Dict_NAME.mdb --mother NAME --foreign NAME\n"
    "                          --mother-short ABC --foreign-short ABC --config FILE\n"
    "                          (--tsv FILE | --freedict-index FILE --freedict-dict FILE | --stardict FILE.ifo)\n"
    "                          [--headwords mother]\n"
    "                          [--font-ml CE] [--font-fl CE] [--password TEXT]\n"
    "                          [--speech-key-ml KEY --speech-name-ml NAME] [--speech-key-fl KEY --speech-name-fl NAME]\n"
    "      a dictionary database from tab-separated word pairs, a FreeDict dictionary (dictd's .index\n"
    "      and .dict or .dict.dz) or a StarDict dictionary (.ifo beside its .idx or .idx.gz, .dict or\n"
    "      .dict.dz and .syn); their headwords are foreign words unless --headwords mother. What could\n"
    "      not be imported is counted by cause at the end\n"
    "  MorvalaDictBuilder register --program-folder DIR --dictionary FILE [--keep-current]\n"
    "      installs a built dictionary into a program folder and makes it the one in use\n"
    "      (with --keep-current: only when no dictionary is in use yet)\n"
    "  MorvalaDictBuilder export --dictionary FILE --config FILE [--password TEXT]\n"
    "      writes the word pairs of a dictionary as tab-separated text\n"
    "  MorvalaDictBuilder index --dictionary FILE --config FILE [--password TEXT]\n"
    "      adds the search index of the autocomplete list, the triggers that keep the longest\n"
    "      entry in the description and the order indexes of its two languages, to a dictionary\n"
    "      built without them\n"
    "  MorvalaDictBuilder cd --dictionary FILE --out DIR [--icon FILE] [--text FILE]... [--iso FILE]\n"
    "                        --config FILE [--password TEXT]\n"
    "      the folder DIR/InstallFiles of an installation CD: the dictionary, its icon (default: the file\n"
    "      its description names, beside the dictionary) and companion texts or help files (.txt, .chm);\n"
    "      with xorriso installed also the CD image DIR.iso (or --iso FILE)\n"
    "  MorvalaDictBuilder pack --dictionary FILE --out MorvalaPackNAME.tar.gz [--notice FILE]\n"
    "                          --config FILE [--password TEXT]\n"
    "      a dictionary pack for download: the dictionary, SetupMorvala.txt naming it and the notice\n"
    "      (default: four lines made from its languages)\n";

// One stream is shared by all commands, so their lines keep their order. It is buffered: Qt::endl
// writes a line out at once, while text without it may wait until the stream is destroyed at the
// end of the program.
QTextStream& err()
{
    static QTextStream stream(stderr);
    return stream;
}

// An option given with an empty value counts as missing too, so callers never get an empty string
// back.
QString required(const QCommandLineParser& p, const QString& name)
{
    const QString value = p.value(name);
    if (value.isEmpty())
        throw Failure(FailureCode::InvalidProcedureCall, QStringLiteral("the option --%1 is missing").arg(name));
    return value;
}

// --password wins over the configuration file, even when its value is empty, since only its
// presence is tested. In that case --config is neither needed nor read.
QString configuredDictionaryPassword(const QCommandLineParser& p)
{
    if (p.isSet(QStringLiteral("password")))
        return p.value(QStringLiteral("password"));
    const QString config = required(p, QStringLiteral("config"));
    // Checked here so that the error names the file that was asked for.
    if (!QFileInfo::exists(config))
        throw Failure(FailureCode::FileNotFound, config + QStringLiteral(": file not found"));
    return DatabaseConfiguration::read(config).dictionaryPassword;
}

// Builds the application database in a fixed order: create it, register the dictionaries, scramble
// it, write it out. Registration needs the readable database, so scrambling has to come after it.
int appdb(const QCommandLineParser& p)
{
    const QString out = required(p, QStringLiteral("out"));
    const QString config = required(p, QStringLiteral("config"));
    if (!QFileInfo::exists(config))
        throw Failure(FailureCode::FileNotFound, config + QStringLiteral(": file not found"));
    const DatabaseConfiguration configuration = DatabaseConfiguration::read(config);
    const DatabaseCredentials credentials =
        DictionaryRegistration::credentialsFrom(required(p, QStringLiteral("companion")));
    // Everything is made under a temporary name and moved into place last, so a failure leaves nothing.
    const QString building = out + QStringLiteral(".new");
    // Clears away what an interrupted earlier run may have left under this name.
    QFile::remove(building);
    try {
        DictionaryBuilder::buildApplicationDatabase(building, required(p, QStringLiteral("codes")), credentials,
                                                    configuration.applicationPassword);
        const QStringList dictionaries = p.values(QStringLiteral("register"));
        // The database is opened a second time only when there is a dictionary to register.
        if (!dictionaries.isEmpty()) {
            Workspace workspace(credentials.applicationWorkspace, credentials.accountName);
            // The keyword comes from the companion file and the password from the configuration.
            // The dictionaries below are opened with a different one, the dictionary password.
            auto application = workspace.openDatabase(building, true, false,
                                                      credentials.passwordKeyword + QLatin1Char('=') +
                                                          configuration.applicationPassword);
            // Each dictionary is checked before it is registered. If one fails, the exception ends
            // the whole command and no output is written, even when earlier ones were registered.
            for (const QString& file : dictionaries)
                DictionaryBuilder::registerDictionary(
                    *application, checkDictionaryDatabase(file, configuration.dictionaryPassword).description);
            // Closed before the next step, which changes the blocks of the file directly and must
            // not do so under an open connection.
            workspace.close();
        }
        if (!p.isSet(QStringLiteral("plain")))
            Scramble::exchangeFileBlocks(building);
        // The first moment at which the output file is touched, so an older one stays as it was if
        // any step before this fails.
        AtomicFile::write(out, AtomicFile::readAll(building));
    } catch (...) {
        // Catches every kind of exception just to delete the unfinished file, and passes the same
        // exception on for run() to report.
        QFile::remove(building);
        throw;
    }
    QFile::remove(building);
    err() << "Wrote " << out << Qt::endl;
    return 0;
}

int dict(const QCommandLineParser& p)
{
    DictionaryDescription d;
    const QString out = required(p, QStringLiteral("out"));
    // The file's name decides the short name: Dict_BosDeu.mdb gives Dict_BosDeu. The export and
    // index commands derive the table's name in the same way.
    d.shortName = QFileInfo(out).completeBaseName();
    d.motherLanguage = required(p, QStringLiteral("mother"));
    d.foreignLanguage = required(p, QStringLiteral("foreign"));
    d.motherShort = required(p, QStringLiteral("mother-short"));
    d.foreignShort = required(p, QStringLiteral("foreign-short"));
    // When a font option is absent, the description keeps its own default value.
    if (p.isSet(QStringLiteral("font-ml")))
        d.fontScriptML = p.value(QStringLiteral("font-ml"));
    if (p.isSet(QStringLiteral("font-fl")))
        d.fontScriptFL = p.value(QStringLiteral("font-fl"));
    // The speech engine of each language, as the speech-language list will name it.
    if (p.isSet(QStringLiteral("speech-key-ml"))) {
        // The key decides: a speech name without its key is ignored, and a key without a name
        // leaves the display name empty.
        d.keyNameOfTTSML = p.value(QStringLiteral("speech-key-ml"));
        d.displayNameOfTTSML = p.value(QStringLiteral("speech-name-ml"));
    }
    if (p.isSet(QStringLiteral("speech-key-fl"))) {
        d.keyNameOfTTSFL = p.value(QStringLiteral("speech-key-fl"));
        d.displayNameOfTTSFL = p.value(QStringLiteral("speech-name-fl"));
    }
    // Settled before the import, so a missing configuration is reported before a large dictionary
    // has been read.
    const QString password = configuredDictionaryPassword(p);
    QElapsedTimer timer;
    // The time reported at the end covers reading the source as well as building the database.
    timer.start();
    // Only the exact value "mother" switches sides. Any other value, or no option at all, means
    // foreign headwords.
    const HeadwordSide side =
        p.value(QStringLiteral("headwords")) == QLatin1String("mother") ? HeadwordSide::Mother : HeadwordSide::Foreign;
    // If several sources are given, --tsv is used before --stardict and --stardict before the
    // FreeDict pair. With no source the error names a missing FreeDict option. The side of the
    // headwords has no influence on --tsv.
    DictionaryImport imported;
    if (p.isSet(QStringLiteral("tsv")))
        imported.pairs = DictionaryBuilder::readWordPairs(p.value(QStringLiteral("tsv")));
    else if (p.isSet(QStringLiteral("stardict")))
        imported = StarDictReader::read(p.value(QStringLiteral("stardict")), side);
    else
        imported = FreeDictReader::read(required(p, QStringLiteral("freedict-index")),
                                        required(p, QStringLiteral("freedict-dict")), side);
    // The count reported below comes from the description that the build returns, not from the
    // number of pairs read.
    const DictionaryDescription written = DictionaryBuilder::buildDictionary(out, d, imported.pairs, password);
    err() << "Wrote " << out << ": " << written.countRecords << " word pairs in " << timer.elapsed() << " ms"
          << Qt::endl;
    err() << imported.report.summary(written.countRecords) << Qt::endl;
    return 0;
}

int registerInFolder(const QCommandLineParser& p)
{
    const QString folder = required(p, QStringLiteral("program-folder"));
    const QString source = required(p, QStringLiteral("dictionary"));
    // Made absolute first, so that a relative argument is resolved against the current folder. It
    // has to be set before the lines below ask for settings or register anything, and the final
    // message reads it back.
    setProgramFolder(normalizeProgramFolder(QFileInfo(folder).absoluteFilePath()));
    // For a start script: a user who already has a dictionary in use keeps it.
    if (p.isSet(QStringLiteral("keep-current")) && hasSetting(QStringLiteral("CurrentDictionary"))) {
        // Ends with 0, so a start script that calls this each time does not take it for an error.
        // --dictionary has to be given even then.
        err() << "A dictionary is in use already; nothing changed." << Qt::endl;
        return 0;
    }
    const DictionaryDescription d = DictionaryRegistration::registerDictionaryFile(source);
    err() << d.shortName << " is the dictionary in use in " << programFolder() << Qt::endl;
    return 0;
}

int exportPairs(const QCommandLineParser& p)
{
    const QString file = required(p, QStringLiteral("dictionary"));
    Workspace workspace(QStringLiteral("builder"), QString());
    // The password is passed as part of the connection text, in the form ";pwd=TEXT".
    auto dictionary = workspace.openDatabase(file, false, true, QStringLiteral(";pwd=") + configuredDictionaryPassword(p));
    // The stream writes out what it still holds when it is destroyed at the end of the function.
    QTextStream out(stdout);
    // The table is looked up by the file's base name, so a renamed database file would no longer
    // fit its table.
    DictionaryBuilder::exportWordPairs(*dictionary, QFileInfo(file).completeBaseName(), out);
    return 0;
}

// Tests for each part before adding it, so the command can be run again on the same file and adds
// just what it lacks.
int addSearchIndex(const QCommandLineParser& p)
{
    const QString file = required(p, QStringLiteral("dictionary"));
    const QString table = QFileInfo(file).completeBaseName();
    // Checked before the file is opened, so an unusable name ends the command with the database
    // untouched.
    DictionaryBuilder::validateShortName(table);
    Workspace workspace(QStringLiteral("builder"), QString());
    auto dictionary = workspace.openDatabase(file, true, false, QStringLiteral(";pwd=") + configuredDictionaryPassword(p));
    if (DictionaryBuilder::hasSearchIndex(*dictionary, table)) {
        // No early return here: a database that has the search index may still lack the triggers
        // or the order indexes handled below.
        err() << table << " has its search index already" << Qt::endl;
    } else {
        DictionaryBuilder::createSearchIndex(*dictionary, table);
        err() << table << " has its search index now" << Qt::endl;
    }
    // A dictionary from before the length triggers gets them too, so that its described phrase
    // length limit keeps up with the entries added from now on.
    if (!DictionaryBuilder::hasLengthTriggers(*dictionary, table))
        DictionaryBuilder::createLengthTriggers(*dictionary, table);
    // And the order indexes of its two languages (made again when ICU's rules changed).
    DatabaseSchema::ensureSortIndexes(*dictionary, table);
    workspace.close();
    return 0;
}

// A companion file of the CD is a text or a help file; the CD installer copies what it finds into
// the program folder, so programs are never put there.
void validateCompanionFile(const QString& file)
{
    // Only the part after the last dot counts, in any letter case: README.TXT is accepted,
    // readme.txt.exe is not.
    const QString suffix = QFileInfo(file).suffix().toLower();
    if (suffix != QLatin1String("txt") && suffix != QLatin1String("chm"))
        throw Failure(FailureCode::InvalidProcedureCall,
                      file + QStringLiteral(": a companion file of the CD is a text (.txt) or a help file (.chm)"));
    // Also refuses a folder whose name ends in .txt or .chm.
    if (!QFileInfo(file).isFile())
        throw Failure(FailureCode::FileNotFound, file + QStringLiteral(": file not found"));
}

void runXorriso(const QString& xorriso, const QString& installFiles, const QString& iso)
{
    // Made beside the image and renamed over it last, so that a failure leaves no half image.
    const QString building = iso + QStringLiteral(".new");
    // A leftover of an interrupted run would otherwise lie where the new image is to be written.
    QFile::remove(building);
    QProcess process;
    // Error output joins the normal output, so the exception below can quote whatever the program
    // said.
    process.setProcessChannelMode(QProcess::MergedChannels);
    // With "-as mkisofs" xorriso understands the options of mkisofs. -J and -R add the Joliet and
    // Rock Ridge names, and the graft point places the folder at /InstallFiles in the image,
    // whatever its path on disk.
    process.start(xorriso, {QStringLiteral("-as"), QStringLiteral("mkisofs"), QStringLiteral("-quiet"),
                            QStringLiteral("-o"), building, QStringLiteral("-V"), QStringLiteral("MORVALA"),
                            QStringLiteral("-J"), QStringLiteral("-R"), QStringLiteral("-graft-points"),
                            QStringLiteral("/InstallFiles=") + installFiles});
    // -1 waits without a time limit, since a large image may take long. The result is false if the
    // program could not be started at all.
    const bool finished = process.waitForFinished(-1);
    const QString output = QString::fromLocal8Bit(process.readAll()).trimmed();
    // Three separate failures: never started, crashed, or ended with an error code. An exit code
    // alone would not reveal the first two.
    if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        QFile::remove(building);
        throw Failure(FailureCode::PathFileAccessError, QStringLiteral("xorriso could not make %1: %2").arg(iso, output));
    }
    // QFile::rename() does not replace an existing file, so the old image has to go first. It is
    // deleted only once the new one is complete.
    QFile::remove(iso);
    if (!QFile::rename(building, iso))
        throw Failure(FailureCode::PathFileAccessError, QStringLiteral("cannot write %1").arg(iso));
}

// Checks its arguments, the dictionary and the names of the files before it makes anything in the
// output folder. After that it fills the folder, and the image comes last because it is made from
// that folder.
int cdFolder(const QCommandLineParser& p)
{
    const QString source = required(p, QStringLiteral("dictionary"));
    // Cleaning drops a trailing slash, which matters for the image's name below: "/tmp/cd/"
    // becomes "/tmp/cd" and gives "/tmp/cd.iso".
    const QString out = QDir::cleanPath(QFileInfo(required(p, QStringLiteral("out"))).absoluteFilePath());
    const QString xorriso = QStandardPaths::findExecutable(QStringLiteral("xorriso"));
    // Someone who asks for the image by name gets an error before anything is written. Without
    // --iso a missing xorriso just means that no image is made.
    if (p.isSet(QStringLiteral("iso")) && xorriso.isEmpty())
        throw Failure(FailureCode::FileNotFound, QStringLiteral("--iso needs xorriso, which is not installed"));
    const DictionaryDescription d = checkDictionaryDatabase(source, configuredDictionaryPassword(p)).description;

    // What goes on the CD, by the name it has there: the installer takes the short name from the
    // database's file name and copies the icon under its own name.
    QVector<QPair<QString, QString>> files{{d.shortName + QStringLiteral(".mdb"), source}};
    // Without --icon the file is looked for beside the dictionary, ignoring letter case. Not
    // finding it is no error, only a message.
    const QString icon = p.isSet(QStringLiteral("icon"))
                             ? p.value(QStringLiteral("icon"))
                             : findFileCaseBlind(QFileInfo(source).absolutePath(), d.iconName());
    if (!icon.isEmpty()) {
        if (!QFileInfo(icon).isFile())
            throw Failure(FailureCode::FileNotFound, icon + QStringLiteral(": file not found"));
        // Whatever the file is called on disk, on the CD it gets the name that the description
        // gives.
        files.append({d.iconName(), icon});
    } else {
        err() << "No icon " << d.iconName() << " beside " << source << ": the CD carries none" << Qt::endl;
    }
    for (const QString& text : p.values(QStringLiteral("text"))) {
        validateCompanionFile(text);
        files.append({QFileInfo(text).fileName(), text});
    }
    // Compares each pair of names once, ignoring letter case, as they may end up on a file system
    // that does not tell the cases apart. For example, a/readme.txt and b/README.TXT given as
    // texts are refused.
    for (int i = 0; i < files.size(); ++i)
        for (int j = 0; j < i; ++j)
            if (files.at(i).first.compare(files.at(j).first, Qt::CaseInsensitive) == 0)
                throw Failure(FailureCode::InvalidProcedureCall,
                              QStringLiteral("two files would be %1 on the CD").arg(files.at(i).first));

    const QString installFiles = joinPath(out, QStringLiteral("InstallFiles"));
    // An existing folder is neither filled up nor replaced, so files of an earlier dictionary
    // cannot mix with the new ones.
    if (QFileInfo::exists(installFiles))
        throw Failure(FailureCode::FileAlreadyExists, installFiles + QStringLiteral(" exists already"));
    if (!QDir().mkpath(out))
        throw Failure(FailureCode::PathFileAccessError, QStringLiteral("cannot make the folder %1").arg(out));
    // Filled under another name and renamed last, so that a failure leaves no half folder.
    QTemporaryDir building(joinPath(out, QStringLiteral(".InstallFiles-XXXXXX")));
    // The temporary folder lies inside the output folder, so the rename further down stays within
    // one file system.
    if (!building.isValid())
        throw Failure(FailureCode::PathFileAccessError, QStringLiteral("cannot write in %1").arg(out));
    for (const auto& [name, from] : files) {
        QFile file(from);
        // copy() refuses to overwrite, which cannot be hit by two files of the list because their
        // names were compared above.
        if (!file.copy(joinPath(building.path(), name)))
            throw Failure(FailureCode::PathFileAccessError,
                          QStringLiteral("cannot copy %1 to the CD folder: %2").arg(from, file.errorString()));
    }
    // A temporary folder is the owner's alone; the CD folder is readable by all.
    QFile::setPermissions(building.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                               QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                               QFileDevice::ExeOther);
    if (!QDir().rename(building.path(), installFiles))
        throw Failure(FailureCode::PathFileAccessError, QStringLiteral("cannot make %1").arg(installFiles));
    // The folder has a new name now, so there is nothing left to delete under the old one. Until
    // this line any exception makes the destructor remove the half-filled folder.
    building.setAutoRemove(false);
    err() << "Wrote " << installFiles << Qt::endl;

    // The default places the image beside the output folder, not in it.
    const QString iso = p.isSet(QStringLiteral("iso")) ? p.value(QStringLiteral("iso")) : out + QStringLiteral(".iso");
    // Still a success: the folder is complete and can be burned by other means.
    if (xorriso.isEmpty()) {
        err() << "xorriso is not installed: no CD image made; burn " << installFiles << " as the CD's InstallFiles"
              << Qt::endl;
        return 0;
    }
    // InstallFiles is already in place, so a failure here costs only the image.
    runXorriso(xorriso, installFiles, iso);
    err() << "Wrote " << iso << Qt::endl;
    return 0;
}

// The four lines of the pack installer's window: its caption, the label before the dictionary's
// name, the text box's background colour (white) and the text after "Congratulations.".
QByteArray defaultNotice(const DictionaryDescription& d)
{
    // Both names are filled in by one arg() call, so a percent sign with a digit in the first name
    // is not taken for the second marker.
    return QStringLiteral("Morvala dictionary pack\nNew dictionary:\n16777215\nThe %1 - %2 dictionary is ready to use.\n")
        .arg(d.motherLanguage, d.foreignLanguage)
        .toUtf8();
}

// Checks the name, then the dictionary, and only then writes the pack, so a wrong name or a
// damaged database leaves no file behind.
int pack(const QCommandLineParser& p)
{
    const QString source = required(p, QStringLiteral("dictionary"));
    const QString out = required(p, QStringLiteral("out"));
    // The name the installer chooser's file dialog shows.
    if (!QDir::match(DictionaryPack::kFilePattern, QFileInfo(out).fileName()))
        throw Failure(FailureCode::InvalidProcedureCall,
                      QStringLiteral("%1: a pack is named %2").arg(out, DictionaryPack::kFilePattern));
    // Gives both the short name that goes into the pack and the word count reported at the end.
    const CheckedDictionary checked = checkDictionaryDatabase(source, configuredDictionaryPassword(p));
    // A notice from a file is packed byte for byte; its lines are not checked here.
    const QByteArray notice = p.isSet(QStringLiteral("notice")) ? AtomicFile::readAll(p.value(QStringLiteral("notice")))
                                                                : defaultNotice(checked.description);
    DictionaryPack::writePack(out, source, checked.description.shortName, notice);
    // Read back as the pack installer reads it.
    DictionaryPack::checkPack(out);
    err() << "Wrote " << out << ": " << checked.description.shortName << ", " << checked.wordCount << " word pairs"
          << Qt::endl;
    return 0;
}

} // namespace

// The only function visible outside this unit. The first argument is the program's own name, which
// the parser skips.
int run(const QStringList& arguments)
{
    // parse() is used instead of process(), because process() would end the program by itself on
    // an error. Here the caller gets an exit code.
    QCommandLineParser p;
    // All of these take a value. An option may be repeated: --register and --text use every value
    // given, while value() returns the last one.
    for (const char* name : {"out", "codes", "companion", "config", "register", "mother", "foreign", "mother-short",
                             "foreign-short", "tsv", "freedict-index", "freedict-dict", "headwords", "font-ml",
                             "font-fl", "password", "program-folder", "dictionary", "speech-key-ml", "speech-name-ml",
                             "speech-key-fl", "speech-name-fl", "icon", "text", "iso", "notice", "stardict"})
        p.addOption(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
    p.addOption(QCommandLineOption(QStringLiteral("plain")));
    p.addOption(QCommandLineOption(QStringLiteral("keep-current")));
    // Declared as an ordinary option, so that the text printed is kUsage and not one generated by
    // the parser.
    p.addOption(QCommandLineOption(QStringList{QStringLiteral("h"), QStringLiteral("help")}));
    p.addPositionalArgument(QStringLiteral("command"), QString());
    // Comes before the test for a command, so --help works alone as well as beside one.
    if (p.parse(arguments) && p.isSet(QStringLiteral("help"))) {
        QTextStream(stdout) << kUsage;
        return 0;
    }
    // Exactly one command word is accepted. If only their number is wrong, the parser has no error
    // text and just the usage is printed.
    if (!p.parse(arguments) || p.positionalArguments().size() != 1) {
        if (!p.errorText().isEmpty())
            err() << "MorvalaDictBuilder: " << p.errorText() << '\n';
        err() << kUsage;
        return 2;
    }
    const QString command = p.positionalArguments().first();
    try {
        if (command == QLatin1String("appdb"))
            return appdb(p);
        if (command == QLatin1String("dict"))
            return dict(p);
        if (command == QLatin1String("register"))
            return registerInFolder(p);
        if (command == QLatin1String("export"))
            return exportPairs(p);
        if (command == QLatin1String("index"))
            return addSearchIndex(p);
        if (command == QLatin1String("cd"))
            return cdFolder(p);
        if (command == QLatin1String("pack"))
            return pack(p);
        // An unknown command is a usage error like the one above and gives the same exit code, 2.
        err() << "MorvalaDictBuilder: unknown command " << command << '\n' << kUsage;
        return 2;
    } catch (const Failure& f) {
        // Only Failure is turned into a message and exit code 1; other exceptions pass through to
        // the caller.
        err() << "MorvalaDictBuilder: " << f.description() << " (" << f.number() << ")" << Qt::endl;
        return 1;
    }
}

} // namespace BuilderCommands
