/*
 * Shows the installation text and starts the speech installers for the rows read at opening. The
 * constructor starts Timer1, whose timeout runs opening() to fill the text box and m_rows. OK
 * passes m_rows to startSpeechInstallers and then starts Timer2, whose timeout accepts the dialog,
 * while Cancel rejects it directly. m_rows must be filled before the installers start, so
 * okClicked() runs opening() itself when Timer1 is still waiting.
 */
#include "frminstallspeech.h"

#include "appglobals.h"
#include "errorlog.h"
#include "failurepolicy.h"
#include "messagebox.h"

#include <QFile>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

frmInstallSpeech::frmInstallSpeech(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmInstallSpeech"));
    setWindowTitle(tr("Install: Microsoft Text to speech engine and other required speech components."));
    setModal(true);

    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_ok = new QPushButton(tr("OK"), this);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_cancel = new QPushButton(tr("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Text1);
    layout->addLayout(buttons);
    setFixedSize(560, 360);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(kOpeningDelayMs);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setSingleShot(true);
    Timer2->setInterval(kClosingDelayMs);

    connect(Timer1, &QTimer::timeout, this, &frmInstallSpeech::opening);
    connect(Timer2, &QTimer::timeout, this, &QDialog::accept);
    connect(m_ok, &QPushButton::clicked, this, &frmInstallSpeech::okClicked);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    Timer1->start();
}

void frmInstallSpeech::opening()
{
    // A throw ends the lambda and comes back as a value. The rows are read last, so a text file
    // that can't be opened leaves m_rows untouched, and the failure branch below reads them on its
    // own.
    const auto failure = attempt([&] {
        Text1->clear();
        QFile file(inProgramFolder(QStringLiteral("EngInstTxtToSpch.txt")));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            throw Failure(FailureCode::FileNotFound,
                          QStringLiteral("File not found: %1").arg(inProgramFolder(QStringLiteral("EngInstTxtToSpch.txt"))));
        }
        QString text;
        // Each piece gets a line feed back, the empty one after a final line feed too: "a\nb\n"
        // splits into "a", "b" and "" and becomes "a\nb\n\n".
        for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
            QString l = line;
            if (l.endsWith(QLatin1Char('\r')))
                l.chop(1);
            text += l + QLatin1Char('\n');
        }
        Text1->setPlainText(text);
        m_rows = readSpeechInstallRows();
    });
    if (failure) {
        WriteErrorLog(objectName() + QStringLiteral(" Private Sub Timer1_Timer"), *failure);
        // Both values go into one arg() call, so a "%2" inside the description is left as it is.
        MsgBox(tr("Error description: %1\r\nError Number: %2").arg(failure->description(), QString::number(failure->number())),
               vbOKOnly, globals().applicationTitle, this);
        // The rows still decide what OK starts, even when the text could not be shown.
        if (m_rows.isEmpty())
            ignoreFailure([&] { m_rows = readSpeechInstallRows(); });
    }
}

void frmInstallSpeech::okClicked()
{
    // A second click would start every installer again.
    m_ok->setEnabled(false);
    m_cancel->setEnabled(false);
    // OK can come before the opening delay is over. Stopping Timer1 keeps opening() from running a
    // second time, and the direct call fills m_rows before they are used.
    if (Timer1->isActive()) {
        Timer1->stop();
        opening();
    }
    const QList<Failure> failures = startSpeechInstallers(m_rows);
    if (!failures.isEmpty()) {
        for (const Failure& failure : failures)
            WriteErrorLog(objectName() + QStringLiteral(" Private Sub cmdOK_Click"), failure);
        MsgBox(describeStartFailures(failures), vbExclamation, globals().applicationTitle, this);
    }
    // Started with or without failures, so the dialog ends as accepted in both cases.
    Timer2->start();
}
