#pragma once

#include <QDialog>
#include <QPointer>

#include <memory>

class QLabel;
class QPlainTextEdit;
class QTableView;
class QTextEdit;
class QTimer;
class AutoCompleteList;

// The autocomplete list: every distinct entry of the searched language that begins with, ends with
// or contains the text selected in the Quick Dictionary's input box, as the Quick Dictionary's
// direction button says. A click on an entry replaces the selection with it (which translates it);
// a click anywhere else closes the list without a choice.
class frmAutoComplete : public QDialog
{
    Q_OBJECT
public:
    // txtPrebac is the Quick Dictionary's input box and directionCaption the caption of its
    // `cmdDirection` ("L", "R" or "M"). The search starts 400 ms after the list is made.
    frmAutoComplete(QPlainTextEdit* txtPrebac, const QString& directionCaption, QWidget* parent = nullptr);
    ~frmAutoComplete() override;

    // Registers the opening of the list over the Quick Dictionary: modal, true when it showed.
    static void registerOpener();

    // The text selected in an input box, as the list takes it (line breaks as "\n").
    static QString selectedTextOf(const QPlainTextEdit* box);

    // The least number of characters a selection needs for the list to open.
    static constexpr int kShortestSelection = 3;

    const QString& selectedText() const { return m_selectedText; }
    const QString& searchText() const { return m_searchText; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    void Timer1_Timer();
    void search(bool motherSide);
    void showCaption();
    void DBGrid1_Click(const QModelIndex& index);
    void showCount();
    void releaseResult();

    QPointer<QPlainTextEdit> m_txtPrebac;
    QString m_directionCaption;
    QString m_selectedText;
    QString m_searchText;
    QString m_caption; // the searched language's name and " Words"

    QTableView* m_grid = nullptr;
    AutoCompleteList* m_model = nullptr;
    QLabel* m_lblCount = nullptr;
    QLabel* m_label2 = nullptr;
    QTextEdit* m_text1 = nullptr;
    QTimer* m_timer1 = nullptr;
};
