/*
 * Keeps the three presence boxes consistent. set() stores a changed state and runs that box's
 * step, and a step may call set() for another box, whose step then runs inside the first. The
 * steps only record what should happen to the shortcut window, the tray icon and the notice; the
 * caller collects that afterwards through the take functions.
 */
#include "presencerule.h"

#include <QCoreApplication>

namespace {
QString noTrayNotice()
{
    return QCoreApplication::translate(
        "PresenceRule", "This desktop has no notification area, so the tray icon cannot be seen. "
                        "\"Desktop\" stays checked, so that Morvala can always be found.");
}
} // namespace

bool PresenceRule::checked(Box box) const
{
    switch (box) {
    case Box::Shortcut:
        return m_shortcut;
    case Box::Tray:
        return m_tray;
    case Box::Desktop:
        return m_desktop;
    }
    return false;
}

bool PresenceRule::enabled(Box box) const
{
    switch (box) {
    case Box::Shortcut:
        return m_shortcutEnabled;
    case Box::Tray:
        return m_trayEnabled;
    case Box::Desktop:
        return m_desktopEnabled;
    }
    return false;
}

void PresenceRule::set(Box box, bool value)
{
    bool& state = box == Box::Shortcut ? m_shortcut : box == Box::Tray ? m_tray : m_desktop;
    // An unchanged state runs no step, so a step may set a box that is already right without
    // asking for its window or icon again.
    if (state == value)
        return;
    state = value;
    switch (box) {
    case Box::Shortcut:
        shortcutStep();
        break;
    case Box::Tray:
        trayStep();
        break;
    case Box::Desktop:
        desktopStep();
        break;
    }
}

void PresenceRule::ensureSomewhere()
{
    if (!m_shortcut && !m_desktop && (!m_tray || !m_trayAvailable)) {
        set(Box::Desktop, true);
        m_desktopEnabled = false;
        if (m_tray)
            m_notice = noTrayNotice();
    }
}

void PresenceRule::enableVisible()
{
    m_moveToTrayEnabled = true;
    m_visibleChecked = true;
    m_visibleEnabled = true;
}

void PresenceRule::shortcutStep()
{
    if (m_shortcut) {
        m_desktopEnabled = true;
        m_moveToTrayEnabled = true;
        m_visibleEnabled = true;
        m_shortcutWindow = true;
        return;
    }
    // The window goes whenever its box is unchecked, also while the tray keeps the program in reach.
    m_shortcutWindow = false;
    if (!m_tray) {
        set(Box::Desktop, true);
        m_desktopEnabled = false;
        m_desktopOption = QStringLiteral("Y");
        // These three follow set() because a Desktop box that changes runs enableVisible(), which
        // switches the same values on.
        m_moveToTrayEnabled = false;
        m_visibleChecked = false;
        m_visibleEnabled = false;
    }
    // True only with the tray checked, since the block above has otherwise turned Desktop on. The
    // box left over is then locked.
    if (!m_desktop) {
        if (!m_trayAvailable) {
            keepDesktopWithoutTray();
            return;
        }
        set(Box::Tray, true);
        m_trayEnabled = false;
        enableVisible();
    }
}

void PresenceRule::desktopStep()
{
    if (m_desktop) {
        m_desktopOption = QStringLiteral("Y");
        m_shortcutEnabled = true;
        m_trayEnabled = true;
        enableVisible();
        return;
    }
    m_desktopOption = QStringLiteral("N");
    if (!m_tray) {
        set(Box::Shortcut, true);
        m_shortcutEnabled = false;
        enableVisible();
    }
    // With the tray unchecked, the block above has already checked Shortcut, so this one runs only
    // when the tray alone is left.
    if (!m_shortcut) {
        if (!m_trayAvailable) {
            keepDesktopWithoutTray();
            return;
        }
        set(Box::Tray, true);
        m_trayEnabled = false;
        enableVisible();
    }
}

void PresenceRule::trayStep()
{
    m_trayIcon = m_tray;
    if (m_tray)
        enableVisible();
}

// Called from desktopStep, this enters that step again with Desktop checked, which puts the stored
// option back to "Y". The callers return right after it.
void PresenceRule::keepDesktopWithoutTray()
{
    // Only the tray would be left, and nobody could see it.
    set(Box::Desktop, true);
    m_desktopEnabled = false;
    m_notice = noTrayNotice();
}
