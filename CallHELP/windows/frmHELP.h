#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;
class QTimer;

// "Help": the help files of the program folder, one per language. The one picked becomes the
// main program's help and opens in the help viewer.
class frmHELP : public QDialog
{
    Q_OBJECT

public:
    explicit frmHELP(QWidget* parent = nullptr);

    void cmdOK_Click();
    // The help path of the row last clicked (or selected at the start); empty when none.
    QString helpPath() const { return m_helpPath; }

private:
    void Timer1_Timer();
    void List1_Click();
    void openHelp();

    QString m_helpName;
    QString m_helpPath;
    QListWidget* List1 = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QTimer* Timer1 = nullptr;
};

// The program: one copy at a time. Gives the exit code.
int runHelpChooser(const QString& ownFolder);
