#pragma once

#include <QMainWindow>
#include <QPointer>

#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class TextToSpeech;

// "Text to Speech preview box.": speaks a text in the current voice and follows the spoken word in
// it, cuts the speech short, or writes the speech to a numbered wave file in the AudioText folder.
class frmTextToSpeech : public QMainWindow
{
    Q_OBJECT

public:
    ~frmTextToSpeech() override;

    // Plugs the opening in under "frmTextToSpeech": no arguments (the main window's menu) opens it
    // empty, a tag and a text (the dictionary windows) put the text in.
    static void registerOpener();
    // The open box, or none.
    static frmTextToSpeech* instance();

    void setTag(const QString& tag) { m_tag = tag; }
    QString tag() const { return m_tag; }
    TextToSpeech* speechEngine() const { return mLngTextToSpeech.get(); }
    QString lastSpokenText() const { return m_lastSpokenText; }

    void cmdTextToSpeech_Click();
    void cmdStopSpeech_Click();
    void mnuSpeechSaveToAudio_Click();
    void cmdWSR_Click();
    // The speech settings changed: the voice is set up again on a new engine.
    void voiceSettingsChanged();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    explicit frmTextToSpeech(QWidget* parent = nullptr);

    void buildControls();
    void buildMenus();
    void Timer1_Timer();
    void setUpVoice(const QString& procedure);
    void Form_Resize();
    void txtForSpeech_Change();
    void Combo1_Click();
    void showWaveCount(int count);
    void onWordPosition(int position, int length);
    void onAudioStart();
    void onAudioDone();
    void setSpeakingControlsEnabled(bool enabled);
    void reportFailure(const QString& procedure, long number, const QString& description, bool speaking);

    QString m_tag;
    QString m_lastSpokenText;
    int m_wordCounter = 0;
    bool m_cut = false;
    bool m_savingToFile = false;
    bool m_waitCursor = false;
    int m_spokenOffset = 0;     // where the spoken text starts in the box
    int m_selectionStart = 0;   // the selection's start when speaking began (the growing highlight)
    std::unique_ptr<TextToSpeech> mLngTextToSpeech;

    QPlainTextEdit* txtForSpeech = nullptr;
    QComboBox* Combo1 = nullptr;
    QPushButton* cmdExit = nullptr;
    QPushButton* cmdTextToSpeech = nullptr;
    QPushButton* cmdStopSpeech = nullptr;
    QPushButton* Command7 = nullptr;
    QPushButton* cmdWSR = nullptr;
    QCheckBox* chkSaveToAudio = nullptr;
    QLabel* m_panel1 = nullptr;
    QLabel* m_panel2 = nullptr;
    QTimer* Timer1 = nullptr;
    QAction* m_exit = nullptr;
    QAction* m_speak = nullptr;
    QAction* m_cutSpeech = nullptr;
    QAction* m_saveToAudio = nullptr;
    QAction* m_recorder = nullptr;
    QAction* m_helpContents = nullptr;
};
