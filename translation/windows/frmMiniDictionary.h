#pragma once

#include "appglobals.h"
#include "Crswrds.h"
#include "copiedtext.h"
#include "modifierkeytap.h"
#include "pamText.h"
#include "historysavecommand.h"
#include "quickdictionaryhistory.h"
#include "translationengine.h"

#include <QSet>
#include <QWidget>

#include <memory>
#include <optional>

class DictionaryWordLookup;
class InflectedForms;
class Failure;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTimer;
class TextToSpeech;

// Where the Quick Dictionary reads and writes the clipboard. The desktop's clipboard is the default;
// a test puts one in its place to make opening it fail.
class ClipboardAccess
{
public:
    virtual ~ClipboardAccess() = default;
    // Each may raise failure 521 when the clipboard cannot be opened.
    virtual bool hasText() = 0;
    virtual QString text() = 0;
    virtual void setText(const QString& text) = 0;
    // The primary selection's text, where the platform has one; empty where it has none.
    virtual QString selectedText() { return QString(); }
    // True while the source holds text that Morvala itself put there (a copy or a selection made in
    // one of its own windows).
    virtual bool ownedHere(CopySource) { return false; }
};

// The Quick Dictionary: translates what the user copies or types, word by word, keeps a history of
// the words looked up and speaks them. One window at most exists.
class frmMiniDictionary : public QWidget
{
    Q_OBJECT

public:
    explicit frmMiniDictionary(QWidget* parent = nullptr);
    ~frmMiniDictionary() override;

    // Plugs the window's opening functions into the window registry.
    static void registerOpener();
    // The open window, or nullptr.
    static frmMiniDictionary* instance();
    // The clipboard every Quick Dictionary uses from now on; nullptr restores the desktop's.
    static void setClipboardAccess(std::shared_ptr<ClipboardAccess> access);
    // The desktop's clipboard and selection, for a stand-in that changes only part of them.
    static std::shared_ptr<ClipboardAccess> desktopClipboard();

    // True once the start-up step has opened the word set.
    bool wordSetReady() const { return m_wordSet != nullptr; }
    const TranslationState& translationState() const { return m_state; }
    int phraseLengthLimit() const;
    TextToSpeech* speechEngine() const { return m_speech.get(); }
    bool isTopmost() const;

signals:
    // A text the watcher took from the clipboard or the selection is shown with its translation.
    void copiedTextShown(const QString& text);

public slots:
    // Re-runs the word set's query so that rows changed elsewhere are seen, then translates again.
    void RefreshDynasetPodataka();
    // The voice set-up on this window's engine, after the speech settings changed.
    void SetNewModeVoice();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void Form_Load();
    void Form_Unload();
    void Timer5_Timer();
    void Timer3_Timer();
    void Timer1_Timer();
    void runWatcher(std::optional<CopySource> only);
    void Timer4_Timer();
    void watchClipboard(std::optional<CopySource> only);
    void copiedTextChanged(CopySource source);
    void showCopiedText(const QString& text);
    void noteWhatThePlatformHides();
    // mayTurn: a text found only the other way turns the direction (not after a click on an option).
    void Prevodjenje(bool mayTurn = true);
    void handleTranslationFailure(const Failure& failure);
    void txtPrebac_Change();
    void directionClicked(bool mother);
    // The direction's option, side, setting and charsets, without emptying the history.
    void applyDirection(bool mother);
    // After a miss: the text found the other way makes that direction the one in force.
    bool translateTheOtherWay();
    void takeSuggestion(int line);
    void selectDirection(bool mother);
    void cmdFind_Click();
    void cmdTextToSpeech_Click();
    void cmdStopSpeech_Click();
    void cmdChois_Click();
    void hideHistoryList();
    void takeHistoryEntry(int index);
    void deleteHistoryEntry();
    void cmdBack_Click();
    void cmdForward_Click();
    void cmdClearChois_Click();
    void chkSorted_Click();
    void cmdInverse_Click();
    void cmdPreviewTextToSpeech_Click();
    void cmdAddNewWord_Click();
    void cmdDirection_Click();
    void cmdDecrase_Click();
    void cmdIncrase_Click();
    void chkStay_Click();
    void cmdHelp_Click();
    void markOptions();
    void openAutoCompleteList();
    void lblWordsInLessonChanged();

    void openWordSet();
    void setInputText(const QString& text);
    void showTranslation();
    void refreshHistoryList();
    void bringToFront();
    void leaveTopmostBand();
    void setTopmost(bool topmost);
    void restartClipboardWatcher();
    void uncheckStay();
    Direction direction() const;

    QRadioButton* optBiH = nullptr;
    QRadioButton* optEng = nullptr;
    QPushButton* chkSorted = nullptr;
    QPlainTextEdit* txtPrebac = nullptr;
    QPushButton* cmdPreviewTextToSpeech = nullptr;
    QPushButton* cmdAutoComplete = nullptr;
    QPushButton* cmdFind = nullptr;
    QLineEdit* Text2 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* cmdPrevodNaLJevo = nullptr;
    QPushButton* cmdPrevodNaDesno = nullptr;
    QPushButton* cmdTextToSpeech = nullptr;
    QPushButton* cmdStopSpeech = nullptr;
    QPushButton* cmdBack = nullptr;
    QPushButton* cmdForward = nullptr;
    QPushButton* cmdInverse = nullptr;
    QPushButton* cmdAddNewWord = nullptr;
    QPushButton* cmdDirection = nullptr;
    QPushButton* cmdClearChois = nullptr;
    QCheckBox* chkStay = nullptr;
    QCheckBox* chkDontCopy = nullptr;
    QCheckBox* chkSpeak = nullptr;
    QCheckBox* chkWord = nullptr;
    QPlainTextEdit* txtPrevod = nullptr;
    QPushButton* cmdExit = nullptr;
    QPushButton* cmdChois = nullptr;
    QPushButton* cmdDecrase = nullptr;
    QPushButton* cmdIncrase = nullptr;
    QPushButton* cmdHelp = nullptr;
    QListWidget* lstHistory = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QLabel* lblWordsInLesson = nullptr;
    QLabel* Label1 = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;
    QTimer* Timer3 = nullptr;
    QTimer* Timer4 = nullptr;
    QTimer* Timer5 = nullptr;

    TranslationState m_state;
    QuickDictionaryHistory m_history{m_state};
    HistorySaveCommand* m_saveHistory = nullptr;
    ModifierKeyTap m_inputKeyTap; // Shift speaks only when tapped alone in the input box
    QSet<int> m_keysPressedInInput; // a key acts on its release only when it was pressed in the box
    std::unique_ptr<DictionaryWordLookup> m_wordSet;
    std::unique_ptr<InflectedForms> m_forms; // the dictionary forms of inflected words, when switched on
    std::unique_ptr<TranslationEngine> m_engine;
    bool m_missShown = false; // txtPrevod says "not found", with the suggestions below
    std::unique_ptr<pamText> m_walker;
    std::unique_ptr<Crswrds> m_inverseRecords;
    std::unique_ptr<TextToSpeech> m_speech;
    int m_phraseLengthLimit = 0;
    CopiedTextWatch m_watch;
    // The voice caption that a note about the platform's clipboard covers until the first text.
    std::optional<QString> m_captionUnderNote;
    int m_watcherFailures = 0;
    int m_copyFailures = 0;
    int m_autocompleteMode = 0;
    bool m_descending = false;
    bool m_topmost = false;
    bool m_closedByProgram = false;
    bool m_unloaded = false;
    // Inverse lets events through while it runs; a close asked for meanwhile waits until it stops.
    bool m_inverting = false;
    std::optional<CloseReason> m_closeWhenInverted;
};
