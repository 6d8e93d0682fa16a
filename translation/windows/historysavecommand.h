#pragma once

#include "translationengine.h"

#include <QObject>

#include <functional>

class QAction;
class QListWidget;
class QWidget;

// The Quick Dictionary's "Save history as a TSV file..." (Ctrl+S in the window, and the history
// list's context menu): a file dialog, then the history's word pairs written through a temporary
// file renamed over the target (HistoryWordPairs). Cancel in the dialog writes nothing.
class HistorySaveCommand : public QObject
{
    Q_OBJECT
public:
    struct Hooks
    {
        std::function<WordLookup*()> lookup;  // the dictionary's word set; none while not open
        std::function<Direction()> direction; // the window's direction, for words of unknown direction
        std::function<void()> pause;          // around the modal dialog (the clipboard watcher)
        std::function<void()> resume;
    };
    HistorySaveCommand(QWidget* window, QListWidget* historyList, const TranslationState& history, Hooks hooks);

    QAction* action() const { return m_action; }
    // Saves into the file without asking (the dialog's answer); false when nothing was written.
    bool saveTo(const QString& path);

private:
    void run();

    QWidget* m_window;
    const TranslationState& m_history;
    Hooks m_hooks;
    QAction* m_action;
};
