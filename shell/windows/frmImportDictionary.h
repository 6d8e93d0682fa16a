#pragma once

#include "dictionaryfileimport.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

// Adding a dictionary from a file the user has (StarDict, FreeDict or word pairs): the file, the
// two languages when the file does not name them, the build with its progress and a Cancel that
// leaves nothing. The work is DictionaryFileImport's, on its own thread; this window only shows it.
// A dictionary added is the one in use, and the open dictionary windows take it at once.
class frmImportDictionary : public QDialog
{
    Q_OBJECT
public:
    explicit frmImportDictionary(QWidget* parent = nullptr);

    // The file as if the user had chosen it (the file dialog's answer).
    void chooseFile(const QString& file);
    DictionaryFileImport& import() { return m_import; }

public slots:
    void reject() override;

signals:
    // The dictionary was added and is the one in use.
    void dictionaryAdded(const QString& shortName);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void cmdBrowse_Click();
    void cmdImport_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();
    void showProgress(qint64 entriesRead, qint64 entriesTotal, int perMille, qint64 millisecondsLeft);
    void importFinished();
    void updateControls();
    bool running() const;
    // The open dictionary windows read the dictionary in use anew.
    static void reopenDictionaryWindows();

    DictionaryFileImport m_import;
    std::optional<DictionaryFileImport::Source> m_source;

    QLineEdit* txtFile = nullptr;
    QPushButton* cmdBrowse = nullptr;
    QLabel* lblFormat = nullptr;
    QComboBox* cboForeign = nullptr;
    QComboBox* cboMother = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QLabel* lblProgress = nullptr;
    QPushButton* cmdImport = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;
};
