/*
 * Clicks through the frmChois dialog and checks which installer buttons work, which program would
 * be started, what the settings hold and whether the program's end is asked for. Installer files
 * have to be written before openChooser, because the presence check runs once the window is shown.
 * Where used, ProgramStartCapture records starts instead of running them, and ProgramEnds records
 * the end, so the test process lives on. They are declared after TestEnvironment and so are
 * destroyed before it.
 */
#include "frmChois.h"
#include "handoff.h"
#include "modaldialog.h"
#include "programends.h"
#include "programcapture.h"
#include "settings.h"
#include "testsupport.h"
#include "webcapture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {
// The search goes by object name and gives null if nothing matches. Callers use the pointer at
// once, so these names must agree with the form's.
QPushButton* button(QWidget* chooser, const char* name)
{
    return chooser->findChild<QPushButton*>(name);
}

// The chooser as the main window opens it, after its presence check has run.
void openChooser(frmChois& chooser)
{
    // A failed QVERIFY leaves just this helper; the calling test is marked as failed but runs on.
    chooser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));
    // The wait keeps the event loop turning so that the delayed presence check can run; a plain
    // sleep would hold it back.
    QTest::qWait(400);
}
} // namespace

class tst_chooser : public QObject
{
    Q_OBJECT
private slots:
    void looksAsDesigned();
    void installersArePresentCaseBlind_data();
    void installersArePresentCaseBlind();
    void withNeitherInstallerOnlyExitWorks();
    void cdButtonHandsOverAndEndsTheProgram();
    void cancelledPackChoiceChangesNothing();
    void packGoesToThePackInstallerNotRun();
    void installerThatCannotStartKeepsTheProgram();
};

void tst_chooser::looksAsDesigned()
{
    TestEnvironment env;
    frmChois chooser;
    QCOMPARE(chooser.objectName(), QString("frmChois"));
    QCOMPARE(chooser.windowTitle(), QString("Chois application for add new dictionary."));
    QCOMPARE(button(&chooser, "cmdAddDictFromCD")->text(), QString("Add dictionary from C.D."));
    QCOMPARE(button(&chooser, "cmdAddDictionaryFromINT")->text(), QString("Add dictionary from INTERNET download pack"));
    QCOMPARE(button(&chooser, "cmdExit")->text(), QString("EXIT"));
    // The chooser is never shown here, so this is the state before the presence check: both
    // installer buttons start disabled.
    QVERIFY(!button(&chooser, "cmdAddDictFromCD")->isEnabled());
    QVERIFY(!button(&chooser, "cmdAddDictionaryFromINT")->isEnabled());
    QVERIFY(!(chooser.windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(chooser.windowFlags() & Qt::WindowMaximizeButtonHint));
}

void tst_chooser::installersArePresentCaseBlind_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<bool>("cd");
    QTest::addColumn<bool>("internet");
    QTest::newRow("pack installer") << QStringList{"MorvalaINT"} << false << true;
    QTest::newRow("CD installer, other case") << QStringList{"morvalainstalloncd"} << true << false;
    // Case is ignored but the whole name must match: "MORVALAINT" counts as the pack installer,
    // "MorvalaINT.txt" does not.
    QTest::newRow("both") << QStringList{"MORVALAINT", "MorvalaInstallOnCD"} << true << true;
    QTest::newRow("similar names only") << QStringList{"MorvalaINT.txt", "MorvalaInstallOnCD.bak"} << false << false;
}

void tst_chooser::installersArePresentCaseBlind()
{
    QFETCH(QStringList, files);
    QFETCH(bool, cd);
    QFETCH(bool, internet);
    TestEnvironment env;
    for (const QString& f : files)
        env.writeProgramFile(f, "#!/bin/sh\n");
    frmChois chooser;
    openChooser(chooser);
    QCOMPARE(button(&chooser, "cmdAddDictFromCD")->isEnabled(), cd);
    QCOMPARE(button(&chooser, "cmdAddDictionaryFromINT")->isEnabled(), internet);
}

void tst_chooser::withNeitherInstallerOnlyExitWorks()
{
    TestEnvironment env;
    ProgramStartCapture starts;
    ProgramEnds ends;
    frmChois chooser;
    openChooser(chooser);
    // Both buttons are disabled, so the clicks must have no effect and the chooser stays open.
    QTest::mouseClick(button(&chooser, "cmdAddDictFromCD"), Qt::LeftButton);
    QTest::mouseClick(button(&chooser, "cmdAddDictionaryFromINT"), Qt::LeftButton);
    QVERIFY(chooser.isVisible());
    QTest::mouseClick(button(&chooser, "cmdExit"), Qt::LeftButton);
    QVERIFY(!chooser.isVisible());
    QCOMPARE(chooser.result(), int(QDialog::Rejected));
    // A handover ends the program after a delay of at least 450 ms. Waiting 600 ms gives an end
    // scheduled by mistake time to show up.
    QTest::qWait(600);
    QVERIFY(starts.starts().isEmpty());
    QVERIFY(ends.stateAtEnd.isEmpty());
    QCOMPARE(GetSetting(kSectionMain, "BackToMorvala", kAbsent), kAbsent);
}

void tst_chooser::cdButtonHandsOverAndEndsTheProgram()
{
    TestEnvironment env;
    // Stored as "RUN" so that the change to "CLOSED" can be seen.
    SaveSetting(kSectionMain, "ApplicationState", "RUN");
    const QString installer = env.writeProgramFile("MorvalaInstallOnCD", "#!/bin/sh\n");
    ProgramStartCapture starts;
    ProgramEnds ends;
    frmChois chooser;
    openChooser(chooser);

    // The clock has to run before the click, since endedAfter is read from it when the end
    // arrives.
    ends.clock.start();
    QTest::mouseClick(button(&chooser, "cmdAddDictFromCD"), Qt::LeftButton);
    QCOMPARE(starts.starts().size(), 1);
    QCOMPARE(starts.starts().first().program, installer);
    QVERIFY(starts.starts().first().arguments.isEmpty());
    QCOMPARE(GetSetting(kSectionMain, "BackToMorvala", kAbsent), QString("Y"));
    // The installer refuses to work while the program is recorded as running.
    QCOMPARE(GetSetting(kSectionMain, "ApplicationState", kAbsent), QString("CLOSED"));
    // The click has already started the installer and written both settings, but the end itself is
    // still pending and comes later from the event loop.
    QVERIFY(ends.stateAtEnd.isEmpty());

    QTRY_COMPARE(ends.stateAtEnd.size(), 1);
    // The end must not come early. endedAfter begins at -1, so an end that was never recorded
    // would fail here too.
    QVERIFY2(ends.endedAfter >= 450, qPrintable(QString::number(ends.endedAfter)));
    QCOMPARE(ends.stateAtEnd.first(), QString("CLOSED"));
}

void tst_chooser::cancelledPackChoiceChangesNothing()
{
    TestEnvironment env;
    installWebConfiguration(env);
    SaveSetting(kSectionMain, "ApplicationState", "RUN");
    // A stored "N" shows that the key is left alone, neither set to "Y" nor removed.
    SaveSetting(kSectionMain, "BackToMorvala", "N");
    env.writeProgramFile("MorvalaINT", "#!/bin/sh\n");
    ProgramStartCapture starts;
    ProgramEnds ends;
    frmChois chooser;
    openChooser(chooser);

    QString title;
    QStringList filters;
    // This must be arranged before the click, because the click does not return until the dialog
    // is closed. The lambda runs in between and fills title and filters for the checks below.
    whenWindowShows("CommonDialog1", [&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        title = dialog->windowTitle();
        filters = dialog->nameFilters();
        dialog->reject();
    });
    QTest::mouseClick(button(&chooser, "cmdAddDictionaryFromINT"), Qt::LeftButton);
    QCOMPARE(title, QString("Dialog for start downloaded Internet install application."));
    QCOMPARE(filters, QStringList({"MorvalaPack*.tar.gz (MorvalaPack*.tar.gz)"}));
    QTest::qWait(600);
    QVERIFY(starts.starts().isEmpty());
    QVERIFY(ends.stateAtEnd.isEmpty());
    QCOMPARE(GetSetting(kSectionMain, "BackToMorvala", kAbsent), QString("N"));
    QCOMPARE(GetSetting(kSectionMain, "ApplicationState", kAbsent), QString("RUN"));
    // After a cancelled choice the chooser stays open, so the user can try again or leave.
    QVERIFY(chooser.isVisible());
}

void tst_chooser::packGoesToThePackInstallerNotRun()
{
    TestEnvironment env;
    installWebConfiguration(env);
    const QString installer = env.writeProgramFile("MorvalaINT", "#!/bin/sh\n");
    const QString pack = env.writeProgramFile("Downloads/MorvalaPack_BosDeu.tar.gz", "pack");
    ProgramStartCapture starts;
    ProgramEnds ends;
    frmChois chooser;
    openChooser(chooser);

    whenWindowShows("CommonDialog1", [&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        // The user types the pack's path into the name box and presses Enter.
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        // Without the name box the dialog is rejected, so the click can return and the comparisons
        // below fail instead of the test hanging.
        if (!name) {
            dialog->reject();
            return;
        }
        name->setText(pack);
        QTest::keyClick(name, Qt::Key_Return);
    });
    ends.clock.start();
    QTest::mouseClick(button(&chooser, "cmdAddDictionaryFromINT"), Qt::LeftButton);
    QCOMPARE(starts.starts().size(), 1);
    QCOMPARE(starts.starts().first().program, installer);
    // The pack is the installer's single argument; it is never the program that is started.
    QCOMPARE(starts.starts().first().arguments, QStringList({pack}));
    QCOMPARE(GetSetting(kSectionMain, "BackToMorvala", kAbsent), QString("Y"));
    // This test stores no ApplicationState, so "CLOSED" can only come from the handover. The
    // one-element list also shows that the end came once.
    QTRY_COMPARE(ends.stateAtEnd, QList<QString>({"CLOSED"}));
    QVERIFY(ends.endedAfter >= 450);
}

void tst_chooser::installerThatCannotStartKeepsTheProgram()
{
    // No catcher: the real start of a file that is no program fails.
    TestEnvironment env;
    SaveSetting(kSectionMain, "ApplicationState", "RUN");
    QFile installer(env.writeProgramFile("MorvalaInstallOnCD", "not a program"));
    // Without execute permission the system refuses to start the file, although its presence is
    // enough to enable the button.
    installer.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    MessageCapture messages;
    ProgramEnds ends;
    frmChois chooser;
    openChooser(chooser);
    QTest::mouseClick(button(&chooser, "cmdAddDictFromCD"), Qt::LeftButton);
    QCOMPARE(messages.messages().size(), 1);
    QVERIFY(messages.messages().first().text.startsWith("Error number : 521 = "));
    QTest::qWait(600);
    // A failed start must leave no trace of a handover: no end is scheduled, the state still reads
    // "RUN" and BackToMorvala stays absent.
    QVERIFY(ends.stateAtEnd.isEmpty());
    QCOMPARE(GetSetting(kSectionMain, "ApplicationState", kAbsent), QString("RUN"));
    QCOMPARE(GetSetting(kSectionMain, "BackToMorvala", kAbsent), kAbsent);
    const QStringList log = env.errorLogLines();
    QCOMPARE(log.size(), 1);
    // The log entry names the form and the click handler, and carries the same error number, 521,
    // as the message.
    QVERIFY(log.first().contains("\"frmChois Private Sub cmdAddDictFromCD_Click\",521,"));
}

// Widgets need a full QApplication, so the guiless main would not do here.
QTEST_MAIN(tst_chooser)
#include "tst_chooser.moc"
