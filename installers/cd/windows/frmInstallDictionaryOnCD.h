#pragma once

#include "cdinstallation.h"

#include <QDialog>
#include <QTemporaryDir>

#include <memory>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;

// The CD installer's window: the user chooses the drive that holds the installation CD, the window
// examines its "InstallFiles" folder and VERIFY installs the dictionary found there.
class frmInstallDictionaryOnCD : public QDialog
{
    Q_OBJECT

public:
    explicit frmInstallDictionaryOnCD(const VolumeList& volumes, QWidget* parent = nullptr);

    // The message states; the text reaches lblPoruka when the message timer fires.
    enum MessageState {
        SelectDrive = 1,
        CdNotInDrive = 2,
        NotACdRomDrive = 3,
        Installed = 6,
        AlreadyInstalled = 7,
        PushVerify = 8,
        NotEnoughSpace = 9,
        NothingInCopy = 10 // a folder or image chosen in the file dialog holds no dictionary
    };
    static QString messageText(int state, const CdInstallation::Space& space = {});
    int messageState() const { return m_state; }

    void Drive1_Change();
    // A copy of the CD in a folder, or an image of it, chosen in a file dialog (cdSourceDialog).
    void cmdFolder_Click();
    void cmdImage_Click();
    void cmdVERIFY_Click();
    void cmdCancel_Click();

public slots:
    void done(int result) override;

protected:
    void closeEvent(class QCloseEvent* event) override;

private:
    void Timer2_Timer();
    void showMessageLater(int state, int ms);
    void ExamineCd(const QString& driveRoot, int nothingFound = SelectDrive);
    void examineCopy(const QString& path, bool image);
    void selectDrive(const QString& rootPath);
    void report(const QString& procedure, const class Failure& failure);

    const VolumeList& m_volumes;
    QList<Volume> m_listed;
    QString m_systemDrive;
    int m_state = 0;
    bool m_busy = false;
    CdInstallation::CdDictionary m_cd;
    CdInstallation::Space m_space;
    QString m_remembered; // what txtDicts showed for the dictionary ready to install
    std::unique_ptr<QTemporaryDir> m_imageFiles; // an image's InstallFiles, while they are needed

    QComboBox* Drive1 = nullptr;
    QLabel* lblPoruka = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPlainTextEdit* txtDicts = nullptr;
    QPushButton* cmdFolder = nullptr;
    QPushButton* cmdImage = nullptr;
    QPushButton* cmdVERIFY = nullptr;
    QPushButton* cmdCancel = nullptr;
    QTimer* Timer2 = nullptr;
};

// The program: one copy at a time, the program folder fixed, the window shown until it closes.
// Gives the exit code.
int runCdInstaller(const QString& ownFolder, const VolumeList& volumes);
