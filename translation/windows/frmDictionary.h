#pragma once

#include "failure.h"
#include "findhistory.h"
#include "modifierkeytap.h"
#include "sortedwordsetfinder.h"

#include <QMainWindow>
#include <QPalette>
#include <QPointer>

#include <memory>
#include <optional>

class DictionaryGridModel;
class QAction;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMdiSubWindow;
class QPushButton;
class QRadioButton;
class QTableView;
class QTimer;
class Recordset;
class TextToSpeech;

// The Master Dictionary: the whole current dictionary in a grid of two columns, sorted by either
// column in either order, searched with a pattern, stepped through, edited, and spoken. A child
// of the main window's workspace; one instance at most.
class frmDictionary : public QMainWindow
{
    Q_OBJECT

public:
    ~frmDictionary() override;

    // Plugs the opening into the window registry under "frmDictionary".
    static void registerOpener();
    // Opens the window in the main window's workspace, or brings the open one forward. Null when
    // there is no main window to hold it.
    static frmDictionary* showInMainWindow();
    static frmDictionary* instance();

    // The routines the controls run; tests and the shell may call them too.
    void Timer2_Timer();
    void Timer1_Timer();
    void optBiH_Click();
    void optEng_Click();
    void cmdDESC_Click();
    void cmdFind_Click();
    void cmdFirstRecord_Click();
    void cmdPreviousRecord_Click();
    void cmdNextRecord_Click();
    void cmdLastRecord_Click();
    void cmdEnabledDbgrid1_Click();
    void cmdUndo_Click();
    void cmdAddEmptyRecord_Click();
    void cmdDelete_Click();
    void SaveCurrentRecord();
    void cmdTextToSpeech_Click();
    void Command5_Click();
    void mnuSortingOn_Click();
    void mnuSortingOff_Click();
    void mnuSettingsColorsBackColor_Click();
    void mnuSettingsColorsForeColor_Click();
    void mnuSettingsFonts_Click();
    void cmdHelp_Click();
    void mnuFileExportTsv_Click();

    // Window state, for the tests and the shell.
    QString gridMode() const { return m_gridMode; }
    QString editKind() const { return m_editKind; }
    QString changedMark() const { return m_changedMark; }
    // The grid takes edits only in the editing states; while browsing it is read-only (and still
    // enabled, so that it scrolls).
    bool gridEditable() const { return m_gridEditable; }
    QString sortSide() const { return m_sortSide; }
    QString sortOrder() const { return m_sortOrder; }
    QString columnLocale(int column) const { return m_columnLocales[column == 0 ? 0 : 1]; }
    int findRepeatCount() const { return m_findRepeatCount; }
    std::shared_ptr<Recordset> recordset() const;
    DictionaryGridModel* gridModel() const { return m_model; }
    TextToSpeech* speechEngine() const { return mLngTextToSpeech.get(); }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    explicit frmDictionary(QWidget* parent = nullptr);

    void buildControls();
    void buildMenus();
    void connectControls();
    void Form_Load(QMdiSubWindow* frame);
    void Form_Unload();
    void Form_Resize();
    void loadGrid(const QString& sortSide);
    void prepareColumnOrders();
    void applyGridLook();
    void applyColumnWidths();
    void Data1_Reposition();
    void showWordOfRow(long row);
    void showPointedCell(const QPoint& viewportPos);
    void DBGrid1_ColResize();
    void afterRowsChanged(bool countChanged);
    void syncHistoryBoxes();
    void setControlsEnabled(const QList<QWidget*>& controls, bool enabled);
    void setGridEnabled(bool enabled);
    void shareGridWidth();
    bool m_gridEditable = false;
    int m_gridWidth = 0;
    // An editing button's first press holds the grid open; its second press closes it (and saves).
    void openEditing(const QList<QWidget*>& held, int editState);
    void closeEditing(const QList<QWidget*>& held, bool save);
    void reportDatabaseFailure(const std::optional<Failure>& failure, const QString& routine);
    void setFindBoxLocked(bool locked);
    void moveRecord(const QString& routine, void (Recordset::*move)(), bool ignoreNoCurrentRecord,
                    const QString& noCurrentRecordCaption, QPushButton* button);
    void showDatabaseError(long number, const QString& description, const QString& caption);
    void saveToolTips();
    void loadToolTips();
    QList<QWidget*> buttonsAndOptions() const;
    QWidget* frame() const;
    void onViewRowChanged(int row);
    bool chooseColor(QColor& color);
    void setGridColor(QPalette::ColorRole role, const QColor& color);
    void chooseGridColor(QPalette::ColorRole role, const QString& key, const QString& routine);

    QString m_gridMode;
    QString m_editKind = QStringLiteral("Edit");
    QString m_changedMark;
    QString m_sortSide = QStringLiteral("Y");
    QString m_sortOrder = QStringLiteral("Desc");
    QString m_tableName;
    QString m_motherLanguage;
    QString m_foreignLanguage;
    // The locale whose order each word column is sorted in (mother, foreign): the languages the
    // dictionary's own description names.
    QString m_columnLocales[2] = {QStringLiteral("root"), QStringLiteral("root")};
    qint16 m_findRepeatCount = 0;
    qint16 m_historyCount = 0;
    int m_editToggle = 0;
    int m_undoToggle = 0;
    int m_addToggle = 0;
    int m_columnWidths[2] = {2200, 2200};
    bool m_syncingView = false;
    bool m_setInOrder = false; // the set still has the order of its query (no row changed or added)
    SortedWordSetFinder m_finder; // the matches of the search pressed again, in the set's order
    bool m_resizing = false;
    bool m_unloaded = false;
    std::shared_ptr<Recordset> m_dictionaryRow;
    FindHistory m_history;
    ModifierKeyTap m_findKeyTap; // Shift and Ctrl act in the find box only when tapped alone
    std::unique_ptr<TextToSpeech> mLngTextToSpeech;
    DictionaryGridModel* m_model = nullptr;

    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;
    QLabel* lblFind = nullptr;
    QLineEdit* txtFindCE = nullptr;
    QComboBox* cmbHistory = nullptr;
    QComboBox* cmbTempNotVisible = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* cmdExit = nullptr;
    QPushButton* cmdHelp = nullptr;
    QGroupBox* Frame3 = nullptr;
    QPushButton* cmdFind = nullptr;
    QPushButton* cmdTextToSpeech = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLabel* lblSorted = nullptr;
    QRadioButton* optEng = nullptr;
    QRadioButton* optBiH = nullptr;
    QPushButton* cmdDESC = nullptr;
    QPushButton* cmdUndo = nullptr;
    QPushButton* cmdAddEmptyRecord = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdEnabledDbgrid1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QPushButton* cmdFirstRecord = nullptr;
    QPushButton* cmdPreviousRecord = nullptr;
    QPushButton* cmdNextRecord = nullptr;
    QPushButton* cmdLastRecord = nullptr;
    QLineEdit* lblTextToSppech = nullptr;
    QTableView* DBGrid1 = nullptr;
    QLabel* lblLanguageVoice = nullptr;
    QWidget* m_client = nullptr;
    QAction* m_toolTipOn = nullptr;
    QAction* m_toolTipOff = nullptr;
    QAction* m_sortingOn = nullptr;
    QAction* m_sortingOff = nullptr;
};
