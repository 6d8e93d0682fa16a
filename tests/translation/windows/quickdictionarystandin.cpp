/*
 * Sets up a small dictionary world for window tests: databases on disk, saved settings, global
 * connections, shared values and a plain window with a text field and a button. One function only
 * prepares the files and leaves connecting to its caller; the class also connects and shows the
 * window, then undoes this in its destructor. Connections and shared values are global, so two
 * such objects must not be alive together. The remaining methods select text or read back what the
 * databases hold.
 */
#include "quickdictionarystandin.h"

#include "appglobals.h"
#include "codetexttable.h"
#include "database.h"
#include "databaseconnection.h"
#include "databasefixture.h"
#include "paths.h"
#include "settings.h"
#include "sharedvalues.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>
#include <QWidget>

const QString QuickDictionaryStandIn::kTable = QStringLiteral("Dict_BosDeu");

DictionaryDescription prepareQuickDictionaryWorld(const QString& programFolder, const QVector<WordPair>& pairs)
{
    DatabaseFixture::writeCompanionAndConfiguration(programFolder);
    const DictionaryDescription d = DatabaseFixture::buildDictionary(programFolder, pairs);
    DatabaseFixture::buildApplicationDatabase(programFolder, true, {d});
    PrepareDatabaseCredentials();
    DictionaryBuilder::saveCurrentDictionarySettings(d);
    SaveSetting(kSectionMain, QStringLiteral("JezikZaPrikaz"), QStringLiteral("Foreign language"));
    // Nothing is opened here; the state is put back so that the code under test starts as if no
    // connection had been tried.
    globals().applicationDatabaseState = AppDatabaseState::NeverConnected;
    quickDictionaryValues() = QuickDictionaryValues();
    return d;
}

// The environment is created in the initializer list because the body needs its folder from the
// first line on.
QuickDictionaryStandIn::QuickDictionaryStandIn(const QVector<WordPair>& pairs, const QString& displaySide)
    : m_env(std::make_unique<TestEnvironment>())
{
    const QString folder = m_env->programFolder();
    CodeTextTable::instance().clear();
    DatabaseFixture::writeCompanionAndConfiguration(folder);
    const DictionaryDescription d = DatabaseFixture::buildDictionary(folder, pairs, kTable);
    DatabaseFixture::buildApplicationDatabase(folder, true, {d});
    DictionaryBuilder::saveCurrentDictionarySettings(d);
    SaveSetting(kSectionMain, QStringLiteral("JezikZaPrikaz"), displaySide);
    PrepareDatabaseCredentials();
    KonekcijaNaBazuPodataka(globals().applicationDatabaseState);
    // The dictionary file is named after its table, so the name passed to buildDictionary() and
    // this path must agree.
    KonekcijaNaExternuBazuPodataka(joinPath(folder, kTable + QStringLiteral(".mdb")));

    QuickDictionaryValues& shared = quickDictionaryValues();
    // Resetting first keeps values of an earlier test from surviving in the fields not set below.
    shared = QuickDictionaryValues();
    shared.tableName = kTable;
    shared.displaySide = displaySide;
    shared.inputCharset = 238;

    m_window = std::make_unique<QWidget>();
    m_window->setObjectName(QStringLiteral("frmMiniDictionary"));
    // The window owns the field and the button through their parent, so these plain pointers are
    // valid only as long as m_window.
    m_txtPrebac = new QPlainTextEdit(m_window.get());
    m_txtPrebac->setObjectName(QStringLiteral("txtPrebac"));
    m_cmdDirection = new QPushButton(QStringLiteral("L"), m_window.get());
    m_cmdDirection->setObjectName(QStringLiteral("cmdDirection"));
    auto* layout = new QVBoxLayout(m_window.get());
    layout->addWidget(m_txtPrebac);
    layout->addWidget(m_cmdDirection);
    m_window->resize(300, 200);
    m_window->show();
}

QuickDictionaryStandIn::~QuickDictionaryStandIn()
{
    // The window goes first, while the connections are still open; the environment goes last,
    // after both databases are closed.
    m_window.reset();
    DisKonekcijaNaExternuBazuPodataka();
    DisKonekcijaNaBazuPodataka();
    quickDictionaryValues() = QuickDictionaryValues();
    m_env.reset();
}

bool QuickDictionaryStandIn::connected() const
{
    // Both halves are needed: the state covers only the application database, and the dictionary
    // has its own pointer.
    return globals().applicationDatabaseState == AppDatabaseState::Connected && dictionaryDatabase() != nullptr;
}

void QuickDictionaryStandIn::select(const QString& text, int from, int length)
{
    m_txtPrebac->setPlainText(text);
    QTextCursor cursor = m_txtPrebac->textCursor();
    // The first call sets both ends of the selection and the second moves only one: from 2 with
    // length 3 selects characters 2 to 4. A negative length selects up to the end. The cursor is a
    // copy, so it must be set back on the field to take effect.
    cursor.setPosition(from);
    cursor.setPosition(length < 0 ? int(text.size()) : from + length, QTextCursor::KeepAnchor);
    m_txtPrebac->setTextCursor(cursor);
}

long QuickDictionaryStandIn::describedCount() const
{
    // Reads the count recorded in the application database, which can differ from the rows really
    // in the dictionary. The dictionary's row must exist, since value(0) is read without a check.
    const auto row = applicationDatabase()->openRecordset(
        QStringLiteral("SELECT CountRecords FROM DictionaryLanguages WHERE SkracDictionaryName = ?"), dbOpenSnapshot,
        dbReadOnly, {kTable});
    return long(row->value(0).toLongLong());
}

long QuickDictionaryStandIn::describedMaxLength(bool foreign) const
{
    // A ? can stand for a value but not for a column name, so the column is put into the text,
    // chosen from two fixed names.
    const auto row = applicationDatabase()->openRecordset(
        QStringLiteral("SELECT %1 FROM DictionaryLanguages WHERE SkracDictionaryName = ?")
            .arg(foreign ? QStringLiteral("MaxLengthFL") : QStringLiteral("MaxLengthML")),
        dbOpenSnapshot, dbReadOnly, {kTable});
    return long(row->value(0).toLongLong());
}

long QuickDictionaryStandIn::pairsStored(const QString& mother, const QString& foreign) const
{
    // Queries the dictionary table itself, not its description, and returns 0 when the pair is
    // missing.
    const auto rows = dictionaryDatabase()->openRecordset(
        QStringLiteral("SELECT [Mother Words] FROM [%1] WHERE [Mother Words] = ? AND [Foreign Words] = ?").arg(kTable),
        dbOpenSnapshot, dbReadOnly, {mother, foreign});
    return rows->recordCount();
}
