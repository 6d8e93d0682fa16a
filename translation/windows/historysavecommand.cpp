/*
 * Puts one save action on both the window and its history list, and writes the history to a file
 * the user picks. A trigger goes through run, which asks for the path and hands it to saveTo,
 * where a failure is logged and shown. The history is held by reference, so it must outlive this
 * object, and a save sees its content at that moment.
 */
#include "historysavecommand.h"

#include "appglobals.h"
#include "errorlog.h"
#include "failure.h"
#include "historywordpairs.h"
#include "messagebox.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QListWidget>

HistorySaveCommand::HistorySaveCommand(QWidget* window, QListWidget* historyList, const TranslationState& history,
                                       Hooks hooks)
    : QObject(window), m_window(window), m_history(history), m_hooks(std::move(hooks))
{
    m_action = new QAction(tr("Save history as a TSV file..."), window);
    m_action->setObjectName(QStringLiteral("mnuSaveHistory"));
    m_action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    m_action->setShortcutContext(Qt::WindowShortcut);
    // Being the action's parent is not enough: the shortcut works only once the action is added to
    // a widget.
    window->addAction(m_action);
    historyList->addAction(m_action);
    historyList->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(m_action, &QAction::triggered, this, &HistorySaveCommand::run);
}

void HistorySaveCommand::run()
{
    if (m_history.lstHistory.isEmpty()) {
        MsgBox(tr("The history is empty: there is nothing to save."), vbOKOnly | vbInformation,
               globals().applicationTitle, m_window);
        return;
    }
    // No return stands between pause and resume, so a cancelled dialog or a false from saveTo
    // still resumes.
    if (m_hooks.pause)
        m_hooks.pause();
    QFileDialog dialog(m_window, tr("Save the history as a TSV file"), QDir::homePath());
    dialog.setObjectName(QStringLiteral("historyFileDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(tr("TSV files (*.tsv)"));
    // A name typed without an extension gets this one: "words" becomes "words.tsv".
    dialog.setDefaultSuffix(QStringLiteral("tsv"));
    const bool chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    if (chosen)
        saveTo(dialog.selectedFiles().constFirst());
    if (m_hooks.resume)
        m_hooks.resume();
}

bool HistorySaveCommand::saveTo(const QString& path)
{
    WordLookup* lookup = m_hooks.lookup ? m_hooks.lookup() : nullptr;
    const auto failure = attempt([&] {
        // Raised inside attempt so that a missing word set is logged and shown like a failed
        // write.
        if (!lookup)
            throw objectVariableNotSet();
        HistoryWordPairs::save(path, m_history, *lookup,
                               m_hooks.direction ? m_hooks.direction() : Direction::ForeignToMother);
    });
    if (failure) {
        WriteErrorLog(QStringLiteral("frmMiniDictionary HistorySaveCommand"), *failure);
        MsgBox(tr("The history could not be saved.\n\n%1").arg(failure->description()), vbOKOnly | vbExclamation,
               globals().applicationTitle, m_window);
        return false;
    }
    return true;
}
