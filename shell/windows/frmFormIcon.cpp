#include "frmFormIcon.h"

#include "MDIForm1.h"
#include "appglobals.h"
#include "paths.h"
#include "settings.h"
#include "startup.h"
#include "windows.h"

#include <QCursor>
#include <QMenu>
#include <QSystemTrayIcon>

namespace {
// The icon a file holds; when it is missing or holds no picture (a pack's icon that was never
// shipped), the program's own, so that the tray never shows an empty place: in tray-only mode the
// icon is the only way to the program. The copy built into the program serves when even the program
// folder's is gone.
QIcon iconThatShows(const QString& iconFile)
{
    const QString candidates[] = {iconFile, findFileCaseBlind(programFolder(), kDefaultIconFile),
                                  QStringLiteral(":/icons/") + kDefaultIconFile};
    for (const QString& file : candidates) {
        if (file.isEmpty())
            continue;
        const QIcon icon(file);
        if (!icon.pixmap(16, 16).isNull())
            return icon;
    }
    return QIcon();
}
} // namespace

frmFormIcon::frmFormIcon(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmFormIcon"));
    m_record.hWnd = this;
}

frmFormIcon::~frmFormIcon()
{
    deleteTrayIcon();
}

void frmFormIcon::fillTrayRecord(const QString& iconFile, const QString& tip)
{
    const QIcon icon = iconThatShows(iconFile);
    setWindowIcon(icon);
    m_record.hIcon = icon;
    m_record.szTip = tip.left(kTrayTipLength);
}

void frmFormIcon::addTrayIcon()
{
    if (!m_trayIcon) {
        m_trayIcon = new QSystemTrayIcon(this);
        m_trayIcon->setObjectName(QStringLiteral("TrayIcon"));
        connect(m_trayIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::Trigger)
                trayMessage(kTrayLeftButtonUp);
            else if (reason == QSystemTrayIcon::Context)
                trayMessage(kTrayRightButtonUp);
        });
    }
    m_trayIcon->setIcon(m_record.hIcon);
    m_trayIcon->setToolTip(m_record.szTip);
    m_trayIcon->show();
}

void frmFormIcon::deleteTrayIcon()
{
    if (m_trayIcon) {
        m_trayIcon->hide();
        delete m_trayIcon;
        m_trayIcon = nullptr;
    }
}

bool frmFormIcon::trayIconShown() const
{
    return m_trayIcon && m_trayIcon->isVisible();
}

void frmFormIcon::trayMessage(int message)
{
    if (message == kTrayLeftButtonUp) {
        if (!GetSetting(kSectionMain, QStringLiteral("CurrentDictionary"), kAbsent).isEmpty())
            openQuickDictionary();
    } else if (message == kTrayRightButtonUp) {
        if (MDIForm1* main = mainWindow())
            main->hideMenu()->popup(QCursor::pos());
    }
}
