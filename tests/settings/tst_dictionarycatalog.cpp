/*
 * Tests the catalog functions on an application database that is built anew for each test that
 * needs one. init creates the environment, open builds and connects the database with the given
 * dictionaries, and cleanup closes it before the folder goes. The tests then change rows by plain
 * statements or through the catalog, and compare the result with flags, which reads the whole
 * table. The tests of row texts need no database and do not call open.
 */
#include "appglobals.h"
#include "database.h"
#include "databaseconnection.h"
#include "databasecredentials.h"
#include "databasefixture.h"
#include "dictionarycatalog.h"
#include "recordset.h"
#include "testsupport.h"

#include <QtTest>

using namespace DictionaryCatalog;

// The installed dictionaries of a real application database made by the project's builder.
class tst_dictionarycatalog : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void rowTexts_data();
    void rowTexts();
    void listedInOrderWithoutHiddenRows();
    void markInUseFlagsExactlyThePair();
    void removing_data();
    void removing();
    void namesAreBoundNotQuoted();

private:
    void open(const QVector<DictionaryDescription>& registered);
    // Dereferences the shared connection, so a test has to call open first.
    Database& db() { return *applicationDatabase(); }
    QStringList flags();

    std::unique_ptr<TestEnvironment> m_env;
};

namespace {
// Sets the two languages on top of the fixture's usual description; the other fields do not differ
// between the dictionaries made here.
DictionaryDescription pair(const QString& shortName, const QString& mother, const QString& foreign)
{
    DictionaryDescription d = DatabaseFixture::description(shortName);
    d.motherLanguage = mother;
    d.foreignLanguage = foreign;
    return d;
}

// The order is not that of the short names, so the table's order and the index's order can be told
// apart. Bosnian and German each occur twice: matching on one language alone would hit two rows.
const QVector<DictionaryDescription> kThree = {pair("Dict_HrvDeu", "Croatian", "German"),
                                               pair("Dict_BosEng", "Bosnian", "English"),
                                               pair("Dict_BosDeu", "Bosnian", "German")};
} // namespace

void tst_dictionarycatalog::init()
{
    m_env = std::make_unique<TestEnvironment>();
}

void tst_dictionarycatalog::cleanup()
{
    // Also runs after tests that opened nothing. The connection has to be closed before the
    // environment with the database file is released.
    DisKonekcijaNaBazuPodataka();
    m_env.reset();
}

void tst_dictionarycatalog::open(const QVector<DictionaryDescription>& registered)
{
    const QString folder = m_env->programFolder();
    DatabaseFixture::writeCompanionAndConfiguration(folder);
    DatabaseFixture::buildApplicationDatabase(folder, true, registered);
    PrepareDatabaseCredentials();
    globals().applicationDatabaseState = AppDatabaseState::NeverConnected;
    KonekcijaNaBazuPodataka(globals().applicationDatabaseState);
    QVERIFY(applicationDatabase());
}

// "short name:flag" of every row in the table's order.
QStringList tst_dictionarycatalog::flags()
{
    return DatabaseFixture::describedDictionaries(db());
}

void tst_dictionarycatalog::rowTexts_data()
{
    QTest::addColumn<QString>("mother");
    QTest::addColumn<QString>("foreign");
    QTest::newRow("plain") << "Bosnian" << "German";
    QTest::newRow("names with spaces") << "Serbian Latin" << "Portuguese (Brazilian)";
    // The whole text is fifteen spaces and "A<B   <=>   C=>D". Splitting at a single < or at =>
    // would cut the names, so the complete separator has to be found.
    QTest::newRow("a sign of the separator in a name") << "A<B" << "C=>D";
}

void tst_dictionarycatalog::rowTexts()
{
    QFETCH(QString, mother);
    QFETCH(QString, foreign);
    const QString text = rowText(mother, foreign);
    QCOMPARE(text, QString(15, ' ') + mother + "   <=>   " + foreign);
    // The way back must drop the fifteen leading spaces, or the first name would not compare
    // equal.
    const Pair back = splitRowText(text);
    QCOMPARE(back.mother, mother);
    QCOMPARE(back.foreign, foreign);
}

void tst_dictionarycatalog::listedInOrderWithoutHiddenRows()
{
    open(kThree);
    // An icon of a single space marks a row as hidden. It stays in the table, but neither listed
    // nor find gives it back.
    db().execute("UPDATE DictionaryLanguages SET DictionaryIcon = ' ' WHERE SkracDictionaryName = 'Dict_HrvDeu'");
    const QVector<Row> rows = listed(db());
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0].foreign, QString("English"));
    QCOMPARE(rows[1].foreign, QString("German"));
    QCOMPARE(rows[1].shortName, QString("Dict_BosDeu"));
    QCOMPARE(rows[1].lastSelected, QString("DA"));
    QVERIFY(!find(db(), {"Croatian", "German"}));
    QCOMPARE(find(db(), {"Bosnian", "English"})->shortName, QString("Dict_BosEng"));

    // With all three rows hidden the list is empty although the table is not.
    db().execute("UPDATE DictionaryLanguages SET DictionaryIcon = ' '");
    QVERIFY(listed(db()).isEmpty());
}

void tst_dictionarycatalog::markInUseFlagsExactlyThePair()
{
    open(kThree);
    // Clears the flag the builder had set, so that a DA found afterwards can only come from
    // markInUse.
    db().execute("UPDATE DictionaryLanguages SET LastSelected = 'NE'");
    markInUse(db(), {"Bosnian", "English"});
    QCOMPARE(flags(), QStringList({"Dict_HrvDeu:NE", "Dict_BosEng:DA", "Dict_BosDeu:NE"}));
}

void tst_dictionarycatalog::removing_data()
{
    QTest::addColumn<QString>("mother");
    QTest::addColumn<QString>("foreign");
    QTest::addColumn<int>("kept");   // how many of the three stay registered
    QTest::addColumn<QStringList>("flags");
    QTest::addColumn<QString>("nowInUse");
    // The others come in the order the engine reads them: by short name, through its unique index.
    QTest::newRow("the one in use: the first other takes over")
        << "Bosnian" << "German" << 3 << QStringList{"Dict_HrvDeu:NE", "Dict_BosEng:DA"} << "Dict_BosEng";
    // Dict_BosDeu holds the flag and keeps it, so no successor is named. In the row above it is
    // removed itself, and Dict_BosEng follows although Dict_HrvDeu stands first in the table.
    QTest::newRow("one not in use") << "Bosnian" << "English" << 3 << QStringList{"Dict_HrvDeu:NE", "Dict_BosDeu:DA"} << "";
    QTest::newRow("the last one") << "Bosnian" << "German" << 1 << QStringList{} << "";
}

void tst_dictionarycatalog::removing()
{
    QFETCH(QString, mother);
    QFETCH(QString, foreign);
    QFETCH(int, kept);
    QFETCH(QStringList, flags);
    QFETCH(QString, nowInUse);
    // Takes the dictionaries from the end of the list: 3 gives mid(0), all of them, and 1 gives
    // mid(2), Dict_BosDeu alone.
    open(kThree.mid(3 - kept));
    const Deletion deletion = remove(db(), {mother, foreign});
    QCOMPARE(deletion.shortName, foreign == "German" ? QString("Dict_BosDeu") : QString("Dict_BosEng"));
    // The fetched list hides the method of the same name, hence this->.
    QCOMPARE(this->flags(), flags);
    // No successor is turned into an empty text, which is how the data rows write it.
    QCOMPARE(deletion.nowInUse ? deletion.nowInUse->shortName : QString(), nowInUse);
    QCOMPARE(deletion.wasInUse, foreign == "German");
    // A pair that is not there changes nothing.
    QVERIFY(remove(db(), {"Klingon", "German"}).shortName.isEmpty());
    QCOMPARE(this->flags(), flags);
}

void tst_dictionarycatalog::namesAreBoundNotQuoted()
{
    // A name with both quote signs would break a statement that quoted it into its text.
    open({pair("Dict_QuoEng", "Say \"O'Hara\"", "English"), pair("Dict_BosDeu", "Bosnian", "German")});
    const Pair quoted{"Say \"O'Hara\"", "English"};
    QCOMPARE(find(db(), quoted)->shortName, QString("Dict_QuoEng"));
    // The flag moves instead of being added: the other row is expected to show NE.
    markInUse(db(), quoted);
    QCOMPARE(flags(), QStringList({"Dict_QuoEng:DA", "Dict_BosDeu:NE"}));
    // Removing the dictionary in use hands the flag to the one left, so the quoted name has passed
    // through search, marking and deletion.
    QCOMPARE(remove(db(), quoted).nowInUse->shortName, QString("Dict_BosDeu"));
    QCOMPARE(flags(), QStringList({"Dict_BosDeu:DA"}));
}

// No window is shown here, so an application object without GUI support is enough.
QTEST_GUILESS_MAIN(tst_dictionarycatalog)
#include "tst_dictionarycatalog.moc"
