#pragma once

#include <QDialog>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTimer;
class Recordset;
class RecordsetModel;

// The add-new-word dialog: shows the rows the current dictionary holds for a proposed word, takes
// the other half of a new pair in two boxes that keep their text trimmed and in lower case, refuses
// a pair the dictionary holds already (in any letter case), stores a new one and shows it, and on
// closing writes the dictionary's new word count into the application database.
class frmAddNewWord : public QDialog
{
    Q_OBJECT
public:
    explicit frmAddNewWord(QWidget* parent = nullptr);
    ~frmAddNewWord() override;

    // Prepares the dialog for the proposed word sTmpWord of the language ojrJezik (0 mother,
    // 1 foreign). Needs the application database connected and the dictionary open.
    void WordForAdding(const QString& sTmpWord, int ojrJezik);

    // Registers the opening used by the Quick Dictionary: arguments the proposed word and the
    // language code ("0" or "1"); shown modally, true when it showed.
    static void registerOpener();

    // The most characters either box takes.
    static constexpr int kMaxWordLength = 50;
    // What the user is told of a word over that length.
    static QString tooLongText(const QString& word);

    // "DA" once a pair was stored.
    const QString& changedMark() const { return m_changedMark; }

protected:
    void done(int result) override;

private:
    void Timer1_Timer();
    void wordBoxChanged(QLineEdit* box, QString& remembered, int& caret);
    void cmdAddNewWord_Click();
    void cmdHelp_Click();
    void openWordRows(const QString& word);
    void populateWordRows();
    void dropProposedWord();
    void applyGridLayout();
    void unload();
    bool searchesForeign() const { return m_ojrJezik == 1; }
    QLineEdit* searchedBox() const;

    QLabel* m_label1 = nullptr;
    QLabel* m_label2 = nullptr;
    QLineEdit* m_txtEnglishWord = nullptr;
    QLineEdit* m_txtBosnianWord = nullptr;
    QPushButton* m_cmdAddNewWord = nullptr;
    QPushButton* m_cmdCancel = nullptr;
    QPushButton* m_cmdHelp = nullptr;
    QTableView* m_grid = nullptr;
    RecordsetModel* m_model = nullptr;
    QTimer* m_timer1 = nullptr;

    int m_ojrJezik = 0;
    QString m_word;         // the proposed word, trimmed; empty once dropped
    QString m_foreignText;  // last trimmed, lower-case contents of the foreign box
    QString m_motherText;   // and of the mother box
    int m_foreignCaret = 0;
    int m_motherCaret = 0;
    bool m_rewriting = false;
    QString m_changedMark;
    QString m_motherLanguage;
    QString m_foreignLanguage;
    QString m_table;
    std::shared_ptr<Recordset> m_wordRows;
    std::shared_ptr<Recordset> m_dictionaryRow;
    bool m_unloaded = false;
};
