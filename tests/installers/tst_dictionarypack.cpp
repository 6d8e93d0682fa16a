/*
 * Checks dictionary packs on their way from the builder's pack command, or from an archive written
 * entry by entry, through DictionaryPack::checkPack and unpackPack into a program folder.
 * checkPack judges the archive and its list of entries, while unpackPack also opens the database
 * inside, so some packs pass the first and fail the second. The tests for refusals go through
 * expectRefusedUnpack, which wants the reason in the message and the program folder unchanged. Bad
 * archives start from goodEntries(), and the changes made to them count on its order: database,
 * setup text, notice. The database check is also tried directly on files altered by SQL.
 */
#include "atomicfile.h"
#include "databasecredentials.h"
#include "databasefailure.h"
#include "databasefixture.h"
#include "dictionarypack.h"
#include "failure.h"
#include "installertestsupport.h"
#include "paths.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <functional>
#include <memory>

using namespace InstallerTest;

// How a row of a table changes the entries of a good pack.
using Change = std::function<void(QVector<ArchiveEntry>&)>;
// QTest::addColumn and QFETCH carry their values through Qt's meta-type system, which has to be
// told of std::function before a column can hold one.
Q_DECLARE_METATYPE(Change)

// Packs made by the builder's pack command and archives crafted entry by entry, checked and unpacked
// into a real program folder.
class TestDictionaryPack : public QObject
{
    Q_OBJECT

    std::unique_ptr<World> m_env;

    QString work(const QString& name) const { return m_env->work(name); }
    // The argument names the kind of damage wanted; without it the dictionary is a sound one.
    QString dictionary(const QString& spoilt = QString()) const { return m_env->dictionary(spoilt); }

    // Runs the builder's pack command and hands back its exit code and messages without judging
    // them, since some tests expect it to refuse.
    Run pack(const QString& database, const QString& out, const QStringList& more = {})
    {
        return m_env->builder(QStringList{QStringLiteral("pack"), QStringLiteral("--dictionary"), database,
                                          QStringLiteral("--out"), out} + more);
    }

    // The entries of a good pack made by the pack command.
    QVector<ArchiveEntry> goodEntries()
    {
        const QString path = work(QStringLiteral("MorvalaPack_Good.tar.gz"));
        const Run run = pack(dictionary(), path);
        // There is no sensible list to return when the command fails, and QVERIFY cannot be used
        // in a function with a result, so qFatal ends the whole run.
        if (run.exitCode != 0)
            qFatal("the pack command failed: %s", qPrintable(run.errors));
        return readArchive(path);
    }

    // Returns a reference into the vector, so a row can change the entry in place; it must not be
    // kept across an insertion, which may move the entries. A name that is not there is a mistake
    // in the table, and qFatal does not return.
    static ArchiveEntry& entry(QVector<ArchiveEntry>& entries, const QByteArray& name)
    {
        for (ArchiveEntry& e : entries)
            if (e.name == name)
                return e;
        qFatal("no entry %s", name.constData());
    }

    void expectRefusedUnpack(const QString& packPath, const QString& reason, const QString& password)
    {
        // The state is taken just before the call, so files a test put there beforehand belong to
        // what must stay. The comparison afterwards also finds temporaries left behind and texts
        // already replaced.
        const QStringList before = folderState(m_env->programFolder());
        const auto failure = attempt([&] { DictionaryPack::unpackPack(packPath, m_env->programFolder(), password); });
        QVERIFY(failure.has_value());
        QVERIFY2(failure->description().contains(reason), qPrintable(failure->description()));
        QCOMPARE(folderState(m_env->programFolder()), before);
    }

private slots:
    void init() { m_env = std::make_unique<World>(); }
    void cleanup() { m_env.reset(); }

    void goodPackUnpacks_data()
    {
        QTest::addColumn<QByteArray>("noticeGiven");
        QTest::addColumn<QByteArray>("noticeExpected");
        // An empty value means that no notice is passed to the command, which then writes its own,
        // with the dictionary's two languages in the last line.
        QTest::newRow("default notice")
            << QByteArray() << QByteArray("Morvala dictionary pack\nNew dictionary:\n16777215\n"
                                          "The Bosnian - German dictionary is ready to use.\n");
        // Line ends of CR and LF and letters outside ASCII would show a notice that was read as
        // text and written anew.
        const QByteArray own("Neuer Rječnik\r\nRječnik:\r\n255\r\nGotovo.\r\n");
        QTest::newRow("notice given, kept byte for byte") << own << own;
    }
    void goodPackUnpacks()
    {
        QFETCH(QByteArray, noticeGiven);
        QFETCH(QByteArray, noticeExpected);
        const QString packPath = work(QStringLiteral("MorvalaPack_BosDeu.tar.gz"));
        QStringList more;
        if (!noticeGiven.isEmpty()) {
            QFile notice(work(QStringLiteral("notice.txt")));
            QVERIFY(notice.open(QIODevice::WriteOnly));
            notice.write(noticeGiven);
            notice.close();
            more << QStringLiteral("--notice") << notice.fileName();
        }
        const Run run = pack(dictionary(), packPath, more);
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors));

        const DictionaryPack::Contents contents = DictionaryPack::checkPack(packPath);
        QCOMPARE(contents.databaseName, QString("Dict_BosDeu.mdb"));
        // The setup text is the short name and a line end: the database's file name without .mdb.
        QCOMPARE(contents.setup, QByteArray("Dict_BosDeu\n"));
        QCOMPARE(contents.notice, noticeExpected);

        const QStringList before = folderState(m_env->programFolder());
        const DictionaryPack::Unpacked unpacked =
            DictionaryPack::unpackPack(packPath, m_env->programFolder(), DatabaseFixture::kDictionaryPassword);
        QCOMPARE(unpacked.databaseFile, joinPath(m_env->programFolder(), "Dict_BosDeu.mdb"));
        QCOMPARE(unpacked.dictionary.description.shortName, QString("Dict_BosDeu"));
        QCOMPARE(unpacked.dictionary.description.motherLanguage, QString("Bosnian"));
        QCOMPARE(unpacked.dictionary.wordCount, long(DatabaseFixture::samplePairs().size()));
        // Exactly the three files are added: no temporary is left beside them.
        QStringList added = folderState(m_env->programFolder());
        // Takes away one entry for each old one, so what remains is new or changed. An old file
        // that was altered would stay in the list as well and make the count more than three.
        for (const QString& old : before)
            added.removeOne(old);
        QCOMPARE(added.size(), 3);
        // An entry starts with the file's name and a blank, hence the comparison of beginnings.
        // The three stand in alphabetical order.
        QVERIFY(added.at(0).startsWith("Dict_BosDeu.mdb "));
        QVERIFY(added.at(1).startsWith("NoticeMorvala.txt "));
        QVERIFY(added.at(2).startsWith("SetupMorvala.txt "));
        QCOMPARE(AtomicFile::readAll(joinPath(m_env->programFolder(), "NoticeMorvala.txt")), noticeExpected);
        // The unpacked database must be the packed one byte for byte; dictionary() made the
        // original in the work folder.
        QCOMPARE(AtomicFile::readAll(unpacked.databaseFile), AtomicFile::readAll(work("Dict_BosDeu.mdb")));
        // What the pack installer then opens is a sound dictionary.
        QCOMPARE(checkDictionaryDatabase(unpacked.databaseFile, DatabaseFixture::kDictionaryPassword, "Dict_BosDeu")
                     .wordCount,
                 unpacked.dictionary.wordCount);
    }

    // Each row changes the entries of a good pack; checkPack and unpackPack both refuse the archive
    // and nothing is written in the program folder.
    void refusedArchives_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<bool>("gzip");
        QTest::addColumn<QString>("reason");
        // Adds a row with the reason last in the call, because nearly all rows are compressed and
        // can leave gzip at its default.
        auto row = [](const char* name, Change change, const QString& reason, bool gzip = true) {
            QTest::newRow(name) << change << gzip << reason;
        };
        row("parent folder", [](auto& e) { e << ArchiveEntry{"../x", "x"}; }, "'../x' leads out of the folder");
        // The path starts with a harmless folder, but a/../../ goes one step down and two up, so
        // it ends outside. Looking at the beginning of the name would not be enough.
        row("parent inside", [](auto& e) { entry(e, "NoticeMorvala.txt").name = "a/../../NoticeMorvala.txt"; },
            "leads out of the folder");
        row("absolute path", [](auto& e) { e << ArchiveEntry{"/tmp/x", "x"}; }, "'/tmp/x' is an absolute path");
        row("in a folder", [](auto& e) { entry(e, "NoticeMorvala.txt").name = "sub/NoticeMorvala.txt"; },
            "lies in a folder");
        row("dot folder", [](auto& e) { entry(e, "NoticeMorvala.txt").name = "./NoticeMorvala.txt"; }, "lies in a folder");
        // A link has no data of its own; the fourth value is its target. The name is one that
        // belongs in a pack, so the refusal has to come from the kind of entry.
        row("symbolic link",
            [](auto& e) { entry(e, "NoticeMorvala.txt") = {"NoticeMorvala.txt", {}, ArchiveEntry::SymbolicLink, "/etc/passwd"}; },
            "'NoticeMorvala.txt' is a symbolic link");
        row("hard link",
            [](auto& e) { entry(e, "NoticeMorvala.txt") = {"NoticeMorvala.txt", {}, ArchiveEntry::HardLink, "Dict_BosDeu.mdb"}; },
            "'NoticeMorvala.txt' is a hard link");
        row("folder", [](auto& e) { e.prepend({"PathDictIcons", {}, ArchiveEntry::Folder}); }, "is a folder");
        row("fifo", [](auto& e) { entry(e, "SetupMorvala.txt") = {"SetupMorvala.txt", {}, ArchiveEntry::Fifo}; },
            "'SetupMorvala.txt' is a fifo");
        row("extra file", [](auto& e) { e << ArchiveEntry{"Morvala", "#!/bin/sh\n"}; }, "'Morvala' does not belong in it");
        // Names inside a pack are compared with their letter case, so .MDB is not taken for the
        // database.
        row("database in another case", [](auto& e) { entry(e, "Dict_BosDeu.mdb").name = "Dict_BosDeu.MDB"; },
            "'Dict_BosDeu.MDB' does not belong in it");
        // The copy has the same content as the first database, so it is refused for being a second
        // one and not for what it holds.
        row("second database", [](auto& e) { e << ArchiveEntry{"Dict_Other.mdb", entry(e, "Dict_BosDeu.mdb").data}; },
            "'Dict_Other.mdb' comes after Dict_BosDeu.mdb");
        row("text twice", [](auto& e) { e << ArchiveEntry{"NoticeMorvala.txt", "x"}; },
            "'NoticeMorvala.txt' comes after a file of the same name");
        // Relies on the notice being the last entry of a good pack, as the two rows below rely on
        // the setup text at index 1 and the database in front.
        row("no notice", [](auto& e) { e.removeLast(); }, "NoticeMorvala.txt is missing");
        row("no setup", [](auto& e) { e.remove(1); }, "SetupMorvala.txt is missing");
        row("no database", [](auto& e) { e.removeFirst(); }, "the dictionary database is missing");
        // Each entry is sound by itself; the two just do not agree on the dictionary's name.
        row("setup names another", [](auto& e) { entry(e, "SetupMorvala.txt").data = "Dict_Other\n"; },
            "SetupMorvala.txt names 'Dict_Other', not the database Dict_BosDeu");
        // One byte over the limit: 65536 + 1 = 65537. The message names both numbers, so the test
        // also holds the limit's value.
        row("oversize text",
            [](auto& e) { entry(e, "NoticeMorvala.txt").data = QByteArray(DictionaryPack::kMaxTextSize + 1, 'a'); },
            "'NoticeMorvala.txt' has 65537 bytes, more than the 65536 allowed");
        row("oversize database",
            [](auto& e) {
                // The data is emptied so that the entry's size is exactly the count of zeroes,
                // 536870912 + 1. With the real content still there the size in the message would
                // be larger.
                entry(e, "Dict_BosDeu.mdb").data.clear();
                entry(e, "Dict_BosDeu.mdb").zeroes = DictionaryPack::kMaxDatabaseSize + 1;
            },
            "'Dict_BosDeu.mdb' has 536870913 bytes, more than the 536870912 allowed");
        // The entries stay as they are; just the compression is left out, so a sound content does
        // not save the archive.
        row("not compressed", [](auto&) {}, "it is not gzip-compressed", false);
    }
    void refusedArchives()
    {
        QFETCH(Change, change);
        QFETCH(bool, gzip);
        QFETCH(QString, reason);
        QVector<ArchiveEntry> entries = goodEntries();
        change(entries);
        const QString packPath = work(QStringLiteral("MorvalaPack_Bad.tar.gz"));
        writeArchive(packPath, entries, gzip);

        const auto checked = attempt([&] { DictionaryPack::checkPack(packPath); });
        // The listing alone must refuse the archive, with the same reason that unpacking gives
        // next.
        QVERIFY(checked.has_value());
        QVERIFY2(checked->description().contains(reason), qPrintable(checked->description()));
        expectRefusedUnpack(packPath, reason, DatabaseFixture::kDictionaryPassword);
        // Looks for the x of the "../x" row beside the program folder, where a comparison of that
        // folder's own content would not show it.
        QVERIFY(!QFileInfo::exists(joinPath(m_env->root(), "x")));
    }

    void damagedArchives_data()
    {
        QTest::addColumn<int>("keep");
        // A number from 0 up is the count of bytes kept from the start; a negative one is taken
        // off the end. The 20 bytes cover the 8-byte gzip trailer and 12 bytes of the compressed
        // data before it.
        QTest::newRow("cut in the database") << 400;
        QTest::newRow("cut before the end") << -20;
        QTest::newRow("nothing but a name") << 0;
    }
    void damagedArchives()
    {
        QFETCH(int, keep);
        const QString good = work(QStringLiteral("MorvalaPack_Good.tar.gz"));
        QCOMPARE(pack(dictionary(), good).exitCode, 0);
        QByteArray bytes = AtomicFile::readAll(good);
        // With 400 the first 400 bytes stay, with -20 a file of 3000 bytes would keep 2980, and
        // with 0 it is empty.
        bytes.truncate(keep >= 0 ? keep : bytes.size() + keep);
        const QString packPath = work(QStringLiteral("MorvalaPack_Cut.tar.gz"));
        AtomicFile::write(packPath, bytes);
        const auto checked = attempt([&] { DictionaryPack::checkPack(packPath); });
        QVERIFY(checked.has_value());
        // Damage has a failure number of its own kind, checked along with the text.
        QCOMPARE(checked->number(), long(JetCode::UnrecognizedFormat));
        QVERIFY2(checked->description().contains("damaged or incomplete"), qPrintable(checked->description()));
        expectRefusedUnpack(packPath, "damaged or incomplete", DatabaseFixture::kDictionaryPassword);
    }

    // A well-formed archive whose database is not a sound dictionary: the pack passes the listing but
    // the unpacked database is refused, and its temporaries go.
    void refusedDatabases_data()
    {
        QTest::addColumn<QString>("spoilt");
        QTest::addColumn<QByteArray>("entryName");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("reason");
        const QString pw = DatabaseFixture::kDictionaryPassword;
        QTest::newRow("truncated database") << "truncated" << QByteArray("Dict_BosDeu.mdb") << pw << "refused as a dictionary";
        QTest::newRow("no word table") << "no word table" << QByteArray("Dict_BosDeu.mdb") << pw
                                       << "it has no word table Dict_BosDeu";
        QTest::newRow("no description row") << "no description row" << QByteArray("Dict_BosDeu.mdb") << pw
                                            << "its DictionaryLanguages table has no row";
        QTest::newRow("icon outside its folder") << "icon outside" << QByteArray("Dict_BosDeu.mdb") << pw
                                                 << "'../../autostart.ico' is no icon file name";
        // The database is sound but packed under another name. The setup text agrees with that
        // name, so the listing finds nothing, and the description inside the database gives it
        // away.
        QTest::newRow("named as another dictionary") << QString() << QByteArray("Dict_Other.mdb") << pw
                                                     << "its description names the dictionary Dict_BosDeu, not Dict_Other";
        // Nothing is wrong with this pack; the password given to unpackPack does not open its
        // database.
        QTest::newRow("wrong password") << QString() << QByteArray("Dict_BosDeu.mdb") << QString("wrong")
                                        << "refused as a dictionary";
    }
    void refusedDatabases()
    {
        QFETCH(QString, spoilt);
        QFETCH(QByteArray, entryName);
        QFETCH(QString, password);
        QFETCH(QString, reason);
        const QString database = dictionary(spoilt);
        // Drops the four characters of .mdb: Dict_Other.mdb gives Dict_Other, which then goes into
        // the setup text so that both agree.
        const QByteArray shortName = entryName.chopped(4);
        const QString packPath = work(QStringLiteral("MorvalaPack_Spoilt.tar.gz"));
        // The archive is written by hand because the pack command checks the dictionary and would
        // not make a pack of a spoilt one.
        writeArchive(packPath, {{entryName, AtomicFile::readAll(database)},
                                {"SetupMorvala.txt", shortName + "\n"},
                                {"NoticeMorvala.txt", "Caption\nLabel\n255\nDone\n"}});
        // checkPack has to accept the pack; this shows that the refusal that follows comes from
        // the check of the database.
        QCOMPARE(DictionaryPack::checkPack(packPath).shortName, QString::fromLatin1(shortName));
        expectRefusedUnpack(packPath, reason, password);
    }

    // The dictionary check takes a schema object only when the builder makes it, with the builder's
    // statement; a dictionary may lack some (built before they existed).
    void builderSchemaOnly_data()
    {
        QTest::addColumn<QByteArray>("statements");
        QTest::addColumn<QString>("refusal"); // empty: accepted
        QTest::newRow("as built") << QByteArray() << QString();
        // The tables of the search index and the triggers that belong to it go together, so no
        // trigger is left that would write to a missing table.
        QTest::newRow("without search index and length triggers")
            << QByteArray("DROP TRIGGER Dict_BosDeu_TrigramInsert; DROP TRIGGER Dict_BosDeu_TrigramDelete;"
                          "DROP TRIGGER Dict_BosDeu_TrigramUpdate; DROP TABLE Dict_BosDeu_TrigramML;"
                          "DROP TABLE Dict_BosDeu_TrigramFL; DROP TRIGGER Dict_BosDeu_LengthInsert;"
                          "DROP TRIGGER Dict_BosDeu_LengthUpdate")
            << QString();
        // The numbers in an order index's name may differ from the builder's present ones, as long
        // as its statement has the builder's form.
        QTest::newRow("order index of other rules")
            << QByteArray("CREATE INDEX [Dict_BosDeu_SortML_bs_1_2_3_4] ON [Dict_BosDeu] ([Mother Words] COLLATE LANG_bs)")
            << QString();
        // The trigger bears a name the builder uses, but its body deletes all other rows at each
        // insertion. The name is therefore not enough; the statement is compared too.
        QTest::newRow("a builder's trigger made to wipe")
            << QByteArray("DROP TRIGGER Dict_BosDeu_LengthInsert; CREATE TRIGGER [Dict_BosDeu_LengthInsert] AFTER "
                          "INSERT ON [Dict_BosDeu] BEGIN DELETE FROM [Dict_BosDeu] WHERE rowid <> new.rowid; END")
            << "it holds the trigger Dict_BosDeu_LengthInsert, which Morvala's dictionaries do not have";
        QTest::newRow("a trigger on the description")
            << QByteArray("CREATE TRIGGER Mine AFTER UPDATE ON DictionaryLanguages BEGIN DELETE FROM [Dict_BosDeu]; END")
            << "it holds the trigger Mine";
        QTest::newRow("an index of its own")
            << QByteArray("CREATE INDEX Mine ON [Dict_BosDeu] ([Foreign Words], [Mother Words])")
            << "it holds the index Mine";
        // The same name and column as in the accepted row above, with just DESC added to the
        // statement, and that is enough to refuse it.
        QTest::newRow("an order index in another form")
            << QByteArray("CREATE INDEX [Dict_BosDeu_SortML_bs_1_2_3_4] ON [Dict_BosDeu] ([Mother Words] COLLATE "
                          "LANG_bs DESC)")
            << "it holds the index Dict_BosDeu_SortML_bs_1_2_3_4";
        // SQLite writes an added column into the table's stored CREATE statement, so the refusal
        // names the table and not the column.
        QTest::newRow("a column of its own")
            << QByteArray("ALTER TABLE [Dict_BosDeu] ADD COLUMN Extra TEXT DEFAULT 'x'") << "it holds the table Dict_BosDeu";
        // A query on DictionaryLanguages would still give the right rows through the view, so the
        // kind of object has to be looked at and not just its name.
        QTest::newRow("a view as description")
            << QByteArray("ALTER TABLE DictionaryLanguages RENAME TO Described;"
                          "CREATE VIEW DictionaryLanguages AS SELECT * FROM Described")
            << "the view DictionaryLanguages is no table of a dictionary";
        QTest::newRow("a virtual table as description")
            << QByteArray("ALTER TABLE DictionaryLanguages RENAME TO Described;"
                          "CREATE VIRTUAL TABLE DictionaryLanguages USING fts4(MotherLanguage, ForeignLanguage)")
            << "the table DictionaryLanguages is no table of a dictionary";
    }
    void builderSchemaOnly()
    {
        QFETCH(QByteArray, statements);
        QFETCH(QString, refusal);
        const QString database = dictionary();
        if (!statements.isEmpty()) {
            // An empty text means that the statements ran. Without this check a mistake in the SQL
            // would leave the dictionary as built, and the row would test nothing.
            const QString error = runPlainSql(database, statements);
            QVERIFY2(error.isEmpty(), qPrintable(error));
        }
        const auto failure = attempt([&] { checkDictionaryDatabase(database, DatabaseFixture::kDictionaryPassword); });
        if (refusal.isEmpty()) {
            // The message asks failure first, since it may be worked out on success too, when
            // there is no failure to read from.
            QVERIFY2(!failure, failure ? qPrintable(failure->description()) : "");
            return;
        }
        QVERIFY(failure);
        QCOMPARE(failure->number(), 3343L);
        QVERIFY2(failure->description().contains(refusal), qPrintable(failure->description()));
    }

    // The pack command checks the dictionary first and writes no pack for a spoilt one.
    void packCommandRefusesSpoiltDictionaries_data()
    {
        QTest::addColumn<QString>("spoilt");
        QTest::newRow("truncated") << "truncated";
        QTest::newRow("no word table") << "no word table";
        QTest::newRow("icon outside") << "icon outside";
    }
    void packCommandRefusesSpoiltDictionaries()
    {
        QFETCH(QString, spoilt);
        const QString out = work(QStringLiteral("MorvalaPack_BosDeu.tar.gz"));
        const Run run = pack(dictionary(spoilt), out);
        // The exit code 1 and the message show an orderly refusal, not a crash on the spoilt file.
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.errors.contains("refused as a dictionary"), qPrintable(run.errors));
        QVERIFY(!QFileInfo::exists(out));
        // The dictionary itself is the one file left in the work folder, so neither a pack nor a
        // hidden temporary remains.
        QCOMPARE(QDir(work(QString())).entryList(QDir::Files | QDir::Hidden), QStringList{"Dict_BosDeu.mdb"});
    }

    // The database of an installed dictionary, in any letter case, is never replaced; the texts stay too.
    void installedDictionaryIsNotOverwritten_data()
    {
        QTest::addColumn<QString>("installed");
        QTest::newRow("same name") << "Dict_BosDeu.mdb";
        // On a file system that tells letter cases apart, both files could stand side by side. The
        // name therefore has to be looked for without regard to case.
        QTest::newRow("other letter case") << "dict_bosdeu.MDB";
    }
    void installedDictionaryIsNotOverwritten()
    {
        QFETCH(QString, installed);
        const QString packPath = work(QStringLiteral("MorvalaPack_BosDeu.tar.gz"));
        QCOMPARE(pack(dictionary(), packPath).exitCode, 0);
        m_env->writeProgramFile(installed, "the installed dictionary");
        // A text from an earlier pack would normally be replaced. Here it has to survive, because
        // the dictionary is refused and the folder must stay as it was.
        m_env->writeProgramFile(QStringLiteral("NoticeMorvala.txt"), "the earlier notice");
        expectRefusedUnpack(packPath, "exists already: the dictionary is installed",
                            DatabaseFixture::kDictionaryPassword);
    }

    // Texts an earlier pack left are replaced; a text that cannot be replaced undoes the whole unpacking.
    void textsOfAnEarlierPack()
    {
        const QString packPath = work(QStringLiteral("MorvalaPack_BosDeu.tar.gz"));
        QCOMPARE(pack(dictionary(), packPath).exitCode, 0);
        // The failed unpacking must leave this old text, even if it was replaced before the notice
        // failed; the comparison of the folder's state inside expectRefusedUnpack sees to that.
        m_env->writeProgramFile(QStringLiteral("SetupMorvala.txt"), "Dict_Earlier\n");
        // A folder where the notice goes cannot be replaced by a file.
        QDir().mkpath(joinPath(m_env->programFolder(), "NoticeMorvala.txt/keep"));
        expectRefusedUnpack(packPath, "cannot replace", DatabaseFixture::kDictionaryPassword);

        // With the obstacle gone the same pack unpacks. This also shows that the first try left no
        // database behind, since an existing one would be refused as installed.
        QDir(joinPath(m_env->programFolder(), "NoticeMorvala.txt")).removeRecursively();
        DictionaryPack::unpackPack(packPath, m_env->programFolder(), DatabaseFixture::kDictionaryPassword);
        QCOMPARE(AtomicFile::readAll(joinPath(m_env->programFolder(), "SetupMorvala.txt")), QByteArray("Dict_BosDeu\n"));
        QVERIFY(QFileInfo(joinPath(m_env->programFolder(), "NoticeMorvala.txt")).isFile());
    }

    void packCommandNamesItsOutput()
    {
        // The dictionary is sound and just the output's name lacks the MorvalaPack beginning, so
        // the name alone makes the command fail, and no file is written under it.
        const Run run = pack(dictionary(), work(QStringLiteral("BosDeu.tar.gz")));
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.errors.contains("a pack is named MorvalaPack*.tar.gz"), qPrintable(run.errors));
        QVERIFY(!QFileInfo::exists(work(QStringLiteral("BosDeu.tar.gz"))));
    }
};

QTEST_GUILESS_MAIN(TestDictionaryPack)
#include "tst_dictionarypack.moc"
