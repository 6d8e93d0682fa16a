#pragma once

#include <QString>

#include <memory>

class MDIForm1;
class frmFormIcon;
class ComeForwardRequests;
class SingleInstanceLock;

// The main program's start-up: refuses a second copy, fixes the program folder, reads and defaults
// the shared settings and shows the surfaces the user has switched on. It owns the windows it made
// for the whole run.
class Module1
{
public:
    explicit Module1(const QString& programPath);
    ~Module1();

    // Runs the start-up once. False: the program ends now with exitCode() (another copy runs,
    // start-up chose to end, or it failed before anything was shown); true: the event loop runs.
    bool Main();
    // 0, or 1 when start-up failed before it showed anything and told the user so.
    int exitCode() const { return m_exitCode; }

    MDIForm1* mainForm() const { return m_mainForm.get(); }
    frmFormIcon* trayForm() const { return m_trayForm.get(); }

    // A second start asked for this copy: its Quick Dictionary, or else its main window, comes to
    // the front.
    void comeForward();

private:
    bool showsSomething() const;
    // The system asked the program to end: the main window's unload, or its steps without one.
    void endForTheSystem();

    QString m_programPath;
    int m_exitCode = 0;
    std::unique_ptr<SingleInstanceLock> m_lock;
    std::unique_ptr<ComeForwardRequests> m_comeForward;
    std::unique_ptr<frmFormIcon> m_trayForm;
    std::unique_ptr<MDIForm1> m_mainForm;
};
