#include "databasefixture.h"
#include "dictionaryfiles.h"
#include "failure.h"
#include "dbengine.h"
#include "exclusivefilelock.h"
#include "freedictreader.h"
#include "settings.h"
#include "testsupport.h"
#include "wordpairfile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>


// The dictionary builder program and the code it shares with the installers.
class TestDictionaryBuilder : public QObject
{
    Q_OBJECT

    static inline const QByteArray kDictdBody = "Hund /hʊnt/ <masc, n, sg>\ndog <n>\n";

    std::unique_ptr<TestEnvironment> m_env;

    QString path(const QString& name) const { return m_env->root() + QLatin1Char('/') + name; }

    struct Run
    {
        int exitCode;
        QString errors;
        QString output;
        QProcess::ExitStatus exitStatus;
    };
    Run runBuilder(const QStringList& arguments)
    {
        QProcess builder;
        builder.setEnvironment(m_env->processEnvironment());
        builder.start(DatabaseFixture::binary(QStringLiteral("MorvalaDictBuilder")), arguments);
        if (!builder.waitForFinished(60000))
            return {-1, QStringLiteral("hang"), QString(), QProcess::CrashExit};
        return {builder.exitCode(), QString::fromUtf8(builder.readAllStandardError()),
                QString::fromUtf8(builder.readAllStandardOutput()), builder.exitStatus()};
    }

    QString writeFile(const QString& name, const QByteArray& content)
    {
        QFile f(path(name));
        f.open(QIODevice::WriteOnly);
        f.write(content);
        return path(name);
    }

    QStringList dictArguments(const QString& tsv, const QString& out)
    {
        return {QStringLiteral("dict"),         QStringLiteral("--out"),          out,
                QStringLiteral("--mother"),     QStringLiteral("Bosnian"),        QStringLiteral("--foreign"),
                QStringLiteral("German"),       QStringLiteral("--mother-short"), QStringLiteral("BOS"),
                QStringLiteral("--foreign-short"), QStringLiteral("DEU"),         QStringLiteral("--config"),
                m_env->programFolder() + QStringLiteral("/DatabaseAccess.ini"), QStringLiteral("--tsv"), tsv};
    }

    // A dictionary in the dictd layout: the index as given and the body, gzip-compressed when the
    // file name ends in ".dz".
    QStringList freeDictArguments(const QByteArray& index, const QByteArray& body, const QString& dictName,
                                  const QString& out)
    {
        writeFile(QStringLiteral("test.index"), index);
        if (dictName.endsWith(QLatin1String(".dz"))) {
            DictionaryFiles::writeGzip(path(dictName), body);
        } else {
            writeFile(dictName, body);
        }
        QStringList args = dictArguments(QString(), out);
        args.removeLast();
        args.removeLast();
        args << QStringLiteral("--freedict-index") << path(QStringLiteral("test.index"))
             << QStringLiteral("--freedict-dict") << path(dictName);
        return args;
    }

    static QByteArray dictdNumber(quint64 n) { return DictionaryFiles::dictdNumber(n); }

    // The word table's pairs as "mother=foreign", in the order of the mother words.
    QStringList storedPairs(const QString& file, const QString& table)
    {
        Workspace workspace(QStringLiteral("w"), QString());
        auto db = openDictionary(workspace, file);
        auto rs = db->openRecordset(QStringLiteral("SELECT * FROM %1 ORDER BY [Mother Words]").arg(table));
        QStringList pairs;
        for (; !rs->eof(); rs->moveNext())
            pairs << rs->value(0).toString() + QLatin1Char('=') + rs->value(1).toString();
        return pairs;
    }

    std::shared_ptr<Database> openDictionary(Workspace& workspace, const QString& file)
    {
        return workspace.openDatabase(file, false, true, QStringLiteral(";pwd=") + DatabaseFixture::kDictionaryPassword);
    }

private slots:
    void init()
    {
        m_env = std::make_unique<TestEnvironment>();
        DatabaseFixture::writeCompanionAndConfiguration(m_env->programFolder());
    }
    void cleanup() { m_env.reset(); }

    // A pair is repeated only when both texts are the same, letter case included; a tab inside a
    // word does not make two pairs one.
    void repeatedPairsAreStoredOnce()
    {
        const QVector<WordPair> pairs = {{"kuća", "Haus"}, {"Kuća", "Haus"}, {"kuća", "Haus"}, {"a\tb", "c"},
                                         {"a", "b\tc"},   {"pas", "Hund"},  {"kuća", "Haus"}, {"pas", "Hund"}};
        const DictionaryDescription d = DatabaseFixture::buildDictionary(m_env->programFolder(), pairs);
        QCOMPARE(d.countRecords, 5L);
    }

    void buildsADictionaryFromTabSeparatedText()
    {
        const QString tsv = writeFile(QStringLiteral("words.tsv"),
                                      "\xEF\xBB\xBFMother Words\tForeign Words\r\n"
                                      "kuća\tHaus (n)\r\nkuća\tHaus\nkuća\tHaus\n\npas\tHund\ndomaća zadaća\tHausaufgabe\n");
        const Run run = runBuilder(dictArguments(tsv, path(QStringLiteral("Dict_Test.mdb"))));
        QCOMPARE(run.exitCode, 0);
        Workspace workspace(QStringLiteral("w"), QString());
        auto db = openDictionary(workspace, path(QStringLiteral("Dict_Test.mdb")));
        const DictionaryDescription d = DictionaryBuilder::readDescription(*db);
        QCOMPARE(d.shortName, QStringLiteral("Dict_Test"));
        QCOMPARE(d.countRecords, 4L); // the repeated pair is stored once
        QCOMPARE(d.maxLengthFL, long(QStringLiteral("Hausaufgabe").size()));
        QCOMPARE(d.maxLengthML, long(QStringLiteral("domaća zadaća").size()));
        QCOMPARE(d.iconName(), QStringLiteral("BOS_DEUv14r28.ico"));
        auto rs = db->openRecordset(QStringLiteral("SELECT * FROM Dict_Test WHERE [Mother Words] = ?"), dbOpenDynaset,
                                    dbReadOnly, {QStringLiteral("KUĆA")});
        QCOMPARE(rs->recordCount(), 2L);
        // Exported again, the pairs read back as they were written.
        const Run exported = runBuilder({QStringLiteral("export"), QStringLiteral("--dictionary"),
                                         path(QStringLiteral("Dict_Test.mdb")), QStringLiteral("--config"),
                                         m_env->programFolder() + QStringLiteral("/DatabaseAccess.ini")});
        QCOMPARE(exported.exitCode, 0);
        QVERIFY(exported.output.startsWith(QLatin1String("Mother Words\tForeign Words\n")));
        QVERIFY(exported.output.contains(QStringLiteral("domaća zadaća\tHausaufgabe\n")));
        QCOMPARE(exported.output.count(QLatin1Char('\n')), 5);
    }

    void malformedInput_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("where");
        QTest::newRow("no header") << QByteArray("kuća\tHaus\n") << QStringLiteral("words.tsv:1:");
        QTest::newRow("one column") << QByteArray("Mother Words\tForeign Words\npas\tHund\nmačka\n")
                                    << QStringLiteral("words.tsv:3: expected two columns");
        QTest::newRow("three columns") << QByteArray("Mother Words\tForeign Words\npas\tHund\tdog\n")
                                       << QStringLiteral("words.tsv:2: expected two columns");
        QTest::newRow("empty word") << QByteArray("Mother Words\tForeign Words\npas\t \n")
                                    << QStringLiteral("words.tsv:2: a word is missing");
        QTest::newRow("not UTF-8") << QByteArray("Mother Words\tForeign Words\npas\tHund\nku\xe6" "a\tHaus\n")
                                   << QStringLiteral("words.tsv:3: the text is not valid UTF-8");
        QTest::newRow("too long") << QByteArray("Mother Words\tForeign Words\npas\t" + QByteArray(256, 'x') + "\n")
                                  << QStringLiteral("words.tsv:2: a word is longer than 255");
    }
    void malformedInput()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, where);
        const QString tsv = writeFile(QStringLiteral("words.tsv"), content);
        const Run run = runBuilder(dictArguments(tsv, path(QStringLiteral("Dict_Bad.mdb"))));
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.errors.contains(where), qPrintable(run.errors));
        // No half-written database is left behind.
        const QStringList left = QDir(m_env->root()).entryList({QStringLiteral("Dict_Bad*")}, QDir::Files);
        QCOMPARE(left, QStringList());
    }

    void missingInputFile()
    {
        const Run run = runBuilder(dictArguments(path(QStringLiteral("nowhere.tsv")), path(QStringLiteral("Dict_Bad.mdb"))));
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.errors.contains(QLatin1String("nowhere.tsv: file not found")), qPrintable(run.errors));
        QVERIFY(!QFile::exists(path(QStringLiteral("Dict_Bad.mdb"))));
    }

    void anExistingDictionaryIsNotOverwritten()
    {
        const QString tsv = writeFile(QStringLiteral("words.tsv"), "Mother Words\tForeign Words\npas\tHund\n");
        QCOMPARE(runBuilder(dictArguments(tsv, path(QStringLiteral("Dict_Twice.mdb")))).exitCode, 0);
        const Run again = runBuilder(dictArguments(tsv, path(QStringLiteral("Dict_Twice.mdb"))));
        QCOMPARE(again.exitCode, 1);
        QVERIFY(again.errors.contains(QLatin1String("exists already")));
    }

    void registerMakesTheDictionaryCurrent()
    {
        DatabaseFixture::buildApplicationDatabase(m_env->programFolder(), true);
        const QString tsv = writeFile(QStringLiteral("words.tsv"), "Mother Words\tForeign Words\npas\tHund\n");
        QStringList arguments = dictArguments(tsv, path(QStringLiteral("Dict_BosDeu.mdb")));
        arguments << QStringLiteral("--speech-key-fl") << QStringLiteral("eSpeakNG_de") << QStringLiteral("--speech-name-fl")
                  << QStringLiteral("eSpeak NG German voice");
        QCOMPARE(runBuilder(arguments).exitCode, 0);
        // The pair's icon lies beside the dictionary, the default icon in the program folder.
        writeFile(QStringLiteral("BOS_DEUv14r28.ico"), "pair icon");
        m_env->writeProgramFile(QStringLiteral("XXX_XXXv14r28.ico"), "default icon");
        const Run run = runBuilder({QStringLiteral("register"), QStringLiteral("--program-folder"), m_env->programFolder(),
                                    QStringLiteral("--dictionary"), path(QStringLiteral("Dict_BosDeu.mdb"))});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(QFile::exists(m_env->programFolder() + QStringLiteral("/Dict_BosDeu.mdb")));
        for (const char* icon : {"BOS_DEUv14r28.ico", "XXX_XXXv14r28.ico"})
            QVERIFY2(QFile::exists(m_env->programFolder() + QStringLiteral("/PathDictIcons/") + QLatin1String(icon)), icon);
        const auto stored = m_env->storedSettings();
        QCOMPARE(stored.value(QStringLiteral("CurrentDictionary")), QStringLiteral("Dict_BosDeu"));
        QCOMPARE(stored.value(QStringLiteral("LastUsedMotherLanguage")), QStringLiteral("Bosnian"));
        QCOMPARE(stored.value(QStringLiteral("LastUsedForeignLanguage")), QStringLiteral("German"));
        QCOMPARE(stored.value(QStringLiteral("LastSnUsedMotherLanguage")), QStringLiteral("BOS"));
        QCOMPARE(stored.value(QStringLiteral("LastSnUsedForeignLanguage")), QStringLiteral("DEU"));
        QCOMPARE(stored.value(QStringLiteral("Lang1")), QStringLiteral("BOS"));
        QCOMPARE(stored.value(QStringLiteral("Lang2")), QStringLiteral("DEU"));
        QCOMPARE(stored.value(QStringLiteral("LangKeyName1")), QString());
        QCOMPARE(stored.value(QStringLiteral("LangKeyName2")), QStringLiteral("eSpeakNG_de"));
        QCOMPARE(stored.value(QStringLiteral("LangDisplayName2")), QStringLiteral("eSpeak NG German voice"));
        QCOMPARE(stored.value(QStringLiteral("BK")), QStringLiteral("DA"));
        // A start script may ask again; a dictionary in use stays in use.
        SaveSetting(kSectionMain, QStringLiteral("CurrentDictionary"), QStringLiteral("Dict_Other"));
        QCOMPARE(runBuilder({QStringLiteral("register"), QStringLiteral("--program-folder"), m_env->programFolder(),
                             QStringLiteral("--dictionary"), path(QStringLiteral("Dict_BosDeu.mdb")),
                             QStringLiteral("--keep-current")})
                     .exitCode,
                 0);
        QCOMPARE(m_env->storedSettings().value(QStringLiteral("CurrentDictionary")), QStringLiteral("Dict_Other"));

        // Registering a second pair moves the "DA" flag; the first row stays, flagged "NE".
        DictionaryDescription other = DatabaseFixture::description(QStringLiteral("Dict_BosEng"));
        other.foreignLanguage = QStringLiteral("English");
        other.foreignShort = QStringLiteral("ENG");
        DictionaryBuilder::buildDictionary(path(QStringLiteral("Dict_BosEng.mdb")), other, {{"pas", "dog"}},
                                           DatabaseFixture::kDictionaryPassword);
        QCOMPARE(runBuilder({QStringLiteral("register"), QStringLiteral("--program-folder"), m_env->programFolder(),
                             QStringLiteral("--dictionary"), path(QStringLiteral("Dict_BosEng.mdb"))})
                     .exitCode,
                 0);
        const auto after = m_env->storedSettings();
        QCOMPARE(after.value(QStringLiteral("CurrentDictionary")), QStringLiteral("Dict_BosEng"));
        QCOMPARE(after.value(QStringLiteral("Lang3")), QStringLiteral("ENG"));
        QCOMPARE(after.value(QStringLiteral("Lang4")), QStringLiteral("USA"));

        QFile plainCopy(m_env->programFolder() + QStringLiteral("/CMorvala.mdb"));
        Workspace workspace(QStringLiteral("w"), QString());
        auto app = workspace.openDatabase(plainCopy.fileName(), false, true,
                                          QStringLiteral(";pwd=") + DatabaseFixture::kApplicationPassword);
        auto rows = app->openRecordset(QStringLiteral("SELECT SkracDictionaryName, LastSelected FROM DictionaryLanguages "
                                                      "ORDER BY MotherLanguage Asc, ForeignLanguage Asc"));
        QCOMPARE(rows->recordCount(), 2L);
        QCOMPARE(rows->value(0).toString(), QStringLiteral("Dict_BosEng"));
        QCOMPARE(rows->value(1).toString(), QStringLiteral("DA"));
        rows->moveNext();
        QCOMPARE(rows->value(1).toString(), QStringLiteral("NE"));
    }

    // A registered sample in the program folder, and a second build of the same dictionary beside it
    // that register would install over it.
    QString prepareRegisteredFolder()
    {
        DatabaseFixture::buildApplicationDatabase(m_env->programFolder(), true);
        const QString tsv = writeFile(QStringLiteral("words.tsv"), "Mother Words\tForeign Words\npas\tHund\n");
        if (runBuilder(dictArguments(tsv, path(QStringLiteral("Dict_BosDeu.mdb")))).exitCode != 0)
            return QString();
        if (runBuilder({QStringLiteral("register"), QStringLiteral("--program-folder"), m_env->programFolder(),
                        QStringLiteral("--dictionary"), path(QStringLiteral("Dict_BosDeu.mdb"))})
                .exitCode != 0)
            return QString();
        const QString newer = writeFile(QStringLiteral("newer.tsv"), "Mother Words\tForeign Words\nmačka\tKatze\n");
        QDir().mkpath(path(QStringLiteral("newer")));
        if (runBuilder(dictArguments(newer, path(QStringLiteral("newer/Dict_BosDeu.mdb")))).exitCode != 0)
            return QString();
        return path(QStringLiteral("newer/Dict_BosDeu.mdb"));
    }

    QMap<QString, QByteArray> programFolderContent() const
    {
        QMap<QString, QByteArray> content;
        const QDir folder(m_env->programFolder());
        for (const QString& name : folder.entryList(QDir::Files)) {
            QFile f(folder.filePath(name));
            f.open(QIODevice::ReadOnly);
            content.insert(name, f.readAll());
        }
        return content;
    }

    // What Morvala has open is never replaced; the builder says why and changes nothing.
    void registerRefusesFilesMorvalaHasOpen_data()
    {
        QTest::addColumn<QString>("held");
        QTest::addColumn<bool>("exclusive");
        QTest::newRow("dictionary, Master Dictionary") << QStringLiteral("Dict_BosDeu.mdb") << true;
        QTest::newRow("dictionary, a shared reader") << QStringLiteral("Dict_BosDeu.mdb") << false;
        QTest::newRow("application database") << QStringLiteral("Morvala.mdb") << true;
    }
    void registerRefusesFilesMorvalaHasOpen()
    {
        QFETCH(QString, held);
        QFETCH(bool, exclusive);
        const QString newer = prepareRegisteredFolder();
        QVERIFY(!newer.isEmpty());
        ExclusiveFileLock holder; // what an open window holds
        QCOMPARE(holder.acquire(m_env->programFolder() + QLatin1Char('/') + held, exclusive),
                 ExclusiveFileLock::Outcome::Locked);
        const auto before = programFolderContent();
        const auto settingsBefore = m_env->storedSettings();
        const Run run = runBuilder({QStringLiteral("register"), QStringLiteral("--program-folder"),
                                    m_env->programFolder(), QStringLiteral("--dictionary"), newer});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.errors.contains(held + QStringLiteral(" is open in Morvala")), qPrintable(run.errors));
        QVERIFY(run.errors.contains(QLatin1String("Nothing was changed")));
        QCOMPARE(programFolderContent(), before);
        QCOMPARE(m_env->storedSettings(), settingsBefore);
        // Once it is closed, the same call goes through.
        holder.release();
        QCOMPARE(runBuilder({QStringLiteral("register"), QStringLiteral("--program-folder"), m_env->programFolder(),
                             QStringLiteral("--dictionary"), newer})
                     .exitCode,
                 0);
    }

    // A short name becomes a file name and a table name: "Dict_" and 1 to 59 ASCII letters,
    // digits or underscores, nothing else.
    void shortNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << QStringLiteral("Dict_BosDeu") << true;
        QTest::newRow("digits and underscores") << QStringLiteral("Dict_a_1") << true;
        QTest::newRow("longest") << QStringLiteral("Dict_") + QString(59, QLatin1Char('x')) << true;
        QTest::newRow("one too long") << QStringLiteral("Dict_") + QString(60, QLatin1Char('x')) << false;
        QTest::newRow("prefix alone") << QStringLiteral("Dict_") << false;
        QTest::newRow("other prefix") << QStringLiteral("dict_BosDeu") << false;
        QTest::newRow("letter outside ASCII") << QStringLiteral("Dict_Bo\u0161") << false;
        QTest::newRow("slash") << QStringLiteral("Dict_a/b") << false;
        QTest::newRow("trailing line break") << QStringLiteral("Dict_ab\n") << false;
        QTest::newRow("blank") << QStringLiteral("Dict_a b") << false;
    }
    void shortNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, valid);
        bool accepted = true;
        try {
            DictionaryBuilder::validateShortName(name);
        } catch (const Failure& failure) {
            accepted = false;
            QCOMPARE(failure.description(), QStringLiteral("'%1' is no dictionary short name: \"Dict_\" followed by up to "
                                                           "59 letters, digits or underscores").arg(name));
        }
        QCOMPARE(accepted, valid);
    }

    // The names a dictionary's own description gives must stay inside the program folder and may
    // not name the application's files.
    void registerRefusesNamesThatLeaveTheFolder_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("the application database") << QStringLiteral("SkracDictionaryName") << QStringLiteral("Morvala")
                                                  << QStringLiteral("'Morvala' is no dictionary short name");
        QTest::newRow("a folder above") << QStringLiteral("SkracDictionaryName") << QStringLiteral("../craft/escaped")
                                        << QStringLiteral("'../craft/escaped' is no dictionary short name");
        QTest::newRow("an icon above") << QStringLiteral("DictionaryIcon") << QStringLiteral("../../x.ico")
                                       << QStringLiteral("'../../x.ico' is no icon file name");
    }
    void registerRefusesNamesThatLeaveTheFolder()
    {
        QFETCH(QString, column);
        QFETCH(QString, value);
        QFETCH(QString, message);
        DatabaseFixture::buildApplicationDatabase(m_env->programFolder(), true);
        QDir().mkpath(path(QStringLiteral("a/b")));
        const QString tsv = writeFile(QStringLiteral("words.tsv"), "Mother Words\tForeign Words\npas\tHund\n");
        const QString crafted = path(QStringLiteral("a/b/Dict_Crafted.mdb"));
        QCOMPARE(runBuilder(dictArguments(tsv, crafted)).exitCode, 0);
        writeFile(QStringLiteral("x.ico"), "outside");
        writeFile(QStringLiteral("a/b/BOS_DEUv14r28.ico"), "icon");
        {
            Workspace workspace(QStringLiteral("w"), QString());
            auto db = workspace.openDatabase(crafted, true, false,
                                             QStringLiteral(";pwd=") + DatabaseFixture::kDictionaryPassword);
            db->execute(QStringLiteral("UPDATE DictionaryLanguages SET [%1] = ?").arg(column), dbFailOnError, {value});
            workspace.close();
        }
        const auto before = programFolderContent();
        const Run run = runBuilder({QStringLiteral("register"), QStringLiteral("--program-folder"),
                                    m_env->programFolder(), QStringLiteral("--dictionary"), crafted});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.errors.contains(message), qPrintable(run.errors));
        QCOMPARE(programFolderContent(), before);
        QVERIFY(!QFile::exists(path(QStringLiteral("craft/escaped.mdb"))));
        QVERIFY(!QDir(m_env->programFolder() + QStringLiteral("/PathDictIcons")).exists());
        QVERIFY(!m_env->storedSettings().contains(QStringLiteral("CurrentDictionary")));
    }

    // A register that ended between scrambling the file and saving BK leaves BK "NE" on a scrambled
    // file; the next one recovers as the program's own connect does.
    void registerRecoversAScrambleLeftHalfDone()
    {
        const QString newer = prepareRegisteredFolder();
        QVERIFY(!newer.isEmpty());
        QCOMPARE(m_env->storedSettings().value(QStringLiteral("BK")), QStringLiteral("DA"));
        SaveSetting(kSectionMain, QStringLiteral("BK"), QStringLiteral("NE"));
        const Run run = runBuilder({QStringLiteral("register"), QStringLiteral("--program-folder"),
                                    m_env->programFolder(), QStringLiteral("--dictionary"), newer});
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
        QCOMPARE(m_env->storedSettings().value(QStringLiteral("BK")), QStringLiteral("DA"));
        Workspace workspace(QStringLiteral("w"), QString());
        auto dictionary = openDictionary(workspace, m_env->programFolder() + QStringLiteral("/Dict_BosDeu.mdb"));
        auto rows = dictionary->openRecordset(QStringLiteral("SELECT [Foreign Words] FROM Dict_BosDeu"));
        QCOMPARE(rows->value(0).toString(), QStringLiteral("Katze"));
    }

    void duplicateShortNameIsRefused()
    {
        DatabaseFixture::buildApplicationDatabase(m_env->programFolder(), false, {DatabaseFixture::description()});
        Workspace workspace(QStringLiteral("w"), QString());
        auto app = workspace.openDatabase(m_env->programFolder() + QStringLiteral("/Morvala.mdb"), true, false,
                                          QStringLiteral(";pwd=") + DatabaseFixture::kApplicationPassword);
        DictionaryDescription clash = DatabaseFixture::description();
        clash.foreignLanguage = QStringLiteral("English");
        try {
            DictionaryBuilder::registerDictionary(*app, clash);
            QFAIL("registered twice under one short name");
        } catch (const Failure& f) {
            QVERIFY(f.description().contains(QLatin1String("Dict_BosDeu is already used by the Bosnian / German")));
        }
        auto rows = app->openRecordset(QStringLiteral("SELECT * FROM DictionaryLanguages"));
        QCOMPARE(rows->recordCount(), 1L);
        QCOMPARE(rows->value(QStringLiteral("LastSelected")).toString(), QStringLiteral("DA"));
    }

    void malformedCodeTexts_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("where");
        QTest::newRow("no tab") << QByteArray("# comment\n2 SELECT Count(*) FROM\n") << QStringLiteral("codes.tsv:2:");
        QTest::newRow("not a number") << QByteArray("two\tx\n") << QStringLiteral("codes.tsv:1: 'two' is not a whole number");
        QTest::newRow("twice") << QByteArray("2\tx\n\n2\ty\n") << QStringLiteral("codes.tsv:3: code 2 is given twice");
    }
    void malformedCodeTexts()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, where);
        const QString codes = writeFile(QStringLiteral("codes.tsv"), content);
        const Run run = runBuilder({QStringLiteral("appdb"), QStringLiteral("--out"), path(QStringLiteral("Morvala.mdb")),
                                    QStringLiteral("--codes"), codes, QStringLiteral("--companion"),
                                    m_env->programFolder() + QStringLiteral("/SPCHAPI"), QStringLiteral("--config"),
                                    m_env->programFolder() + QStringLiteral("/DatabaseAccess.ini")});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.errors.contains(where), qPrintable(run.errors));
        QVERIFY(QDir(m_env->root()).entryList({QStringLiteral("Morvala*")}, QDir::Files).isEmpty());
    }

    void freeDictEntry()
    {
        const QString entry = QStringLiteral(
            "abbauen /abˈaʊən/ <v, trans>\n"
            " [min.] mine <v>, exploit <v>, work out (a seam) <v>\n"
            "      \"einen Strossenstoß abbauen\"  - stope underhand\n"
            "   Synonyms: {fördern}\n"
            "         Note: Druck\n"
            "\n"
            " see: {abbauend}\n");
        const auto pairs = FreeDictReader::parseEntry(entry, FreeDictReader::HeadwordSide::Foreign);
        QCOMPARE(pairs.size(), 3);
        QCOMPARE(pairs.at(0).foreign, QStringLiteral("abbauen"));
        QCOMPARE(pairs.at(0).mother, QStringLiteral("mine"));
        QCOMPARE(pairs.at(2).mother, QStringLiteral("work out (a seam)"));
    }

    void helpIsUsageOnStandardOutput()
    {
        const Run run = runBuilder({QStringLiteral("--help")});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.output.startsWith(QLatin1String("Usage:")), qPrintable(run.output));
        QVERIFY(run.output.contains(QLatin1String("--stardict FILE.ifo")));
        QCOMPARE(run.errors, QString());
        QCOMPARE(runBuilder({QStringLiteral("--no-such-option")}).exitCode, 2);
    }

    void importsAStarDictDictionary()
    {
        // The articles compressed as dictzip does (gzip), the index plain; one article is a sound.
        QByteArray idx, body;
        auto article = [&](const QByteArray& word, const QByteArray& data) {
            const quint32 offset = quint32(body.size()), size = quint32(data.size());
            idx += word + '\0';
            for (quint32 n : {offset, size})
                for (int shift = 24; shift >= 0; shift -= 8)
                    idx += char((n >> shift) & 0xFF);
            body += data;
        };
        article("Haus", QByteArray("mhouse; home") + '\0');
        article("Hund", QByteArray("mdog") + '\0');
        article("Ton", QByteArray("W\0\0\0\4RIFF", 9));
        writeFile(QStringLiteral("sd.idx"), idx);
        DictionaryFiles::writeGzip(path(QStringLiteral("sd.dict.dz")), body);
        writeFile(QStringLiteral("sd.ifo"), "StarDict's dict ifo file\nversion=2.4.2\nbookname=T\nwordcount=3\n"
                                            "idxfilesize=" + QByteArray::number(idx.size()) + "\n");
        QStringList args = dictArguments(QString(), path(QStringLiteral("Dict_Star.mdb")));
        args.removeLast();
        args.removeLast();
        args << QStringLiteral("--stardict") << path(QStringLiteral("sd.ifo"));
        const Run run = runBuilder(args);
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.errors.contains(QLatin1String("3 pairs; 1 article of type 'W' (a sound) skipped: sd.idx: headword 3 (Ton); "
                                                   "1 entry without a translation skipped: sd.idx: headword 3 (Ton)")),
                 qPrintable(run.errors));
        QCOMPARE(storedPairs(path(QStringLiteral("Dict_Star.mdb")), QStringLiteral("Dict_Star")), (QStringList{QStringLiteral("dog=Hund"), QStringLiteral("home=Haus"), QStringLiteral("house=Haus")}));
    }

    void wordPairFileKeepsEachPairOnOneLine()
    {
        const QString file = path(QStringLiteral("history.tsv"));
        writeFile(QStringLiteral("history.tsv"), "old content that is replaced whole\n");
        WordPairFile::write(file, {{QStringLiteral("kuća"), QStringLiteral("Haus")},
                                   {QStringLiteral("a\tb"), QStringLiteral("c\nd")}});
        const auto pairs = DictionaryBuilder::readWordPairs(file);
        QCOMPARE(pairs.size(), 2);
        QCOMPARE(pairs.at(0).mother, QStringLiteral("kuća"));
        QCOMPARE(pairs.at(1).mother, QStringLiteral("a b"));
        QCOMPARE(pairs.at(1).foreign, QStringLiteral("c d"));
        QCOMPARE(QDir(m_env->root()).entryList({QStringLiteral("history.tsv?*")}, QDir::Files | QDir::Hidden), QStringList());
    }

    void importsADictdDictionary()
    {
        // A small dictionary in the dictd layout: an index of base-64 offsets and a gzip body.
        const QByteArray body = "00-database-info\nA test.\n"
                                "Hund /hʊnt/ <masc, n, sg>\ndog <n>, hound <n>\n\n"
                                "Haus /haʊs/ <neut, n, sg>\nhouse <n>\n   Synonyms: {Gebäude}\n";
        const int info = body.indexOf("Hund");
        const int haus = body.indexOf("Haus");
        const QByteArray index = "00-database-info\tA\t" + dictdNumber(info) + "\nhaus\t" + dictdNumber(haus) + "\t" +
                                 dictdNumber(body.size() - haus) + "\nhund\t" + dictdNumber(info) + "\t" +
                                 dictdNumber(haus - info) + "\nköter\t" + dictdNumber(info) + "\t" +
                                 dictdNumber(haus - info) + "\n";
        const QStringList args = freeDictArguments(index, body, QStringLiteral("test.dict.dz"),
                                                   path(QStringLiteral("Dict_DeuEng.mdb")));
        const Run run = runBuilder(args);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(storedPairs(path(QStringLiteral("Dict_DeuEng.mdb")), QStringLiteral("Dict_DeuEng")), (QStringList{QStringLiteral("dog=Hund"), QStringLiteral("hound=Hund"), QStringLiteral("house=Haus")}));
    }

    void freeDictEntryOutsideTheData_data()
    {
        QTest::addColumn<QByteArray>("entry"); // offset and length of the index's second line
        QTest::addColumn<QString>("dictName");
        const QByteArray size = dictdNumber(quint64(kDictdBody.size()));
        // Eleven digits are 66 bits: read as a signed number this offset is negative.
        QTest::newRow("negative offset") << QByteArray("///////8AAA\tAAAAAAAAAAQ") << QStringLiteral("test.dict.dz");
        QTest::newRow("offset with the sign bit") << QByteArray("IAAAAAAAAAA\tE") << QStringLiteral("test.dict");
        QTest::newRow("offset past the end") << QByteArray(size + "\tB") << QStringLiteral("test.dict.dz");
        QTest::newRow("length past the end") << QByteArray("B\t" + size) << QStringLiteral("test.dict");
        // 2^64 - 1 and 2^63 - 1: offset plus length wraps around.
        QTest::newRow("length wraps around") << QByteArray("B\tP//////////") << QStringLiteral("test.dict.dz");
        QTest::newRow("sum wraps around") << QByteArray("Q\tH//////////") << QStringLiteral("test.dict");
    }
    void freeDictEntryOutsideTheData()
    {
        QFETCH(QByteArray, entry);
        QFETCH(QString, dictName);
        const QByteArray index = "hund\tA\t" + dictdNumber(quint64(kDictdBody.size())) + "\nHund\t" + entry + "\n";
        const Run run = runBuilder(freeDictArguments(index, kDictdBody, dictName, path(QStringLiteral("Dict_Bad.mdb"))));
        QCOMPARE(run.exitStatus, QProcess::NormalExit);
        QCOMPARE(run.exitCode, 1);
        const QString expected = QStringLiteral("test.index:2: the entry lies outside ") + path(dictName);
        QVERIFY2(run.errors.contains(expected), qPrintable(run.errors));
        const QStringList left = QDir(m_env->root()).entryList({QStringLiteral("Dict_Bad*")}, QDir::Files);
        QCOMPARE(left, QStringList());
    }

    void theSampleDictionary()
    {
        const QString tsv =
            QString::fromLocal8Bit(qgetenv("MORVALA_SOURCE_DIR")) + QStringLiteral("/data/dictionary/bosnian-german.tsv");
        if (!QFile::exists(tsv))
            QSKIP("the sample dictionary is not in the tree");
        const auto pairs = DictionaryBuilder::readWordPairs(tsv);
        QVERIFY(pairs.size() >= 1000);
        const auto d = DatabaseFixture::buildDictionary(m_env->root(), pairs);
        QVERIFY(d.countRecords >= 1000);
        Workspace workspace(QStringLiteral("w"), QString());
        auto db = openDictionary(workspace, path(QStringLiteral("Dict_BosDeu.mdb")));
        auto words = db->openRecordset(QStringLiteral("SELECT * FROM Dict_BosDeu ORDER BY [Foreign Words] Asc;"),
                                       dbOpenDynaset, dbReadOnly);
        for (const char* word : {"Hund", "Hausaufgabe", "Haus (n)"}) {
            words->findFirst(QStringLiteral("[Foreign Words] = ?"), {QString::fromUtf8(word)});
            QVERIFY2(!words->noMatch(), word);
        }
        words->findFirst(QStringLiteral("[Mother Words] = ?"), {QStringLiteral("kuća")});
        QVERIFY(!words->noMatch());
    }
};

QTEST_GUILESS_MAIN(TestDictionaryBuilder)
#include "tst_dictionarybuilder.moc"
