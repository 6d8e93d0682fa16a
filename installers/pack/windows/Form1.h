#pragma once

#include "packinstallation.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;

// The pack installer's window: it examines what the pack placed in the program folder and, when it
// can, registers the dictionary and makes it the one in use.
class Form1 : public QDialog
{
    Q_OBJECT

public:
    explicit Form1(QWidget* parent = nullptr);

    void cmdExit_Click();

public slots:
    void done(int result) override;

protected:
    void closeEvent(class QCloseEvent* event) override;

private:
    void Timer1_Timer();
    void StartAddNewDicts();
    void report(const QString& procedure, const class Failure& failure);

    PackInstallation::Notice m_notice;
    QString m_baseName;
    QString m_remembered; // the text txtDicts showed for the dictionary
    bool m_busy = false;

    QProgressBar* ProgressBar1 = nullptr;
    QPlainTextEdit* txtDicts = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* lblDict = nullptr;
    QLabel* lblPoruka = nullptr;
    QPushButton* cmdExit = nullptr;
    QTimer* Timer1 = nullptr;
};

// The program: one copy at a time, never while Morvala runs; a pack given as the argument is
// checked and unpacked into the program folder first. Gives the exit code.
int runPackInstaller(const QStringList& arguments, const QString& ownFolder);
