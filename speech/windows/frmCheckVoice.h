#pragma once

#include <QHash>
#include <QWidget>

#include <memory>

class QCloseEvent;
class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QTimer;
class TextToSpeech;

// "Speech output settings.": the voice mode, its speed and tension, an example spoken with them, the
// example's font script and the way to the loudspeaker volumes. A child of the main window with a
// fixed border; OK makes the choice the voice of every speaking window.
class frmCheckVoice : public QWidget
{
    Q_OBJECT

public:
    ~frmCheckVoice() override;

    // Plugs the opening in under "frmCheckVoice".
    static void registerOpener();
    // Opens the window in the main window's workspace (or brings the open one forward); nullptr
    // without a main window.
    static frmCheckVoice* showInMainWindow();
    static frmCheckVoice* instance();

    TextToSpeech* speechEngine() const { return mLngTextToSpeech.get(); }
    // The mode the window found stored when it opened (-999: none), for Cancel.
    int modeAtOpening() const { return m_modeAtOpening; }

    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdP_Click();
    void cmdSetLoudVolume_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    explicit frmCheckVoice(QWidget* parent = nullptr);

    struct ModeDefaults
    {
        int speed = 0;
        int pitch = 0;
    };

    void buildControls();
    void Timer1_Timer();
    void List1_Click();
    void List3_Click();
    void Slider1_Change();
    void Slider2_Change();
    void showSpeedFrame(bool speed);
    void setSlider(QSlider* slider, int value);
    // The keys of the chosen mode's speed and tension.
    QString speedKey() const;
    QString pitchKey() const;
    void showSpeedLimits();
    void showTensionLimits();
    void setSpeakingControlsEnabled(bool enabled);
    void sliderFailed(const class Failure& failure, bool speed);
    void closeWindow();
    void report(const QString& procedure, const Failure& failure, bool buttonStyle);

    std::unique_ptr<TextToSpeech> mLngTextToSpeech;
    QHash<int, ModeDefaults> m_seenModes; // modes chosen in this window, with their first values
    int m_modeAtOpening = -999;
    int m_currentMode = 0; // c: the engine's mode after the last choice
    bool m_modeChosen = false; // a mode was chosen here: the sliders store under its keys

    QPlainTextEdit* txtVoice = nullptr;
    QListWidget* List3 = nullptr;
    QPushButton* cmdP = nullptr;
    QPushButton* cmdStopSpeech = nullptr;
    QPushButton* cmdSetLoudVolume = nullptr;
    QRadioButton* optVoiceSpeed = nullptr;
    QRadioButton* optVoiceTension = nullptr;
    QGroupBox* FrameSpeed = nullptr;
    QGroupBox* FrameTension = nullptr;
    QGroupBox* FrameModes = nullptr;
    QSlider* Slider1 = nullptr;
    QSlider* Slider2 = nullptr;
    QLabel* lblCurrentSpeed = nullptr;
    QLabel* lblMinSpeed = nullptr;
    QLabel* lblMaxSpeed = nullptr;
    QLabel* lblCurrentTension = nullptr;
    QLabel* lblMinTension = nullptr;
    QLabel* lblMaxTension = nullptr;
    QListWidget* List1 = nullptr;
    QLabel* lblModeName = nullptr;
    QLabel* lblLanguage = nullptr;
    QLabel* lblSpeaker = nullptr;
    QLabel* lblAge = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdHelp = nullptr;
    QPushButton* cmdCancel = nullptr;
    QTimer* Timer1 = nullptr;
};
