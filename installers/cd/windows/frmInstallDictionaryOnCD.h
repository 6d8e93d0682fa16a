#pragma once

#include "cdinstallation.h"

#include <QDialog>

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
        NotEnoughSpace = 9
    };
    static QString messageText(int state, const CdInstallation::Space& space = {});
    int messageState() const { return m_state; }

    void Drive1_Change();
    void cmdVERIFY_Click();
    void cmdCancel_Click();

public slots:
    void done(int result) override;

protected:
    void closeEvent(class QCloseEvent* event) override;

private:
    void Timer2_Timer();
    void showMessageLater(int state, int ms);
    void ExamineCd(const QString& driveRoot);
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

    QComboBox* Drive1 = nullptr;
    QLabel* lblPoruka = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPlainTextEdit* txtDicts = nullptr;
    QPushButton* cmdVERIFY = nullptr;
    QPushButton* cmdCancel = nullptr;
    QTimer* Timer2 = nullptr;
};

// The program: one copy at a time, the program folder fixed, the window shown until it closes.
// Gives the exit code.
int runCdInstaller(const QString& ownFolder, const VolumeList& volumes);
