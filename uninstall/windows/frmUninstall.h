#pragma once

#include <QDialog>
#include <QString>

class QPushButton;

// The uninstaller's window: it asks once more, removes the dictionaries and the files the system
// made, the autostart entry's program and the settings, and then hands over to the uninstall
// command of the setup program.
class frmUninstall : public QDialog
{
    Q_OBJECT

public:
    // ownFolder: the folder this uninstaller was installed in, the only one it removes files from.
    explicit frmUninstall(const QString& ownFolder, QWidget* parent = nullptr);

    void cmdYes_Click();
    void cmdNo_Click();

private:
    void removeInstallation();
    void runUninstallCommand();
    void showFailure(const class Failure& failure);

    QString m_ownFolder;
    QString m_uninstallCommand;
    QPushButton* cmdYes = nullptr;
    QPushButton* cmdNo = nullptr;
};

// The program: one copy at a time, removing files only from ownFolder (its own folder when
// started as a program). Gives the exit code.
int runUninstaller(const QString& ownFolder);
