/*
 * Drives RecordsetModel over a recordset of a real dictionary database and checks the cells it
 * shows, the edits it passes on and the edits it refuses. Qt Test calls init() before each test
 * and cleanup() after it, so every test starts from a newly built file and an edit made in one
 * does not reach the next. ordered() supplies the recordsets. The tests work through the model's
 * item interface and then look at the recordset itself, because position and edit mode are shared
 * between the two.
 */
#include "databasefixture.h"
#include "recordsetmodel.h"
#include "testsupport.h"
#include "workspace.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

// The grid's model over a recordset of a real dictionary file.
class TestRecordsetModel : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<Workspace> m_workspace;
    std::shared_ptr<Database> m_db;

    // The column name is pasted between square brackets, so it must be a plain field name. It
    // decides only the sorting: model column 0 stays Mother Words and column 1 stays Foreign
    // Words.
    std::shared_ptr<Recordset> ordered(const QString& column, int options = 0)
    {
        return m_db->openRecordset(
            QStringLiteral("SELECT [Mother Words], [Foreign Words] FROM Dict_BosDeu ORDER BY [%1] Asc;").arg(column),
            dbOpenDynaset, options);
    }

private slots:
    void init()
    {
        m_env = std::make_unique<TestEnvironment>();
        DatabaseFixture::buildDictionary(m_env->programFolder(), DatabaseFixture::samplePairs());
        m_workspace = std::make_unique<Workspace>(QStringLiteral("w"), QString());
        m_db = m_workspace->openDatabase(m_env->programFolder() + QStringLiteral("/Dict_BosDeu.mdb"), true, false,
                                         QStringLiteral(";pwd=") + DatabaseFixture::kDictionaryPassword);
    }
    void cleanup()
    {
        // Released from the inside out: the database, the workspace that opened it, then the
        // environment whose folder holds the file. The test's own models and recordsets are
        // already gone, being locals.
        m_db.reset();
        m_workspace.reset();
        m_env.reset();
    }

    void showsTheSetInItsOrderWithoutMovingTheCurrentRow()
    {
        RecordsetModel model;
        // Attached while the model is still empty, so it also watches both setRecordset() calls.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        auto rs = ordered(QStringLiteral("Mother Words"));
        // Positions count from 0, so this is the fourth row. Reading the first and last cells
        // below must leave it there.
        rs->setAbsolutePosition(3);
        model.setRecordset(rs);
        model.setColumnCaptions({QStringLiteral("Bosnian"), QStringLiteral("German")});
        QCOMPARE(model.rowCount(), DatabaseFixture::samplePairs().size());
        QCOMPARE(model.columnCount(), 2);
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("German"));
        QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("apostrof"));
        QCOMPARE(model.index(model.rowCount() - 1, 0).data().toString(), QStringLiteral("zvjezdica"));
        QCOMPARE(rs->absolutePosition(), 3L);
        // Replacing the set (a new sort) resets the grid.
        model.setRecordset(ordered(QStringLiteral("Foreign Words")));
        QCOMPARE(model.index(0, 1).data().toString(), QStringLiteral("\"Zitat\""));
    }

    void editsGoToTheDatabase()
    {
        RecordsetModel model;
        model.setRecordset(ordered(QStringLiteral("Mother Words")));
        QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsEditable));
        model.setAllowUpdate(true);
        QSignalSpy updated(&model, &RecordsetModel::rowUpdated);
        QVERIFY(model.setData(model.index(1, 1), QStringLiteral("Zuneigung")));
        QCOMPARE(updated.count(), 1);
        // A store, unlike reading, does move the set: model row 1 is position 1.
        QCOMPARE(model.recordset()->absolutePosition(), 1L);
        // A second recordset reads the value back from the database, not from the model. The
        // search word is in lower case, so the match also depends on a comparison that ignores
        // case.
        auto check = ordered(QStringLiteral("Mother Words"));
        check->findFirst(QStringLiteral("[Foreign Words] = ?"), {QStringLiteral("zuneigung")});
        QVERIFY(!check->noMatch());
    }

    void aFailedStoreIsReported()
    {
        RecordsetModel model;
        model.setRecordset(ordered(QStringLiteral("Mother Words")));
        model.setAllowUpdate(true);
        QSignalSpy failed(&model, &RecordsetModel::updateFailed);
        QVERIFY(!model.setData(model.index(0, 0), QString(300, QLatin1Char('x'))));
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.first().at(0).toLongLong(), 3163LL);
        // After the failed store the old text must show again and no edit may stay pending on the
        // set.
        QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("apostrof"));
        QCOMPARE(model.recordset()->editMode(), dbEditNone);
    }

    void readOnlySetIsNotEditable()
    {
        RecordsetModel model;
        model.setRecordset(ordered(QStringLiteral("Mother Words"), dbReadOnly));
        // Allowing updates on the model does not override a set opened read-only. setData() is
        // tried as well, since a caller can reach it without asking flags().
        model.setAllowUpdate(true);
        QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsEditable));
        QVERIFY(!model.setData(model.index(0, 0), QStringLiteral("x")));
    }
};

QTEST_GUILESS_MAIN(TestRecordsetModel)
#include "tst_recordsetmodel.moc"
