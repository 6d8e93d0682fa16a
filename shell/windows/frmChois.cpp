/*
 * Lets the user pick one of three ways to add a dictionary. A short timer after construction looks
 * for the two installer programs and enables their buttons. Both installer buttons go through
 * handOver, which starts the installer, leaves a mark in the settings and starts a second timer
 * that ends this program. The dictionary-file button closes the chooser and runs the import window
 * in this program instead.
 */
#include "frmChois.h"

#include "appglobals.h"
#include "errorlog.h"
#include "failure.h"
#include "frmImportDictionary.h"
#include "handoff.h"
#include "messagebox.h"
#include "paths.h"
#include "settings.h"
#include "webconfig.h"
#include "twipsgeometry.h"

#include <QFileDialog>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString kCDInstaller = QStringLiteral("MorvalaInstallOnCD.exe");
const QString kPackInstaller = QStringLiteral("MorvalaINT.exe");
} // namespace

frmChois::frmChois(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmChois"));
    setWindowTitle(tr("Chois application for add new dictionary."));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);

    auto button = [this](const char* name, const QString& caption, bool enabled) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setEnabled(enabled);
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then
        // press one of them.
        b->setAutoDefault(false);
        b->setMinimumHeight(36);
        return b;
    };
    m_fromCD = button("cmdAddDictFromCD", tr("Add dictionary from C.D."), false);
    m_fromINT = button("cmdAddDictionaryFromINT", tr("Add dictionary from INTERNET download pack"), false);
    // Needs no installer program: the running program builds and registers the dictionary itself.
    m_fromFile = button("cmdAddDictFromFile", tr("Add dictionary from a dictionary file"), true);
    m_exit = button("cmdExit", tr("EXIT"), true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_fromCD);
    layout->addWidget(m_fromINT);
    layout->addWidget(m_fromFile);
    layout->addWidget(m_exit);
    // The window takes its size from the layout and cannot be resized, so longer translated
    // captions still fit.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setSingleShot(true);
    m_timer1->setInterval(500);
    m_timer2 = new QTimer(this);
    m_timer2->setObjectName(QStringLiteral("Timer2"));
    m_timer2->setSingleShot(true);
    m_timer2->setInterval(300);

    connect(m_timer1, &QTimer::timeout, this, &frmChois::Timer1_Timer);
    connect(m_timer2, &QTimer::timeout, this, &frmChois::Timer2_Timer);
    connect(m_fromCD, &QPushButton::clicked, this, &frmChois::cmdAddDictFromCD_Click);
    connect(m_fromINT, &QPushButton::clicked, this, &frmChois::cmdAddDictionaryFromINT_Click);
    connect(m_fromFile, &QPushButton::clicked, this, &frmChois::cmdAddDictFromFile_Click);
    connect(m_exit, &QPushButton::clicked, this, &QDialog::reject);

    // Only Timer2 starts here; Timer1 waits for handOver, since its timeout ends the program.
    m_timer2->start();
}

void frmChois::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    centerOnScreen(this);
}

void frmChois::Timer2_Timer()
{
    m_timer2->stop();
    // Each installer is offered only when its program is in the program folder (any letter case).
    m_fromINT->setEnabled(!findProgram(programFolder(), kPackInstaller).isEmpty());
    m_fromCD->setEnabled(!findProgram(programFolder(), kCDInstaller).isEmpty());
}

// Starts the installer and, only if that worked, arranges the end of this program. The location is
// joined to the form's name for the log, hence its leading blank: "frmChois Private Sub
// cmdAddDictFromCD_Click".
bool frmChois::handOver(const QString& installer, const QStringList& arguments, const QString& location)
{
    // When the start fails the program keeps running, says so, and nothing is handed over.
    const auto failure = attempt([&] { startInstallerForHandOff(installer, arguments); });
    if (failure) {
        WriteErrorLog(QStringLiteral("frmChois") + location, *failure);
        MsgBox(tr("Error number : %1 = %2").arg(failure->number()).arg(failure->description()), vbCritical,
               QString(), this);
        return false;
    }
    // Written only after a successful start; a failed one must leave neither this mark nor a
    // running Timer1 behind.
    SaveSetting(kSectionMain, QStringLiteral("BackToMorvala"), QStringLiteral("Y"));
    // The program ends half a second later from the event loop, so the click handler can return
    // first.
    m_timer1->start();
    return true;
}

void frmChois::cmdAddDictFromCD_Click()
{
    handOver(kCDInstaller, {}, QStringLiteral(" Private Sub cmdAddDictFromCD_Click"));
}

void frmChois::cmdAddDictionaryFromINT_Click()
{
    const QString pattern = readWebConfiguration().packPattern;
    QFileDialog dialog(this, tr("Dialog for start downloaded Internet install application."),
                       programFolder().isEmpty() ? QStringLiteral("/") : programFolder());
    dialog.setObjectName(QStringLiteral("CommonDialog1"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Both %1 take the pattern, so *.abc would give the filter "*.abc (*.abc)"; with an empty
    // pattern no filter is set.
    if (!pattern.isEmpty())
        dialog.setNameFilter(QStringLiteral("%1 (%1)").arg(pattern));
    // Cancelling, or a selection without a file, ends here with nothing started.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString pack = dialog.selectedFiles().constFirst();
    if (pack.isEmpty())
        return;
    // A downloaded pack is never run: the pack installer receives it, checks it and unpacks it.
    handOver(kPackInstaller, {pack}, QStringLiteral(" Private Sub cmdAddDictionaryFromINT_Click"));
}

void frmChois::cmdAddDictFromFile_Click()
{
    // The chooser makes way for the import window, whose owner is the chooser's own.
    QWidget* owner = parentWidget();
    // accept hides the chooser first, so the two dialogs do not stand on the screen together.
    accept();
    frmImportDictionary importer(owner);
    importer.exec();
}

void frmChois::Timer1_Timer()
{
    m_timer1->stop();
    endProgramForInstaller();
}
