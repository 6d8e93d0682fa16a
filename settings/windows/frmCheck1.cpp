/*
 * Runs the settings dialog, a single child of the main window. Its controls are built empty;
 * Timer1_Timer fills them from the settings store, the globals and the dictionary table once the
 * dialog is shown. Clicks change m_values, some globals and the tray at once, while most settings
 * reach the store only in cmdOk_Click, which writes nothing until m_loaded says that a fill
 * succeeded. Cancel brings back the earlier tray icon. Deleting a dictionary takes effect
 * immediately and starts the fill again. closeEvent gives the main window its size and toolbar
 * back.
 */
#include "frmCheck1.h"
#include "lookupsettings.h"

#include "appglobals.h"
#include "autostartentry.h"
#include "database.h"
#include "databaseconnection.h"
#include "errorlog.h"
#include "exclusivefilelock.h"
#include "failure.h"
#include "failurepolicy.h"
#include "fontscript.h"
#include "helpviewer.h"
#include "mainwindowchild.h"
#include "menuitems.h"
#include "messages.h"
#include "openwindows.h"
#include "paths.h"
#include "settings.h"
#include "speechlanguages.h"
#include "startup.h"
#include "texttospeech.h"
#include "trayicon.h"
#include "twips.h"
#include "voicesetup.h"
#include "webconfig.h"
#include "windowopeners.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

const QString kWindowName = QStringLiteral("frmCheck1");
const QString kAnyOtherLanguage = QStringLiteral("Any other language");
const QString kLeft = QStringLiteral("LEFT");
const QString kRight = QStringLiteral("RIGHT");

// The dialog deletes itself when closed. The guarded pointer then becomes null, so the next
// showInMainWindow builds a new dialog instead of reaching for the old one.
QPointer<frmCheck1> s_instance;

// Holds the test for a notification area in a replaceable function. It is asked once, when a
// dialog creates its PresenceRule, so a replacement made later does not reach the rule of a dialog
// already filled.
std::function<bool()>& trayAvailability()
{
    static std::function<bool()> available = [] { return QSystemTrayIcon::isSystemTrayAvailable(); };
    return available;
}

// A key without a value comes back as kAbsent. Callers compare with it to tell a missing setting
// from one stored as empty text.
QString stored(const QString& key)
{
    return GetSetting(kSectionMain, key, kAbsent);
}

void store(const QString& key, const QString& value)
{
    SaveSetting(kSectionMain, key, value);
}

// Gives null when there is no main window or it has no action of that name, so callers test the
// result before they use it.
QAction* mainAction(const QString& name)
{
    QMainWindow* main = mainWindowWithWorkspace();
    return main ? main->findChild<QAction*>(name) : nullptr;
}

QString yesNo(bool on)
{
    return on ? QStringLiteral("Yes") : QStringLiteral("No");
}

// The program's own autostart entry, named after the running program.
QString autostartEntryName()
{
    // Without a stored program name the product name serves instead, so that the check for a
    // system-wide entry and the writing in cmdOk_Click use the same entry name.
    const QString exe = stored(QStringLiteral("AppExeName"));
    return AutostartEntry::name(exe == kAbsent ? kProductName : exe);
}

QLabel* valueLabel(const char* name)
{
    auto* label = new QLabel;
    label->setObjectName(QLatin1String(name));
    label->setFrameShape(QFrame::StyledPanel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumWidth(twipsToPixels(900));
    return label;
}

template <typename T>
T* named(T* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

frmCheck1::frmCheck1(QWidget* parent) : QWidget(parent)
{
    setObjectName(kWindowName);
    setWindowTitle(tr("Application settings."));
    setAttribute(Qt::WA_DeleteOnClose);
    s_instance = this;

    // The main window shows this menu in place of its own while the dialog is active.
    auto* menu = new QMenuBar(this);
    menu->hide();
    QMenu* file = menu->addMenu(withMnemonic(tr("File"), menu));
    file->setObjectName(QStringLiteral("mnuFile"));
    QAction* cancel = file->addAction(tr("Cancel"));
    cancel->setObjectName(QStringLiteral("mnuFileCancel"));
    // Closes without any other step: no tray refresh.
    connect(cancel, &QAction::triggered, this, &frmCheck1::closeWindow);

    SSTab1 = named(new QTabWidget, "SSTab1");
    SSTab1->addTab(buildGeneralTab(), tr("General"));
    SSTab1->addTab(buildWordOrderTab(), tr("Word order"));
    SSTab1->addTab(buildDictionariesTab(), tr("Dictionaries"));

    cmdOk = named(new QPushButton(tr("OK")), "cmdOk");
    cmdHelp = named(new QPushButton(tr("Help")), "cmdHelp");
    cmdCancel = named(new QPushButton(tr("Cancel")), "cmdCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {cmdOk, cmdHelp, cmdCancel}) {
        b->setMinimumWidth(twipsToPixels(1200));
        buttons->addWidget(b);
    }
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1);
    layout->addLayout(buttons);

    connect(cmdOk, &QPushButton::clicked, this, &frmCheck1::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmCheck1::cmdCancel_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmCheck1::cmdHelp_Click);

    // One shot per start: showInMainWindow starts it for the first fill and cmdDelDict_Click for
    // the refill after a deletion.
    Timer1 = named(new QTimer(this), "Timer1");
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &frmCheck1::Timer1_Timer);
}

frmCheck1::~frmCheck1() = default;

frmCheck1* frmCheck1::instance()
{
    return s_instance;
}

void frmCheck1::setTrayAvailability(std::function<bool()> available)
{
    // An empty function puts the desktop's own check back, so the holder is left with something
    // that can be called.
    trayAvailability() = available ? std::move(available) : [] { return QSystemTrayIcon::isSystemTrayAvailable(); };
}

void frmCheck1::registerOpener()
{
    setWindowOpener(kWindowName, [](const QStringList&) { return showInMainWindow() != nullptr; });
}

// Opens the dialog or brings the open one forward. The result is null only without a main window.
// A failure while the dialog is being placed is reported, and the dialog is still returned.
frmCheck1* frmCheck1::showInMainWindow()
{
    if (s_instance) {
        bringChildForward(s_instance);
        return s_instance;
    }
    QMainWindow* main = mainWindowWithWorkspace();
    if (!main)
        return nullptr;
    auto* dialog = new frmCheck1;
    const auto failure = attempt([&] {
        // The size is kept before the dialog is added, because the fill sets the distance boxes
        // and each change of those resizes the main window. closeEvent returns to this size.
        dialog->m_mainHeight = main->height();
        dialog->m_mainWidth = main->width();
        addFixedChildWindow(dialog, kWindowName + QStringLiteral("Window"));
        // The rest runs once the dialog has been painted.
        dialog->Timer1->start(200);
    });
    if (failure)
        dialog->report(QStringLiteral(" Form_Load"), *failure, true);
    return dialog;
}

QWidget* frmCheck1::buildGeneralTab()
{
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);

    auto* presence = new QGroupBox(tr("Presence of the application"));
    auto* presenceRow = new QHBoxLayout(presence);
    chkSgowInTray = named(new QCheckBox(tr("Shortcut")), "chkSgowInTray");
    chkAppIconInSysTrey = named(new QCheckBox(tr("System trey")), "chkAppIconInSysTrey");
    chkVisible = named(new QCheckBox(tr("Desktop")), "chkVisible");
    for (QCheckBox* box : {chkSgowInTray, chkAppIconInSysTrey, chkVisible})
        presenceRow->addWidget(box);
    grid->addWidget(presence, 0, 0, 1, 3);
    // clicked comes from the user's action and not from setChecked. applyPresence can therefore
    // set all three boxes without entering the rule again.
    connect(chkSgowInTray, &QCheckBox::clicked, this, [this](bool on) { presenceClicked(PresenceRule::Box::Shortcut, on); });
    connect(chkAppIconInSysTrey, &QCheckBox::clicked, this, [this](bool on) { presenceClicked(PresenceRule::Box::Tray, on); });
    connect(chkVisible, &QCheckBox::clicked, this, [this](bool on) { presenceClicked(PresenceRule::Box::Desktop, on); });

    chkAutostart = named(new QCheckBox(tr("Autostart application")), "chkAutostart");
    chkAutocompleteWord = named(new QCheckBox(tr("Autocomplete word")), "chkAutocompleteWord");
    chkFindInflectedForms = named(new QCheckBox(tr("Find inflected forms")), "chkFindInflectedForms");
    chkTranslateSelection = named(new QCheckBox(tr("Translate selected text")), "chkTranslateSelection");
    grid->addWidget(chkAutostart, 1, 0);
    grid->addWidget(chkAutocompleteWord, 1, 1);
    // The look-up options in a row of their own, so that the columns keep their widths.
    grid->addWidget(chkFindInflectedForms, 2, 0);
    grid->addWidget(chkTranslateSelection, 2, 1);

    grid->addWidget(new QLabel(tr("Set elapsed time in miliseconds for translate :")), 3, 0);
    Slider1 = named(new QSlider(Qt::Horizontal), "Slider1");
    Slider1->setRange(4, 20);
    Slider1->setSingleStep(2);
    Slider1->setPageStep(4);
    lblRemainderTime = named(new QLabel, "lblRemainderTime");
    grid->addWidget(Slider1, 3, 1);
    grid->addWidget(lblRemainderTime, 3, 2);
    connect(Slider1, &QSlider::valueChanged, lblRemainderTime, [this](int v) { lblRemainderTime->setText(QString::number(v)); });

    grid->addWidget(new QLabel(tr("Start web page.")), 4, 0);
    txtInternet = named(new QLineEdit, "txtInternet");
    grid->addWidget(txtInternet, 4, 1, 1, 2);

    grid->addWidget(new QLabel(tr("Select language help.")), 5, 0);
    Combo1 = named(new QComboBox, "Combo1");
    grid->addWidget(Combo1, 5, 1, 1, 2);
    connect(Combo1, qOverload<int>(&QComboBox::activated), this, [this] { Combo1_Click(); });

    grid->addWidget(new QLabel(tr("Max. number of inverse words.")), 6, 0);
    Slider2 = named(new QSlider(Qt::Horizontal), "Slider2");
    // The slider counts in tens: 5 to 20 stands for 50 to 200 words. The global and the store keep
    // the slider's own value, while the label and the comparison in cmdOk_Click use ten times as
    // much, so 12 is shown as "120".
    Slider2->setRange(5, 20);
    Slider2->setSingleStep(1);
    Slider2->setPageStep(5);
    lblInverseWords = named(new QLabel, "lblInverseWords");
    grid->addWidget(Slider2, 6, 1);
    grid->addWidget(lblInverseWords, 6, 2);
    // The label follows when the mouse button is released (and on keys and clicks, which end there too).
    connect(Slider2, &QSlider::sliderReleased, this, [this] { lblInverseWords->setText(QString::number(Slider2->value() * 10)); });
    // Qt emits actionTriggered before the slider takes its new value. The zero timer puts the
    // reading off until the event loop runs again; read directly, the label would show the value
    // before the step.
    connect(Slider2, &QSlider::actionTriggered, this, [this] {
        QTimer::singleShot(0, this, [this] { lblInverseWords->setText(QString::number(Slider2->value() * 10)); });
    });

    // Builds one distance row as a chain: the scroll bar writes its value into the read-only box,
    // and the box's text change resizes the main window through distanceChanged. That method finds
    // the box through the member variables, which are assigned only after this function has
    // returned, so nothing in here may change the box's text.
    auto distance = [&](const char* scrollName, const char* boxName, const QString& caption, int row, bool height) {
        grid->addWidget(new QLabel(caption), row, 0);
        auto* scroll = named(new QScrollBar(Qt::Vertical), scrollName);
        scroll->setRange(0, 2000);
        scroll->setFixedHeight(twipsToPixels(500));
        auto* box = named(new QLineEdit, boxName);
        box->setReadOnly(true);
        auto* line = new QHBoxLayout;
        line->addWidget(box);
        line->addWidget(scroll);
        line->addStretch();
        grid->addLayout(line, row, 1, 1, 2);
        connect(scroll, &QScrollBar::valueChanged, box, [box](int v) { box->setText(QString::number(v)); });
        connect(box, &QLineEdit::textChanged, this, [this, height] { distanceChanged(height); });
        return std::make_pair(scroll, box);
    };
    std::tie(VScroll1, txtHeightDistance) =
        distance("VScroll1", "txtHeightDistance", tr("Down distance:"), 7, true);
    std::tie(VScroll2, txtWidthDistance) =
        distance("VScroll2", "txtWidthDistance", tr("Left distance:"), 8, false);
    grid->setRowStretch(9, 1);
    return page;
}

QWidget* frmCheck1::buildWordOrderTab()
{
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    auto* direction = new QGroupBox;
    auto* directionColumn = new QVBoxLayout(direction);
    // These captions stand only until List1_Click puts the languages of the chosen pair into them.
    optBiH = named(new QRadioButton(tr("Translate Bosnian word to German word")), "optBiH");
    optEng = named(new QRadioButton(tr("Translate German word to Bosnian word")), "optEng");
    directionColumn->addWidget(optBiH);
    directionColumn->addWidget(optEng);
    auto* order = new QGroupBox;
    auto* orderColumn = new QVBoxLayout(order);
    optAscending = named(new QRadioButton(tr("Display translated words sorted Ascending")), "optAscending");
    optDescending =
        named(new QRadioButton(tr("Display translated words sorted Descending")), "optDescending");
    orderColumn->addWidget(optAscending);
    orderColumn->addWidget(optDescending);
    grid->addWidget(direction, 0, 0, 1, 2);
    grid->addWidget(order, 1, 0, 1, 2);

    cmdMWC = named(new QPushButton(tr("MWC")), "cmdMWC");
    cmdFWC = named(new QPushButton(tr("FWC")), "cmdFWC");
    List2 = named(new QListWidget, "List2");
    List3 = named(new QListWidget, "List3");
    grid->addWidget(cmdMWC, 2, 0);
    grid->addWidget(cmdFWC, 2, 1);
    grid->addWidget(List2, 3, 0);
    grid->addWidget(List3, 3, 1);
    auto* charsets = new QHBoxLayout;
    charsets->addWidget(new QLabel(tr("CURRENT CHARSETS")));
    lblCharsetML = valueLabel("lblCharsetML");
    lblCharsetFL = valueLabel("lblCharsetFL");
    charsets->addWidget(lblCharsetML);
    charsets->addWidget(lblCharsetFL);
    grid->addLayout(charsets, 4, 0, 1, 2);

    // Choosing a script changes the global at once; cmdOk_Click later saves it with the dictionary
    // in use. Row numbers are used directly as positions in fontScriptList(), so fillCharsetLists
    // has to add the entries in that same order. Row -1, which a list without a selection reports,
    // leaves label and global as they were.
    auto charsetClick = [this](QListWidget* list, QLabel* label, bool mother) {
        connect(list, &QListWidget::currentRowChanged, this, [label, mother](int row) {
            if (row < 0 || row >= fontScriptList().size())
                return;
            const FontScriptEntry& entry = fontScriptList().at(row);
            label->setText(fontScriptName(entry.code)); // in the user's language
            (mother ? globals().fontScriptML : globals().fontScriptFL) = entry.code;
        });
    };
    charsetClick(List2, lblCharsetML, true);
    charsetClick(List3, lblCharsetFL, false);
    connect(cmdMWC, &QPushButton::clicked, this, [this] {
        MsgBox(tr("Font script of %1 language.").arg(m_values.mother), vbOKOnly, globals().applicationTitle,
               this);
    });
    connect(cmdFWC, &QPushButton::clicked, this, [this] {
        MsgBox(tr("Font script of %1 language.").arg(m_values.foreign), vbOKOnly, globals().applicationTitle,
               this);
    });
    return page;
}

QWidget* frmCheck1::buildDictionariesTab()
{
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->addWidget(new QLabel(tr("List of avaliable dictionaries.")), 0, 0, 1, 3);
    List1 = named(new QListWidget, "List1");
    grid->addWidget(List1, 1, 0, 1, 3);
    // itemClicked answers the mouse only. fillDictionaries, which selects a row from code, has to
    // call List1_Click itself.
    connect(List1, &QListWidget::itemClicked, this, [this] { List1_Click(); });

    grid->addWidget(new QLabel(tr("Dictionary in current use.")), 2, 0, 1, 3);
    lblSelectedDictionary = valueLabel("lblSelectedDictionary");
    grid->addWidget(lblSelectedDictionary, 3, 0, 1, 3);
    grid->addWidget(new QLabel(tr("Records:")), 4, 0);
    lblRecords = valueLabel("lblRecords");
    grid->addWidget(lblRecords, 4, 1);
    grid->addWidget(new QLabel(tr("Icon:")), 5, 0);
    Picture1 = named(new QLabel, "Picture1");
    Picture1->setFixedSize(36, 36);
    grid->addWidget(Picture1, 5, 1);
    cmdDelDict = named(new QPushButton(tr("DELETE")), "cmdDelDict");
    // There is nothing to delete until List1_Click has chosen a pair and switched the button on.
    cmdDelDict->setEnabled(false);
    grid->addWidget(cmdDelDict, 4, 2, 2, 1);
    connect(cmdDelDict, &QPushButton::clicked, this, &frmCheck1::cmdDelDict_Click);

    auto* speech = new QGroupBox;
    auto* speechGrid = new QGridLayout(speech);
    cmdColumnSpeak = named(new QPushButton, "cmdColumnSpeak");
    chkASTTS = named(new QCheckBox(tr("Auto select TTS component")), "chkASTTS");
    lblSelectedTTSlang = valueLabel("lblSelectedTTSlang");
    lblModelGender = valueLabel("lblModelGender");
    lblSpeedVoice = valueLabel("lblSpeedVoice");
    lblPitchVoice = valueLabel("lblPitchVoice");
    speechGrid->addWidget(cmdColumnSpeak, 0, 0);
    speechGrid->addWidget(lblSelectedTTSlang, 0, 1, 1, 2);
    speechGrid->addWidget(chkASTTS, 1, 0, 1, 3);
    speechGrid->addWidget(lblModelGender, 2, 0);
    speechGrid->addWidget(lblSpeedVoice, 2, 1);
    speechGrid->addWidget(lblPitchVoice, 2, 2);
    grid->addWidget(speech, 6, 0, 1, 3);
    connect(cmdColumnSpeak, &QPushButton::clicked, this, &frmCheck1::cmdColumnSpeak_Click);
    return page;
}

void frmCheck1::report(const QString& procedure, const Failure& failure, bool orderNumberFirst)
{
    // The log entry is written before the message box opens, so it does not depend on the user's
    // answer.
    WriteErrorLog(kWindowName + procedure, failure);
    const QString number = QString::number(failure.number());
    MsgBox(orderNumberFirst
               ? tr("Error number: %1\r\nError description: %2").arg(number, failure.description())
               : tr("Error description: %1\r\nError Number: %2").arg(failure.description(), number),
           vbOKOnly, globals().applicationTitle, this);
}

// Fills every tab, first after opening and again after a deletion. The order matters: the speech
// option and the presence rule have to be in place before fillDictionaries, because the
// List1_Click it runs asks both. A failure before m_loaded is set leaves the flag false, and OK
// then saves nothing.
void frmCheck1::Timer1_Timer()
{
    Timer1->stop();
    const auto failure = attempt([&] {
        m_sharedStartup = AutostartEntry::existsForAllUsers(autostartEntryName());
        chkAutostart->setEnabled(!m_sharedStartup);

        // List1_Click replaces the current icon as soon as a dictionary is clicked. This copy is
        // what Cancel goes back to.
        m_trayIconAtOpening = globals().currentIcon;
        m_values.mother = stored(QStringLiteral("LastUsedMotherLanguage"));
        m_values.foreign = stored(QStringLiteral("LastUsedForeignLanguage"));
        m_values.motherShort = stored(QStringLiteral("LastSnUsedMotherLanguage"));
        m_values.foreignShort = stored(QStringLiteral("LastSnUsedForeignLanguage"));
        m_values.currentDictionary = stored(QStringLiteral("CurrentDictionary"));
        // A missing setting becomes empty text here. Otherwise the kAbsent marker would turn up as
        // a language name in the tray's tip and be saved by OK.
        for (QString* value : {&m_values.mother, &m_values.foreign, &m_values.motherShort, &m_values.foreignShort,
                               &m_values.currentDictionary}) {
            if (*value == kAbsent)
                value->clear();
        }
        fillCharsetLists();

        List1->clear();
        // The main window's toolbar is out of sight while the dialog is open; closeEvent shows it
        // again.
        if (QMainWindow* main = mainWindowWithWorkspace()) {
            if (auto* toolbar = main->findChild<QToolBar*>())
                toolbar->hide();
        }
        // A refill keeps the engine it has. Creation may give null, and firstModeSpeaking then
        // finds no voice for any language, so the rest of the dialog works without speech.
        if (!m_engine) {
            m_engine = TextToSpeech::create();
            if (m_engine)
                m_engine->setInitialized(1);
        }

        if (stored(QStringLiteral("JezikZaPrikaz")).trimmed() == QLatin1String("Foreign language"))
            optEng->setChecked(true);
        else
            optBiH->setChecked(true);

        VScroll1->setValue(int(globals().extraFrameHeight));
        VScroll2->setValue(int(globals().extraFrameWidth));
        // The box shows the value also when the bar stood there already.
        txtHeightDistance->setText(QString::number(VScroll1->value()));
        txtWidthDistance->setText(QString::number(VScroll2->value()));

        // Set before the dictionaries are listed: selecting one runs List1_Click, which unchecks
        // this box when neither language can be spoken and chooses a voice when the box is
        // checked.
        chkASTTS->setChecked(settingOrDefault(QStringLiteral("ASTTS"), QStringLiteral("Y")) == QLatin1String("Y"));
        if (settingOrDefault(QStringLiteral("NacinSortiranja"), QStringLiteral("Desc")) == QLatin1String("Asc"))
            optAscending->setChecked(true);
        else
            optDescending->setChecked(true);

        // A refill (after a deletion) keeps the rule, so that a box going back to its stored state
        // runs its step as a click does: the shortcut window or the tray icon follows the box.
        if (!m_presence)
            m_presence = std::make_unique<PresenceRule>(trayAvailability()());
        // A new rule starts with all boxes unchecked, so on the first fill only a box stored as
        // checked runs its step. A store with none checked therefore triggers nothing, and
        // ensureSomewhere has to follow. Desktop is unchecked only by "N"; a missing value counts
        // as checked.
        m_presence->set(PresenceRule::Box::Tray, stored(QStringLiteral("AppIconInSysTrey")) == QLatin1String("Yes"));
        m_presence->set(PresenceRule::Box::Shortcut, stored(QStringLiteral("SwowIconInTray")) == QLatin1String("Yes"));
        m_presence->set(PresenceRule::Box::Desktop, stored(QStringLiteral("ApplicationVisible")) != QLatin1String("N"));
        m_presence->ensureSomewhere();
        applyPresence();

        const bool autostart = settingOrDefault(QStringLiteral("ApplicationAutoStartUpOnBoot"), QStringLiteral("No")) ==
                               QLatin1String("Yes");
        chkAutostart->setChecked(autostart);
        const bool autocomplete =
            settingOrDefault(QStringLiteral("AutoCompleteWord"), QStringLiteral("No")) == QLatin1String("Yes");
        chkAutocompleteWord->setChecked(autocomplete);
        // The two look-up options read odd values differently: this one is on unless the store
        // says "No", while the next one is on only for "Yes".
        chkFindInflectedForms->setChecked(settingOrDefault(kFindInflectedFormsKey, QStringLiteral("Yes")) !=
                                          QLatin1String("No"));
        chkTranslateSelection->setChecked(
            settingOrDefault(kTranslateSelectionKey, kTranslateSelectionDefault) == QLatin1String("Yes"));

        txtInternet->setText(settingOrDefault(QStringLiteral("InternetURL"), readWebConfiguration().productAddress));

        Slider1->setValue(globals().clipboardPollTenths);
        // Written directly because setValue emits no signal when the slider already stands at that
        // value, and the label would then stay empty. The slider also limits the value to its
        // range: a stored 2 becomes 4.
        lblRemainderTime->setText(QString::number(Slider1->value()));
        Slider2->setValue(globals().inverseWordsCount);
        lblInverseWords->setText(QString::number(Slider2->value() * 10));

        fillDictionaries();
        // Set before the return below. Without a dictionary the other controls are still filled,
        // so OK may save them.
        m_loaded = true;
        if (!m_dictionariesListed)
            return;

        // While the tag holds text, Combo1_Click ignores the combo box, so that filling the list
        // does not count as the user's choice of a help file.
        Combo1->setProperty("tag", QStringLiteral("FormLoad"));
        Combo1->clear();
        const QString lastHelp = stored(QStringLiteral("LastUsedHelp"));
        // The last four characters, ".CHM", are cut off, so "Guide.CHM" is listed as "Guide".
        // Combo1_Click and cmdOk_Click add the extension again.
        for (const QString& name : filesMatchingCaseBlind(programFolder(), QStringLiteral("*.CHM")))
            Combo1->addItem(name.left(name.size() - 4));
        m_helpFileName = QFileInfo(globals().helpFile).completeBaseName();
        // Both names start out equal. cmdOk_Click writes the help setting only when the picked
        // name differs from the one in use.
        m_helpPicked = m_helpFileName;
        if (lastHelp != kAbsent && Combo1->count() > 0) {
            // The stored name loses its extension the same way and is compared without regard to
            // case. Without a match findText gives -1, which leaves nothing selected.
            const int row = Combo1->findText(lastHelp.left(lastHelp.size() - 4), Qt::MatchFixedString);
            Combo1->setCurrentIndex(row);
        } else {
            Combo1->setCurrentIndex(-1);
        }
        Combo1->setProperty("tag", QString());
    });
    if (failure)
        report(QStringLiteral(" Sub Timer1_Timer"), *failure, true);
}

void frmCheck1::fillCharsetLists()
{
    for (auto [list, key] : {std::make_pair(List2, QStringLiteral("FontScriptML")),
                             std::make_pair(List3, QStringLiteral("FontScriptFL"))}) {
        {
            // Emptying and filling the list would otherwise run the row handler and change label
            // and global on the way. The blocker ends with this block on purpose: the selection
            // below has to reach the handler, which sets both from the stored script. A stored
            // script that is not in the list selects nothing.
            const QSignalBlocker quiet(list);
            list->clear();
            for (const FontScriptEntry& entry : fontScriptList())
                list->addItem(entry.code);
            list->setCurrentRow(-1);
        }
        const QList<QListWidgetItem*> found = list->findItems(stored(key), Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (!found.isEmpty())
            list->setCurrentItem(found.first());
    }
}

void frmCheck1::presenceClicked(PresenceRule::Box box, bool checked)
{
    // Before the first fill there is no rule. A click then changes only the box itself, and the
    // fill sets it from the store.
    if (!m_presence)
        return;
    m_presence->set(box, checked);
    applyPresence();
}

// Carries the rule's state to the three boxes and to the main window's menu entry and toolbar
// button, then does what the last steps asked for. The take functions hand out each request once,
// so calling this again without a new step opens, hides or adds nothing. The notice comes last,
// when everything it speaks of is already in place.
void frmCheck1::applyPresence()
{
    PresenceRule& rule = *m_presence;
    const std::pair<QCheckBox*, PresenceRule::Box> boxes[] = {{chkSgowInTray, PresenceRule::Box::Shortcut},
                                                               {chkAppIconInSysTrey, PresenceRule::Box::Tray},
                                                               {chkVisible, PresenceRule::Box::Desktop}};
    for (const auto& [widget, box] : boxes) {
        widget->setChecked(rule.checked(box));
        widget->setEnabled(rule.enabled(box));
    }
    if (QAction* visible = mainAction(QStringLiteral("mnuFileVisible"))) {
        visible->setEnabled(rule.visibleEnabled());
        visible->setChecked(rule.visibleChecked());
    }
    if (QAction* toTray = mainAction(QStringLiteral("MoveAppInTrey")))
        toTray->setEnabled(rule.moveToTrayEnabled());
    // Three cases: no value means no step asked for anything, true shows the shortcut window,
    // false hides it. The tray request below works the same way.
    if (const std::optional<bool> shortcut = rule.takeShortcutWindow()) {
        if (*shortcut)
            openShortcutWindow();
        else
            hideShortcutWindow();
    }
    if (const std::optional<bool> tray = rule.takeTrayIcon())
        trayRefresh(globals().currentIcon, false, *tray);
    const QString notice = rule.takeNotice();
    if (!notice.isEmpty())
        MsgBox(notice, vbOKOnly | vbInformation, globals().applicationTitle, this);
}

// Takes the icon away, fills its record anew and puts it back only when add is true, so false
// removes the icon but still leaves a current record behind. reloadNames goes back to the language
// names in the store, dropping those of a dictionary that was merely clicked. Without a tray
// object nothing happens, and the names are not reloaded either.
void frmCheck1::trayRefresh(const QString& iconFile, bool reloadNames, bool add)
{
    TrayIcon* tray = trayIcon();
    if (!tray)
        return;
    tray->deleteTrayIcon();
    if (reloadNames) {
        m_values.foreign = stored(QStringLiteral("LastUsedForeignLanguage"));
        m_values.mother = stored(QStringLiteral("LastUsedMotherLanguage"));
    }
    tray->fillTrayRecord(iconFile, trayTipText(m_values.foreign, m_values.mother));
    if (add)
        tray->addTrayIcon();
}

void frmCheck1::distanceChanged(bool height)
{
    QMainWindow* main = mainWindowWithWorkspace();
    QLineEdit* box = height ? txtHeightDistance : txtWidthDistance;
    const float value = settingToSingle(box->text(), 0, kExtraFrameRange);
    (height ? globals().extraFrameHeight : globals().extraFrameWidth) = value;
    if (!main)
        return;
    // A minimized or maximized window is brought back to its normal state first, so that the new
    // size applies to what the user sees.
    if (main->isMinimized() || main->isMaximized())
        main->showNormal();
    // The frame around the dialog is measured, or the dialog itself while it has no parent. The
    // sum is made in twips: a frame 6000 twips high with a distance of 300 gives 6000 + 910 + 300
    // = 7210 twips, which is then turned into pixels.
    const QWidget* frame = parentWidget() ? parentWidget() : this;
    if (height)
        main->resize(main->width(), twipsToPixels(pixelsToTwips(frame->height()) + 910 + value));
    else
        main->resize(twipsToPixels(pixelsToTwips(frame->width()) + 200 + value), main->height());
}

// The global changes at once, so the Help button already opens the picked file. The store follows
// only with OK.
void frmCheck1::Combo1_Click()
{
    if (!Combo1->property("tag").toString().isEmpty() || Combo1->currentIndex() < 0)
        return;
    m_helpPicked = Combo1->currentText();
    globals().helpFile = programFile(m_helpPicked + QStringLiteral(".CHM"));
}

// Lists the dictionaries and selects the one in use. m_flaggedIndex is the row that carries "DA"
// in the table and m_chosenIndex the row last clicked; cmdOk_Click changes the table only when
// they differ. A database that cannot be had is treated like an empty table.
void frmCheck1::fillDictionaries()
{
    m_flaggedIndex = -1;
    m_chosenIndex = -1;
    m_dictionariesListed = false;
    KonekcijaNaBazuPodataka(globals().applicationDatabaseState);
    std::shared_ptr<Database> database = applicationDatabase();
    QVector<DictionaryCatalog::Row> rows;
    if (database)
        rows = DictionaryCatalog::listed(*database);
    if (rows.isEmpty()) {
        emptyDictionaryState();
        return;
    }
    m_dictionariesListed = true;
    for (const DictionaryCatalog::Row& row : rows) {
        List1->addItem(DictionaryCatalog::rowText(row.mother, row.foreign));
        // Were several rows to carry the flag, the last one listed would be selected.
        if (row.lastSelected.trimmed() == QLatin1String("DA"))
            m_flaggedIndex = List1->count() - 1;
    }
    if (m_flaggedIndex >= 0) {
        List1->setCurrentRow(m_flaggedIndex);
        List1_Click();
    } else {
        List1->setCurrentRow(-1);
        cmdDelDict->setEnabled(false);
    }
}

// The state without any dictionary: speech and deletion are switched off and the default icon
// takes over. The icon setting is stored right here and does not wait for OK. The tray record is
// filled, but no icon is added.
void frmCheck1::emptyDictionaryState()
{
    chkASTTS->setChecked(false);
    chkASTTS->setEnabled(false);
    setSpeakSide(QString());
    cmdColumnSpeak->setEnabled(false);
    cmdDelDict->setEnabled(false);
    globals().currentIcon = inProgramFolder(kDefaultIconFile);
    store(QStringLiteral("PathNameCurrentTrayIcon"), globals().currentIcon);
    Picture1->setPixmap(QIcon(programFile(kDefaultIconFile)).pixmap(Picture1->size()));
    if (TrayIcon* tray = trayIcon())
        tray->fillTrayRecord(programFile(kDefaultIconFile), trayTipText(m_values.foreign, m_values.mother));
}

// Modes are numbered from 1, which leaves 0 free to mean that no voice was found. The first mode
// with the language wins. A missing engine or a negative id also gives 0, so a result above 0
// proves that m_engine exists.
int frmCheck1::firstModeSpeaking(int languageId) const
{
    if (!m_engine || languageId < 0)
        return 0;
    for (int i = 1; i <= m_engine->ModeCount(); ++i) {
        if (m_engine->LanguageID(i) == languageId)
            return i;
    }
    return 0;
}

// Makes the clicked pair the dialog's working dictionary: first its names and captions, then the
// side that can be spoken, and last the scripts, icon and short name from its table row. The table
// itself is not changed; cmdOk_Click marks the row later.
void frmCheck1::List1_Click()
{
    if (!List1->currentItem())
        return;
    const auto failure = attempt([&] {
        const QString text = List1->currentItem()->text().trimmed();
        lblSelectedDictionary->setText(text);
        m_chosenIndex = List1->currentRow();
        cmdDelDict->setEnabled(true);
        m_chosenPair = DictionaryCatalog::splitRowText(text);
        m_values.mother = m_chosenPair.mother;
        m_values.foreign = m_chosenPair.foreign;
        optBiH->setText(tr("Translate %1 word to %2 word").arg(m_values.mother, m_values.foreign));
        optEng->setText(tr("Translate %1 word to %2 word").arg(m_values.foreign, m_values.mother));

        // A language is speakable when the engine has a mode for its id and the id also has a name
        // of its own, not the collective "Any other language".
        auto speakable = [this](const QString& language) {
            const int id = GetLanguageIDofLangName(language);
            return firstModeSpeaking(id) > 0 && GetTtsNameLanguageOfLangID(id) != kAnyOtherLanguage;
        };
        m_foreignSpeakable = speakable(m_values.foreign);
        m_motherSpeakable = speakable(m_values.mother);
        QString caption = m_speakSide;
        // Only when both languages have a voice can the user switch sides. With one voice the
        // button is locked to that side. With none the side is empty and the automatic voice is
        // unchecked.
        if (m_foreignSpeakable && m_motherSpeakable) {
            cmdColumnSpeak->setEnabled(true);
        } else if (m_foreignSpeakable) {
            caption = kRight;
            cmdColumnSpeak->setEnabled(false);
        } else if (m_motherSpeakable) {
            caption = kLeft;
            cmdColumnSpeak->setEnabled(false);
        } else {
            caption.clear();
            cmdColumnSpeak->setEnabled(false);
            chkASTTS->setChecked(false);
        }
        const QString storedSide = stored(QStringLiteral("SelectedColumnSpeakCaption"));
        // The stored side wins only while both sides are possible. With "LEFT" stored and a voice
        // for the foreign language alone, the caption stays "RIGHT".
        if (storedSide != kAbsent && cmdColumnSpeak->isEnabled())
            caption = storedSide;
        setSpeakSide(caption);
        // The language is shown, and a voice chosen with it, only when the side agrees with the
        // stored one. Otherwise the label is emptied without running its change step.
        if (caption == storedSide)
            showSpeakSide(caption);
        else
            lblSelectedTTSlang->clear();

        std::shared_ptr<Database> database = applicationDatabase();
        if (!database)
            return;
        const std::optional<DictionaryCatalog::Row> row = DictionaryCatalog::find(*database, m_chosenPair);
        if (!row)
            return;
        globals().fontScriptML = row->fontScriptML;
        globals().fontScriptFL = row->fontScriptFL;
        globals().currentIcon = joinPath(globals().iconFolder, row->icon.trimmed()).trimmed();
        Picture1->setPixmap(QIcon(globals().currentIcon).pixmap(Picture1->size()));
        // An icon in the tray changes along with the click, before OK. Cancel puts the earlier one
        // back.
        if (m_presence && m_presence->trayOption() == QLatin1String("Yes"))
            trayRefresh(globals().currentIcon, false, true);
        lblRecords->setText(row->countRecords);
        m_values.currentDictionary = row->shortName;
        m_values.motherShort = row->motherShort;
        m_values.foreignShort = row->foreignShort;
    });
    if (failure)
        report(QStringLiteral(" Private Sub List1_Click"), *failure, false);
}

// LEFT stands for the mother language and RIGHT for the foreign one; any other caption empties the
// label. QLabel has no signal for a text change, so the change step is called by hand, and only
// when the language really differs.
void frmCheck1::showSpeakSide(const QString& caption)
{
    const QString language = caption == kLeft ? m_values.mother : caption == kRight ? m_values.foreign : QString();
    if (lblSelectedTTSlang->text() == language)
        return;
    lblSelectedTTSlang->setText(language);
    lblSelectedTTSlang_Change();
}

// The clicks take turns: the first asks for RIGHT and sets m_speakClicks to 1, the second asks for
// LEFT and sets it back to 0. A side without a voice is passed over. The result is stored at once,
// because List1_Click compares with the stored side when the next dictionary is clicked.
void frmCheck1::cmdColumnSpeak_Click()
{
    if (m_speakClicks == 0) {
        m_speakClicks = 1;
        if (m_foreignSpeakable)
            setSpeakSide(kRight);
    } else {
        if (m_motherSpeakable)
            setSpeakSide(kLeft);
        m_speakClicks = 0;
    }
    store(QStringLiteral("SelectedColumnSpeakCaption"), m_speakSide);
    showSpeakSide(m_speakSide);
}

void frmCheck1::setSpeakSide(const QString& side)
{
    m_speakSide = side;
    // The side is kept as "LEFT" or "RIGHT" (also in the settings); the button shows it in the
    // user's language.
    cmdColumnSpeak->setText(side == kLeft ? tr("LEFT") : side == kRight ? tr("RIGHT") : side);
}

void frmCheck1::lblSelectedTTSlang_Change()
{
    if (chkASTTS->isChecked())
        chooseVoiceOfSpokenSide();
}

// Chooses the first voice for the language of the current side and returns its mode, or 0 when
// there is none. "ASTTS" is stored as "Y" before the voice is looked for, so the option is kept
// even when the result is 0.
int frmCheck1::chooseVoiceOfSpokenSide()
{
    const QString caption = m_speakSide;
    // An empty side gives -1, which firstModeSpeaking answers with 0.
    const int target = caption == kLeft    ? GetLanguageIDofLangName(m_values.mother)
                       : caption == kRight ? GetLanguageIDofLangName(m_values.foreign)
                                           : -1;
    store(QStringLiteral("ASTTS"), QStringLiteral("Y"));
    if (stored(QStringLiteral("KompatibilnostMuzKartice")) == QLatin1String("No"))
        return 0;
    const int mode = firstModeSpeaking(target);
    if (mode <= 0)
        return 0;
    // A mode above 0 means that the engine exists, so it can be used here without another test. It
    // is selected before showModeValues, which asks the engine for its speed, pitch and limits.
    voiceValues().currentMode = mode;
    m_engine->SelectMode(mode);
    showModeValues(mode);
    return mode;
}

// Needs an engine on which the mode is already selected. Each mode has setting keys of its own,
// such as "SpeedVoiceOfMode3" for mode 3, and the engine's present value is handed over along with
// its limits. The labels are read back from the engine, so they show what it holds and not what
// was stored.
void frmCheck1::showModeValues(int mode)
{
    // The mode's own tuned speed and pitch, as every speaking window will use them.
    m_engine->setSpeed(storedWithinLimits(QStringLiteral("SpeedVoiceOfMode%1").arg(mode), m_engine->Speed(),
                                          m_engine->MinSpeed(), m_engine->MaxSpeed()));
    m_engine->setPitch(storedWithinLimits(QStringLiteral("PitchVoiceOfMode%1").arg(mode), m_engine->Pitch(),
                                          m_engine->MinPitch(), m_engine->MaxPitch()));
    lblSpeedVoice->setText(QString::number(m_engine->Speed()));
    lblPitchVoice->setText(QString::number(m_engine->Pitch()));
    // Gender 1 is shown as female and every other value as male.
    lblModelGender->setText(m_engine->Gender(mode) == 1 ? tr("Female") : tr("Male"));
}

// Stores the speech settings for OK. An empty side is not written, so the side stored earlier
// survives a dictionary that cannot be spoken. With the box unchecked only "ASTTS" is written
// after that, and without a matching voice the voice stored before stays.
void frmCheck1::speechStep()
{
    const QString caption = m_speakSide;
    if (caption == kLeft || caption == kRight)
        store(QStringLiteral("SelectedColumnSpeakCaption"), caption);
    if (!chkASTTS->isChecked()) {
        store(QStringLiteral("ASTTS"), QStringLiteral("N"));
        return;
    }
    const int mode = chooseVoiceOfSpokenSide();
    if (mode <= 0)
        return;
    store(QStringLiteral("CurrentLangID"), QString::number(m_engine->LanguageID(mode)));
    store(QStringLiteral("CurrentModeVoice"), QString::number(mode));
    // Speed and pitch come from the engine, where chooseVoiceOfSpokenSide has just set them for
    // this mode.
    store(QStringLiteral("SpeedVoiceOfMode%1").arg(mode), QString::number(m_engine->Speed()));
    store(QStringLiteral("PitchVoiceOfMode%1").arg(mode), QString::number(m_engine->Pitch()));
}

// Saves the dialog in numbered steps and closes it. The steps do not undo each other: a failure
// skips the ones after it, is written to the log without a message, and leaves stored what came
// before. The dialog closes in that case too, but the main window and the Quick Dictionary are
// then not touched.
void frmCheck1::cmdOk_Click()
{
    // What an open Quick Dictionary read when it opened.
    const QStringList quickKeys = {QStringLiteral("CurrentDictionary"), QStringLiteral("JezikZaPrikaz"),
                                   QStringLiteral("NacinSortiranja"), QStringLiteral("FontScriptML"),
                                   QStringLiteral("FontScriptFL"), kFindInflectedFormsKey};
    auto quickValues = [&] {
        QStringList values;
        for (const QString& key : quickKeys)
            values << stored(key);
        return values;
    };
    // Has to be read before the first store() below. Taken later, it would already hold the new
    // values, and an open Quick Dictionary would not be seen to have changed.
    const QStringList quickBefore = quickValues();
    if (!m_loaded) {
        // Before the dialog has filled itself (or after a fill that failed) its controls hold no
        // stored value: writing them would empty the dictionary in use and every other setting.
        ignoreFailure([] { DisKonekcijaNaBazuPodataka(); });
        closeWindow();
        return;
    }
    const auto failure = attempt([&] {
        // 1: exactly the chosen pair carries "DA".
        if (m_chosenIndex >= 0 && m_chosenIndex != m_flaggedIndex) {
            // Reached only when a row was clicked that does not carry the flag yet; otherwise the
            // table is already right and stays unwritten.
            KonekcijaNaBazuPodataka(globals().applicationDatabaseState);
            std::shared_ptr<Database> database = applicationDatabase();
            if (!database)
                throw objectVariableNotSet();
            DictionaryCatalog::markInUse(*database, m_chosenPair);
        }
        // 2 (the charsets with the dictionary in use, below)
        store(QStringLiteral("InternetURL"), txtInternet->text().trimmed());
        if (m_presence) {
            store(QStringLiteral("SwowIconInTray"), m_presence->shortcutOption());
            store(QStringLiteral("AppIconInSysTrey"), m_presence->trayOption());
            store(QStringLiteral("ApplicationVisible"), m_presence->desktopOption());
        }
        store(QStringLiteral("ApplicationAutoStartUpOnBoot"), yesNo(chkAutostart->isChecked()));
        store(QStringLiteral("AutoCompleteWord"), yesNo(chkAutocompleteWord->isChecked()));
        store(kFindInflectedFormsKey, yesNo(chkFindInflectedForms->isChecked()));
        store(kTranslateSelectionKey, yesNo(chkTranslateSelection->isChecked()));
        store(QStringLiteral("PathNameCurrentTrayIcon"), globals().currentIcon);
        DictionaryDescription inUse;
        inUse.shortName = m_values.currentDictionary;
        inUse.motherLanguage = m_values.mother;
        inUse.foreignLanguage = m_values.foreign;
        inUse.motherShort = m_values.motherShort;
        inUse.foreignShort = m_values.foreignShort;
        // The scripts come from the globals because clicks in List2 and List3 change them there,
        // after List1_Click has taken the dictionary's own.
        inUse.fontScriptML = globals().fontScriptML;
        inUse.fontScriptFL = globals().fontScriptFL;
        // Saved before step 3, which reads the language names for the tray's tip back from the
        // store.
        DictionaryBuilder::saveDictionaryInUse(inUse);
        store(QStringLiteral("WidthOBP"), QString::number(globals().extraFrameWidth));
        store(QStringLiteral("HeightOBP"), QString::number(globals().extraFrameHeight));
        // 3
        trayRefresh(globals().currentIcon, true, m_presence && m_presence->trayOption() == QLatin1String("Yes"));
        // 4: the help file the user picked, under its real name.
        if (!m_helpPicked.isEmpty() && m_helpPicked.compare(m_helpFileName, Qt::CaseInsensitive) != 0) {
            globals().helpFile = programFile(m_helpPicked + QStringLiteral(".chm"));
            // The picked file is now the one in use, so the two names agree again.
            m_helpFileName = m_helpPicked;
            store(QStringLiteral("LastUsedHelp"), QFileInfo(globals().helpFile).fileName());
        }
        // 5
        globals().clipboardPollTenths = Slider1->value();
        store(QStringLiteral("MyTime"), QString::number(Slider1->value()));
        // 6
        if (QWidget* quick = findOpenWindow(QStringLiteral("frmMiniDictionary"))) {
            auto* count = quick->findChild<QLabel*>(QStringLiteral("lblWordsInLesson"));
            auto* inverse = quick->findChild<QPushButton*>(QStringLiteral("cmdInverse"));
            // The button follows the new limit in an open Quick Dictionary: with the slider at 10
            // the limit is 100, so 80 words enable it and 100 disable it.
            if (count && inverse)
                inverse->setEnabled(settingToInt(count->text(), 0) < Slider2->value() * 10);
        }
        // 7
        globals().inverseWordsCount = Slider2->value();
        store(QStringLiteral("InverseWordsCount"), QString::number(Slider2->value()));
        // 8
        const bool mother = optBiH->isChecked();
        store(QStringLiteral("optBiH"), mother ? QStringLiteral("Y") : QStringLiteral("N"));
        // Both keys hold the same choice; the fill reads this one back.
        store(QStringLiteral("JezikZaPrikaz"), mother ? QStringLiteral("Mother language") : QStringLiteral("Foreign language"));
        // 9
        store(QStringLiteral("NacinSortiranja"), optAscending->isChecked() ? QStringLiteral("Asc") : QStringLiteral("Desc"));
        // 10: nothing is written while the desktop starts the program for every user.
        if (!m_sharedStartup) {
            // The same name that the fill looked for among the system-wide entries. It also serves
            // as the file name of the program in the program folder.
            const QString entry = autostartEntryName();
            AutostartEntry::write(entry, chkAutostart->isChecked(), joinPath(programFolder(), entry));
        }
        // 11
        speechStep();
    });
    if (failure)
        WriteErrorLog(kWindowName + QStringLiteral(" cmdOK_Click"), *failure);
    // The desktop is no longer a place of the program: the main window goes now, as it stays away at
    // the next start (the tray icon or the shortcut window brings it back).
    const bool leaveDesktop = !failure && m_presence && m_presence->desktopOption() == QLatin1String("N");
    ignoreFailure([] { DisKonekcijaNaBazuPodataka(); });
    // The dialog deletes itself on closing, so whatever depends on its members, such as
    // leaveDesktop, has been worked out before this call.
    closeWindow();
    if (leaveDesktop) {
        ignoreFailure([] {
            // Goes through the main window's own "Visible" entry. Without that entry, or while it
            // is disabled, the window stays where it is.
            if (QAction* visible = mainAction(QStringLiteral("mnuFileVisible")); visible && visible->isEnabled())
                visible->trigger();
        });
    }
    // The running program follows: a Quick Dictionary whose dictionary, direction, order, charsets
    // or inflected-forms option changed opens anew, one that reads the same takes the voice.
    if (!failure) {
        ignoreFailure([&] {
            QWidget* quick = findOpenWindow(QStringLiteral("frmMiniDictionary"));
            if (quick && quickValues() != quickBefore) {
                // The window reads these settings when it opens, so it is closed and opened anew
                // to take them over.
                quick->close();
                openQuickDictionary();
            } else {
                voiceSettingsChanged();
            }
        });
    }
}

// Puts the tray back as the store describes it. The stored option decides whether the icon is
// added, not the box, whose unsaved change is given up, and the names are reloaded for the same
// reason.
void frmCheck1::cmdCancel_Click()
{
    ignoreFailure([&] {
        // The remembered icon is empty when Cancel comes before the first fill; nothing has
        // replaced the current icon by then, so that one is used.
        trayRefresh(m_trayIconAtOpening.isEmpty() ? globals().currentIcon : m_trayIconAtOpening, true,
                    stored(QStringLiteral("AppIconInSysTrey")) == QLatin1String("Yes"));
        if (!m_trayIconAtOpening.isEmpty())
            globals().currentIcon = m_trayIconAtOpening;
    });
    closeWindow();
}

void frmCheck1::cmdHelp_Click()
{
    static const char* const kAnchors[] = {"#General", "#WordOrder", "#Dictionaries"};
    // The tab number picks the anchor, so the anchors must keep the order in which the constructor
    // adds the tabs, and a further tab needs an anchor and a higher limit. An index of -1 becomes
    // 0.
    const int tab = std::clamp(SSTab1->currentIndex(), 0, 2);
    ShowHelpTopic(this, globals().helpFile, QStringLiteral("ApplicationSettings.htm") + QLatin1String(kAnchors[tab]));
}

// Deletes the chosen dictionary after a question: release the file, lock it, remove the table
// rows, hand the settings to a successor, remove the file. Whether that succeeds or not, the
// dialog is filled again at the end, so it shows what is really left.
void frmCheck1::cmdDelDict_Click()
{
    // Disabled while the question is open, so that a second click cannot start another deletion.
    cmdDelDict->setEnabled(false);
    const DictionaryCatalog::Pair pair = DictionaryCatalog::splitRowText(lblSelectedDictionary->text());
    if (MsgBox(tr("Are you sure you want to delete '%1 / %2' dictionary? ").arg(pair.mother, pair.foreign),
               vbYesNo, globals().applicationTitle, this) != vbYes) {
        cmdDelDict->setEnabled(true);
        return;
    }
    const auto failure = attempt([&] {
        // Nothing of this program may still read the file (the Quick Dictionary lets go of both
        // databases as it closes), and no other program may hold it.
        if (QWidget* quick = findOpenWindow(QStringLiteral("frmMiniDictionary")))
            quick->close();
        DisKonekcijaNaExternuBazuPodataka();
        KonekcijaNaBazuPodataka(globals().applicationDatabaseState);
        std::shared_ptr<Database> database = applicationDatabase();
        if (!database)
            return;
        // The row is read before it is removed, because its short name leads to the file.
        const std::optional<DictionaryCatalog::Row> row = DictionaryCatalog::find(*database, pair);
        QString file;
        // A file is removed only if the short name is a plain name, the file exists in the program
        // folder under any spelling of upper and lower case, and its name starts with "Dict_". For
        // a row with the short name "Other" the path stays empty, and only the table changes.
        if (row && DictionaryCatalog::isPlainName(row->shortName)) {
            const QString found = findFileCaseBlind(programFolder(), row->shortName + QStringLiteral(".mdb"));
            if (!found.isEmpty() && QFileInfo(found).fileName().startsWith(QLatin1String("Dict_"), Qt::CaseInsensitive))
                file = found;
        }
        // Locked before the table changes, so that a failure to get the file ends the deletion
        // while the row is still listed.
        ExclusiveFileLock lock;
        if (!file.isEmpty())
            lock.acquireForReplacing(file);

        const DictionaryCatalog::Deletion deletion = DictionaryCatalog::remove(*database, pair);
        lblSelectedDictionary->clear();
        lblRecords->clear();
        if (deletion.wasInUse) {
            // The first of the others, or none; the charsets stay when none is left.
            DictionaryDescription inUse;
            // Starts with the present scripts and otherwise empty names. Without a successor this
            // is what gets saved, so the settings no longer name the deleted dictionary.
            inUse.fontScriptML = globals().fontScriptML;
            inUse.fontScriptFL = globals().fontScriptFL;
            if (deletion.nowInUse) {
                globals().currentIcon = joinPath(globals().iconFolder, deletion.nowInUse->icon.trimmed());
                inUse = DictionaryCatalog::descriptionOf(*deletion.nowInUse);
            }
            takeDictionaryInUse(inUse);
        }
        if (!file.isEmpty()) {
            // The table row is already gone at this point. The failure brings up the message
            // below, and the refilled list no longer shows the dictionary.
            if (!QFile::remove(file))
                throw Failure(FailureCode::PathFileAccessError,
                              QStringLiteral("Path/File access error: cannot remove %1").arg(file));
        }
        // Released only after the file has been removed, so that no other program can take hold of
        // it in between.
        lock.release();
        trayRefresh(globals().currentIcon, true,
                    m_presence && m_presence->trayOption() == QLatin1String("Yes"));
    });
    if (failure) {
        WriteErrorLog(kWindowName + QStringLiteral(" cmdDelDict_Click"), *failure);
        MsgBox(tr("The dictionary could not be deleted.\n\n%1\nError Number: %2")
                   .arg(failure->description())
                   .arg(failure->number()),
               vbOKOnly | vbExclamation, globals().applicationTitle, this);
    }
    // Every control is filled anew from the store and the database.
    m_loaded = false;
    List1->clear();
    Combo1->clear();
    // Until the timer fires, m_loaded is false and the lists are empty. An OK pressed in that time
    // closes the dialog without saving.
    Timer1->start(100);
    cmdDelDict->setEnabled(true);
}

// Writes the same description to the store, to m_values and to the globals. Were one of them left
// behind, a later OK would save parts of the deleted dictionary again.
void frmCheck1::takeDictionaryInUse(const DictionaryDescription& inUse)
{
    DictionaryBuilder::saveDictionaryInUse(inUse);
    m_values.currentDictionary = inUse.shortName;
    m_values.mother = inUse.motherLanguage;
    m_values.foreign = inUse.foreignLanguage;
    m_values.motherShort = inUse.motherShort;
    m_values.foreignShort = inUse.foreignShort;
    globals().fontScriptML = inUse.fontScriptML;
    globals().fontScriptFL = inUse.fontScriptFL;
}

void frmCheck1::closeWindow()
{
    closeChildWindow(this);
}

void frmCheck1::closeEvent(QCloseEvent* event)
{
    // A fill still waiting must not run on a dialog that is closing.
    Timer1->stop();
    // Each step ignores its own failure, so the size, the speech engine and the toolbar are dealt
    // with independently and the close is accepted in the end.
    ignoreFailure([&] {
        if (QMainWindow* main = mainWindowWithWorkspace()) {
            // Sizes of zero mean that none was kept at opening, and the main window stays as it
            // is.
            if (m_mainHeight > 0 && m_mainWidth > 0)
                main->resize(m_mainWidth, m_mainHeight);
        }
    });
    ignoreFailure([&] {
        // Speech is stopped before the engine is let go.
        if (m_engine)
            m_engine->StopSpeaking();
        m_engine.reset();
    });
    ignoreFailure([] { showMainToolbar(); });
    event->accept();
}
