#pragma once

#include <QDialog>
#include <QPointer>

#include <functional>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSlider;
class QTimer;
class WaveAudioDevice;

// "Wave Sound Recorder.": records, plays, saves and deletes the wave files of a sound folder
// (normally AudioText) over the wave-audio device.
class frmSoundRecorder : public QDialog
{
    Q_OBJECT

public:
    explicit frmSoundRecorder(QWidget* parent = nullptr);
    ~frmSoundRecorder() override;

    // Plugs the opening in under "frmSoundRecorder": the sound folder, a file name (empty: none
    // chosen), and "modal" when the caller waits for it (the preview box).
    static void registerOpener();
    static frmSoundRecorder* instance();

    // Prepares the window before it is shown.
    void Display(const QString& sPathSounds, const QString& sSoundFileName);
    QString PathSoundFileName() const { return m_path; }

    // The file dialogs, replaceable by tests: given the dialog's title, folder and proposed name,
    // they give the chosen path, or an empty text when the user cancelled.
    using FileChooser = std::function<QString(const QString& title, const QString& folder, const QString& name)>;
    static void setFileChoosers(FileChooser open, FileChooser save);

    WaveAudioDevice* device() const { return m_device; }
    QString layout() const { return m_layout; }
    bool changed() const { return m_changed; }
    int newFileCount() const { return m_newCount; }
    QString statusText() const { return m_statusText; }

    void cmdPlay_Click();
    void cmdRecording_Click();
    void cmdStop_Click();
    void cmdPrevious_Click();
    void cmdNext_Click();
    void cmdNew_Click();
    void cmdOpen_Click();
    void cmdSave_Click();
    void cmdSaveAs_Click();
    void cmdDelete_Click();
    void cmdWinSR_Click();
    void cmdIncrase_Click();
    void cmdDerase_Click();
    void RefreshList1();

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildControls();
    void deviceStep();
    void startDeviceStep(int ms);
    void MMControl1_StatusUpdate();
    void List1_Click();
    // The list shows the current file selected again, without choosing it anew.
    void selectCurrentEntry();
    // Before a step that drops the sound held: when it was changed, the user saves it into its file
    // (Yes), drops it (No) or gives the step up (Cancel, false).
    bool changesMayGo();
    void Slider1_Change(int value);
    void Slider2_Change(int value);
    void applyLayout(const QString& layout);
    void Form_Resize();
    void setTransport(bool previous, bool next, bool play, bool stop, bool record);
    void setFileButtons(bool enabled);
    void showLength(qint64 ms);
    void showPosition(qint64 ms);
    bool stopForSaving();
    void saveDevice();
    void report(const QString& procedure, const class Failure& failure);

    QString m_layout = QStringLiteral("DA");
    QString m_folder;
    QString m_path;
    QString m_title;
    int m_newCount = 0;
    qint64 m_endPoint = 0;
    bool m_changed = false;
    bool m_refreshing = false;
    QString m_statusText;
    WaveAudioDevice* m_device = nullptr;

    QLabel* lblSoundNames = nullptr;
    QListWidget* List1 = nullptr;
    QGroupBox* FrameFile = nullptr;
    QGroupBox* FramePosition = nullptr;
    QGroupBox* FrameTransport = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdSaveAs = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdOpen = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdExit = nullptr;
    QPushButton* cmdHelp = nullptr;
    QPushButton* cmdRefresh = nullptr;
    QPushButton* cmdWinSR = nullptr;
    QPushButton* cmdExit2 = nullptr;
    QPushButton* cmdIncrase = nullptr;
    QPushButton* cmdDerase = nullptr;
    QSlider* Slider1 = nullptr;
    QSlider* Slider2 = nullptr;
    QLabel* lblPosition = nullptr;
    QLabel* lblLength = nullptr;
    QLabel* lblCurrentStatus = nullptr;
    QPushButton* cmdPrevious = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdPlay = nullptr;
    QPushButton* cmdStop = nullptr;
    QPushButton* cmdRecording = nullptr;
    QTimer* Timer1 = nullptr;
};
