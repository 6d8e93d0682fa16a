/*
 * Runs the dialog that adds a dictionary from a CD, a folder copy or an .iso image to the program
 * folder. Each source ends in ExamineCd, which stores what it found in m_cd and m_space and
 * enables VERIFY only for a dictionary that is ready to install. cmdVERIFY_Click then checks that
 * database and installs it, so it depends on an examination having come first. Messages about the
 * outcome go through showMessageLater and reach the label when Timer2 fires. While m_busy is set,
 * the window refuses to close.
 */
#include "frmInstallDictionaryOnCD.h"

#include "appglobals.h"
#include "cdimage.h"
#include "databaseconnection.h"
#include "databasefailure.h"
#include "errorlog.h"
#include "failure.h"
#include "failurepolicy.h"
#include "installfiles.h"
#include "messages.h"
#include "singleinstance.h"
#include "startup.h"
#include "twipsgeometry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTimer>

namespace {

const QString kWindowName = QStringLiteral("frmInstallDictionaryOnCD");
const QString kProgramName = QStringLiteral("MorvalaInstallOnCD");

QString title()
{
    return buildApplicationTitle(kProgramName);
}

// A CD put in after the window opened is mounted then: the list is read again each time it opens.
class DriveList : public QComboBox
{
public:
    // May stay empty: showPopup then opens the list as it stands.
    std::function<void()> beforePopup;
    void showPopup() override
    {
        // The hook has to run before the base class opens the popup, so that the popup shows the
        // refilled items.
        if (beforePopup)
            beforePopup();
        QComboBox::showPopup();
    }
};

// Gives a path that can be looked up among the volumes even while no program folder is set; the
// root path stands in for it then.
QString programFolderPath()
{
    return programFolder().isEmpty() ? QDir::rootPath() : programFolder();
}

} // namespace

// Needs no window, so a text can be had for any state. The runs of leading spaces centre the lines
// in the label by eye, and space matters for NotEnoughSpace alone.
QString frmInstallDictionaryOnCD::messageText(int state, const CdInstallation::Space& space)
{
    const QString nl = QStringLiteral("\r\n");
    switch (state) {
    case SelectDrive:
        return nl + tr("        Please, select the CDROM drive that holds the C.D. Morvala.");
    case CdNotInDrive:
        return tr("                                      C.D. is not in CDROM drive.") + nl +
               tr("               Please, put the C.D. Morvala to the CDROM.");
    case NotACdRomDrive:
        return nl + tr("        Please, select correct CDROM drive.");
    case Installed:
        return tr("                                                   Congratulation!!") + nl +
               tr("                  Application successful installed new dictionary.");
    case AlreadyInstalled:
        return tr("        You have allready installed dictionary who exsist on the C.D.") + nl + nl +
               tr("                                    Process instalation is denied.");
    case PushVerify:
        return nl + tr("                              Please, push the 'Verify' command button.");
    case NothingInCopy:
        return nl +
               tr("        The chosen folder or image holds no dictionary in its folder \"InstallFiles\".");
    // With 500 available and 1200 needed the first line reads "Available space: 500 KB. The
    // installation needs: 1200 KB." Both arg calls belong to that first string; the second line is
    // appended afterwards.
    case NotEnoughSpace:
        return tr("Available space: %1 KB. The installation needs: %2 KB.")
                   .arg(space.available)
                   .arg(space.needed) +
               nl + tr("The installation is refused until that much space is free.");
    // A state without a text, such as the initial 0, clears the label.
    default:
        return QString();
    }
}

// The window keeps a reference to volumes, not a copy, so the list must outlive it;
// runCdInstaller's caller holds it for the whole run.
frmInstallDictionaryOnCD::frmInstallDictionaryOnCD(const VolumeList& volumes, QWidget* parent)
    : QDialog(parent), m_volumes(volumes)
{
    setObjectName(kWindowName);
    setWindowTitle(tr("Add a dictionary to the Morvala database."));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* drives = new DriveList;
    Drive1 = drives;
    Drive1->setObjectName(QStringLiteral("Drive1"));
    lblPoruka = new QLabel;
    lblPoruka->setObjectName(QStringLiteral("lblPoruka"));
    lblPoruka->setMinimumHeight(60);
    lblPoruka->setFrameShape(QFrame::Panel);
    lblPoruka->setFrameShadow(QFrame::Sunken);
    ProgressBar1 = new QProgressBar;
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    txtDicts = new QPlainTextEdit;
    txtDicts->setObjectName(QStringLiteral("txtDicts"));
    txtDicts->setReadOnly(true);
    txtDicts->setFixedHeight(70);
    cmdVERIFY = new QPushButton(tr("VERIFY"));
    cmdVERIFY->setObjectName(QStringLiteral("cmdVERIFY"));
    // VERIFY stays off until ExamineCd finds a dictionary that is ready, because cmdVERIFY_Click
    // works on m_cd without asking whether it was filled.
    cmdVERIFY->setEnabled(false);
    cmdCancel = new QPushButton(tr("Exit"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdFolder = new QPushButton(tr("Folder..."));
    cmdFolder->setObjectName(QStringLiteral("cmdFolder"));
    cmdFolder->setToolTip(tr("A copy of the C.D. in a folder (the one that holds \"InstallFiles\")."));
    cmdImage = new QPushButton(tr("Image (.iso)..."));
    cmdImage->setObjectName(QStringLiteral("cmdImage"));
    cmdImage->setToolTip(tr("An image of the C.D., an \".iso\" file."));

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(tr("Select CD-ROM:")), 0, 0);
    grid->addWidget(Drive1, 0, 1);
    auto* copies = new QHBoxLayout;
    copies->addWidget(new QLabel(tr("Or a copy of the C.D.:")));
    copies->addStretch();
    copies->addWidget(cmdFolder);
    copies->addWidget(cmdImage);
    grid->addLayout(copies, 1, 0, 1, 2);
    grid->addWidget(new QLabel(tr("Message for you.")), 2, 0, 1, 2);
    grid->addWidget(lblPoruka, 3, 0, 1, 2);
    grid->addWidget(ProgressBar1, 4, 0, 1, 2);
    grid->addWidget(new QLabel(tr("Dictionary name on the CD-ROM:")), 5, 0);
    grid->addWidget(new QLabel(tr("Dictionary for installation:")), 5, 1);
    grid->addWidget(txtDicts, 6, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdVERIFY);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 7, 0, 1, 2);
    setMinimumWidth(520);

    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    // Single shot: each showMessageLater leads to at most one change of the label.
    Timer2->setSingleShot(true);
    connect(Timer2, &QTimer::timeout, this, &frmInstallDictionaryOnCD::Timer2_Timer);
    connect(cmdVERIFY, &QPushButton::clicked, this, &frmInstallDictionaryOnCD::cmdVERIFY_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmInstallDictionaryOnCD::cmdCancel_Click);
    connect(cmdFolder, &QPushButton::clicked, this, &frmInstallDictionaryOnCD::cmdFolder_Click);
    connect(cmdImage, &QPushButton::clicked, this, &frmInstallDictionaryOnCD::cmdImage_Click);

    // Form_Load: the system drive chosen and remembered, the prompt a moment after the window shows.
    const auto failure = attempt([&] {
        // Must be known before the first selectDrive, which falls back to it when the wanted drive
        // is not in the list.
        m_systemDrive = m_volumes.systemVolume().rootPath;
        // Passes the path of the current choice, not its index, because a newly mounted volume can
        // shift the indexes. A disabled box is left alone, so the list does not change under a
        // running examination or installation.
        drives->beforePopup = [this] {
            if (Drive1->isEnabled())
                selectDrive(Drive1->currentData().toString());
        };
        selectDrive(m_systemDrive);
        showMessageLater(SelectDrive, 600);
    });
    // A failure here is reported but does not stop the window from opening; a copy in a folder or
    // an image can still be chosen.
    if (failure)
        report(QStringLiteral(" Private Sub Form_Load"), *failure);
    // The activated signal comes only from a choice by the user, so setting the index in code does
    // not start an examination.
    connect(Drive1, &QComboBox::activated, this, &frmInstallDictionaryOnCD::Drive1_Change);

    // The size is fixed only after the layout has worked out what the widgets need, and the window
    // is centred with that final size.
    adjustSize();
    setFixedSize(size());
    centerOnScreen(this);
}

// Refills the drive list from the volumes mounted now and selects the one with this root path. The
// visible text also carries the file system type, so the bare path is kept as item data for the
// lookups.
void frmInstallDictionaryOnCD::selectDrive(const QString& rootPath)
{
    // Filling the list is no choice of the user's.
    const QSignalBlocker quiet(Drive1);
    m_listed = m_volumes.volumes();
    Drive1->clear();
    for (const Volume& volume : m_listed)
        Drive1->addItem(volume.rootPath + QStringLiteral("  [") + volume.fileSystemType + QLatin1Char(']'),
                        volume.rootPath);
    const int at = Drive1->findData(rootPath);
    // A drive that has gone since gives way to the system drive. If that is not listed either,
    // findData gives -1 and nothing is selected.
    Drive1->setCurrentIndex(at >= 0 ? at : Drive1->findData(m_systemDrive));
}

// Writes the log entry first and then shows the message box, which waits for the user. The
// procedure text brings its own leading space, as it is joined straight onto the window's name.
void frmInstallDictionaryOnCD::report(const QString& procedure, const Failure& failure)
{
    WriteErrorLog(QStringLiteral(" ") + kProgramName + QStringLiteral(": ") + kWindowName + procedure,
                  failure);
    MsgBox(tr("Description: %1\r\nError number: %2").arg(failure.description()).arg(failure.number()),
           vbOKOnly, title(), this);
}

void frmInstallDictionaryOnCD::showMessageLater(int state, int ms)
{
    // The state changes at once and the label only later: after a hard disk is chosen,
    // messageState() already gives 3 while the text follows 500 ms afterwards.
    m_state = state;
    // Starting a timer that is still running restarts it, so of two messages in quick succession
    // only the later one is shown.
    Timer2->start(ms);
}

void frmInstallDictionaryOnCD::Timer2_Timer()
{
    Timer2->stop();
    // The text is put together now, not when the message was asked for, so it uses the m_space of
    // the latest examination.
    const auto failure = attempt([&] { lblPoruka->setText(messageText(m_state, m_space)); });
    if (failure) {
        WriteErrorLog(QStringLiteral(" ") + kProgramName + QStringLiteral(": ") + kWindowName +
                          QStringLiteral(" Private Sub Timer2_Timer"),
                      *failure);
        MsgBox(tr("Error description: %1\r\nError Number: %2")
                   .arg(failure->description())
                   .arg(failure->number()),
               vbOKOnly, title(), this);
    }
}

// Runs when the user picks a drive. The box is disabled during the examination, and each way out
// of here has to enable it again: the refusal and the failure do it themselves, ExamineCd does it
// at its end.
void frmInstallDictionaryOnCD::Drive1_Change()
{
    // Choosing a drive ends the use of an image; dropping the object also deletes the temporary
    // folder with its extracted files.
    m_imageFiles.reset();
    lblPoruka->clear();
    Drive1->setEnabled(false);
    // What VERIFY would install belonged to the drive chosen before.
    cmdVERIFY->setEnabled(false);
    const auto failure = attempt([&] {
        const QString root = Drive1->currentData().toString().trimmed();
        const Volume volume = m_volumes.volumeOf(root);
        // The volume found must have exactly the chosen root. If the lookup answers with some
        // other volume, the choice does not count as a CD drive.
        const bool cdRom = volume.rootPath == root && volume.isCdRom();
        if (!cdRom || !volume.ready) {
            // A CD drive that is not ready asks for the disc; anything else asks for another
            // drive.
            showMessageLater(cdRom ? CdNotInDrive : NotACdRomDrive, 500);
            Drive1->setEnabled(true);
            // Puts the box back on the system drive, so that a refused drive does not stay
            // selected.
            selectDrive(m_systemDrive);
            return;
        }
        ExamineCd(root);
    });
    if (failure) {
        Drive1->setEnabled(true);
        // This one error number leads back to the prompt to select a drive, without a log entry or
        // a message box; the others are reported.
        if (failure->number() == FailureCode::InvalidProcedureCall) {
            showMessageLater(SelectDrive, 200);
            return;
        }
        report(QStringLiteral(" Private Sub Drive1_Change"), *failure);
    }
}

void frmInstallDictionaryOnCD::cmdFolder_Click()
{
    QFileDialog dialog(this, tr("Folder with a copy of the C.D."));
    dialog.setObjectName(QStringLiteral("cdSourceDialog"));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    // Leaving the dialog without a choice keeps the earlier source and its VERIFY state, since
    // examineCopy is what clears them.
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        examineCopy(dialog.selectedFiles().first(), false);
}

// Differs from cmdFolder_Click in asking for an existing file and in telling examineCopy to
// extract it first.
void frmInstallDictionaryOnCD::cmdImage_Click()
{
    QFileDialog dialog(this, tr("Image of the C.D."));
    dialog.setObjectName(QStringLiteral("cdSourceDialog"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({tr("C.D. images (*.iso *.ISO)"), tr("All files (*)")});
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        examineCopy(dialog.selectedFiles().first(), true);
}

// A copy goes through the same examination and the same checks as a CD in a drive; an image's
// "InstallFiles" are read out into a temporary folder first, which lives until another source is
// chosen or the window closes.
void frmInstallDictionaryOnCD::examineCopy(const QString& path, bool image)
{
    lblPoruka->clear();
    // Switched off before anything can fail, so a copy that cannot be read does not leave the
    // previous dictionary ready to install.
    cmdVERIFY->setEnabled(false);
    // The old image's folder goes before a new one is made, so at most one set of extracted files
    // exists at a time.
    m_imageFiles.reset();
    const auto failure = attempt([&] {
        QString root;
        if (image) {
            // Held in the member, not in a local: install runs only after a later click on VERIFY,
            // and the extracted files must still be there then.
            m_imageFiles = std::make_unique<QTemporaryDir>();
            if (!m_imageFiles->isValid())
                throw Failure(FailureCode::PathFileAccessError,
                              QStringLiteral("Path/File access error: no temporary folder for the image"));
            root = CdImage::extractInstallFiles(path, m_imageFiles->path());
        } else {
            root = CdImage::rootOfCopy(path);
        }
        // NothingInCopy replaces the default SelectDrive, as a prompt to select a drive would not
        // fit a folder or an image.
        ExamineCd(root, NothingInCopy);
    });
    if (failure) {
        // Removes whatever a failed extraction had already written.
        m_imageFiles.reset();
        WriteErrorLog(QStringLiteral(" ") + kProgramName + QStringLiteral(": ") + kWindowName +
                          QStringLiteral(" examineCopy"),
                      *failure);
        MsgBox(tr("The copy of the C.D. cannot be read:\r\n%1").arg(failure->description()),
               vbOKOnly | vbExclamation, title(), this);
    }
}

// The common end of all three sources. driveRoot is a drive, a folder copy or the temporary folder
// of an image, and nothingFound is the message state for a source without a dictionary.
void frmInstallDictionaryOnCD::ExamineCd(const QString& driveRoot, int nothingFound)
{
    lblPoruka->clear();
    // The free space is that of the volume with the program folder, where the dictionary will be
    // written, not that of the source.
    const auto result = CdInstallation::examine(driveRoot, programFolder(),
                                                m_volumes.volumeOf(programFolderPath()).bytesAvailable);
    // Both results are stored before any message is scheduled, because the timer handler and
    // cmdVERIFY_Click read them after this method has returned.
    m_cd = result.dictionary;
    m_space = result.space;
    switch (result.outcome) {
    case CdInstallation::Examination::NoDictionary:
        showMessageLater(nothingFound, 500);
        break;
    case CdInstallation::Examination::AlreadyInstalled:
        txtDicts->setPlainText(
            tr("       Allready installed:   \r\n%1 dictionary.").arg(m_cd.dictionaryName));
        showMessageLater(AlreadyInstalled, 300);
        break;
    case CdInstallation::Examination::NotEnoughSpace:
        showMessageLater(NotEnoughSpace, 500);
        break;
    case CdInstallation::Examination::Ready:
        m_remembered = tr("      For installation:  \r\n%1 dictionary.").arg(m_cd.dictionaryName);
        txtDicts->setPlainText(m_remembered);
        showMessageLater(PushVerify, 300);
        // The only place that enables VERIFY. A dictionary already installed, or one that does not
        // fit, leaves it off.
        cmdVERIFY->setEnabled(true);
        break;
    }
    Drive1->setEnabled(true);
}

// Works in two stages: the CD's database is checked, and only if that succeeds does install run
// with the result. The controls are disabled for both stages and restored at the end whichever way
// it went.
void frmInstallDictionaryOnCD::cmdVERIFY_Click()
{
    cmdVERIFY->setEnabled(false);
    cmdCancel->setEnabled(false);
    Drive1->setEnabled(false);
    cmdFolder->setEnabled(false);
    cmdImage->setEnabled(false);
    // Disabled buttons do not cover the title bar or the Escape key; closeEvent and done look at
    // this flag to keep the window open while files are being written.
    m_busy = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    lblPoruka->setText(tr("                 Please wait while the application add a new dictionary  \r\n"
                          "                              to the Morvala database."));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);

    // The CD's database first: nothing is written unless it is a sound dictionary of its name.
    CheckedDictionary checked;
    // The result lands in checked, which install needs below. A refusal comes back as a value
    // instead of an exception, so the code at the end still restores the window.
    const auto refused = attempt([&] { checked = CdInstallation::checkCdDictionary(m_cd); });
    if (refused) {
        WriteErrorLog(QStringLiteral("Modul: ModuleDAO ") + QStringLiteral(" KonekcijaNaExternuBazuPodataka"),
                      *refused);
        // The number selects the wording: a file that cannot be opened, a file locked or in use by
        // others, and for everything else the number and description themselves.
        const long number = refused->number();
        if (number == JetCode::CannotOpenFile)
            MsgBox(tr("Folder is wrong."), vbOKOnly, QStringLiteral("Morvala."), this);
        else if (number == JetCode::FileInUse || number == FailureCode::RecordLocked ||
                 number == JetCode::OpenedExclusively)
            MsgBox(tr("Database is wrong."), vbOKOnly, QStringLiteral("Morvala."), this);
        else
            MsgBox(tr("The dictionary on the C.D. cannot be installed; nothing was changed.\r\n"
                      "Error number : %1\r\nDescription : %2")
                       .arg(number)
                       .arg(refused->description()),
                   vbOKOnly, tr("Greska konekcije"), this);
    } else {
        // The whole installation runs inside attempt, so a failure in any step skips the success
        // message and the beeps and is reported below.
        const auto failure = attempt([&] {
            const int at = int(txtDicts->toPlainText().indexOf(m_cd.dictionaryName));
            if (at >= 0) {
                QTextCursor cursor = txtDicts->textCursor();
                cursor.setPosition(at);
                cursor.setPosition(at + 7, QTextCursor::KeepAnchor);
                txtDicts->setTextCursor(cursor);
            }
            txtDicts->setFocus();
            setWindowTitle(tr("Add the %1 dictionary to the Morvala database.").arg(m_cd.dictionaryName));
            CdInstallation::install(m_cd, checked, programFolder(), [this](int position) {
                // The bar never moves back: if 40 is shown and a step reports 35, it stays at 40.
                // That is why it was set to 0 before the work began.
                ProgressBar1->setValue(std::max(ProgressBar1->value(), position));
                // The installation runs on the window's own thread, so without this call nothing
                // would be repainted until the end. Mouse and key events are held back, so no
                // click can start something else in the middle.
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            });
            lblPoruka->setText(QStringLiteral("\r\n") +
                               tr("                    Application is registering new components."));
            ProgressBar1->setValue(100);
            // The text about registering stays for 400 ms before the congratulation replaces it.
            showMessageLater(Installed, 400);
            for (int i = 0; i < 3; ++i)
                QApplication::beep();
        });
        if (failure)
            report(QStringLiteral(" Private Sub WorkProcess"), *failure);
    }
    // Reached after success, refusal and failure alike. The override cursor was set once and must
    // be taken off once, or the wait cursor would remain.
    QApplication::restoreOverrideCursor();
    m_busy = false;
    // VERIFY is not enabled again here: a source has to be examined anew first, even after a
    // failure.
    cmdCancel->setEnabled(true);
    Drive1->setEnabled(true);
    cmdFolder->setEnabled(true);
    cmdImage->setEnabled(true);
}

void frmInstallDictionaryOnCD::cmdCancel_Click()
{
    // Ends in done like the other ways of closing, so Morvala is returned to by this way too.
    accept();
}

void frmInstallDictionaryOnCD::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps the window open. When not busy, the base class rejects the dialog,
    // which leads to done.
    if (m_busy) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// The one place that Exit, Escape and the title bar's close button all pass through, which is why
// the return to Morvala is made here and not in the button's handler.
void frmInstallDictionaryOnCD::done(int result)
{
    if (m_busy)
        return;
    // A failure to return to Morvala is reported, but the window still closes; otherwise the user
    // could not leave it.
    const auto failure = attempt([&] { InstallFiles::returnToMorvala(kProgramName); });
    if (failure)
        report(QStringLiteral(" Private Sub cmdCancel_Click"), *failure);
    QDialog::done(result);
}

// The order matters: the lock comes before anything is changed, and the program folder and the
// credentials are settled before the window exists, since its examination relies on
// programFolder().
int runCdInstaller(const QString& ownFolder, const VolumeList& volumes)
{
    SingleInstanceLock lock(kProgramName);
    // A second copy ends quietly with exit code 0, the same as a normal run.
    if (!lock.tryLock())
        return 0;
    // A notice is only shown; the installer goes on afterwards.
    const QString folderNotice = fixProgramFolder(ownFolder);
    if (!folderNotice.isEmpty())
        MsgBox(folderNotice, vbExclamation, title());
    PrepareDatabaseCredentials();
    frmInstallDictionaryOnCD window(volumes);
    window.exec();
    return 0;
}
