#pragma once

#include "trayicon.h"

#include <QIcon>
#include <QString>
#include <QWidget>

class QSystemTrayIcon;

// The notification-area icon's data, as the shell interface of the system has always kept it.
struct NotifyIconData
{
    int cbSize = 88;
    QWidget* hWnd = nullptr;
    int uID = 1;
    int uFlags = 7;              // message, icon and tip
    int uCallbackMessage = 512;  // mouse move: the message arrives in the horizontal coordinate
    QIcon hIcon;
    QString szTip;               // at most 64 characters
};

// Mouse messages of the tray icon.
constexpr int kTrayLeftButtonUp = 514;
constexpr int kTrayRightButtonUp = 517;

// A window that is never shown: it owns the tray icon and receives its mouse messages.
class frmFormIcon : public QWidget, public TrayIcon
{
    Q_OBJECT
public:
    explicit frmFormIcon(QWidget* parent = nullptr);
    ~frmFormIcon() override;

    // Loads the icon file as the window's picture and fills the record from it.
    void fillTrayRecord(const QString& iconFile, const QString& tip) override;
    const NotifyIconData& trayRecord() const { return m_record; }

    void addTrayIcon() override;
    void deleteTrayIcon() override;
    bool trayIconShown() const;

    // A mouse message from the tray icon (514 left button up, 517 right button up).
    void trayMessage(int message);

private:
    NotifyIconData m_record;
    QSystemTrayIcon* m_trayIcon = nullptr;
};
