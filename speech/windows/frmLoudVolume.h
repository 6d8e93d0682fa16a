#pragma once

#include <QDialog>

#include <memory>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class QTimer;
class TextToSpeech;

// "Settings volume loudspeakers.": the left and right output volume of speech, heard on an example.
// A modal dialog; OK stores the volumes, Cancel leaves the moved ones in use for the run.
class frmLoudVolume : public QDialog
{
    Q_OBJECT

public:
    explicit frmLoudVolume(QWidget* parent = nullptr);
    ~frmLoudVolume() override;

    // Plugs the opening in under "frmLoudVolume" (shown modally).
    static void registerOpener();

    TextToSpeech* speechEngine() const { return m_engine.get(); }
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdP_Click();

public slots:
    void done(int result) override;

private:
    void Timer1_Timer();
    void setUpChannel(bool left);
public:
    // A click on a channel's slider: its value kept within the channel's limits becomes the volume.
    void Slider_Click(bool left);

private:
    void report(const QString& procedure, const class Failure& failure);

    std::unique_ptr<TextToSpeech> m_engine;
    bool m_mono = false; // one output channel: the left volume is the volume of both
    QPlainTextEdit* txtVoice = nullptr;
    QPushButton* cmdP = nullptr;
    QPushButton* cmdStopSpeech = nullptr;
    QGroupBox* FrameLeft = nullptr;
    QGroupBox* FrameRight = nullptr;
    QSlider* Slider1 = nullptr;
    QSlider* Slider2 = nullptr;
    QLabel* lblCurrentLeft = nullptr;
    QLabel* lblMinLeft = nullptr;
    QLabel* lblMaxLeft = nullptr;
    QLabel* lblCurrentRight = nullptr;
    QLabel* lblMinRight = nullptr;
    QLabel* lblMaxRight = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdHelp = nullptr;
    QPushButton* cmdCancel = nullptr;
    QTimer* Timer1 = nullptr;
};
