#pragma once

#include <QWidget>

class QLabel;
class QTimer;

// The About window: a child window of the main window with the application's number, its web
// address (a click opens the web page) and an "Exit" button.
class frmAbout : public QWidget
{
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    // Loads the window into the main window's workspace and shows it (the main window's toolbar
    // hides meanwhile). Gives the window, which releases itself when closed.
    static frmAbout* showInMainWindow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Timer1_Timer();
    void closeWindow();

    QLabel* m_webLabel = nullptr;
    QTimer* m_timer1 = nullptr;
};
