/*
 * Shows one dictionary table as a two-column grid to browse, search, edit, speak and export.
 * Opening is staged: Form_Load places the window, Timer2 then connects the databases and fills the
 * grid, and Timer1 after that sets up speech. The record set's position is the current row;
 * buttons, searches and grid clicks move it, and Data1_Reposition brings the grid and the word to
 * speak into line. Editing goes through openEditing and closeEditing, with m_gridMode telling
 * browsing from editing. Form_Unload writes the count and the settings and closes the record sets
 * before the shared connections.
 */
#include "frmDictionary.h"

#include "appglobals.h"
#include "colorsetting.h"
#include "database.h"
#include "databaseconnection.h"
#include "databasefailure.h"
#include "databaseschema.h"
#include "dbengine.h"
#include "dictionarybuilder.h"
#include "dictionarygridmodel.h"
#include "errorlog.h"
#include "failurepolicy.h"
#include "fontscript.h"
#include "helpviewer.h"
#include "languagecollation.h"
#include "mainwindowchild.h"
#include "masterdictionarystatements.h"
#include "menuitems.h"
#include "wordpairfile.h"
#include "messagebox.h"
#include "openwindows.h"
#include "paths.h"
#include "settings.h"
#include "sharedvalues.h"
#include "sortedwordsetfinder.h"
#include "speechlanguages.h"
#include "texttospeech.h"
#include "twips.h"
#include "voicesetup.h"
#include "windowopeners.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolBar>

namespace {

const QString kLocation = QStringLiteral("frmDictionary");
QString databaseErrorsCaption()
{
    return QCoreApplication::translate("frmDictionary", "Database Errors Collection");
}

QString lastFoundText()
{
    return QCoreApplication::translate("frmDictionary", "It's last founded record.");
}

QString fieldTooSmallText()
{
    return QCoreApplication::translate("frmDictionary",
                                       "The field is too small to accept the amount of data you attempted to add. "
                                       "Try inserting or pasting less data.");
}
// In m_gridMode DA means browsing and NE that an editing command holds the grid open; in
// m_changedMark DA means that the number of rows has changed.
const QString kDA = QStringLiteral("DA");
const QString kNE = QStringLiteral("NE");
// The least frame size in twips. Form_Resize enlarges a smaller frame, since its layout subtracts
// fixed amounts from the size: at a width of 6000 the find box still gets 6000 - 4500 = 1500.
constexpr int kMinHeightTwips = 4405;
constexpr int kMinWidthTwips = 6000;

// The one open window, or null. A QPointer goes back to null when the window is deleted, so the
// pointer does not dangle.
QPointer<frmDictionary> s_instance;

QString errorNumberText(const Failure& failure)
{
    return QCoreApplication::translate("frmDictionary", "Error number : %1 = %2")
        .arg(failure.number())
        .arg(failure.description());
}

// The message and the log line of a failure that is neither expected nor ignored.
void reportFailure(const Failure& failure, const QString& routine)
{
    WriteErrorLog(kLocation + routine, failure);
    MsgBox(errorNumberText(failure), vbOKOnly, globals().applicationTitle);
}

// A grid key of section "Main": the stored value, or the grid's present one saved when absent.
QString gridSetting(const QString& key, const QString& present)
{
    return settingOrDefault(key, present);
}

QPushButton* pictureButton(QWidget* parent, const char* name, QStyle::StandardPixmap pixmap,
                           const QString& toolTip)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setIcon(parent->style()->standardIcon(pixmap));
    button->setToolTip(toolTip);
    return button;
}

} // namespace

frmDictionary::frmDictionary(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmDictionary"));
    setWindowTitle(tr("Master Dictionary"));
    buildMenus();
    buildControls();
    connectControls();
}

// A window deleted without a close event still gets its Form_Unload; after a normal close
// m_unloaded skips it. s_instance is cleared here already, so that instance() does not hand out a
// window that is being destroyed.
frmDictionary::~frmDictionary()
{
    if (!m_unloaded)
        ignoreFailure([this] { Form_Unload(); });
    if (s_instance == this)
        s_instance = nullptr;
}

frmDictionary* frmDictionary::instance()
{
    return s_instance;
}

void frmDictionary::registerOpener()
{
    setWindowOpener(QStringLiteral("frmDictionary"),
                    [](const QStringList&) { return showInMainWindow() != nullptr; });
}

// Brings the open window forward or makes the only one. Null comes back when there is no main
// window with a workspace to hold it, which registerOpener turns into false.
frmDictionary* frmDictionary::showInMainWindow()
{
    if (s_instance) {
        bringChildForward(s_instance);
        return s_instance;
    }
    if (!mainWindowWithWorkspace())
        return nullptr;
    auto* window = new frmDictionary;
    QMdiSubWindow* sub = addChildWindow(window, QStringLiteral("frmDictionaryWindow"));
    // Resizes of the sub-window are what Form_Resize has to follow, so the window filters the
    // events of its frame.
    sub->installEventFilter(window);
    s_instance = window;
    window->Form_Load(sub);
    return window;
}

// The sub-window when the dictionary sits in the workspace, otherwise the window itself. Sizes,
// positions and closing go through it, because the sub-window is what the user moves and closes.
QWidget* frmDictionary::frame() const
{
    return parentWidget() ? parentWidget() : const_cast<frmDictionary*>(this);
}

std::shared_ptr<Recordset> frmDictionary::recordset() const
{
    return m_model->recordset();
}

// Fills the menu bar. The On and Off entries are separate checkable actions without an action
// group, so each handler sets both check marks itself.
void frmDictionary::buildMenus()
{
    QMenu* file = menuBar()->addMenu(withMnemonic(tr("File"), menuBar()));
    file->setObjectName(QStringLiteral("mnuFile"));
    connect(addMenuItem(file, "mnuFileExportTsv", tr("Export to a TSV file…")), &QAction::triggered, this,
            &frmDictionary::mnuFileExportTsv_Click);
    connect(addMenuItem(file, "mnuFileExit", tr("Exit")), &QAction::triggered, this,
            [this] { frame()->close(); });

    QMenu* settings = menuBar()->addMenu(withMnemonic(tr("Settings"), menuBar()));
    settings->setObjectName(QStringLiteral("mnuSettings"));
    QMenu* colors = settings->addMenu(withMnemonic(tr("Colors"), settings));
    colors->setObjectName(QStringLiteral("mnuSettingsColors"));
    connect(addMenuItem(colors, "mnuSettingsColorsBackColor", tr("Back color")), &QAction::triggered,
            this, &frmDictionary::mnuSettingsColorsBackColor_Click);
    connect(addMenuItem(colors, "mnuSettingsColorsForeColor", tr("Fore color")), &QAction::triggered,
            this, &frmDictionary::mnuSettingsColorsForeColor_Click);
    connect(addMenuItem(settings, "mnuSettingsFonts", tr("Fonts")), &QAction::triggered, this,
            &frmDictionary::mnuSettingsFonts_Click);
    QMenu* toolTips = settings->addMenu(withMnemonic(tr("Tool tip text: On / Off"), settings));
    toolTips->setObjectName(QStringLiteral("mnuSettingsToolTip"));
    m_toolTipOn = addMenuItem(toolTips, "mnuSettingsToolTipOn", tr("On"));
    m_toolTipOff = addMenuItem(toolTips, "mnuSettingsToolTipOff", tr("Off"));
    QMenu* sorting = settings->addMenu(withMnemonic(tr("Sorting finded words"), settings));
    sorting->setObjectName(QStringLiteral("mnuSortingFindedWords"));
    m_sortingOn = addMenuItem(sorting, "mnuSortingOn", tr("On"));
    m_sortingOff = addMenuItem(sorting, "mnuSortingOff", tr("Off"));
    for (QAction* a : {m_toolTipOn, m_toolTipOff, m_sortingOn, m_sortingOff})
        a->setCheckable(true);
    m_toolTipOn->setChecked(true);
    m_sortingOff->setChecked(true);
    // The tooltip switch only moves its check mark.
    connect(m_toolTipOn, &QAction::triggered, this, [this] {
        // A checkable action flips its own mark before triggered is emitted; choosing On while it
        // is on would leave it unchecked without this line.
        m_toolTipOn->setChecked(true);
        m_toolTipOff->setChecked(false);
    });
    connect(m_toolTipOff, &QAction::triggered, this, [this] {
        m_toolTipOn->setChecked(false);
        m_toolTipOff->setChecked(true);
    });
    connect(m_sortingOn, &QAction::triggered, this, &frmDictionary::mnuSortingOn_Click);
    connect(m_sortingOff, &QAction::triggered, this, &frmDictionary::mnuSortingOff_Click);

    QMenu* help = menuBar()->addMenu(withMnemonic(tr("Help"), menuBar()));
    help->setObjectName(QStringLiteral("mnuHelp"));
    connect(addMenuItem(help, "mnuHelpContents", tr("Contents")), &QAction::triggered, this,
            &frmDictionary::cmdHelp_Click);
    addMenuItem(help, "mnuHelpSearchOnHelp", tr("Search on Help"))->setVisible(false);
}

void frmDictionary::mnuFileExportTsv_Click()
{
    // Every pair of the dictionary in use, whatever the grid shows, as text the builder and
    // flash-card programs read.
    QFileDialog dialog(this, tr("Export to a TSV file"),
                       joinPath(QDir::homePath(), m_tableName + QStringLiteral(".tsv")));
    dialog.setObjectName(QStringLiteral("dlgExportTsv"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(tr("Tab-separated text (*.tsv)"));
    dialog.setDefaultSuffix(QStringLiteral("tsv"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString file = dialog.selectedFiles().constFirst();
    // Opening the database and writing the file share one attempt, so a failure of either is
    // logged and shown instead of leaving the menu handler.
    const auto failure = attempt([&] {
        WordPairFile::exportDictionary(openDatabaseOf(dictionaryDatabase()), m_tableName, file);
    });
    if (failure)
        reportFailure(*failure, QStringLiteral(" mnuFileExportTsv_Click"));
}

// Creates the controls and gives those inside the frames their fixed places in twips. What depends
// on the window's width or height is placed by Form_Resize, so a control added outside the frames
// needs a place here or there.
void frmDictionary::buildControls()
{
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("frmDictionaryClient"));
    setCentralWidget(m_client);

    lblFind = new QLabel(tr("Find what :"), m_client);
    lblFind->setObjectName(QStringLiteral("lblFind"));
    txtFindCE = new QLineEdit(m_client);
    txtFindCE->setObjectName(QStringLiteral("txtFindCE"));
    txtFindCE->installEventFilter(this);
    cmbHistory = new QComboBox(m_client);
    cmbHistory->setObjectName(QStringLiteral("cmbHistory"));
    cmbTempNotVisible = new QComboBox(m_client);
    cmbTempNotVisible->setObjectName(QStringLiteral("cmbTempNotVisible"));
    cmbTempNotVisible->setVisible(false);
    Command5 = new QPushButton(QStringLiteral("..."), m_client);
    Command5->setObjectName(QStringLiteral("Command5"));
    cmdExit = pictureButton(m_client, "cmdExit", QStyle::SP_DialogCloseButton, tr("Exit"));
    cmdHelp = pictureButton(m_client, "cmdHelp", QStyle::SP_DialogHelpButton, tr("Help"));

    Frame3 = new QGroupBox(m_client);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    cmdFind =
        pictureButton(Frame3, "cmdFind", QStyle::SP_FileDialogContentsView, tr("Find record."));
    cmdFind->setDefault(true);
    cmdFind->setAutoDefault(true);
    cmdTextToSpeech =
        pictureButton(Frame3, "cmdTextToSpeech", QStyle::SP_MediaVolume, tr("Text to speech"));

    Frame1 = new QGroupBox(m_client);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    lblSorted = new QLabel(tr("Sorted by"), Frame1);
    lblSorted->setObjectName(QStringLiteral("lblSorted"));
    optBiH = new QRadioButton(Frame1);
    optBiH->setObjectName(QStringLiteral("optBiH"));
    optEng = new QRadioButton(Frame1);
    optEng->setObjectName(QStringLiteral("optEng"));
    cmdDESC = new QPushButton(QStringLiteral("D"), Frame1);
    cmdDESC->setObjectName(QStringLiteral("cmdDESC"));

    cmdUndo =
        pictureButton(m_client, "cmdUndo", QStyle::SP_FileDialogDetailedView, tr("Undo record"));
    cmdAddEmptyRecord = pictureButton(m_client, "cmdAddEmptyRecord", QStyle::SP_FileDialogNewFolder,
                                      tr("Add blank new record"));
    cmdDelete =
        pictureButton(m_client, "cmdDelete", QStyle::SP_TrashIcon, tr("Delete current record"));
    cmdEnabledDbgrid1 = pictureButton(m_client, "cmdEnabledDbgrid1", QStyle::SP_FileDialogListView,
                                      tr("Add blank new record"));

    Frame2 = new QGroupBox(m_client);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    cmdFirstRecord =
        pictureButton(Frame2, "cmdFirstRecord", QStyle::SP_MediaSkipBackward, tr("First record"));
    cmdPreviousRecord = pictureButton(Frame2, "cmdPreviousRecord", QStyle::SP_MediaSeekBackward,
                                      tr("Previous record"));
    cmdNextRecord =
        pictureButton(Frame2, "cmdNextRecord", QStyle::SP_MediaSeekForward, tr("Next record"));
    cmdLastRecord =
        pictureButton(Frame2, "cmdLastRecord", QStyle::SP_MediaSkipForward, tr("Last record"));

    lblTextToSppech = new QLineEdit(QStringLiteral("Morvala"), m_client);
    lblTextToSppech->setObjectName(QStringLiteral("lblTextToSppech"));
    lblTextToSppech->setReadOnly(true);
    lblTextToSppech->setEnabled(false);
    lblTextToSppech->setAlignment(Qt::AlignCenter);

    m_model = new DictionaryGridModel(this);
    DBGrid1 = new QTableView(m_client);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(m_model);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Every row has the same height, so a million rows cost the view nothing to lay out.
    DBGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    DBGrid1->verticalHeader()->setDefaultSectionSize(DBGrid1->fontMetrics().height() + 6);
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    DBGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // Without tracking, mouse moves arrive only with a button pressed and showPointedCell would
    // not follow the pointer.
    DBGrid1->setMouseTracking(true);
    DBGrid1->viewport()->setMouseTracking(true);
    // The viewport is filtered for two things: its resizes, which shareGridWidth needs, and the
    // mouse moves over the cells.
    DBGrid1->viewport()->installEventFilter(this);
    m_client->setMouseTracking(true);
    m_client->installEventFilter(this);
    // The grid starts read-only, in line with the browsing mode that Form_Load sets.
    setGridEnabled(false);

    lblLanguageVoice = new QLabel(m_client);
    lblLanguageVoice->setObjectName(QStringLiteral("lblLanguageVoice"));

    // Both timers fire once per start. Form_Load starts Timer2, whose handler starts Timer1 when
    // it gets through, so the numbers run against the order of use.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(200);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setSingleShot(true);
    Timer2->setInterval(200);

    // The frames' insides keep their design places; the window's resize moves the frames.
    // The caption runs above the sort button to the frame's edge: its translation is longer.
    lblSorted->setGeometry(twipsToPixels(100), twipsToPixels(200), twipsToPixels(2200), twipsToPixels(250));
    optBiH->setGeometry(twipsToPixels(100), twipsToPixels(450), twipsToPixels(1500), twipsToPixels(280));
    optEng->setGeometry(twipsToPixels(100), twipsToPixels(750), twipsToPixels(1500), twipsToPixels(280));
    cmdDESC->setGeometry(twipsToPixels(1700), twipsToPixels(450), twipsToPixels(500), twipsToPixels(500));
    cmdFind->setGeometry(twipsToPixels(60), twipsToPixels(60), twipsToPixels(560), twipsToPixels(450));
    cmdTextToSpeech->setGeometry(twipsToPixels(660), twipsToPixels(60), twipsToPixels(560),
                                 twipsToPixels(450));
    // Four buttons 600 wide at a step of 620 leave gaps of 20: they start at 60, 680, 1300 and
    // 1920 and end at 2520, inside the 2600 that Form_Resize gives Frame2.
    int left = 60;
    for (QPushButton* b : {cmdFirstRecord, cmdPreviousRecord, cmdNextRecord, cmdLastRecord}) {
        b->setGeometry(twipsToPixels(left), twipsToPixels(60), twipsToPixels(600), twipsToPixels(450));
        left += 620;
    }
    left = 120;
    for (QPushButton* b : {cmdUndo, cmdAddEmptyRecord, cmdDelete, cmdEnabledDbgrid1}) {
        b->setGeometry(twipsToPixels(left), twipsToPixels(1750), twipsToPixels(450), twipsToPixels(400));
        left += 480;
    }
    lblFind->setGeometry(twipsToPixels(120), twipsToPixels(150), twipsToPixels(950), twipsToPixels(285));
    cmdExit->setGeometry(twipsToPixels(120), twipsToPixels(1160), twipsToPixels(450), twipsToPixels(450));
    cmdHelp->setGeometry(twipsToPixels(600), twipsToPixels(1160), twipsToPixels(450), twipsToPixels(450));
}

// Ties the controls to their handlers. It has to run after buildControls, not only for the
// controls: setModel gives the view the selection model that is connected here, and a later
// setModel would lose the row connection.
void frmDictionary::connectControls()
{
    connect(Timer2, &QTimer::timeout, this, &frmDictionary::Timer2_Timer);
    connect(Timer1, &QTimer::timeout, this, &frmDictionary::Timer1_Timer);
    connect(optBiH, &QRadioButton::clicked, this, &frmDictionary::optBiH_Click);
    connect(optEng, &QRadioButton::clicked, this, &frmDictionary::optEng_Click);
    connect(cmdDESC, &QPushButton::clicked, this, &frmDictionary::cmdDESC_Click);
    connect(cmdFind, &QPushButton::clicked, this, &frmDictionary::cmdFind_Click);
    connect(txtFindCE, &QLineEdit::returnPressed, this, &frmDictionary::cmdFind_Click);
    // Any change of the text starts the next search from the first row again.
    connect(txtFindCE, &QLineEdit::textChanged, this, [this] { m_findRepeatCount = 0; });
    // activated comes only from the user's choice, so refilling the box in syncHistoryBoxes does
    // not overwrite the search text.
    connect(cmbHistory, &QComboBox::activated, this,
            [this](int index) { txtFindCE->setText(cmbHistory->itemText(index)); });
    connect(cmdFirstRecord, &QPushButton::clicked, this, &frmDictionary::cmdFirstRecord_Click);
    connect(cmdPreviousRecord, &QPushButton::clicked, this, &frmDictionary::cmdPreviousRecord_Click);
    connect(cmdNextRecord, &QPushButton::clicked, this, &frmDictionary::cmdNextRecord_Click);
    connect(cmdLastRecord, &QPushButton::clicked, this, &frmDictionary::cmdLastRecord_Click);
    connect(cmdEnabledDbgrid1, &QPushButton::clicked, this, &frmDictionary::cmdEnabledDbgrid1_Click);
    connect(cmdUndo, &QPushButton::clicked, this, &frmDictionary::cmdUndo_Click);
    connect(cmdAddEmptyRecord, &QPushButton::clicked, this, &frmDictionary::cmdAddEmptyRecord_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmDictionary::cmdDelete_Click);
    connect(cmdTextToSpeech, &QPushButton::clicked, this, &frmDictionary::cmdTextToSpeech_Click);
    connect(Command5, &QPushButton::clicked, this, &frmDictionary::Command5_Click);
    connect(cmdExit, &QPushButton::clicked, this, [this] { frame()->close(); });
    connect(cmdHelp, &QPushButton::clicked, this, &frmDictionary::cmdHelp_Click);
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { DBGrid1_ColResize(); });
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                onViewRowChanged(current.row());
                DBGrid1->viewport()->update();
            });
    // A row stored through the grid: the Quick Dictionary sees it.
    connect(m_model, &RecordsetModel::rowUpdated, this, [this] {
        // An edited word may no longer stand at its sorted place. Clearing this makes
        // cmdFind_Click use findFirst and findNext until loadGrid orders the set again.
        m_setInOrder = false;
        refreshQuickDictionary();
    });
    connect(m_model, &RecordsetModel::updateFailed, this, [this](long number, const QString& description) {
        if (number == JetCode::FieldTooSmall)
            MsgBox(fieldTooSmallText(), vbOKOnly, globals().applicationTitle);
        else
            MsgBox(description, vbOKOnly, databaseErrorsCaption());
    });
}

// The first stage of opening: restores the frame's place and size, kept in twips, and the table
// name, then leaves the slower work to Timer2. The window is thus on screen before the databases
// are opened.
void frmDictionary::Form_Load(QMdiSubWindow* sub)
{
    const auto failure = attempt([&] {
        m_gridMode = kDA;
        const double left =
            settingToSingle(settingOrDefault(QStringLiteral("MasterDictionaryLeft"), QStringLiteral("5")), 5);
        const double top =
            settingToSingle(settingOrDefault(QStringLiteral("MasterDictionaryTop"), QStringLiteral("5")), 5);
        const double height = settingToSingle(
            settingOrDefault(QStringLiteral("MasterDictionaryHeight"), QStringLiteral("6525")), 6525);
        const double width = settingToSingle(
            settingOrDefault(QStringLiteral("MasterDictionaryWidth"), QStringLiteral("6000")), 6000);
        sub->move(twipsToPixels(left), twipsToPixels(top));
        sub->resize(twipsToPixels(width), twipsToPixels(height));
        sub->show();
        fitMainWindowAround(sub);
        if (!globals().currentIcon.isEmpty() && QFileInfo::exists(globals().currentIcon))
            sub->setWindowIcon(QIcon(globals().currentIcon));
        m_history.clear();
        m_historyCount = 0;
        m_tableName = GetSetting(kSectionMain, QStringLiteral("CurrentDictionary"), kAbsent);
        if (m_tableName == kAbsent)
            m_tableName.clear();
        // The shared table name is what the add-word dialog and the autocomplete list search, so
        // opening this window sets their table too.
        quickDictionaryValues().tableName = m_tableName;
        m_editKind = QStringLiteral("Edit");
        // Lays the controls out even when the restored size equals the present one and no resize
        // event comes.
        Form_Resize();
        Timer2->start(200);
    });
    if (failure)
        reportFailure(*failure, QStringLiteral(" Form_Load"));
}

// The second stage of opening. When the dictionary cannot be connected it stops at once, so the
// grid stays empty and speech is not set up. Without the application database the dictionary is
// open but the grid is not filled, while the tool tips and the look are still applied.
void frmDictionary::Timer2_Timer()
{
    Timer2->stop();
    const auto failure = attempt([&] {
        if (KonekcijaNaExternuBazuPodataka(DictionaryBuilder::dictionaryFile(m_tableName)) != QLatin1String("OK"))
            return;
        // Needs the open dictionary and must come before the grid is loaded, as gridQuery takes
        // the column locales it sets.
        prepareColumnOrders();
        KonekcijaNaBazuPodataka(globals().applicationDatabaseState);
        if (globals().applicationDatabaseState == AppDatabaseState::Connected) {
            // Kept open until the window closes; Form_Unload takes its presence as the sign that
            // there is a dictionary row to write the count to.
            m_dictionaryRow = openDatabaseOf(applicationDatabase()).openRecordset(
                MasterDictionaryStatements::dictionaryRowQuery(), dbOpenDynaset, 0, {m_tableName});
            if (m_dictionaryRow->recordCount() > 0) {
                m_dictionaryRow->moveLast();
                m_dictionaryRow->moveFirst();
            }
            auto language = [](const char* key) {
                const QString value = GetSetting(kSectionMain, QLatin1String(key), kAbsent);
                return value == kAbsent ? QString() : value;
            };
            m_motherLanguage = language("LastUsedMotherLanguage");
            m_foreignLanguage = language("LastUsedForeignLanguage");
            const QString motherShort = language("LastSnUsedMotherLanguage");
            const QString foreignShort = language("LastSnUsedForeignLanguage");
            setWindowTitle(tr("Master Dictionary >>    %1 / %2    language.").arg(m_motherLanguage, m_foreignLanguage));
            optEng->setText(tr("%1 words").arg(foreignShort));
            optBiH->setText(tr("%1 words").arg(motherShort));
            const QString order = settingOrDefault(QStringLiteral("NacinSortiranja"), QStringLiteral("Desc"));
            // A stored value other than Asc counts as Desc, and the button's letter is taken from
            // the result, so the two cannot disagree.
            m_sortOrder = order == QLatin1String("Asc") ? QStringLiteral("Asc") : QStringLiteral("Desc");
            cmdDESC->setText(m_sortOrder == QLatin1String("Asc") ? QStringLiteral("A") : QStringLiteral("D"));
            if (settingOrDefault(QStringLiteral("optBiH"), QStringLiteral("Y")).trimmed() ==
                QLatin1String("Y")) {
                // setChecked does not emit clicked, so the handler is called by hand; it loads the
                // grid.
                optBiH->setChecked(true);
                optBiH_Click();
            } else {
                optEng->setChecked(true);
                optEng_Click();
            }
        }
        loadToolTips();
        applyGridLook();
        m_columnWidths[0] =
            settingToInt(settingOrDefault(QStringLiteral("DBGridWidth1"), QStringLiteral("2200")), 2200);
        m_columnWidths[1] =
            settingToInt(settingOrDefault(QStringLiteral("DBGridWidth2"), QStringLiteral("2200")), 2200);
        applyColumnWidths();
        Timer1->start(200);
    });
    if (failure)
        reportFailure(*failure, QStringLiteral(" Form_Load"));
}

// The last stage of opening. The engine's signals switch the speak button off at AudioStart and on
// again at AudioStop or TextDataDone. The button is their context object, so the connections end
// with it even if the engine lives longer.
void frmDictionary::Timer1_Timer()
{
    Timer1->stop();
    const QString location = kLocation + QStringLiteral(" Timer1_Timer");
    logAndLeave(location, [&] {
        if (!setUpVoice(mLngTextToSpeech, location)) {
            // Without speech only the speak button goes.
            cmdTextToSpeech->setVisible(false);
            return;
        }
        TextToSpeech* engine = mLngTextToSpeech.get();
        connect(engine, &TextToSpeech::AudioStart, cmdTextToSpeech,
                [this] { cmdTextToSpeech->setEnabled(false); });
        connect(engine, &TextToSpeech::AudioStop, cmdTextToSpeech,
                [this] { cmdTextToSpeech->setEnabled(true); });
        connect(engine, &TextToSpeech::TextDataDone, cmdTextToSpeech,
                [this] { cmdTextToSpeech->setEnabled(true); });
        // Only a voice taken for the language is named; the engine's default voice was never chosen.
        const int mode = engine->CurrentMode();
        if (voiceValues().modeTaken && mode >= 1 && mode <= engine->ModeCount())
            lblLanguageVoice->setText(GetTtsNameLanguageOfLangID(engine->LanguageID(mode)));
        else
            lblLanguageVoice->clear();
        cmdTextToSpeech->setEnabled(true);
    });
}

// A stored tool tip replaces the built-in one, looked up by object name; renaming a control
// therefore loses its stored text.
void frmDictionary::loadToolTips()
{
    for (QWidget* w : buttonsAndOptions()) {
        const QString text = GetSetting(kSectionToolTipText, w->objectName(), kAbsentX);
        if (text != kAbsentX)
            w->setToolTip(text);
    }
}

// Writes the tool tips that loadToolTips reads at the next opening. Empty ones are left out, so an
// earlier stored text is not overwritten by an empty one.
void frmDictionary::saveToolTips()
{
    for (QWidget* w : buttonsAndOptions()) {
        if (!w->toolTip().isEmpty())
            SaveSetting(kSectionToolTipText, w->objectName(), w->toolTip());
    }
}

// findChildren searches the whole tree under m_client, so the buttons inside the three frames are
// included.
QList<QWidget*> frmDictionary::buttonsAndOptions() const
{
    QList<QWidget*> controls;
    for (QPushButton* b : m_client->findChildren<QPushButton*>())
        controls << b;
    for (QRadioButton* o : m_client->findChildren<QRadioButton*>())
        controls << o;
    return controls;
}

// Reads the grid's font and colours. Each gridSetting call passes the grid's present value, which
// is used and stored when the key is missing, so the first run writes the whole look into the
// settings.
void frmDictionary::applyGridLook()
{
    QFont font = DBGrid1->font();
    font.setFamily(gridSetting(QStringLiteral("DBGrid1FontName"), font.family()));
    font.setPointSize(settingToInt(
        gridSetting(QStringLiteral("DBGrid1FontSize"), QString::number(font.pointSize())), font.pointSize()));
    font.setBold(gridSetting(QStringLiteral("DBGrid1FontBold"), boolToSetting(font.bold())) ==
                 QLatin1String("True"));
    font.setItalic(gridSetting(QStringLiteral("DBGrid1FontItalic"), boolToSetting(font.italic())) ==
                   QLatin1String("True"));
    font.setStrikeOut(gridSetting(QStringLiteral("DBGrid1FontStrikethru"), boolToSetting(font.strikeOut())) ==
                      QLatin1String("True"));
    font.setUnderline(gridSetting(QStringLiteral("DBGrid1FontUnderline"), boolToSetting(font.underline())) ==
                      QLatin1String("True"));
    DBGrid1->setFont(font);
    // The palette's normal colours, whatever state the grid is in now.
    const QColor fore = DBGrid1->palette().color(QPalette::Active, QPalette::Text);
    const QColor back = DBGrid1->palette().color(QPalette::Active, QPalette::Base);
    setGridColor(
        QPalette::Text,
        colorFromSetting(gridSetting(QStringLiteral("DBGrid1ForeColor"), colorToSetting(fore)), fore));
    setGridColor(
        QPalette::Base,
        colorFromSetting(gridSetting(QStringLiteral("DBGrid1BackColor"), colorToSetting(back)), back));
    DBGrid1->verticalHeader()->setDefaultSectionSize(QFontMetrics(font).height() + 6);
}

void frmDictionary::applyColumnWidths()
{
    for (int column = 0; column < 2 && column < m_model->columnCount(); ++column)
        DBGrid1->setColumnWidth(column, twipsToPixels(m_columnWidths[column]));
}

// Keeps both widths in twips for Form_Unload to save. While the model has fewer than two columns,
// columnWidth would give 0 for a missing one and that zero would be kept, so nothing is read then.
void frmDictionary::DBGrid1_ColResize()
{
    if (m_model->columnCount() < 2)
        return;
    m_columnWidths[0] = int(pixelsToTwips(DBGrid1->columnWidth(0)));
    m_columnWidths[1] = int(pixelsToTwips(DBGrid1->columnWidth(1)));
}

void frmDictionary::optBiH_Click()
{
    loadGrid(QStringLiteral("Y"));
}

void frmDictionary::optEng_Click()
{
    loadGrid(QStringLiteral("N"));
}

// The letter on the button is the present order, A or D. The text is tested rather than
// m_sortOrder, so the two are set together; the grid is then read again for the side it shows.
void frmDictionary::cmdDESC_Click()
{
    if (cmdDESC->text() != QLatin1String("A")) {
        cmdDESC->setText(QStringLiteral("A"));
        m_sortOrder = QStringLiteral("Asc");
    } else {
        cmdDESC->setText(QStringLiteral("D"));
        m_sortOrder = QStringLiteral("Desc");
    }
    loadGrid(m_sortSide);
}

// Reads the locale of each column, mother first, and sees that the sort indexes exist. The two
// parts run under their own logAndLeave, so an unreadable description does not keep the indexes
// from being made.
void frmDictionary::prepareColumnOrders()
{
    const std::shared_ptr<Database> database = dictionaryDatabase();
    if (!database)
        return;
    // The column orders are a matter of sorting only: a dictionary whose description cannot be read
    // is sorted in the order common to all languages, and one whose order indexes cannot be made
    // (read-only, disk full) is sorted without them, more slowly; either way it opens.
    const QString location = kLocation + QStringLiteral(" prepareColumnOrders");
    logAndLeave(location, [&] {
        m_columnLocales[0] = LanguageCollation::localeOfColumn(*database, false);
        m_columnLocales[1] = LanguageCollation::localeOfColumn(*database, true);
    });
    // A dictionary built before the order indexes, or under another ICU's rules, gets them once.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    logAndLeave(location, [&] { DatabaseSchema::ensureSortIndexes(*database, m_tableName); });
    // Reached after a failure as well, since logAndLeave holds it back; otherwise the wait pointer
    // would stay.
    QApplication::restoreOverrideCursor();
}

// Reads the table anew, sorted by the mother column for Y and by the foreign column for N, and
// gives it to the grid. What must happen after a failure too, such as enabling the buttons, stands
// outside the attempt.
void frmDictionary::loadGrid(const QString& sortSide)
{
    const QList<QWidget*> busy = {cmdEnabledDbgrid1, cmdDESC,       cmdAddEmptyRecord, cmdDelete,
                                  cmdExit,           cmdFind,       cmdFirstRecord,    cmdPreviousRecord,
                                  cmdNextRecord,     cmdLastRecord, cmdTextToSpeech,   cmdUndo,
                                  Command5};
    const auto failure = attempt([&] {
        m_sortSide = sortSide;
        const QString query = MasterDictionaryStatements::gridQuery(
            m_tableName, m_sortSide, m_sortOrder,
            m_columnLocales[MasterDictionaryStatements::sortColumn(m_sortSide)]);
        setControlsEnabled(busy, false);
        const std::shared_ptr<Database> database = dictionaryDatabase();
        if (!database)
            throw objectVariableNotSet();
        std::shared_ptr<Recordset> rows = database->openRecordset(query, dbOpenDynaset);
        if (rows->recordCount() > 0) {
            rows->moveLast();
            rows->moveFirst();
        }
        DBEngine::instance().idle();
        m_model->dropHeldEdits();
        m_model->setRecordset(rows);
        // Set for a set fresh from the ordered query; it lets cmdFind_Click search by the order.
        m_setInOrder = true;
        DBEngine::instance().idle();
    });
    setControlsEnabled(busy, true);
    const int motherCharset =
        CharsetOfFontScript(settingOrDefault(QStringLiteral("FontScriptML"), QStringLiteral("CE")));
    const int foreignCharset =
        CharsetOfFontScript(settingOrDefault(QStringLiteral("FontScriptFL"), QStringLiteral("CE")));
    // The find box, the history and the word line hold words of the sorted side, so they take that
    // side's character set.
    const int sideCharset = m_sortSide == QLatin1String("Y") ? motherCharset : foreignCharset;
    DBGrid1->setProperty("charset", motherCharset);
    for (QWidget* w : {static_cast<QWidget*>(lblTextToSppech), static_cast<QWidget*>(txtFindCE),
                       static_cast<QWidget*>(cmbHistory)})
        w->setProperty("charset", sideCharset);
    m_model->setColumnCaptions({m_motherLanguage, m_foreignLanguage});
    applyColumnWidths();
    if (failure) {
        reportFailure(*failure, m_sortSide == QLatin1String("Y") ? QStringLiteral(" optBiH_Click")
                                                                 : QStringLiteral(" optEng_Click"));
        return;
    }
    Data1_Reposition();
}

void frmDictionary::setControlsEnabled(const QList<QWidget*>& controls, bool enabled)
{
    for (QWidget* w : controls)
        w->setEnabled(enabled);
}

void frmDictionary::setGridEnabled(bool enabled)
{
    // "Disabled" while browsing means read-only: the grid still scrolls with the wheel and its scroll
    // bar and shows its colours at full contrast; only editing waits for the editing commands.
    m_gridEditable = enabled;
    DBGrid1->setEditTriggers(enabled ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                           QAbstractItemView::AnyKeyPressed
                                     : QAbstractItemView::NoEditTriggers);
}

void frmDictionary::shareGridWidth()
{
    // When the window grows or shrinks, the two columns fill the grid between them, each keeping
    // its share of the width; the widths the grid opened with stay until then. The grid's visible
    // area decides, after its frame, row header and scroll bar have taken their place.
    const int width = DBGrid1->viewport()->width();
    const int before = m_gridWidth;
    m_gridWidth = width;
    if (before <= 0 || width == before || m_model->columnCount() < 2)
        return;
    const int first = DBGrid1->columnWidth(0);
    const int second = DBGrid1->columnWidth(1);
    if (first + second <= 0)
        return;
    // The first column keeps its share, the second takes the rest: columns of 100 and 300 in a
    // grid grown to 800 become 200 and 600. Neither goes under 20 pixels, so in a very narrow grid
    // they add up to more than its width.
    const int firstShare = std::max(20, int(double(width) * first / (first + second)));
    DBGrid1->setColumnWidth(0, firstShare);
    DBGrid1->setColumnWidth(1, std::max(20, width - firstShare));
}

void frmDictionary::setFindBoxLocked(bool locked)
{
    txtFindCE->setReadOnly(locked);
}

// Brings the view into line with the record set's position; it is called after moves, searches,
// loads and edits. Outside browsing it stops after moving the grid's current cell, so an open
// editing command keeps its editable grid.
void frmDictionary::Data1_Reposition()
{
    const std::shared_ptr<Recordset> rows = recordset();
    if (!rows || !rows->isOpen())
        return;
    const long position = rows->absolutePosition();
    if (position >= 0) {
        // The grid follows the record position.
        m_syncingView = true;
        const QModelIndex current =
            m_model->index(int(position), MasterDictionaryStatements::sortColumn(m_sortSide));
        DBGrid1->setCurrentIndex(current);
        DBGrid1->scrollTo(current);
        m_syncingView = false;
    }
    if (m_gridMode != kDA)
        return;
    setGridEnabled(false);
    // A position below 0 means that there is no current row, so there is no word to show.
    if (position < 0)
        return;
    showWordOfRow(position);
}

// Puts the sorted side's word of a row on the line that cmdTextToSpeech_Click reads. A pair with
// an empty half leaves the earlier word there.
void frmDictionary::showWordOfRow(long row)
{
    const QString mother = m_model->cell(int(row), 0).toString();
    const QString foreign = m_model->cell(int(row), 1).toString();
    if (mother.isEmpty() || foreign.isEmpty())
        return;
    const QString word = MasterDictionaryStatements::sortColumn(m_sortSide) == 0 ? mother : foreign;
    lblTextToSppech->setText(MasterDictionaryStatements::wordToSpeak(word));
}

// Lets the pointer choose the word to speak: the cell under it is shown without moving the record
// set. viewportPos must be in the viewport's coordinates, as indexAt expects.
void frmDictionary::showPointedCell(const QPoint& viewportPos)
{
    const QModelIndex pointed = DBGrid1->indexAt(viewportPos);
    // No cell there (no such row) or an empty cell: nothing to show.
    if (!pointed.isValid())
        return;
    const QString text = m_model->cell(pointed.row(), pointed.column()).toString();
    if (text.isEmpty())
        return;
    lblTextToSppech->setText(MasterDictionaryStatements::wordToSpeak(text));
}

// The way from the grid to the record set, opposite to Data1_Reposition. Rows at or past
// recordRows() have no record to move to, and a row the set is on already needs no move.
void frmDictionary::onViewRowChanged(int row)
{
    if (m_syncingView || row < 0 || row >= m_model->recordRows())
        return;
    const std::shared_ptr<Recordset> rows = recordset();
    if (!rows || rows->absolutePosition() == row)
        return;
    // A row chosen in the grid becomes the record set's current row, as a bound grid's did.
    ignoreFailure([&] { rows->setAbsolutePosition(row); });
    Data1_Reposition();
}

// Finds the next row for the text in the find box. The first press for a text searches from the
// top, and each further press after the current row. When a repeat finds nothing the count goes
// back to 0, so the press after that starts at the top: if rows 4 and 9 match, the presses give 4,
// 9, the message, then 4 again.
void frmDictionary::cmdFind_Click()
{
    cmdFind->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString text = txtFindCE->text().trimmed();
    if (text.isEmpty()) {
        QApplication::restoreOverrideCursor();
        cmdFind->setEnabled(true);
        return;
    }
    text = text.toLower();
    ++m_findRepeatCount;
    const auto failure = attempt([&] {
        const std::shared_ptr<Recordset> rows = recordset();
        if (!rows)
            throw objectVariableNotSet();
        const QString criterion = MasterDictionaryStatements::findCriterion(m_sortSide);
        bool held = false;
        bool add = true;
        // The set is ordered by the searched column: its order finds the rows, until an edit or a new
        // row (which comes at the end) has left it out of order.
        auto findRow = [&](bool first) {
            if (m_setInOrder && SortedWordSetFinder::usable(text)) {
                // Past the last row there is nothing after; the false makes the caller reset the
                // count.
                if (!first && rows->eof())
                    return false;
                // The search starts behind this position, so -1 takes in row 0.
                const long after = first || rows->bof() ? -1 : rows->absolutePosition();
                const int column = MasterDictionaryStatements::sortColumn(m_sortSide);
                const std::shared_ptr<Database> database = dictionaryDatabase();
                if (!database)
                    throw objectVariableNotSet();
                // The finder gets the column's collator and the direction, which must be those the
                // set was sorted with, or its order would lead the search astray.
                const std::optional<long> found = m_finder.find(
                    *database, m_tableName, *rows, column, LanguageCollation::collatorOf(m_columnLocales[column]),
                    m_sortOrder != QLatin1String("Asc"), text, after, first);
                if (found)
                    rows->setAbsolutePosition(*found);
                return found.has_value();
            }
            // The general way for a set that is out of order or a text the finder cannot use; the
            // text goes in as a parameter, not as part of the criterion.
            if (first)
                rows->findFirst(criterion, {text});
            else
                rows->findNext(criterion, {text});
            return !rows->noMatch();
        };
        if (m_findRepeatCount == 1) {
            // A text already in the history is not added a second time. A first search enters its
            // text even when no row matches; a repeat that runs out does not.
            held = m_history.contains(text);
            if (!findRow(true)) {
                m_findRepeatCount = 0;
                MsgBox(lastFoundText(), vbInformation, globals().applicationTitle);
            }
        } else {
            if (!findRow(false)) {
                m_findRepeatCount = 0;
                MsgBox(lastFoundText(), vbInformation, globals().applicationTitle);
                add = false;
            } else {
                held = m_history.contains(text);
            }
        }
        if (add && !held) {
            m_history.append(text);
            ++m_historyCount;
            syncHistoryBoxes();
        }
        Data1_Reposition();
    });
    if (failure) {
        // An invalid criterion is shown as nothing further found, and is not logged.
        if (failure->number() == JetCode::SyntaxInCriterion) {
            m_findRepeatCount = 0;
            MsgBox(lastFoundText(), vbInformation, globals().applicationTitle);
        } else if (failure->number() == FailureCode::NoCurrentRecord) {
            MsgBox(failure->description(), vbOKOnly, tr("Error on Collection."));
        } else {
            reportFailure(*failure, QStringLiteral(" cmdFind_Click"));
        }
    }
    QApplication::restoreOverrideCursor();
    cmdFind->setEnabled(true);
    txtFindCE->setFocus();
}

// Rebuilds both boxes from m_history, so a change made to the history shows only after this call.
void frmDictionary::syncHistoryBoxes()
{
    cmbHistory->clear();
    cmbHistory->addItems(m_history.shown());
    cmbTempNotVisible->clear();
    cmbTempNotVisible->addItems(m_history.sortedCopy());
}

void frmDictionary::mnuSortingOn_Click()
{
    m_history.sortOn();
    syncHistoryBoxes();
    m_sortingOn->setChecked(true);
    m_sortingOff->setChecked(false);
}

void frmDictionary::mnuSortingOff_Click()
{
    m_history.sortOff();
    syncHistoryBoxes();
    m_sortingOn->setChecked(false);
    m_sortingOff->setChecked(true);
}

// One body for the four move buttons, given the Recordset method to call. A failure for want of a
// current row is either ignored, as the previous and next buttons ask, or shown under the caption
// given; other failures are logged. Data1_Reposition follows in either case.
void frmDictionary::moveRecord(const QString& routine, void (Recordset::*move)(), bool ignoreNoCurrentRecord,
                               const QString& noCurrentRecordCaption, QPushButton* button)
{
    button->setEnabled(false);
    const auto failure = attempt([&] {
        const std::shared_ptr<Recordset> rows = recordset();
        if (!rows)
            throw objectVariableNotSet();
        ((*rows).*move)();
    });
    button->setEnabled(true);
    if (failure) {
        if (failure->number() == FailureCode::NoCurrentRecord) {
            if (!ignoreNoCurrentRecord)
                MsgBox(failure->description(), vbOKOnly, noCurrentRecordCaption);
        } else {
            reportFailure(*failure, routine);
        }
    }
    Data1_Reposition();
}

void frmDictionary::cmdFirstRecord_Click()
{
    moveRecord(QStringLiteral(" cmdFirstRecord_Click"), &Recordset::moveFirst, false,
               tr("Error on Collection"), cmdFirstRecord);
}

void frmDictionary::cmdPreviousRecord_Click()
{
    moveRecord(QStringLiteral(" cmdPreviousRecord_Click"), &Recordset::movePrevious, true, QString(),
               cmdPreviousRecord);
}

void frmDictionary::cmdNextRecord_Click()
{
    moveRecord(QStringLiteral(" cmdNextRecord_Click"), &Recordset::moveNext, true, QString(), cmdNextRecord);
}

void frmDictionary::cmdLastRecord_Click()
{
    moveRecord(QStringLiteral(" cmdLastRecord_Click"), &Recordset::moveLast, false,
               tr("Error Collection"), cmdLastRecord);
}

// Starts an editing command: the controls in held are disabled so that no other editing command
// can begin, the find text is locked, and the mode leaves browsing so that Data1_Reposition does
// not make the grid read-only again. editState is an int that is cast back to the model's
// EditState.
void frmDictionary::openEditing(const QList<QWidget*>& held, int editState)
{
    m_gridMode = kNE;
    setFindBoxLocked(true);
    m_model->setEditState(DictionaryGridModel::EditState(editState));
    setGridEnabled(true);
    setControlsEnabled(held, false);
}

// Ends an editing command and takes the steps of openEditing back. The save comes before the last
// resets, because SaveCurrentRecord still needs m_editKind and reads the cells from the model,
// whose held edits are dropped afterwards.
void frmDictionary::closeEditing(const QList<QWidget*>& held, bool save)
{
    setGridEnabled(false);
    setControlsEnabled(held, true);
    setFindBoxLocked(false);
    m_gridMode = kDA;
    if (save)
        SaveCurrentRecord();
    // A blank row that was not stored leaves no append pending for the next save.
    m_editKind = QStringLiteral("Edit");
    m_model->setEditState(DictionaryGridModel::EditState::Browse);
    m_model->dropHeldEdits();
    Data1_Reposition();
}

void frmDictionary::reportDatabaseFailure(const std::optional<Failure>& failure, const QString& routine)
{
    if (!failure)
        return;
    WriteErrorLog(kLocation + routine, *failure);
    MsgBox(failure->description(), vbOKOnly, databaseErrorsCaption());
}

void frmDictionary::cmdEnabledDbgrid1_Click()
{
    const QList<QWidget*> held = {cmdFind,       cmdFirstRecord, cmdPreviousRecord, cmdNextRecord,
                                  cmdLastRecord, cmdUndo,        cmdDelete,         cmdAddEmptyRecord};
    // Goes 0, 1, 0: the first press opens editing and the second closes it. The button itself is
    // left out of held, or it could not be pressed again.
    m_editToggle = 1 - m_editToggle;
    // Edits go to the file as they are made; closing stores nothing more.
    if (m_editToggle == 1)
        openEditing(held, int(DictionaryGridModel::EditState::Direct));
    else
        closeEditing(held, false);
}

// Edits are held in the model instead of being written at once; the second press stores the
// current row through closeEditing.
void frmDictionary::cmdUndo_Click()
{
    // Frame1 and Frame3 are held too, so the sort options, the find button and the speak button
    // are off while edits wait.
    const QList<QWidget*> held = {
        Frame1,        Frame3,        cmdEnabledDbgrid1, cmdAddEmptyRecord, cmdFirstRecord, cmdPreviousRecord,
        cmdNextRecord, cmdLastRecord, cmdDelete};
    reportDatabaseFailure(attempt([&] {
                              m_undoToggle = 1 - m_undoToggle;
                              if (m_undoToggle == 1) {
                                  // Browsing would close the grid at the first row change, so it is held
                                  // open.
                                  openEditing(held, int(DictionaryGridModel::EditState::Held));
                                  DBGrid1->setFocus();
                              } else {
                                  closeEditing(held, true);
                              }
                          }),
                          QStringLiteral(" Private Sub cmdUndo_Click()"));
}

void frmDictionary::cmdAddEmptyRecord_Click()
{
    const QList<QWidget*> held = {cmdEnabledDbgrid1, cmdUndo,       cmdDelete,    cmdFirstRecord,
                                  cmdPreviousRecord, cmdNextRecord, cmdLastRecord};
    reportDatabaseFailure(attempt([&] {
                              m_addToggle = 1 - m_addToggle;
                              if (m_addToggle == 1) {
                                  openEditing(held, int(DictionaryGridModel::EditState::Browse));
                                  // Read by SaveCurrentRecord, which then appends a row instead of
                                  // editing one; closeEditing sets it back to Edit.
                                  m_editKind = QStringLiteral("Append");
                                  m_model->startBlankRow();
                                  DBGrid1->setCurrentIndex(m_model->index(m_model->blankRow(), 0));
                                  DBGrid1->scrollTo(DBGrid1->currentIndex());
                                  DBGrid1->setFocus();
                              } else {
                                  closeEditing(held, true);
                              }
                          }),
                          QStringLiteral(" Private Sub cmdAddEmptyRecord_Click"));
}

// Writes one row, edited or new, through the record set. Nothing is written, and nothing is said,
// when either word is null or empty. The write is cut into steps so that each failure is judged
// where it happens: a missing current row is reported and the next step tried, the other failures
// undo the pending write and end the method.
void frmDictionary::SaveCurrentRecord()
{
    const std::shared_ptr<Recordset> rows = recordset();
    // Remembered here, because the last step sets m_editKind back before afterRowsChanged is told
    // whether the row was new.
    const bool append = m_editKind == QLatin1String("Append");
    int row = append ? m_model->blankRow() : DBGrid1->currentIndex().row();
    // With no usable row chosen in the grid, the record set's own position is taken.
    if (!append && (row < 0 || row >= m_model->recordRows()) && rows)
        row = int(rows->absolutePosition());
    if (!rows || row < 0)
        return;
    const QVariant mother = m_model->cell(row, 0);
    const QVariant foreign = m_model->cell(row, 1);
    if (mother.isNull() || foreign.isNull() || mother.toString().isEmpty() || foreign.toString().isEmpty())
        return;

    const QList<std::function<void()>> steps = {
        [&] {
            if (append) {
                rows->addNew();
            } else {
                rows->setAbsolutePosition(row);
                rows->edit();
            }
        },
        [&] { rows->setValue(0, mother); },
        [&] { rows->setValue(1, foreign); },
        [&] {
            rows->update();
            m_editKind = QStringLiteral("Edit");
            m_setInOrder = false;
        },
    };
    // Without this a refused row would leave the set in edit or append mode for the next command.
    auto cancelPending = [&] {
        if (rows->editMode() != dbEditNone)
            ignoreFailure([&] { rows->cancelUpdate(); });
    };
    for (const auto& step : steps) {
        const auto failure = attempt(step);
        if (!failure)
            continue;
        switch (failure->number()) {
        case JetCode::FieldTooSmall:
            MsgBox(fieldTooSmallText(), vbOKOnly, globals().applicationTitle);
            cancelPending();
            m_model->dropHeldEdits();
            // The rows are read again so the grid shows what is stored instead of the refused
            // text.
            loadGrid(m_sortSide);
            txtFindCE->setFocus();
            return;
        case FailureCode::NoCurrentRecord:
            MsgBox(failure->description(), vbOKOnly, databaseErrorsCaption());
            continue;
        case JetCode::ZeroLengthString:
            MsgBox(failure->description(), vbOKOnly, databaseErrorsCaption());
            cancelPending();
            return;
        case JetCode::UpdateWithoutEdit:
            m_model->setEditState(DictionaryGridModel::EditState::Browse);
            cancelPending();
            return;
        default:
            WriteErrorLog(kLocation + QStringLiteral(" Private Sub SaveCurrentRecord"), *failure);
            MsgBox(failure->description(), vbOKOnly, databaseErrorsCaption());
            cancelPending();
            return;
        }
    }
    afterRowsChanged(append);
}

// Refreshes the grid and the Quick Dictionary after stored changes. countChanged is true for an
// added or deleted row and marks the count for rewriting in Form_Unload; an edited row leaves the
// number as it was.
void frmDictionary::afterRowsChanged(bool countChanged)
{
    if (countChanged)
        m_changedMark = kDA;
    m_model->dropHeldEdits();
    m_model->refresh();
    applyColumnWidths();
    // The Quick Dictionary's word set sees the change.
    refreshQuickDictionary();
}

// Deletes the current row after a question and sets the position on the row that took its place.
// The set is walked to its end and back before the move, and the window is disabled from before
// the walk until after the loop.
void frmDictionary::cmdDelete_Click()
{
    if (MsgBox(tr("Are you sure you want to delete this record ?"), vbYesNo + vbInformation,
               globals().applicationTitle) != vbYes)
        return;
    const std::shared_ptr<Recordset> rows = recordset();
    long position = -1;
    bool deleted = false;
    const QList<std::function<void()>> steps = {
        [&] {
            if (!rows)
                throw objectVariableNotSet();
            position = rows->absolutePosition();
        },
        [&] {
            rows->deleteRecord();
            // Set only after deleteRecord returned, so the grid is refreshed even when a later
            // move fails, and not when the deletion itself did.
            deleted = true;
        },
        [&] { DBEngine::instance().idle(); },
        [&] { setEnabled(false); },
        [&] { rows->moveLast(); },
        [&] { rows->moveFirst(); },
        [&] {
            // Positions count from 0. After row 5 is deleted, five steps from the first row land
            // on the former row 6. After the last of ten rows is deleted, nine steps run past the
            // end of the nine left and movePrevious goes back to row 8.
            if (position > 0)
                rows->move(position);
            if (rows->eof())
                rows->movePrevious();
        },
    };
    for (const auto& step : steps) {
        const auto failure = attempt(step);
        if (!failure)
            continue;
        // The log line is written before the message waits for the user.
        if (failure->number() != FailureCode::NoCurrentRecord)
            WriteErrorLog(kLocation + QStringLiteral(" Private Sub cmdDelete_Click"), *failure);
        MsgBox(failure->description(), vbOKOnly, databaseErrorsCaption());
        if (failure->number() == FailureCode::NoCurrentRecord)
            continue;
        break;
    }
    // Stands after the loop and not in a step, as a step could be skipped by the break and the
    // window would stay disabled.
    setEnabled(true);
    // m_setInOrder is left alone: taking a row out does not disturb the order of the others.
    if (deleted)
        afterRowsChanged(true);
    Data1_Reposition();
}

void frmDictionary::cmdTextToSpeech_Click()
{
    cmdTextToSpeech->setEnabled(false);
    logAndLeave(kLocation + QStringLiteral(" cmdTextToSpeech_Click"), [&] {
        const QString text = lblTextToSppech->text().trimmed();
        if (!text.isEmpty() && mLngTextToSpeech)
            mLngTextToSpeech->Speak(text);
    });
    cmdTextToSpeech->setEnabled(true);
}

// The entries haus and baum become "haus. baum." with a full stop after the last one too; an empty
// history gives an empty text.
void frmDictionary::Command5_Click()
{
    const QStringList entries = m_history.shown();
    const QString text =
        entries.isEmpty() ? QString() : entries.join(QStringLiteral(". ")) + QLatin1Char('.');
    openTextToSpeechPreview(QStringLiteral("Words"), text);
}

void frmDictionary::cmdHelp_Click()
{
    ShowHelpTopic(this, globals().helpFile, QStringLiteral("MasterDictionary.htm"));
}

// color is both the colour the dialog starts with and the result; it is only to be used when true
// comes back.
bool frmDictionary::chooseColor(QColor& color)
{
    QColorDialog dialog(color, this);
    dialog.setObjectName(QStringLiteral("CommonDialog1"));
    if (dialog.exec() != QDialog::Accepted)
        return false; // cancelled: nothing changes, nothing is said
    color = dialog.selectedColor();
    return color.isValid();
}

void frmDictionary::setGridColor(QPalette::ColorRole role, const QColor& color)
{
    // A disabled grid (browsing) shows the same colours as an enabled one.
    QPalette palette = DBGrid1->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, role, color);
    DBGrid1->setPalette(palette);
}

// The new colour is saved at once, under the key that applyGridLook reads at the next opening.
void frmDictionary::chooseGridColor(QPalette::ColorRole role, const QString& key, const QString& routine)
{
    logAndLeave(kLocation + routine, [&] {
        QColor color = DBGrid1->palette().color(role);
        if (!chooseColor(color))
            return;
        setGridColor(role, color);
        SaveSetting(kSectionMain, key, colorToSetting(color));
    });
}

void frmDictionary::mnuSettingsColorsBackColor_Click()
{
    chooseGridColor(QPalette::Base, QStringLiteral("DBGrid1BackColor"),
                    QStringLiteral(" mnuSettingsColorsBackColor_Click"));
}

void frmDictionary::mnuSettingsColorsForeColor_Click()
{
    chooseGridColor(QPalette::Text, QStringLiteral("DBGrid1ForeColor"),
                    QStringLiteral(" mnuSettingsColorsForeColor_Click"));
}

void frmDictionary::mnuSettingsFonts_Click()
{
    logAndLeave(kLocation + QStringLiteral(" Private Sub mnuSettingsFonts_Click"), [&] {
        QFontDialog dialog(DBGrid1->font(), this);
        dialog.setObjectName(QStringLiteral("CommonDialog1"));
        if (dialog.exec() != QDialog::Accepted)
            return; // cancelled: silent
        QFont font = dialog.selectedFont();
        // Sizes are whole numbers, as they are stored.
        font.setPointSize(qMax(1, qRound(font.pointSizeF())));
        DBGrid1->setFont(font);
        DBGrid1->verticalHeader()->setDefaultSectionSize(QFontMetrics(font).height() + 6);
        SaveSetting(kSectionMain, QStringLiteral("DBGrid1FontName"), font.family());
        SaveSetting(kSectionMain, QStringLiteral("DBGrid1FontSize"), QString::number(font.pointSize()));
        SaveSetting(kSectionMain, QStringLiteral("DBGrid1FontBold"), boolToSetting(font.bold()));
        SaveSetting(kSectionMain, QStringLiteral("DBGrid1FontItalic"), boolToSetting(font.italic()));
        SaveSetting(kSectionMain, QStringLiteral("DBGrid1FontStrikethru"), boolToSetting(font.strikeOut()));
        SaveSetting(kSectionMain, QStringLiteral("DBGrid1FontUnderline"), boolToSetting(font.underline()));
        SaveSetting(kSectionMain, QStringLiteral("DBGrid1ForeColor"),
                    colorToSetting(DBGrid1->palette().color(QPalette::Text)));
    });
}

// Watches the frame, the grid, the find box and the client area. The events handled here return
// false, so the watched widget still gets them and, for one, typed keys reach the find box.
bool frmDictionary::eventFilter(QObject* watched, QEvent* event)
{
    // When the window has no sub-window around it, frame() is the window itself and resizeEvent
    // does this.
    if (watched == frame() && watched != this && event->type() == QEvent::Resize) {
        Form_Resize();
        return false;
    }
    if (watched == DBGrid1->viewport() && event->type() == QEvent::Resize) {
        shareGridWidth();
        return false;
    }
    if (watched == txtFindCE && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // m_findKeyTap is told of each press, so that released() can tell Shift or Control tapped
        // alone from one held for a capital or a shortcut; a click in between counts as an
        // interruption.
        m_findKeyTap.pressed(key->key(), key->modifiers(), key->isAutoRepeat());
        return false;
    }
    if (watched == txtFindCE && event->type() == QEvent::MouseButtonPress) {
        m_findKeyTap.interrupted();
        return false;
    }
    if (watched == txtFindCE && event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool tapped = m_findKeyTap.released(key->key(), key->isAutoRepeat());
        switch (key->key()) {
        case Qt::Key_Shift:
            if (tapped)
                cmdTextToSpeech_Click();
            break;
        case Qt::Key_Control:
            if (tapped)
                txtFindCE->clear();
            break;
        // F8 empties the find box and the history together; clearing the text also resets the
        // repeat count through textChanged.
        case Qt::Key_F8:
            txtFindCE->clear();
            m_history.clear();
            m_historyCount = 0;
            syncHistoryBoxes();
            break;
        default:
            break;
        }
        return false;
    }
    if (event->type() == QEvent::MouseMove && (watched == DBGrid1->viewport() || watched == m_client)) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The move may come from the client area, so the point goes through global coordinates
        // into the viewport's before it is tested.
        const QPoint global = mouse->globalPosition().toPoint();
        const QPoint inViewport = DBGrid1->viewport()->mapFromGlobal(global);
        if (DBGrid1->viewport()->rect().contains(inViewport))
            showPointedCell(inViewport);
        return false;
    }
    return QMainWindow::eventFilter(watched, event);
}

// Only for a window standing alone; inside the workspace the event filter on the sub-window calls
// Form_Resize, and a second call here is not needed.
void frmDictionary::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (!parentWidget())
        Form_Resize();
}

// Lays out everything that depends on the frame's size, in twips. A minimized frame is left alone,
// and one under the least size is enlarged first.
void frmDictionary::Form_Resize()
{
    if (m_resizing)
        return;
    logAndLeave(kLocation + QStringLiteral(" Form_Resize"), [&] {
        QWidget* f = frame();
        if (f->isMinimized() || (f->windowState() & Qt::WindowMinimized))
            return;
        const double height = pixelsToTwips(f->height());
        const double width = pixelsToTwips(f->width());
        if (height < kMinHeightTwips || width < kMinWidthTwips) {
            // Too small: the window snaps back to its least size, and that resize lays it out.
            const int newHeight = height < kMinHeightTwips ? twipsToPixels(kMinHeightTwips) + 1 : f->height();
            const int newWidth = width < kMinWidthTwips ? twipsToPixels(kMinWidthTwips) : f->width();
            // One pixel was added to the height against rounding: at 15 twips to the pixel 4405 is
            // 293.67 pixels, and 293 would measure 4395, still too small, so the resize would call
            // for another. The width of 6000 is exactly 400. m_resizing is not set yet, or the
            // layout in the nested call would be skipped.
            f->resize(newWidth, newHeight);
            return;
        }
        // place() moves child widgets, and their events must not start a second layout inside this
        // one.
        m_resizing = true;
        const double H = height;
        const double W = width;
        auto place = [](QWidget* w, double left, double top, double w_, double h_) {
            w->setGeometry(twipsToPixels(left), twipsToPixels(top), qMax(1, twipsToPixels(w_)),
                           qMax(1, twipsToPixels(h_)));
        };
        // At the default width of 6000 the find box runs from 1100 to 2600, the button after it
        // from 3030 to 3405, and Frame1 from 3480 to 5880.
        place(txtFindCE, 1100, 120, W - 4500, 315);
        place(Command5, W - 2970, 120, 375, 315);
        place(cmbHistory, 1100, 520, W - 4230, 315);
        place(Frame1, W - 2520, 0, 2400, 1100);
        place(Frame3, W - 4200, 1100, 1300, 560);
        place(Frame2, W - 2720, 1100, 2600, 560);
        place(lblTextToSppech, 120, 2200, W - 550, 315);
        place(DBGrid1, 120, 2580, W - 540, H - 3500);
        place(lblLanguageVoice, 120, H - 950, W - 550, 250);
        m_resizing = false;
    });
    // Done again outside the guarded part: a throw in the layout skips the reset above, and later
    // resizes would then be ignored for good.
    m_resizing = false;
}

// Takes a spontaneous event or a closing application as a close by the system. The event is
// accepted in either case, so nothing here asks to keep the window open.
void frmDictionary::closeEvent(QCloseEvent* event)
{
    // Closed by the system (the session ends) or otherwise.
    globals().lastCloseReason =
        (event->spontaneous() || QCoreApplication::closingDown()) ? CloseReason::BySystem : CloseReason::None;
    if (!m_unloaded)
        Form_Unload();
    event->accept();
}

// Ends the window's work once, from the close event or the destructor. Each part has its own
// ignoreFailure, so a failed one does not stop the rest. The order matters: the count needs the
// open databases, and the record sets are closed before the connections they read through.
void frmDictionary::Form_Unload()
{
    m_unloaded = true;
    Timer1->stop();
    Timer2->stop();
    ignoreFailure([&] {
        // The table is counted only when rows were added or deleted and a dictionary row was
        // opened.
        if (m_changedMark != kDA || !m_dictionaryRow)
            return;
        const std::shared_ptr<Recordset> count = openDatabaseOf(dictionaryDatabase()).openRecordset(
            MasterDictionaryStatements::countQuery(m_tableName), dbOpenSnapshot);
        const QVariant records = count->value(0);
        count->close();
        // The kept row is read-only when its set is ordered by two columns; one statement on the
        // same row (the short name is unique) writes the count either way.
        openDatabaseOf(applicationDatabase()).execute(MasterDictionaryStatements::countUpdate(), dbFailOnError,
                                       {records, m_tableName});
    });
    ignoreFailure([&] {
        m_model->dropHeldEdits();
        if (const std::shared_ptr<Recordset> rows = m_model->recordset())
            rows->close();
        m_model->setRecordset(nullptr);
    });
    ignoreFailure([&] {
        if (m_dictionaryRow)
            m_dictionaryRow->close();
        m_dictionaryRow.reset();
    });
    // The connections are the process's: an open Quick Dictionary still reads through them, and
    // closes them itself when it closes.
    if (!findOpenWindow(QStringLiteral("frmMiniDictionary"))) {
        ignoreFailure([] { DisKonekcijaNaExternuBazuPodataka(); });
        ignoreFailure([] { DisKonekcijaNaBazuPodataka(); });
    }
    ignoreFailure([&] {
        QWidget* f = frame();
        // A minimized frame has no useful place or size; the settings of the last normal one stay,
        // and so do the stored column widths.
        if (f->isMinimized())
            return;
        SaveSetting(kSectionMain, QStringLiteral("MasterDictionaryLeft"),
                    singleToSetting(pixelsToTwips(f->x())));
        SaveSetting(kSectionMain, QStringLiteral("MasterDictionaryTop"),
                    singleToSetting(pixelsToTwips(f->y())));
        SaveSetting(kSectionMain, QStringLiteral("MasterDictionaryHeight"),
                    singleToSetting(pixelsToTwips(f->height())));
        SaveSetting(kSectionMain, QStringLiteral("MasterDictionaryWidth"),
                    singleToSetting(pixelsToTwips(f->width())));
        SaveSetting(kSectionMain, QStringLiteral("DBGridWidth1"), QString::number(m_columnWidths[0]));
        SaveSetting(kSectionMain, QStringLiteral("DBGridWidth2"), QString::number(m_columnWidths[1]));
    });
    ignoreFailure([&] {
        m_history.clear();
        saveToolTips();
    });
    ignoreFailure([&] {
        // Only with this setting at Yes is the engine stopped and released here.
        if (GetSetting(kSectionMain, QStringLiteral("KompatibilnostMuzKartice"), kAbsent) ==
                QLatin1String("Yes") &&
            mLngTextToSpeech) {
            mLngTextToSpeech->StopSpeaking();
            mLngTextToSpeech.reset();
        }
    });
    ignoreFailure([] { showMainToolbar(); });
}
