/*
 * Pins down the error log's line format and the policies that decide what happens after a failure.
 * logAndLeave logs and ends the routine, RetryOn3447 repeats a step or goes on to the next one,
 * ignoreFailure drops the failure without a log entry, and attempt hands it back as a value. Tests
 * that write to the log create their own TestEnvironment first and count its log lines afterwards,
 * so each starts from a known log.
 */
#include "errorlog.h"
#include "failurepolicy.h"
#include "testsupport.h"

#include <QRegularExpression>
#include <QtTest>

class tst_errorlog : public QObject
{
    Q_OBJECT
private slots:
    void lineFormat_data();
    void lineFormat();
    void failuresAppendInOrder();
    void unwritableLogIsNoFailure();
    void logAndLeaveStopsAtFirstFailure();
    void retryOn3447_data();
    void retryOn3447();
    void ignoreSkipsFailingStep();
    void foreignExceptionsBecomeFailures();
};

// Text fields stand in quotes, the moment between # signs, and the number bare. A quote inside a
// field is doubled, so a"b becomes a""b, while a comma needs no change because the quotes enclose
// it. The OS error goes into the last field, and each line ends with CR LF.
void tst_errorlog::lineFormat_data()
{
    QTest::addColumn<QString>("location");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("description");
    QTest::addColumn<int>("osError");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "frmX Private Sub Y" << 3447 << "description" << 0
                           << "#2026-12-15 01:42:18#,\"frmX Private Sub Y\",3447,\"description\",\"; LastDllError=0\"\r\n";
    QTest::newRow("quote doubled")
        << "Module1    Public Sub Main" << 53 << "File 'a\"b' not found" << 2
        << "#2026-12-15 01:42:18#,\"Module1    Public Sub Main\",53,\"File 'a\"\"b' not found\",\"; LastDllError=2\"\r\n";
    QTest::newRow("comma and unicode") << "MDIForm1 Form_Load" << 5 << "kuća, Hund" << 0
                                       << "#2026-12-15 01:42:18#,\"MDIForm1 Form_Load\",5,\"kuća, Hund\",\"; LastDllError=0\"\r\n";
}

void tst_errorlog::lineFormat()
{
    QFETCH(QString, location);
    QFETCH(int, number);
    QFETCH(QString, description);
    QFETCH(int, osError);
    QFETCH(QString, expected);
    const QDateTime moment(QDate(2026, 12, 15), QTime(1, 42, 18));
    QCOMPARE(QString::fromUtf8(formatErrorLogLine(moment, location, Failure(number, description, osError))), expected);
}

void tst_errorlog::failuresAppendInOrder()
{
    TestEnvironment env;
    // This older entry must still be the first line after two writes, which shows that the log is
    // appended to and not replaced.
    env.writeProgramFile("ErrorLog.txt", "#2020-01-01 00:00:00#,\"old\",1,\"kept\",\"; LastDllError=0\"\r\n");
    QVERIFY(WriteErrorLog("frmA Sub One", Failure(3021, "No current record.")));
    QVERIFY(WriteErrorLog("frmB Sub Two", Failure(3447, "Record \"locked\"")));
    const QStringList lines = env.errorLogLines();
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines[0].contains("kept"));
    // WriteErrorLog stamps the entry itself, so only the shape of the date and time can be checked
    // here. The exact text is covered by lineFormat() with a fixed moment.
    const QRegularExpression shape(R"(^#\d{4}-\d\d-\d\d \d\d:\d\d:\d\d#,"frmA Sub One",3021,"No current record.","; LastDllError=0"$)");
    QVERIFY2(shape.match(lines[1]).hasMatch(), qPrintable(lines[1]));
    QVERIFY(lines[2].endsWith(R"("frmB Sub Two",3447,"Record ""locked""","; LastDllError=0")"));
}

void tst_errorlog::unwritableLogIsNoFailure()
{
    TestEnvironment env;
    // The log's name is taken by a folder: the entry is lost, the program goes on.
    QDir().mkpath(env.programFolder() + "/ErrorLog.txt");
    QVERIFY(!WriteErrorLog("frmX", Failure(5, "x")));
    // The failure's number still comes back when its log entry can't be written.
    QCOMPARE(logAndLeave("frmX", [] { throw Failure(5, "x"); }), 5L);
}

void tst_errorlog::logAndLeaveStopsAtFirstFailure()
{
    TestEnvironment env;
    QStringList ran;
    // The throw leaves the lambda, so "two" is never added. The result is the failure's number, 91
    // here, or 0 when the steps all pass, and then nothing is logged.
    const long code = logAndLeave("MDIForm1 Private Sub DisabledCmdForNoDicts", [&] {
        ran << "one";
        throw Failure(91, "Object variable not set");
        ran << "two";
    });
    QCOMPARE(code, 91L);
    QCOMPARE(ran, QStringList{"one"});
    QCOMPARE(env.errorLogLines().size(), 1);
    QVERIFY(env.errorLogLines()[0].contains("\"MDIForm1 Private Sub DisabledCmdForNoDicts\",91,"));
    QCOMPARE(logAndLeave("x", [] {}), 0L);
    QCOMPARE(env.errorLogLines().size(), 1);
}

void tst_errorlog::retryOn3447_data()
{
    QTest::addColumn<int>("failuresOfFirstStep");
    QTest::addColumn<int>("failureCode");
    QTest::addColumn<int>("expectedRuns");
    QTest::addColumn<bool>("secondStepRan");
    QTest::addColumn<int>("expectedLogLines");
    // A step runs once and is retried at most ten times, with one log line for each failed run.
    // Ten failures therefore give 11 runs and 10 lines, and the second step follows. If the
    // eleventh run fails too, there are 11 lines and the routine is left. Code 3021 gets no retry:
    // one run, one line, then the next step.
    QTest::newRow("3447 once, then fine") << 1 << 3447 << 2 << true << 1;
    QTest::newRow("3447 ten times, eleventh run works") << 10 << 3447 << 11 << true << 10;
    QTest::newRow("3447 for ever: ten retries, then leave") << 1000 << 3447 << 11 << false << 11;
    QTest::newRow("other code: next step") << 1000 << 3021 << 1 << true << 1;
}

void tst_errorlog::retryOn3447()
{
    QFETCH(int, failuresOfFirstStep);
    QFETCH(int, failureCode);
    QFETCH(int, expectedRuns);
    QFETCH(bool, secondStepRan);
    QFETCH(int, expectedLogLines);
    TestEnvironment env;
    int runs = 0;
    bool second = false;
    RetryOn3447 routine("MDIForm1 Form_Load");
    routine.step([&] {
        // The count before this run is compared. With one failure wanted, the first run sees 0 < 1
        // and throws, the second sees 1 < 1 and passes, so runs ends at 2.
        if (runs++ < failuresOfFirstStep)
            throw Failure(failureCode, "busy");
    });
    routine.step([&] { second = true; });
    QCOMPARE(runs, expectedRuns);
    QCOMPARE(second, secondStepRan);
    // Once the routine is left, later steps are skipped, so left() and the second step's flag are
    // always opposite here.
    QCOMPARE(routine.left(), !secondStepRan);
    QCOMPARE(env.errorLogLines().size(), expectedLogLines);
}

void tst_errorlog::ignoreSkipsFailingStep()
{
    TestEnvironment env;
    QStringList ran;
    ignoreFailure([&] { throw Failure(5, "x"); });
    ignoreFailure([&] { ran << "next"; });
    QCOMPARE(ran, QStringList{"next"});
    QVERIFY(env.errorLogLines().isEmpty());
}

void tst_errorlog::foreignExceptionsBecomeFailures()
{
    // A std::exception that is not a Failure keeps its what() text as the description and gets the
    // InvalidProcedureCall number.
    const auto f = attempt([] { throw std::runtime_error("boom"); });
    QVERIFY(f.has_value());
    QCOMPARE(f->number(), FailureCode::InvalidProcedureCall);
    QCOMPARE(f->description(), QString("boom"));
    // std::bad_alloc is a std::exception as well, so it has to be told apart from the general case
    // to get its own number.
    const auto m = attempt([] { throw std::bad_alloc(); });
    QCOMPARE(m->number(), FailureCode::OutOfMemory);
}

// These tests open no window, so the main function without a GUI application is enough.
QTEST_GUILESS_MAIN(tst_errorlog)
#include "tst_errorlog.moc"
