#pragma once

#include <QString>

#include <optional>

// Where the program is present: the three boxes "Shortcut", "System trey" and "Desktop" of the
// settings dialog, and what they switch in the running program. At least one box stays checked:
// whenever two are unchecked the third is checked and disabled. A tray icon on a desktop without a
// notification area cannot be seen, so there the tray does not count as a place to be found.
class PresenceRule
{
public:
    enum class Box { Shortcut, Tray, Desktop };

    explicit PresenceRule(bool trayAvailable) : m_trayAvailable(trayAvailable) {}

    // The box takes the state; a change runs the box's step, as a user's click does.
    void set(Box box, bool checked);
    // After the boxes took their stored states: a store in which none is checked (a hand edit)
    // still leaves the program somewhere.
    void ensureSomewhere();

    bool checked(Box box) const;
    bool enabled(Box box) const;

    // The stored forms: "Yes"/"No" for the shortcut window and the tray, "Y"/"N" for the desktop.
    QString shortcutOption() const { return m_shortcut ? QStringLiteral("Yes") : QStringLiteral("No"); }
    QString trayOption() const { return m_tray ? QStringLiteral("Yes") : QStringLiteral("No"); }
    QString desktopOption() const { return m_desktopOption; }

    // The main window's toolbar button "MoveAppInTrey" and its menu entry "Visible".
    bool moveToTrayEnabled() const { return m_moveToTrayEnabled; }
    bool visibleChecked() const { return m_visibleChecked; }
    bool visibleEnabled() const { return m_visibleEnabled; }

    // What the last steps asked of the running program, taken once: show (true) or hide the
    // shortcut window, add (true) or remove the tray icon, and a notice for the user.
    std::optional<bool> takeShortcutWindow() { return take(m_shortcutWindow); }
    std::optional<bool> takeTrayIcon() { return take(m_trayIcon); }
    QString takeNotice()
    {
        QString notice = m_notice;
        m_notice.clear();
        return notice;
    }

private:
    template <typename T>
    static std::optional<T> take(std::optional<T>& value)
    {
        std::optional<T> taken = value;
        value.reset();
        return taken;
    }
    void shortcutStep();
    void trayStep();
    void desktopStep();
    void keepDesktopWithoutTray();
    void enableVisible();

    bool m_trayAvailable;
    bool m_shortcut = false;
    bool m_shortcutEnabled = true;
    bool m_tray = false;
    bool m_trayEnabled = true;
    bool m_desktop = false;
    bool m_desktopEnabled = true;
    QString m_desktopOption = QStringLiteral("N");
    bool m_moveToTrayEnabled = true;
    bool m_visibleChecked = false;
    bool m_visibleEnabled = true;
    std::optional<bool> m_shortcutWindow;
    std::optional<bool> m_trayIcon;
    QString m_notice;
};
