/*
 * Shows a small window that lists the program's modules and starts the chosen one, keeping its
 * place, list font and colours in the settings. The constructor builds the controls, lays them out
 * and loads the stored look while the window is still hidden; later move, resize and state events
 * save the place and lay out again through Form_Resize. A choice goes from the selected row
 * through startMenuModuleFor to one Call routine, and all of these but CallExit pass the
 * dictionary check in callModule. Without a dictionary the installer is started instead, and a
 * single-shot timer then ends the program.
 */
#include "frmStartMenu.h"

#include "appglobals.h"
#include "colorsetting.h"
#include "failurepolicy.h"
#include "frmAbout.h"
#include "handoff.h"
#include "helpviewer.h"
#include "MDIForm1.h"
#include "nodictionary.h"
#include "settings.h"
#include "startmenusettings.h"
#include "startup.h"
#include "twips.h"
#include "twipsgeometry.h"
#include "windowopeners.h"

#include <QColorDialog>
#include <QEvent>
#include <QFontDialog>
#include <QFontInfo>
#include <QFrame>
#include <QListWidget>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>

#include <algorithm>

namespace {
// Serves as the object name, as the key of both window openings and as the start of the routine
// names given to logAndLeave, so a change here reaches all three.
const QString kWindowName = QStringLiteral("frmStartMenu");
const QString kHelpTopic = QStringLiteral("Morvalashortcut.htm");
// Said by the Help button alone; the modules in the list, the Help entry included, use
// noDictionaryMessage().
QString helpNeedsDictionary()
{
    return frmStartMenu::tr(
        "Before use Help for application 'Morvala' you have to add a dictionary and other required "
        "components "
        "with application for it.\n"
        " Application: 'Morvala' will start apropriate application for add new dictionary and other required "
        "componenets.");
}

// The size until a stored place is read. At this width "Minimize" gets 2910 - 2190 = 720 twips and
// ends at 1875 + 720 = 2595, level with the right edge of "Call selected module" at 105 + 2490.
constexpr int kDesignWidthTwips = 2910;
constexpr int kDesignHeightTwips = 3315;

// The controls' places in twips. The list and the frame follow the window's size; inside the frame
// "Call selected module" spans the frame and the three small buttons stand left of "Minimize".
constexpr int kListLeft = 210;
constexpr int kListTop = 105;
constexpr int kFrameLeft = 105;
constexpr int kFrameHeight = 1140;
constexpr int kButtonHeight = 435;
constexpr int kCallLeft = 105;
constexpr int kCallTop = 105;
// 60 twips below the call button, which ends at 105 + 435 = 540. The row ends at 1035 and leaves
// 105 of the frame's 1140.
constexpr int kRowTop = 600;
constexpr int kHelpLeft = 105;
constexpr int kHelpWidth = 750;
constexpr int kFontsLeft = 915;
constexpr int kColorsLeft = 1395;
constexpr int kSmallWidth = 420;
// The row keeps gaps of 60 twips: Help ends at 855, F at 1335 and C at 1815. Of the four buttons
// in the row, this last one alone grows with the window.
constexpr int kMinimizeLeft = 1875;

// Goes back to none when the window is released.
QPointer<frmStartMenu>& openWindow()
{
    static QPointer<frmStartMenu> instance;
    return instance;
}

// Each value is converted by itself; they are doubles so that sizes worked out from the window
// keep their fractions until then.
QRect twipsRect(double left, double top, double width, double height)
{
    return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

// Turns a missing main window into a failure, so that callers can use the reference without a
// test. They call it inside logAndLeave, which takes the failure.
MDIForm1& mainForm()
{
    MDIForm1* main = mainWindow();
    if (!main)
        throw objectVariableNotSet();
    return *main;
}
} // namespace

frmStartMenu::frmStartMenu(QWidget* parent) : QWidget(parent)
{
    // Set first, so that instance() finds this window from here on. The pointer clears itself when
    // the window is destroyed, which closing brings about through WA_DeleteOnClose; the next
    // opening then builds a new one.
    openWindow() = this;
    setObjectName(kWindowName);
    setWindowTitle(tr("Morvala shortcut."));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    if (!globals().currentIcon.isEmpty())
        setWindowIcon(QIcon(globals().currentIcon));
    // The order matters: the layout and Form_Load use the controls made here, and the layout reads
    // the size set on the next line.
    createControls();
    resize(twipsToPixels(kDesignWidthTwips), twipsToPixels(kDesignHeightTwips));
    layoutControls();
    Form_Load();
}

frmStartMenu* frmStartMenu::instance()
{
    return openWindow();
}

void frmStartMenu::registerOpener()
{
    setWindowOpener(kWindowName, [](const QStringList&) {
        frmStartMenu* window = instance();
        if (!window) {
            // It has no parent and frees itself on close, so no owner has to be kept for it.
            window = new frmStartMenu;
            window->showMinimized();
            return true;
        }
        // A window a call hid comes back as it was, minimised.
        window->show();
        window->raise();
        // A minimised window stays in the taskbar and does not take the focus; a restored one gets
        // the keyboard.
        if (!window->isMinimized())
            window->activateWindow();
        return true;
    });
    // Answers false when there is no window to hide and does not create one for it. The window is
    // hidden, not closed, so its list and selection last until the next show.
    setWindowOpener(kWindowName + QStringLiteral("/Hide"), [](const QStringList&) {
        frmStartMenu* window = instance();
        if (!window)
            return false;
        window->hide();
        return true;
    });
}

void frmStartMenu::createControls()
{
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    // White and black become the design colours that Form_Load reads back from the palette and
    // hands to readListLook.
    setListColor(QPalette::Base, Qt::white);
    setListColor(QPalette::Text, Qt::black);

    // A borderless frame below the list holds the buttons.
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::NoFrame);

    // The buttons are children of the frame, so their places count from its corner and not from
    // the window's.
    auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, Frame1);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    cmdCall = button("cmdCall", tr("Call selected module"));
    QFont bold = cmdCall->font();
    bold.setBold(true);
    cmdCall->setFont(bold);
    cmdHelp = button("cmdHelp", tr("Hep"));
    cmdFonts = button("cmdFonts", QStringLiteral("F"));
    cmdColors = button("cmdColors", QStringLiteral("C"));
    cmdMinimize = button("cmdMinimize", tr("Minimize"));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Single shot, so one start gives one timeout and the program is ended once.
    Timer1->setSingleShot(true);
    Timer1->setInterval(500);

    connect(cmdCall, &QPushButton::clicked, this, &frmStartMenu::cmdCall_Click);
    connect(List1, &QListWidget::itemDoubleClicked, this, &frmStartMenu::List1_DblClick);
    connect(cmdMinimize, &QPushButton::clicked, this, &frmStartMenu::cmdMinimize_Click);
    connect(cmdColors, &QPushButton::clicked, this, &frmStartMenu::cmdColors_Click);
    connect(cmdFonts, &QPushButton::clicked, this, &frmStartMenu::cmdFonts_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmStartMenu::cmdHelp_Click);
    connect(Timer1, &QTimer::timeout, this, &frmStartMenu::Timer1_Timer);

    // The widths follow the window, so it is never so narrow that "Call selected module" or
    // "Minimize" loses its caption, nor so low that the list has no room for two lines.
    const int minimumWidth = std::max(twipsToPixels(2190) + cmdMinimize->sizeHint().width(),
                                      twipsToPixels(420) + cmdCall->sizeHint().width());
    // These numbers mirror layoutControls, which takes 1400 twips off the height for the list,
    // 2190 off the width for "Minimize" and 420 for "Call selected module". A change there needs
    // the same change here, or the captions and the two lines no longer fit.
    setMinimumSize(minimumWidth, twipsToPixels(1400) + 2 * List1->fontMetrics().height());
}

void frmStartMenu::Form_Load()
{
    logAndLeave(kWindowName + QStringLiteral(" Private Sub Form_Load"), [this] {
        // A window not yet shown has no place of its own (it would read as 0, 0): without a stored
        // place it takes the middle of the screen, and that is the place saved.
        centerOnScreen(this);
        // The centred place at design size goes in as the fallback. None of the moves in this
        // routine is saved, because Form_Resize leaves at once while the window is hidden.
        const StoredStartMenuPlace stored =
            readStartMenuPlace({pixelsToTwips(x()), pixelsToTwips(y()), pixelsToTwips(width()), pixelsToTwips(height())});
        // The window opens minimised: the place is where it comes back to when it is restored.
        if (stored.positionStored)
            move(twipsToPixels(stored.place.left), twipsToPixels(stored.place.top));
        // The size comes before keepOnScreen, so that the check sees the final place and size; a
        // place stored on a larger desktop could otherwise leave part of the window outside.
        resize(twipsToPixels(stored.place.width), twipsToPixels(stored.place.height));
        keepOnScreen(this);

        // QFontInfo tells the font really in use, where QFont would tell the one asked for.
        const QFontInfo font(List1->font());
        // Has to be set before applyListLook, which hands it to wholeFontSize beside the wanted
        // size.
        m_designFontSize = font.pointSize();
        ListLook design;
        design.fontName = font.family();
        design.fontSize = m_designFontSize;
        design.bold = font.bold();
        design.italic = font.italic();
        design.strikethru = font.strikeOut();
        design.underline = font.underline();
        design.foreColor = colorToValue(List1->palette().color(QPalette::Active, QPalette::Text));
        design.backColor = colorToValue(List1->palette().color(QPalette::Active, QPalette::Base));
        applyListLook(readListLook(design));

        List1->addItems(startMenuEntries());
        List1->update();
        // A hidden window gets its resize event only when it is shown, so the controls are fitted
        // to the loaded size here.
        layoutControls();
    });
}

// Starts from the list's present font, so that attributes a ListLook does not carry stay as they
// are. It changes the list and saves nothing; cmdFonts_Click does the saving itself.
void frmStartMenu::applyListLook(const ListLook& look)
{
    QFont font = List1->font();
    font.setFamily(look.fontName);
    font.setPointSize(wholeFontSize(look.fontSize, m_designFontSize));
    font.setBold(look.bold);
    font.setItalic(look.italic);
    font.setStrikeOut(look.strikethru);
    font.setUnderline(look.underline);
    List1->setFont(font);
    setListColor(QPalette::Text, colorFromValue(look.foreColor));
    setListColor(QPalette::Base, colorFromValue(look.backColor));
}

void frmStartMenu::setListColor(QPalette::ColorRole role, const QColor& color)
{
    // The same colours whether or not the window is the active one.
    QPalette palette = List1->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, role, color);
    // The palette above is a copy, so the list changes only when it is set back.
    List1->setPalette(palette);
}

// The row counted from 0, or -1 with nothing selected. The selection is asked and not the current
// row, because a list can have a current row that is not selected.
int frmStartMenu::selectedIndex() const
{
    const QList<QListWidgetItem*> selected = List1->selectedItems();
    return selected.isEmpty() ? -1 : List1->row(selected.first());
}

void frmStartMenu::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmStartMenu::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    // A window that is only moved keeps its new place too.
    Form_Resize();
}

void frmStartMenu::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Restored from the taskbar: its place is saved and its controls laid out again.
    if (event->type() == QEvent::WindowStateChange)
        Form_Resize();
}

void frmStartMenu::Form_Resize()
{
    // The geometry of a hidden or minimised window is not the place the user gave it. Without this
    // test the moves made during Form_Load would overwrite the stored place.
    if (isMinimized() || !isVisible())
        return;
    logAndLeave(kWindowName + QStringLiteral(" Private Sub cmdMinimize_Click"), [this] {
        // Every move or resize event of a visible, restored window comes through here, so dragging
        // it saves the place repeatedly.
        saveStartMenuPlace({pixelsToTwips(x()), pixelsToTwips(y()), pixelsToTwips(width()), pixelsToTwips(height())});
        layoutControls();
    });
}

void frmStartMenu::layoutControls()
{
    const double width = pixelsToTwips(this->width());
    const double height = pixelsToTwips(this->height());
    const double listHeight = height - 1400;
    // At 2910 by 3315 twips the list is 2490 wide and 1915 high; the frame starts at 2015, is 2700
    // wide and ends at 3155, 160 above the window's bottom.
    List1->setGeometry(twipsRect(kListLeft, kListTop, width - 420, listHeight));
    Frame1->setGeometry(twipsRect(kFrameLeft, listHeight + 100, width - 210, kFrameHeight));
    // The frame is width - 210, and a margin of 105 on each side gives width - 420.
    cmdCall->setGeometry(twipsRect(kCallLeft, kCallTop, width - 420, kButtonHeight));
    cmdHelp->setGeometry(twipsRect(kHelpLeft, kRowTop, kHelpWidth, kButtonHeight));
    cmdFonts->setGeometry(twipsRect(kFontsLeft, kRowTop, kSmallWidth, kButtonHeight));
    cmdColors->setGeometry(twipsRect(kColorsLeft, kRowTop, kSmallWidth, kButtonHeight));
    // 2190 is the button's left edge, 1875, plus the frame's own left 105 and a right margin of
    // 105 both inside and outside the frame.
    cmdMinimize->setGeometry(twipsRect(kMinimizeLeft, kRowTop, width - 2190, kButtonHeight));
}

void frmStartMenu::cmdCall_Click()
{
    logAndLeave(kWindowName + QStringLiteral(" Private Sub cmdCall_Click"), [this] {
        // Comes before the module is started, so the window is out of the way of what opens. It is
        // minimised even when nothing is selected.
        showMinimized();
        const QString currentDictionary = GetSetting(kSectionMain, QStringLiteral("CurrentDictionary"), kAbsent);
        // No selection goes in as -1. The setting is read anew on each call, so the choice follows
        // the dictionary in use now and not the one at load.
        switch (startMenuModuleFor(selectedIndex(), currentDictionary)) {
        case StartMenuModule::MasterDictionary:
            CallMasterDictionary();
            break;
        case StartMenuModule::QuickDictionary:
            CallMorvala();
            break;
        case StartMenuModule::BasicScreen:
            CallBasicScreen();
            break;
        case StartMenuModule::ApplicationSettings:
            CallApplicationSettings();
            break;
        case StartMenuModule::SpeechOutputSettings:
            CallSettingsSpeechOutput();
            break;
        case StartMenuModule::About:
            CallAbout();
            break;
        case StartMenuModule::Help:
            CallHelp();
            break;
        case StartMenuModule::Exit:
            CallExit();
            break;
        case StartMenuModule::Nothing:
            break;
        }
    });
}

void frmStartMenu::List1_DblClick()
{
    logAndLeave(kWindowName + QStringLiteral(" Private Sub List1_DblClick"), [this] {
        // Without a selected row cmdCall_Click would still minimise the window.
        if (selectedIndex() != -1)
            cmdCall_Click();
    });
}

void frmStartMenu::cmdMinimize_Click()
{
    logAndLeave(kWindowName + QStringLiteral(" Private Sub cmdMinimize_Click"), [this] { showMinimized(); });
}

void frmStartMenu::cmdColors_Click()
{
    logAndLeave(kWindowName + QStringLiteral(" Private Sub cmdColors_Click"), [this] {
        QColorDialog dialog(List1->palette().color(QPalette::Active, QPalette::Base), this);
        dialog.setObjectName(QStringLiteral("CommonDialog1"));
        dialog.setWindowTitle(tr("Colors."));
        if (dialog.exec() != QDialog::Accepted || !dialog.selectedColor().isValid())
            return; // cancelled: nothing changes, nothing is said
        setListColor(QPalette::Base, dialog.selectedColor());
        // Saves the background alone; the font and the text colour have their own save in
        // cmdFonts_Click.
        saveListBackColor(colorToValue(dialog.selectedColor()));
    });
}

void frmStartMenu::cmdFonts_Click()
{
    logAndLeave(kWindowName + QStringLiteral(" Private Sub cmdFonts_Click"), [this] {
        QFontDialog fonts(List1->font(), this);
        fonts.setObjectName(QStringLiteral("CommonDialog1"));
        fonts.setWindowTitle(tr("Fonts."));
        if (fonts.exec() != QDialog::Accepted)
            return; // cancelled: nothing changes, nothing is said
        // The desktop's font dialog has no text colour: a colour dialog follows it. Cancelling that
        // one keeps the font just chosen and the text colour as it was.
        QColor text = List1->palette().color(QPalette::Active, QPalette::Text);
        QColorDialog colors(text, this);
        colors.setObjectName(QStringLiteral("CommonDialog1"));
        colors.setWindowTitle(tr("Fonts. Text color."));
        if (colors.exec() == QDialog::Accepted && colors.selectedColor().isValid())
            text = colors.selectedColor();

        const QFont chosen = fonts.selectedFont();
        ListLook look;
        look.fontName = chosen.family();
        // A font sized in pixels reports a point size of -1; QFontInfo then works out the size in
        // points.
        look.fontSize = chosen.pointSizeF() > 0 ? chosen.pointSizeF() : QFontInfo(chosen).pointSizeF();
        look.bold = chosen.bold();
        look.italic = chosen.italic();
        look.strikethru = chosen.strikeOut();
        look.underline = chosen.underline();
        look.foreColor = colorToValue(text);
        // The dialogs leave the background alone, but applyListLook sets every field, so the
        // present colour is filled in.
        look.backColor = colorToValue(List1->palette().color(QPalette::Active, QPalette::Base));
        applyListLook(look);
        // The size is saved as chosen, before wholeFontSize has worked on it; Form_Load passes it
        // through applyListLook again.
        saveListFont(look);
    });
}

void frmStartMenu::cmdHelp_Click()
{
    logAndLeave(kWindowName + QStringLiteral(" Private Sub cmdHelp_Click"), [this] {
        if (noDictionaryAdded())
            handOverToInstaller(helpNeedsDictionary());
        else
            ShowHelpTopic(this, globals().helpFile, kHelpTopic);
    });
}

void frmStartMenu::handOverToInstaller(const QString& message)
{
    // The message stands on its own: this window may be minimised, and a message owned by it would
    // be minimised with it.
    NoDictionaryBranch(nullptr, message, InstallerStart::HandOver);
    // Reached only when the branch returns. When no installer could be started it throws, the
    // timer stays off and the program keeps running.
    Timer1->start();
}

void frmStartMenu::Timer1_Timer()
{
    Timer1->stop();
    // The installer starts the main program again when it finishes.
    ignoreFailure([] { SaveSetting(kSectionMain, QStringLiteral("BackToMorvala"), QStringLiteral("Y")); });
    // Comes after the setting is written, since nothing can be saved once the program ends. A
    // failed save is ignored so that it cannot hold up the end.
    endProgramForInstaller();
}

void frmStartMenu::callModule(const QString& routine, const std::function<void()>& body)
{
    logAndLeave(kWindowName + routine, [&] {
        // Checked before the body, so a module routine can count on a dictionary having been
        // added.
        if (noDictionaryAdded()) {
            handOverToInstaller(noDictionaryMessage());
            return;
        }
        // A failure in here is logged under the module's own routine name, not under
        // cmdCall_Click, which has a logAndLeave of its own further out.
        body();
    });
}

void frmStartMenu::CallMasterDictionary()
{
    callModule(QStringLiteral(" Private Sub CallMasterDictionary"), [] { mainForm().openAlone(openMasterDictionary); });
}

void frmStartMenu::CallMorvala()
{
    callModule(QStringLiteral(" Private Sub CallMorvala"), [this] {
        // cmdCall_Click has already minimised the window; hiding takes it off the taskbar too. The
        // opening under the window's name brings it back.
        hide();
        openQuickDictionary();
    });
}

void frmStartMenu::CallBasicScreen()
{
    callModule(QStringLiteral(" Private Sub CallBasicScreen"), [] {
        MDIForm1& main = mainForm();
        main.mnuHideMenuBasicScreen_Click();
        // Each inner window gets a close event and may refuse it, so one can stay open.
        main.mdiArea()->closeAllSubWindows();
        main.toolbar()->show();
    });
}

void frmStartMenu::CallApplicationSettings()
{
    callModule(QStringLiteral(" Private Sub CallApplicationSettings"),
               [] { mainForm().openAlone(openSettingsDialog); });
}

void frmStartMenu::CallSettingsSpeechOutput()
{
    callModule(QStringLiteral(" Private Sub CallSettingsSpeechOutput"),
               [] { mainForm().openAlone(openSpeechOutputSettings); });
}

void frmStartMenu::CallAbout()
{
    callModule(QStringLiteral(" Private Sub CallAbout"), [] {
        // The About window lives in the main window, which the user may have hidden.
        mainForm().mnuHideMenuBasicScreen_Click();
        frmAbout::showInMainWindow();
    });
}

void frmStartMenu::CallHelp()
{
    callModule(QStringLiteral(" Private Sub CallHelp"),
               [this] { ShowHelpTopic(this, globals().helpFile, kHelpTopic); });
}

void frmStartMenu::CallExit()
{
    // Goes straight to logAndLeave and not through callModule, so that the program can be left
    // while no dictionary has been added.
    logAndLeave(kWindowName + QStringLiteral(" Private Sub CallExit"), [] { mainForm().mnuFileExit_Click(); });
}
