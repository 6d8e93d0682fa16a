#pragma once

#include <QDialog>

class QPushButton;
class QTimer;
class QFileDialog;

// The installer chooser: hands the user over to the CD installer or to the pack installer with a
// downloaded pack, and ends the main program so that the installer can work on the program folder;
// or adds a dictionary from a dictionary file in the running program (frmImportDictionary).
class frmChois : public QDialog
{
    Q_OBJECT
public:
    explicit frmChois(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Timer2_Timer();
    void Timer1_Timer();
    void cmdAddDictFromCD_Click();
    void cmdAddDictionaryFromINT_Click();
    void cmdAddDictFromFile_Click();
    bool handOver(const QString& installer, const QStringList& arguments, const QString& location);

    QPushButton* m_fromCD = nullptr;
    QPushButton* m_fromINT = nullptr;
    QPushButton* m_fromFile = nullptr;
    QPushButton* m_exit = nullptr;
    QTimer* m_timer1 = nullptr;
    QTimer* m_timer2 = nullptr;
};
