#pragma once

#include "speechinstall.h"

#include <QDialog>
#include <QList>

class QPlainTextEdit;
class QPushButton;
class QTimer;

// The window that installs the speech components the start-up check found missing. OK starts the
// installers and closes 1100 ms later; Cancel closes at once. Either way start-up then ends.
class frmInstallSpeech : public QDialog
{
    Q_OBJECT

public:
    explicit frmInstallSpeech(QWidget* parent = nullptr);

    const QList<SpeechInstallRow>& rows() const { return m_rows; }

    static constexpr int kOpeningDelayMs = 200;
    static constexpr int kClosingDelayMs = 1100;

private:
    void opening();
    void okClicked();

    QPlainTextEdit* Text1;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QTimer* Timer1; // opening, once
    QTimer* Timer2; // closing after OK
    QList<SpeechInstallRow> m_rows;
};
