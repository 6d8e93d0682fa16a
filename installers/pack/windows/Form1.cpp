/*
 * Runs the pack installer from its start conditions to the hand-back to the main program.
 * runPackInstaller unpacks the pack given as an argument, if there is one, and then opens the
 * window, which works without a click: a timer examines the program folder, and a pack found ready
 * is installed by a second timed step. The first step fills m_baseName and m_notice for the
 * second. The Exit button's enabled state and m_busy together decide whether the window may close.
 */
#include "Form1.h"

#include "appglobals.h"
#include "colorsetting.h"
#include "databaseconnection.h"
#include "databasecredentials.h"
#include "dictionarypack.h"
#include "errorlog.h"
#include "failure.h"
#include "failurepolicy.h"
#include "installfiles.h"
#include "messages.h"
#include "paths.h"
#include "settings.h"
#include "singleinstance.h"
#include "startup.h"
#include "twipsgeometry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextCursor>
#include <QTimer>

namespace {

const QString kWindowName = QStringLiteral("Form1");
const QString kProgramName = QStringLiteral("MorvalaINT");

QString title()
{
    return buildApplicationTitle(kProgramName);
}

} // namespace

Form1::Form1(QWidget* parent) : QDialog(parent)
{
    setObjectName(kWindowName);
    setWindowTitle(title());
    // A fixed dialog border, no taskbar entry.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);

    ProgressBar1 = new QProgressBar;
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    txtDicts = new QPlainTextEdit;
    txtDicts->setObjectName(QStringLiteral("txtDicts"));
    txtDicts->setReadOnly(true);
    txtDicts->setFixedHeight(90);
    Label7 = new QLabel;
    Label7->setObjectName(QStringLiteral("Label7"));
    lblDict = new QLabel;
    lblDict->setObjectName(QStringLiteral("lblDict"));
    lblPoruka = new QLabel;
    lblPoruka->setObjectName(QStringLiteral("lblPoruka"));
    lblPoruka->setWordWrap(true);
    lblPoruka->setMinimumHeight(60);
    cmdExit = new QPushButton(tr("Exit"));
    cmdExit->setObjectName(QStringLiteral("cmdExit"));

    // Built on the dialog, the layout makes the widgets added to it children of the dialog, which
    // then deletes them; that is why they are created without a parent.
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(tr("Dictionary name in the Internet pack:")), 0, 0, 1, 2);
    grid->addWidget(txtDicts, 1, 0, 1, 2);
    grid->addWidget(Label7, 2, 0);
    grid->addWidget(lblDict, 2, 1);
    grid->addWidget(lblPoruka, 3, 0, 1, 2);
    grid->addWidget(ProgressBar1, 4, 0, 1, 2);
    grid->addWidget(cmdExit, 5, 1, Qt::AlignRight);
    setMinimumWidth(480);

    connect(cmdExit, &QPushButton::clicked, this, &Form1::cmdExit_Click);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &Form1::Timer1_Timer);
    // The timeout needs a running event loop, so the examination starts once exec() runs and not
    // inside the constructor.
    Timer1->start(100);

    adjustSize();
    // The size is frozen while the labels are still empty. The minimum height and word wrap of
    // lblPoruka reserve the room for the messages set later.
    setFixedSize(size());
    centerOnScreen(this);
}

// Logs first, so the entry exists before the message box waits for the user. The procedure text is
// joined straight to the window name and therefore brings its own leading space.
void Form1::report(const QString& procedure, const Failure& failure)
{
    WriteErrorLog(QStringLiteral(" MorvalaINT: ") + kWindowName + procedure, failure);
    MsgBox(tr("Description: %1\r\nError number: %2").arg(failure.description()).arg(failure.number()),
           vbOKOnly, title(), this);
}

void Form1::Timer1_Timer()
{
    Timer1->stop();
    // A disabled Exit also blocks closeEvent and done. The Ready case leaves it disabled on
    // purpose of the next step: it covers the 600 ms in which m_busy is not yet set.
    cmdExit->setEnabled(false);
    // A return inside the lambda leaves only the lambda; the failure check after it still runs and
    // finds nothing to report.
    const auto failure = attempt([&] {
        m_notice = PackInstallation::readNotice(programFolder());
        if (!m_notice.caption.isEmpty())
            setWindowTitle(m_notice.caption);
        Label7->setText(m_notice.label);
        QPalette palette = txtDicts->palette();
        palette.setColor(QPalette::Base, colorFromSetting(m_notice.colour, palette.color(QPalette::Base)));
        txtDicts->setPalette(palette);
        m_baseName = PackInstallation::readSetupBaseName(programFolder());

        switch (PackInstallation::examine(programFolder(), m_baseName)) {
        case PackInstallation::Examination::MissingDatabase:
            txtDicts->setPlainText(
                QStringLiteral("\r\n") + tr("          Not installed basic components for dictionary: ") +
                QStringLiteral("\r\n") + QStringLiteral("                                   ") + m_baseName);
            cmdExit->setEnabled(true);
            return;
        case PackInstallation::Examination::AlreadyInstalled:
            lblPoruka->setText(tr("Action add new dictionary to the Morvala folder is denied because it "
                                  "already exsist in the folder."));
            cmdExit->setEnabled(true);
            return;
        case PackInstallation::Examination::Ready:
            m_remembered = PackInstallation::dictionaryNameOf(PackInstallation::shortNameOf(m_baseName));
            txtDicts->setPlainText(m_remembered);
            QTimer::singleShot(600, this, &Form1::StartAddNewDicts);
            return;
        }
    });
    if (failure) {
        cmdExit->setEnabled(true);
        // The databases' own routines say one thing to the user whatever went wrong in them.
        if (failure->number() != FailureCode::ObjectVariableNotSet && failure->number() != FailureCode::InputPastEndOfFile &&
            failure->number() != FailureCode::FileNotFound) {
            // Reached by failures other than the three numbers excluded above. A notice file with
            // two lines, for instance, raises InputPastEndOfFile in readNotice and goes to report
            // instead, which shows its own text and number.
            WriteErrorLog(QStringLiteral(" MorvalaINT: ") + kWindowName + QStringLiteral(" Private Sub Timer1_Timer()"),
                          *failure);
            MsgBox(tr("Install application is wrong."), vbOKOnly, QStringLiteral("Morvala."), this);
            return;
        }
        report(QStringLiteral(" Private Sub Timer1_Timer()"), *failure);
    }
}

// Second step, started by the timer of the Ready case. A failure comes back from attempt as a
// value, so the lines after it restore the cursor and Exit on success and failure alike.
void Form1::StartAddNewDicts()
{
    m_busy = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ProgressBar1->setValue(0);
    // dictionaryNameOf drops the first five characters: "Dict_EngSer" gives "EngSer".
    const QString name = PackInstallation::dictionaryNameOf(PackInstallation::shortNameOf(m_baseName));
    const auto failure = attempt([&] {
        const int at = int(txtDicts->toPlainText().indexOf(name));
        if (at >= 0) {
            QTextCursor cursor = txtDicts->textCursor();
            cursor.setPosition(at);
            // The first setPosition sets the anchor and this one extends the selection by up to 7
            // characters. The cap keeps it inside the text: for "EngSer" at 0 it ends at 6, not 7.
            cursor.setPosition(std::min(at + 7, int(txtDicts->toPlainText().size())), QTextCursor::KeepAnchor);
            txtDicts->setTextCursor(cursor);
        }
        txtDicts->setFocus();
        setWindowTitle(tr("%1 dictionary.").arg(name));
        lblDict->setText(name);
        lblPoruka->setText(QStringLiteral("\r\n") +
                           tr("Application is adding 1 new dictionary to the Morvala folder. Please wait."));
        PackInstallation::install(programFolder(), m_baseName, [this](int position) {
            // The bar never moves back, whatever position is reported; install sends 0, 45, 90 and
            // 100.
            ProgressBar1->setValue(std::max(ProgressBar1->value(), position));
            // The installation runs on the window's own thread, so without this the bar and labels
            // would not repaint until it ended. User input is held back and delivered later, which
            // keeps clicks from re-entering the window midway.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
        lblPoruka->setText(QStringLiteral("\r\n") + tr("Application is registering new components."));
        ProgressBar1->setValue(100);
        // Reached only when install has returned without a failure. m_notice was read in the first
        // step; if its fourth line was missing, closing is empty and only the congratulation
        // shows.
        lblPoruka->setText(tr("Congratulations.") + QStringLiteral("\r\n") + m_notice.closing);
        for (int i = 0; i < 3; ++i)
            QApplication::beep();
    });
    if (failure)
        report(QStringLiteral(" Private Sub StartAddNewDicts()"), *failure);
    // Override cursors stack, so this must match the one set at the beginning. It follows report,
    // so the window still counts as busy while the failure message is open.
    QApplication::restoreOverrideCursor();
    m_busy = false;
    cmdExit->setEnabled(true);
}

void Form1::cmdExit_Click()
{
    // accept() goes through done, which decides whether the window may close and hands back to the
    // main program.
    accept();
}

void Form1::closeEvent(QCloseEvent* event)
{
    // The work runs to its end; Exit is offered again then.
    if (m_busy || !cmdExit->isEnabled()) {
        event->ignore();
        return;
    }
    // The base class turns the close into reject(), which ends in done like the Exit button, so
    // the hand-back is written in one place.
    QDialog::closeEvent(event);
}

void Form1::done(int result)
{
    // Escape (reject) waits like the close box: once the examination has found the pack ready,
    // the installation that starts 600 ms later is not skipped.
    if (m_busy || !cmdExit->isEnabled())
        return;
    // Done while the window still exists, since a failure message uses it as parent. A failed
    // hand-back is reported but does not keep the window open.
    const auto failure = attempt([&] { InstallFiles::returnToMorvala(kProgramName); });
    if (failure)
        report(QStringLiteral(" Private Sub cmdExit_Click"), *failure);
    QDialog::done(result);
}

// Expects the arguments without the program's own name and uses only the first, the path of a
// pack. Gives 1 when that pack is refused and 0 otherwise, including when the installer declines
// to start or an installation fails in the window.
int runPackInstaller(const QStringList& arguments, const QString& ownFolder)
{
    // Held until the function returns, so it covers the clean-up, the unpacking and the window. A
    // second copy leaves without a message.
    SingleInstanceLock lock(kProgramName);
    if (!lock.tryLock())
        return 0;
    if (GetSetting(kSectionMain, QStringLiteral("ApplicationState"), kAbsent) == QLatin1String("RUN")) {
        MsgBox(QCoreApplication::translate("Form1",
                                           "You must close an apllication: Morvala before start this "
                                           "intallation process.!!\r\nAfter that, you may start the "
                                           "installation process."),
               vbInformation, title());
        return 0;
    }
    const QString folderNotice = fixProgramFolder(ownFolder);
    if (!folderNotice.isEmpty())
        MsgBox(folderNotice, vbExclamation, title());
    // Comes before the unpacking below, which takes the dictionary password from the current
    // configuration.
    PrepareDatabaseCredentials();
    // An unpacking killed midway left its temporaries; this copy alone runs now.
    ignoreFailure([] { DictionaryPack::removeLeftovers(programFolder()); });
    if (!arguments.isEmpty()) {
        // A downloaded pack is checked and unpacked first; it is never run.
        const auto refused = attempt([&] {
            // Places the setup and notice texts that the window reads next. Without an argument
            // this is skipped and the window works on what already lies in the program folder.
            DictionaryPack::unpackPack(arguments.first(), programFolder(),
                                       DatabaseConfiguration::current().dictionaryPassword);
        });
        if (refused) {
            WriteErrorLog(QStringLiteral(" MorvalaINT: unpacking ") + arguments.first(), *refused);
            MsgBox(QCoreApplication::translate("Form1",
                                               "The dictionary pack cannot be installed:\n%1\n\nNothing was "
                                               "written to the program folder.")
                       .arg(refused->description()),
                   vbExclamation, title());
            // No window opens on this path, so done never runs and the hand-back has to be made
            // here.
            ignoreFailure([] { InstallFiles::returnToMorvala(kProgramName); });
            return 1;
        }
    }
    Form1 window;
    window.exec();
    return 0;
}
