#pragma once

#include "dictionarycatalog.h"
#include "presencerule.h"

#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QCloseEvent;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QSlider;
class QTabWidget;
class QTimer;
class TextToSpeech;

// "Application settings.": where the program is present, start-up and translation behaviour, the
// word order, the charsets and the installed dictionaries. A child of the main window; the presence
// boxes, charset lists, distances and help list act at once, OK writes the store.
class frmCheck1 : public QWidget
{
    Q_OBJECT

public:
    ~frmCheck1() override;

    // Plugs the opening in under "frmCheck1".
    static void registerOpener();
    // Opens the dialog in the main window's workspace (or brings the open one forward); nullptr
    // without a main window.
    static frmCheck1* showInMainWindow();
    static frmCheck1* instance();

    // Whether a notification area exists (tests put a desktop without one in place).
    static void setTrayAvailability(std::function<bool()> available);

    void cmdOk_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();
    void cmdDelDict_Click();
    void cmdColumnSpeak_Click();
    TextToSpeech* speechEngine() const { return m_engine.get(); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    explicit frmCheck1(QWidget* parent = nullptr);

    QWidget* buildGeneralTab();
    QWidget* buildWordOrderTab();
    QWidget* buildDictionariesTab();
    void Timer1_Timer();
    void fillCharsetLists();
    void applyPresence();
    void presenceClicked(PresenceRule::Box box, bool checked);
    void trayRefresh(const QString& iconFile, bool reloadNames, bool add);
    void distanceChanged(bool height);
    void Combo1_Click();
    void fillDictionaries();
    void emptyDictionaryState();
    void List1_Click();
    void showSpeakSide(const QString& caption);
    // The side the speech button stands for: "LEFT", "RIGHT" or none.
    void setSpeakSide(const QString& side);
    void lblSelectedTTSlang_Change();
    // The first voice of the spoken side becomes the dialog's; its mode, or 0 when none is chosen.
    int chooseVoiceOfSpokenSide();
    int firstModeSpeaking(int languageId) const;
    void showModeValues(int mode);
    void speechStep();
    void report(const QString& procedure, const class Failure& failure, bool orderNumberFirst);
    // The dictionary now in use becomes the dialog's and the store's, every key of it at once.
    void takeDictionaryInUse(const DictionaryDescription& inUse);
    void closeWindow();

    struct Values
    {
        QString currentDictionary;
        QString mother;
        QString foreign;
        QString motherShort;
        QString foreignShort;
    };

    Values m_values;
    // The deferred fill has loaded the controls from the store (OK writes nothing before).
    bool m_loaded = false;
    std::unique_ptr<PresenceRule> m_presence;
    std::unique_ptr<TextToSpeech> m_engine;
    QString m_trayIconAtOpening;
    QString m_helpPicked;   // the help name last picked, without ".chm"
    QString m_helpFileName; // the help file in use, without ".chm": changed only by OK
    bool m_sharedStartup = false; // a system-wide autostart entry exists
    int m_mainHeight = 0;
    int m_mainWidth = 0;
    bool m_dictionariesListed = false;
    int m_flaggedIndex = -1; // the row that carried "DA" at the fill
    int m_chosenIndex = -1;
    DictionaryCatalog::Pair m_chosenPair;
    bool m_foreignSpeakable = false;
    bool m_motherSpeakable = false;
    int m_speakClicks = 0;
    QString m_speakSide;

    QTabWidget* SSTab1 = nullptr;
    // General
    QCheckBox* chkSgowInTray = nullptr;
    QCheckBox* chkAppIconInSysTrey = nullptr;
    QCheckBox* chkVisible = nullptr;
    QCheckBox* chkAutostart = nullptr;
    QCheckBox* chkAutocompleteWord = nullptr;
    QCheckBox* chkFindInflectedForms = nullptr; // "Find inflected forms": FindInflectedForms, "Yes" by default
    QCheckBox* chkTranslateSelection = nullptr;
    QSlider* Slider1 = nullptr;
    QLabel* lblRemainderTime = nullptr;
    QLineEdit* txtInternet = nullptr;
    QComboBox* Combo1 = nullptr;
    QSlider* Slider2 = nullptr;
    QLabel* lblInverseWords = nullptr;
    QScrollBar* VScroll1 = nullptr;
    QLineEdit* txtHeightDistance = nullptr;
    QScrollBar* VScroll2 = nullptr;
    QLineEdit* txtWidthDistance = nullptr;
    // Word order
    QRadioButton* optBiH = nullptr;
    QRadioButton* optEng = nullptr;
    QRadioButton* optAscending = nullptr;
    QRadioButton* optDescending = nullptr;
    QListWidget* List2 = nullptr;
    QListWidget* List3 = nullptr;
    QLabel* lblCharsetML = nullptr;
    QLabel* lblCharsetFL = nullptr;
    QPushButton* cmdMWC = nullptr;
    QPushButton* cmdFWC = nullptr;
    // Dictionaries
    QListWidget* List1 = nullptr;
    QLabel* lblSelectedDictionary = nullptr;
    QLabel* lblRecords = nullptr;
    QLabel* Picture1 = nullptr;
    QPushButton* cmdDelDict = nullptr;
    QPushButton* cmdColumnSpeak = nullptr;
    QCheckBox* chkASTTS = nullptr;
    QLabel* lblSelectedTTSlang = nullptr;
    QLabel* lblModelGender = nullptr;
    QLabel* lblSpeedVoice = nullptr;
    QLabel* lblPitchVoice = nullptr;

    QPushButton* cmdOk = nullptr;
    QPushButton* cmdHelp = nullptr;
    QPushButton* cmdCancel = nullptr;
    QTimer* Timer1 = nullptr;
};
