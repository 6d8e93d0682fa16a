/*
 * Drives the sound recorder window through its buttons, lists and sliders, and checks the results
 * on the device object, in the labels and in the wave files on disk. init() builds a private audio
 * folder and puts the template for New in place; a test then writes tones, opens the window and
 * usually waits for the device, which opens a file some time after it was selected. A recording
 * stays with the device until it is saved, so many tests compare a file's bytes before and after.
 * Questions the window will ask are answered in advance through the message capture, and file
 * dialogs are replaced by functions.
 */
#include "appglobals.h"
#include "frmSoundRecorder.h"
#include "pacedsounddevice.h"
#include "paths.h"
#include "settings.h"
#include "soundrecorderfiles.h"
#include "twips.h"
#include "speechtestsupport.h"
#include "waveaudiodevice.h"
#include "windowopeners.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QtTest>

#include <sndfile.h>

#include <cmath>

// The recorder on the offscreen platform over real wave files and PortAudio streams on ALSA's null
// device, with the shipped template of New.
class tst_frmsoundrecorder : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opensWithoutAFile();
    void newNeverOverwrites();
    void recordingStoppedEarly();
    void playsToTheEnd();
    void saveAndSaveAs_data();
    void saveAndSaveAs();
    void deleteRemovesAtOnce();
    void closingAfterRecording_data();
    void closingAfterRecording();
    void layouts();
    void badFileIsToldAndTheWindowStaysUsable();
    void desktopRecorder();
    void openChoosesAFileAndItsFolder();
    void factorSetsTheEndPoint();
    void noSoundDeviceIsToldOnce();
    void soundThatRunsStopsAtOnce_data();
    void soundThatRunsStopsAtOnce();
    void refreshKeepsTheRecording();
    void openingAgainKeepsTheRecording();
    void droppingARecordingAsksFirst_data();
    void droppingARecordingAsksFirst();
    void statusAfterOpening();
    void modalRecorderAsksBeforeClosing();

private:
    void open();
    // The lookup goes by object name and the result is not checked, so a renamed button has to be
    // renamed in these tests too.
    QPushButton* button(const char* name) const { return m_recorder->findChild<QPushButton*>(name); }
    QString label(const char* name) const { return m_recorder->findChild<QLabel*>(name)->text(); }
    QStringList listed() const;
    QString folder() const { return globals().audioFolder; }
    QString writeTone(const QString& name, int ms);
    // New, and wait until the device holds the new file.
    void newFile();
    static QByteArray bytes(const QString& path);
    // Records into a new file for at least ms, then stops (stop: false, it goes on recording).
    void record(int ms, bool stop = true);
    // Frames of a wave file on disk.
    static qint64 frames(const QString& path);
    QListWidget* list() const { return m_recorder->findChild<QListWidget*>("List1"); }

    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<MessageCapture> m_messages;
    // The window deletes itself after closing, and this pointer then turns null. Tests wait for
    // that with QTRY_VERIFY(!m_recorder) to see that the window has really gone.
    QPointer<frmSoundRecorder> m_recorder;
};

QByteArray tst_frmsoundrecorder::bytes(const QString& path)
{
    QFile file(path);
    // A file that can't be opened gives an empty array, the same as an empty file. This is why
    // newNeverOverwrites() also checks that the bytes it compares with are not empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void tst_frmsoundrecorder::init()
{
    m_env = std::make_unique<TestEnvironment>();
    m_messages = std::make_unique<MessageCapture>();
    // The recorder works in a folder inside the test's own program folder, so numbering, listing
    // and deleting never meet files of another test.
    globals().audioFolder = joinPath(m_env->programFolder(), "AudioText");
    QDir().mkpath(globals().audioFolder);
    // New copies this template from the program folder. It comes from the source tree named by the
    // environment variable, and without it the tests that use New could not start.
    QVERIFY(QFile::copy(joinPath(qEnvironmentVariable("MORVALA_SOURCE_DIR"), "data/speech/New001.wav"),
                        joinPath(m_env->programFolder(), "New001.wav")));
    // openWaveSoundRecorder() reaches the window through a registered opener, which cleanup()
    // takes out again.
    frmSoundRecorder::registerOpener();
}

// Closes a window the test left open, then undoes the global registrations before the test's world
// is removed.
void tst_frmsoundrecorder::cleanup()
{
    if (m_recorder) {
        // A test may end with an unsaved recording. No lets the window close without saving,
        // whereas Yes would keep it open and the wait below would fail.
        m_messages->answerNext(vbNo);
        m_recorder->close();
    }
    QTRY_VERIFY(!m_recorder);
    // The choosers are static and their lambdas hold references to local variables of a finished
    // test, so they must not survive it.
    frmSoundRecorder::setFileChoosers({}, {});
    setWindowOpener("frmSoundRecorder", nullptr);
    m_messages.reset();
    m_env.reset();
}

// Opens the window on the audio folder without naming a file, so nothing is selected yet. Tests
// that need a file at once call openWaveSoundRecorder() with its name instead.
void tst_frmsoundrecorder::open()
{
    QVERIFY(openWaveSoundRecorder(folder(), QString()));
    m_recorder = frmSoundRecorder::instance();
    QVERIFY(m_recorder);
    QVERIFY(m_recorder->isVisible());
}

QStringList tst_frmsoundrecorder::listed() const
{
    QStringList names;
    auto* list = m_recorder->findChild<QListWidget*>("List1");
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}

// Writes a 440 Hz sine as a mono 16-bit wave file at 22050 Hz and returns its path. The length is
// exact enough for the labels: 300 ms gives 22050 * 300 / 1000 = 6615 frames, shown as 0.30.
QString tst_frmsoundrecorder::writeTone(const QString& name, int ms)
{
    const QString path = joinPath(folder(), name);
    SF_INFO info{};
    info.samplerate = 22050;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    // The product is formed in int, which holds for lengths up to 97391 ms; the longest tone used
    // here is 10000 ms.
    const int frames = 22050 * ms / 1000;
    std::vector<short> samples(static_cast<std::size_t>(frames));
    // An amplitude of 12000 stays well inside the 16-bit range of 32767, so the conversion to
    // short can't overflow.
    for (int i = 0; i < frames; ++i)
        samples[std::size_t(i)] = short(12000 * std::sin(2 * M_PI * 440 * i / 22050.0));
    sf_writef_short(file, samples.data(), frames);
    sf_close(file);
    return path;
}

// Clicks New and returns when recording can start. Both waits count: the path changes with the
// click, but the device opens the new file later and the button is enabled after that.
void tst_frmsoundrecorder::newFile()
{
    QTest::mouseClick(button("cmdNew"), Qt::LeftButton);
    QTRY_VERIFY(m_recorder->device()->isOpen() &&
                m_recorder->device()->fileName() == m_recorder->PathSoundFileName());
    QTRY_VERIFY(button("cmdRecording")->isEnabled());
}

void tst_frmsoundrecorder::opensWithoutAFile()
{
    writeTone("before.wav", 200);
    open();
    QCOMPARE(m_recorder->windowTitle(), QString("Wave Sound Recorder."));
    // The list stays empty until Refresh, New or Open, and nothing can be played.
    QTest::qWait(700);
    QVERIFY(listed().isEmpty());
    for (const char* name : {"cmdPrevious", "cmdNext", "cmdPlay", "cmdStop", "cmdRecording", "cmdDelete", "cmdSave",
                             "cmdSaveAs"})
        QVERIFY2(!button(name)->isEnabled(), name);
    QVERIFY(!m_recorder->device()->isOpen());
    QCOMPARE(m_env->storedSettings().value("SoundRecorderIncrased"), QString("DA"));
    // Refresh fills the list and selects its first entry, which gives the title its file name and
    // enables Delete.
    QTest::mouseClick(button("cmdRefresh"), Qt::LeftButton);
    QCOMPARE(listed(), QStringList{"before.wav"});
    QVERIFY(button("cmdDelete")->isEnabled());
    QCOMPARE(m_recorder->windowTitle(), QString("before.wav - Wave Sound Recorder"));
}

void tst_frmsoundrecorder::newNeverOverwrites()
{
    // Both names count as wave files although one has an upper-case extension and a lower-case
    // start, so the next new file is number 3.
    const QString first = writeTone("New001.wav", 300);
    const QString second = writeTone("new002.WAV", 400);
    const QByteArray firstBytes = bytes(first), secondBytes = bytes(second);
    open();
    newFile();
    QCOMPARE(m_recorder->newFileCount(), 3);
    QCOMPARE(m_recorder->PathSoundFileName(), joinPath(folder(), "New003.wav"));
    QCOMPARE(bytes(joinPath(folder(), "New003.wav")), bytes(joinPath(m_env->programFolder(), "New001.wav")));
    // The template lasts 500 ms. Other tests build on this length when they check how long a
    // recording is.
    QCOMPARE(label("lblLength"), QString("0.50"));
    // After a deletion the count is lower than the highest number: still no file is overwritten.
    QVERIFY(QFile::remove(first));
    // Two files are left, new002.WAV and New003.wav, so counting leads to number 3 again. That
    // name is taken, and New has to move on to New004.wav.
    const QByteArray third = bytes(joinPath(folder(), "New003.wav"));
    newFile();
    QCOMPARE(m_recorder->PathSoundFileName(), joinPath(folder(), "New004.wav"));
    QCOMPARE(bytes(second), secondBytes);
    QCOMPARE(bytes(joinPath(folder(), "New003.wav")), third);
    // Upper-case letters sort before lower-case ones, which puts new002.WAV last.
    QCOMPARE(listed(), (QStringList{"New003.wav", "New004.wav", "new002.WAV"}));
    QVERIFY(firstBytes.size() > 0);
}

void tst_frmsoundrecorder::recordingStoppedEarly()
{
    open();
    newFile();
    QTest::mouseClick(button("cmdRecording"), Qt::LeftButton);
    // At most 300 times the template's length.
    QCOMPARE(m_recorder->device()->to(), 500 * 300);
    QCOMPARE(label("lblLength"), QString("150.00"));
    QTRY_COMPARE(m_recorder->statusText(), QString("Device is recording."));
    QVERIFY(m_recorder->changed());
    QTRY_VERIFY(m_recorder->device()->position() > 1000);
    QTest::mouseClick(button("cmdStop"), Qt::LeftButton);
    // The device is stopped as soon as the click returns, while the status text may follow later
    // and is therefore waited for.
    QCOMPARE(m_recorder->device()->mode(), WaveAudioDevice::Stopped);
    QTRY_COMPARE(m_recorder->statusText(), QString("Device is stopped."));
    const qint64 length = m_recorder->device()->length();
    // The lower bound is the template's 500 ms plus the 1000 ms recorded: recording adds to the
    // sound and does not replace it. The upper bound shows that the planned end of 150000 ms was
    // not taken as the length.
    QVERIFY(length > 1500 && length < 150000);
    QCOMPARE(label("lblLength"), SoundRecorderFiles::secondsText(length));
    QVERIFY(button("cmdPlay")->isEnabled() && button("cmdRecording")->isEnabled());
    QVERIFY(m_messages->messages().isEmpty());
}

void tst_frmsoundrecorder::playsToTheEnd()
{
    writeTone("tone.wav", 1000);
    QVERIFY(openWaveSoundRecorder(folder(), "tone.wav"));
    m_recorder = frmSoundRecorder::instance();
    QTRY_VERIFY(m_recorder->device()->isOpen());
    QTRY_VERIFY(button("cmdPlay")->isEnabled());
    QCOMPARE(label("lblLength"), QString("1.00"));
    QTest::mouseClick(button("cmdPlay"), Qt::LeftButton);
    QTRY_COMPARE(m_recorder->device()->mode(), WaveAudioDevice::Stopped);
    QTRY_COMPARE(m_recorder->statusText(), QString("Device is stopped."));
    QCOMPARE(m_recorder->findChild<QLabel*>("lblCurrentStatus")->text(), QString("Device is stopped."));
    // After playing, the position rests at the end of the 1000 ms tone, and Previous takes it back
    // to the start.
    QCOMPARE(label("lblPosition"), QString("1.00"));
    for (const char* name : {"cmdPrevious", "cmdNext", "cmdPlay", "cmdStop", "cmdRecording"})
        QVERIFY2(button(name)->isEnabled(), name);
    QTest::mouseClick(button("cmdPrevious"), Qt::LeftButton);
    QCOMPARE(label("lblPosition"), QString("0.00"));
    // Playing and moving the position do not count as changes, so closing would not ask about
    // saving.
    QVERIFY(!m_recorder->changed());
}

void tst_frmsoundrecorder::saveAndSaveAs_data()
{
    QTest::addColumn<QString>("saveAs"); // empty: Save into the file itself
    QTest::addColumn<int>("majorFormat");
    QTest::newRow("save") << "" << int(SF_FORMAT_WAV);
    QTest::newRow("save as wave") << "copy.wav" << int(SF_FORMAT_WAV);
    QTest::newRow("save as mp3") << "copy.mp3" << int(SF_FORMAT_MPEG);
}

void tst_frmsoundrecorder::saveAndSaveAs()
{
    QFETCH(QString, saveAs);
    QFETCH(int, majorFormat);
    open();
    newFile();
    const QString recorded = m_recorder->PathSoundFileName();
    // The file as copied from the template. Recording does not touch it on disk; only Save does.
    const QByteArray before = bytes(recorded);
    QTest::mouseClick(button("cmdRecording"), Qt::LeftButton);
    QTRY_VERIFY(m_recorder->device()->position() > 1000);
    QTest::mouseClick(button("cmdStop"), Qt::LeftButton);
    const qint64 length = m_recorder->device()->length();
    QString target = recorded;
    if (saveAs.isEmpty()) {
        QTest::mouseClick(button("cmdSave"), Qt::LeftButton);
    } else {
        target = joinPath(folder(), saveAs);
        QString offered;
        // The second function stands for the Save As dialog. It notes what the window offers and
        // answers with the target path, whose extension decides the format written.
        frmSoundRecorder::setFileChoosers({}, [&](const QString& title, const QString& where, const QString& name) {
            offered = title + "|" + where + "|" + name;
            return target;
        });
        QTest::mouseClick(button("cmdSaveAs"), Qt::LeftButton);
        QCOMPARE(offered, "Save wave sound file.|" + folder() + "|" + QFileInfo(recorded).fileName());
        QCOMPARE(bytes(recorded), before); // the file it came from stays as it was
    }
    QVERIFY(m_messages->messages().isEmpty());
    // Save and Save As both clear the changed mark, even though Save As leaves the original file
    // without the recording.
    QVERIFY(!m_recorder->changed());
    SF_INFO info{};
    SNDFILE* file = sf_open(QFile::encodeName(target).constData(), SFM_READ, &info);
    QVERIFY2(file, sf_strerror(nullptr));
    sf_close(file);
    // Only the container part of the format is compared, since the sample encoding differs between
    // wave and mp3.
    QCOMPARE(info.format & SF_FORMAT_TYPEMASK, majorFormat);
    // The length is in milliseconds and the file counts frames at 22050 per second. A length of
    // 1600 ms should give 35280 frames, and a difference below 2205 frames, or 100 ms, is
    // accepted.
    QVERIFY(std::abs(qint64(info.frames) - length * 22050 / 1000) < 22050 / 10);
    if (saveAs.endsWith(".wav"))
        QVERIFY(listed().contains(saveAs));
}

void tst_frmsoundrecorder::deleteRemovesAtOnce()
{
    writeTone("a.wav", 200);
    writeTone("b.wav", 200);
    open();
    QTest::mouseClick(button("cmdRefresh"), Qt::LeftButton);
    // Refresh selects a.wav, the first entry, so Delete acts on a file the device holds open at
    // that moment.
    QTRY_VERIFY(m_recorder->device()->isOpen());
    QTest::mouseClick(button("cmdDelete"), Qt::LeftButton);
    QVERIFY(!QFile::exists(joinPath(folder(), "a.wav")));
    QCOMPARE(listed(), QStringList{"b.wav"});
    QVERIFY(m_messages->messages().isEmpty()); // no question
}

void tst_frmsoundrecorder::closingAfterRecording_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("yes: stays open") << int(vbYes);
    QTest::newRow("no: closes without saving") << int(vbNo);
}

void tst_frmsoundrecorder::closingAfterRecording()
{
    QFETCH(int, answer);
    open();
    newFile();
    const QString path = m_recorder->PathSoundFileName();
    const QByteArray before = bytes(path);
    QTest::mouseClick(button("cmdRecording"), Qt::LeftButton);
    QTRY_VERIFY(m_recorder->device()->position() > 500);
    // Has to be queued before the click, because the question is asked and answered while the
    // click is being handled.
    m_messages->answerNext(answer);
    QTest::mouseClick(button("cmdExit"), Qt::LeftButton);
    QCOMPARE(m_messages->messages().size(), 1);
    QCOMPARE(m_messages->messages().first().text,
             QString("You are changed current sound file.\nWill you to save changed sound file ?"));
    QCOMPARE(m_messages->messages().first().caption, QString("Morvala"));
    // Yes does not save by itself. It keeps the window open so that the user can save, while No
    // closes it and leaves the file as it was.
    if (answer == vbYes) {
        QVERIFY(m_recorder && m_recorder->isVisible());
    } else {
        QTRY_VERIFY(!m_recorder);
        QCOMPARE(bytes(path), before);
    }
}

void tst_frmsoundrecorder::layouts()
{
    open();
    auto* list = m_recorder->findChild<QListWidget*>("List1");
    // Taken in the full layout, to prove later that the window returns to exactly this height.
    const int fullHeight = m_recorder->height();
    QTest::mouseClick(button("cmdDerase"), Qt::LeftButton);
    // The compact layout is kept as "NE" and the full one as "DA", in the window and in the
    // settings alike.
    QCOMPARE(m_recorder->layout(), QString("NE"));
    QCOMPARE(m_env->storedSettings().value("SoundRecorderIncrased"), QString("NE"));
    QVERIFY(!list->isVisible());
    QVERIFY(button("cmdExit2")->isVisible());
    QVERIFY(m_recorder->height() < fullHeight);
    // The height is held; the width may grow and the controls follow it.
    m_recorder->resize(m_recorder->width() + 200, m_recorder->height() + 300);
    // The slider is 645 twips narrower than the window. The comparison is retried because the
    // controls follow when the resize is handled, which may be after resize() returns.
    QTRY_COMPARE(m_recorder->findChild<QSlider*>("Slider1")->width(),
                 twipsToPixels(int(pixelsToTwips(m_recorder->width())) - 645));
    QTest::mouseClick(button("cmdIncrase"), Qt::LeftButton);
    QCOMPARE(m_env->storedSettings().value("SoundRecorderIncrased"), QString("DA"));
    QVERIFY(list->isVisible());
    QVERIFY(!button("cmdExit2")->isVisible());
    QCOMPARE(m_recorder->height(), fullHeight);
    // The stored layout is the one a new window opens with.
    QTest::mouseClick(button("cmdDerase"), Qt::LeftButton);
    m_recorder->close();
    // instance() must not hand back the old window, so its deletion is awaited before the next
    // opening reads the stored layout.
    QTRY_VERIFY(!m_recorder);
    open();
    QCOMPARE(m_recorder->layout(), QString("NE"));
}

void tst_frmsoundrecorder::badFileIsToldAndTheWindowStaysUsable()
{
    {
        // The block closes the file, so its content is on disk before it is read back and before
        // the recorder tries to open it.
        QFile file(joinPath(folder(), "broken.wav"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a sound");
    }
    const QByteArray before = bytes(joinPath(folder(), "broken.wav"));
    writeTone("good.wav", 300);
    open();
    QTest::mouseClick(button("cmdRefresh"), Qt::LeftButton); // selects broken.wav, the first
    QTRY_COMPARE(m_messages->messages().size(), 1);
    QVERIFY(m_messages->messages().first().text.startsWith("Error description: "));
    QVERIFY(m_messages->messages().first().text.endsWith("Error Number: 321"));
    QVERIFY(!m_recorder->device()->isOpen());
    // A failed opening must leave the file untouched, even when it is not a wave file at all.
    QCOMPARE(bytes(joinPath(folder(), "broken.wav")), before);
    // Another file still opens and plays.
    m_recorder->findChild<QListWidget*>("List1")->setCurrentRow(1);
    QTRY_VERIFY(m_recorder->device()->isOpen());
    QTRY_VERIFY(button("cmdPlay")->isEnabled());
    QCOMPARE(label("lblLength"), QString("0.30"));
}

void tst_frmsoundrecorder::desktopRecorder()
{
    open();
    // None installed: it says so.
    const QString empty = joinPath(m_env->root(), "nothing");
    QDir().mkpath(empty);
    {
        // With PATH pointing to an empty folder no program can be found. The old value returns at
        // the end of the block.
        ScopedEnv path("PATH", QFile::encodeName(empty));
        QTest::mouseClick(button("cmdWinSR"), Qt::LeftButton);
    }
    QCOMPARE(m_messages->messages().size(), 1);
    QVERIFY(m_messages->messages().first().text.startsWith("No sound recorder of the desktop is installed"));
    // One installed: it is started.
    const QString bin = joinPath(m_env->root(), "bin");
    QDir().mkpath(bin);
    const QString marker = joinPath(m_env->root(), "started");
    // A small script takes the place of a known recorder program. It creates the marker file,
    // which proves that it ran and was not merely found.
    const QString program = joinPath(bin, "audacity");
    {
        // The script must be written and closed before it is started, since Linux refuses to run a
        // file still open for writing.
        QFile script(program);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write(QByteArray("#!/bin/sh\ntouch '") + QFile::encodeName(marker) + "'\n");
    }
    // A new file is not executable by itself, and a search through PATH passes over files without
    // that permission.
    QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    {
        // The system folders stay behind the test's own one because the script needs touch from
        // them.
        ScopedEnv path("PATH", QFile::encodeName(bin) + ":/usr/bin:/bin");
        QTest::mouseClick(button("cmdWinSR"), Qt::LeftButton);
    }
    QTRY_VERIFY(QFile::exists(marker));
    // Still the one message from the first click: a successful start says nothing.
    QCOMPARE(m_messages->messages().size(), 1);
}

void tst_frmsoundrecorder::openChoosesAFileAndItsFolder()
{
    const QString elsewhere = joinPath(m_env->root(), "sounds");
    QDir().mkpath(elsewhere);
    const QString chosen = joinPath(elsewhere, "song.wav");
    QVERIFY(QFile::copy(writeTone("tone.wav", 700), chosen));
    // A second file in the chosen folder, so the list shows that the whole folder is taken over
    // and not just the chosen file.
    QVERIFY(QFile::copy(chosen, joinPath(elsewhere, "other.wav")));
    open();
    QString offered;
    // The first function stands for the Open dialog. It is offered the current folder and answers
    // with a path outside it.
    frmSoundRecorder::setFileChoosers(
        [&](const QString& title, const QString& where, const QString&) {
            offered = title + "|" + where;
            return chosen;
        },
        {});
    QTest::mouseClick(button("cmdOpen"), Qt::LeftButton);
    QCOMPARE(offered, "Open wave sound file.|" + folder());
    QCOMPARE(listed(), (QStringList{"other.wav", "song.wav"}));
    QCOMPARE(m_recorder->findChild<QListWidget*>("List1")->currentItem()->text(), QString("song.wav"));
    QTRY_VERIFY(m_recorder->device()->isOpen() && m_recorder->device()->fileName() == chosen);
    QTRY_COMPARE(label("lblLength"), QString("0.70"));
    // Cancelling changes nothing.
    frmSoundRecorder::setFileChoosers([](const QString&, const QString&, const QString&) { return QString(); }, {});
    QTest::mouseClick(button("cmdOpen"), Qt::LeftButton);
    QCOMPARE(m_recorder->PathSoundFileName(), chosen);
    QVERIFY(m_messages->messages().isEmpty());
}

void tst_frmsoundrecorder::factorSetsTheEndPoint()
{
    writeTone("tone.wav", 400);
    QVERIFY(openWaveSoundRecorder(folder(), "tone.wav"));
    m_recorder = frmSoundRecorder::instance();
    QTRY_VERIFY(m_recorder->device()->isOpen());
    // The factor multiplies the length of the sound: 400 ms * 5 = 2000 ms, shown as 2.00.
    m_recorder->findChild<QSlider*>("Slider2")->setValue(5);
    QCOMPARE(label("lblLength"), QString("2.00"));
    // Moving the position slider moves where playing starts.
    m_recorder->findChild<QSlider*>("Slider1")->setValue(300);
    QCOMPARE(label("lblPosition"), QString("0.30"));
    QCOMPARE(m_recorder->device()->from(), 300);
}

void tst_frmsoundrecorder::noSoundDeviceIsToldOnce()
{
    // Written before the window opens. The wave file can still be opened without a sound card, and
    // the failure comes only with Play.
    writeAlsaConfig(*m_env, AlsaConfig::kMissingCard);
    writeTone("tone.wav", 400);
    QVERIFY(openWaveSoundRecorder(folder(), "tone.wav"));
    m_recorder = frmSoundRecorder::instance();
    QTRY_VERIFY(m_recorder->device()->isOpen());
    QTest::mouseClick(button("cmdPlay"), Qt::LeftButton);
    QTRY_COMPARE(m_messages->messages().size(), 1);
    QVERIFY(m_messages->messages().first().text.endsWith("Error Number: 68"));
    QTRY_COMPARE(m_recorder->statusText(), QString("Device is stopped."));
    // Gives a second message time to appear, for instance from a timer that tries again; the count
    // must stay at one.
    QTest::qWait(200);
    QCOMPARE(m_messages->messages().size(), 1);
    QVERIFY(button("cmdPlay")->isEnabled());
    QVERIFY(m_recorder->isVisible());
}

// Returns -1 for a file that can't be read, so a comparison with the expected length then fails
// instead of passing on zeros.
qint64 tst_frmsoundrecorder::frames(const QString& path)
{
    SF_INFO info{};
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    if (!file)
        return -1;
    sf_close(file);
    return info.frames;
}

// Needs a file made by newFile(). The position is waited for in milliseconds, with a timeout long
// enough for slow machines.
void tst_frmsoundrecorder::record(int ms, bool stop)
{
    QTest::mouseClick(button("cmdRecording"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(m_recorder->device()->position() > ms, 20000);
    if (stop) {
        QTest::mouseClick(button("cmdStop"), Qt::LeftButton);
        // The template brings 500 ms of its own, so recording 800 ms should give about 1300; the
        // check asks for more than 1200 and leaves 100 ms of slack.
        QVERIFY(m_recorder->device()->length() > ms + 400);
    }
    QVERIFY(m_recorder->changed());
}

void tst_frmsoundrecorder::soundThatRunsStopsAtOnce_data()
{
    QTest::addColumn<bool>("recording");
    QTest::addColumn<QString>("step");
    // The rows name the step that interrupts the sound. Delete and Open are tried only while
    // playing, the other three also while recording.
    for (const char* step : {"delete", "another entry", "new", "open", "exit"})
        QTest::newRow(qPrintable(QStringLiteral("playing, %1").arg(step))) << false << QString(step);
    for (const char* step : {"another entry", "new", "exit"})
        QTest::newRow(qPrintable(QStringLiteral("recording, %1").arg(step))) << true << QString(step);
}

// On a device that plays in real time, every step that closes the device while a ten-second sound
// plays, or while a recording runs towards its limit of 150 s, stops it at once.
void tst_frmsoundrecorder::soundThatRunsStopsAtOnce()
{
    QFETCH(bool, recording);
    QFETCH(QString, step);
    PacedPipeSink sink(joinPath(m_env->root(), "device"));
    // Mono 16-bit samples at 22050 Hz take 44100 bytes a second, so the sink drains at the speed
    // of real playing. A device that takes data faster could finish the sound early and hide a
    // step that waits for its end.
    sink.setBytesPerSecond(22050 * 2);
    writeAlsaConfig(*m_env, sink.alsaConfig());
    writeTone("long.wav", 10000);
    const QString other = writeTone("other.wav", 300);
    open();
    if (recording) {
        // New leaves its own file selected, next to long.wav and other.wav, so choosing other.wav
        // later is a real change of entry.
        newFile();
        record(800, false);
        m_messages->answerNext(vbNo); // the question of the unsaved sound
    } else {
        QTest::mouseClick(button("cmdRefresh"), Qt::LeftButton);
        QTRY_VERIFY(m_recorder->device()->isOpen() && button("cmdPlay")->isEnabled());
        QCOMPARE(m_recorder->device()->fileName(), joinPath(folder(), "long.wav"));
        QTest::mouseClick(button("cmdPlay"), Qt::LeftButton);
        // Ensures that the sound is really running. Some 9.7 of the ten seconds are then still to
        // come.
        QTRY_VERIFY_WITH_TIMEOUT(m_recorder->device()->position() > 300, 20000);
        QCOMPARE(m_recorder->device()->mode(), WaveAudioDevice::Playing);
    }
    frmSoundRecorder::setFileChoosers([&](const QString&, const QString&, const QString&) { return other; }, {});
    QElapsedTimer clock;
    // Started after the preparations, so only the interrupting step itself and the waits belonging
    // to it are measured.
    clock.start();
    if (step == "delete") {
        QTest::mouseClick(button("cmdDelete"), Qt::LeftButton);
        QVERIFY(!QFile::exists(joinPath(folder(), "long.wav")));
    } else if (step == "another entry") {
        list()->setCurrentItem(list()->findItems("other.wav", Qt::MatchExactly).first());
        QTRY_VERIFY(m_recorder->device()->fileName() == other && m_recorder->device()->isOpen());
    } else if (step == "new") {
        QTest::mouseClick(button("cmdNew"), Qt::LeftButton);
        QTRY_VERIFY(m_recorder->device()->isOpen() &&
                    m_recorder->device()->fileName() == m_recorder->PathSoundFileName());
    } else if (step == "open") {
        QTest::mouseClick(button("cmdOpen"), Qt::LeftButton);
        QTRY_VERIFY(m_recorder->device()->fileName() == other && m_recorder->device()->isOpen());
    } else {
        QTest::mouseClick(button("cmdExit"), Qt::LeftButton);
        QTRY_VERIFY(!m_recorder);
    }
    // The sound would have gone on for nine seconds more (or 149 s of recording).
    const qint64 took = clock.elapsed();
    // Five seconds is far above what a step needs and well below the rest of the sound, so a step
    // that waited for the end would exceed it.
    QVERIFY2(took < 5000, qPrintable(QStringLiteral("the step took %1 ms").arg(took)));
    // After Exit the window is gone and the pointer is null, so the mode is checked only for the
    // other steps.
    if (m_recorder)
        QVERIFY(m_recorder->device()->mode() != WaveAudioDevice::Playing &&
                m_recorder->device()->mode() != WaveAudioDevice::Recording);
    // An unsaved recording brings exactly one question, while interrupting a sound that is only
    // being played brings none.
    QCOMPARE(m_messages->messages().size(), recording ? 1 : 0);
}

// Choosing the file in use again (Refresh) keeps what was recorded into it, and closing still asks.
void tst_frmsoundrecorder::refreshKeepsTheRecording()
{
    open();
    newFile();
    const QString path = m_recorder->PathSoundFileName();
    record(800);
    // Opening the file anew would bring back the template's 500 ms, so an unchanged length shows
    // that the recording is still there.
    const qint64 length = m_recorder->device()->length();
    QTest::mouseClick(button("cmdRefresh"), Qt::LeftButton);
    QTest::qWait(600); // a new opening would come after 300 ms
    QVERIFY(m_recorder->changed());
    QCOMPARE(m_recorder->device()->length(), length);
    // Yes keeps the window open; the sound is saved from it.
    m_messages->answerNext(vbYes);
    QTest::mouseClick(button("cmdExit"), Qt::LeftButton);
    QCOMPARE(m_messages->messages().size(), 1);
    QCOMPARE(m_messages->messages().first().text,
             QString("You are changed current sound file.\nWill you to save changed sound file ?"));
    QVERIFY(m_recorder && m_recorder->isVisible());
    QTest::mouseClick(button("cmdSave"), Qt::LeftButton);
    // After the refresh and the refused closing, Save still writes the full recording, compared in
    // frames with 100 ms of slack.
    QVERIFY(std::abs(frames(path) - length * 22050 / 1000) < 22050 / 10);
}

// Opening the recorder while it is open brings it forward as it stands, recording and all.
void tst_frmsoundrecorder::openingAgainKeepsTheRecording()
{
    open();
    newFile();
    record(800);
    const qint64 length = m_recorder->device()->length();
    QVERIFY(openWaveSoundRecorder(folder(), QString()));
    // The same window object must come back, since a second one would start without the recording.
    QCOMPARE(frmSoundRecorder::instance(), m_recorder.data());
    QTest::qWait(800); // the device step of a new opening would come after 500 ms
    QVERIFY(m_recorder->device()->isOpen());
    QCOMPARE(m_recorder->device()->length(), length);
    QVERIFY(m_recorder->changed());
    // An opening from scratch leaves the list empty, so the entry still there shows that the
    // window was not set up again.
    QCOMPARE(listed(), QStringList{"New001.wav"});
}

void tst_frmsoundrecorder::droppingARecordingAsksFirst_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("answer");
    // Three steps with three answers give nine rows. Yes saves and goes on, No drops the recording
    // and goes on, Cancel stops the step.
    for (const char* step : {"another entry", "new", "open"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1, yes: saved first").arg(step))) << QString(step) << int(vbYes);
        QTest::newRow(qPrintable(QStringLiteral("%1, no: dropped").arg(step))) << QString(step) << int(vbNo);
        QTest::newRow(qPrintable(QStringLiteral("%1, cancel: kept").arg(step))) << QString(step) << int(vbCancel);
    }
}

// Another entry, New and Open would drop an unsaved recording: the user is asked first.
void tst_frmsoundrecorder::droppingARecordingAsksFirst()
{
    QFETCH(QString, step);
    QFETCH(int, answer);
    const QString other = writeTone("other.wav", 300);
    open();
    newFile();
    const QString path = m_recorder->PathSoundFileName();
    const QByteArray before = bytes(path);
    record(800);
    const qint64 length = m_recorder->device()->length();
    // Records whether the Open dialog was reached. The question comes before it, so after Cancel
    // it must not appear.
    bool chooserAsked = false;
    frmSoundRecorder::setFileChoosers(
        [&](const QString&, const QString&, const QString&) {
            chooserAsked = true;
            return other;
        },
        {});
    m_messages->answerNext(answer);
    if (step == "another entry")
        list()->setCurrentItem(list()->findItems("other.wav", Qt::MatchExactly).first());
    else
        QTest::mouseClick(button(step == "new" ? "cmdNew" : "cmdOpen"), Qt::LeftButton);
    QCOMPARE(m_messages->messages().size(), 1);
    QCOMPARE(m_messages->messages().first().text,
             QString("You are changed current sound file.\nWill you to save changed sound file ?"));
    // Unlike in closing, where Yes means staying, these steps offer a Cancel, and Yes saves and
    // carries on.
    QCOMPARE(m_messages->messages().first().buttons, int(vbYesNoCancel));
    if (answer == vbCancel) {
        // Longer than the 300 ms after which a newly selected file would be opened, so a delayed
        // change would be noticed.
        QTest::qWait(600);
        QVERIFY(!chooserAsked);
        QVERIFY(m_recorder->changed());
        QCOMPARE(m_recorder->PathSoundFileName(), path);
        QCOMPARE(m_recorder->device()->fileName(), path);
        QCOMPARE(m_recorder->device()->length(), length);
        // The list had already moved to the other entry in one of the cases, so the selection has
        // to return to the recorded file.
        QCOMPARE(list()->currentItem()->text(), QFileInfo(path).fileName());
        QCOMPARE(bytes(path), before);
        return;
    }
    // Both remaining answers end with another file open in the device and nothing marked as
    // changed.
    QTRY_VERIFY(m_recorder->device()->isOpen() && m_recorder->device()->fileName() != path);
    QVERIFY(!m_recorder->changed());
    if (answer == vbYes)
        QVERIFY(std::abs(frames(path) - length * 22050 / 1000) < 22050 / 10);
    else
        QCOMPARE(bytes(path), before);
}

// Once a file is open the device says it is stopped, and every transport button can be used.
void tst_frmsoundrecorder::statusAfterOpening()
{
    writeTone("tone.wav", 400);
    open();
    QTest::mouseClick(button("cmdRefresh"), Qt::LeftButton);
    QTRY_VERIFY(m_recorder->device()->isOpen());
    // Compared without retrying: the status must already be right at the moment the device reports
    // itself open.
    QCOMPARE(m_recorder->statusText(), QString("Device is stopped."));
    QCOMPARE(label("lblCurrentStatus"), QString("Device is stopped."));
    for (const char* name : {"cmdPrevious", "cmdNext", "cmdPlay", "cmdStop", "cmdRecording"})
        QVERIFY2(button(name)->isEnabled(), name);
}

// Opened modally, as the preview box opens it: a recording, a refresh and Exit ask the question.
void tst_frmsoundrecorder::modalRecorderAsksBeforeClosing()
{
    bool stepsDone = false;
    // The modal opening below does not return until the window closes. The steps are queued
    // beforehand and run inside its event loop, where the window already exists.
    QTimer::singleShot(0, this, [&] {
        m_recorder = frmSoundRecorder::instance();
        QVERIFY(m_recorder);
        newFile();
        record(800);
        QTest::mouseClick(button("cmdRefresh"), Qt::LeftButton);
        QTest::qWait(600);
        QVERIFY(m_recorder->changed());
        // No lets Exit close the window, which in turn ends the modal call.
        m_messages->answerNext(vbNo);
        QTest::mouseClick(button("cmdExit"), Qt::LeftButton);
        stepsDone = true;
    });
    QVERIFY(openWaveSoundRecorder(folder(), QString(), true));
    // A failed check inside the lambda leaves only the lambda, so this flag shows whether the
    // steps ran through to the end.
    QVERIFY(stepsDone);
    QCOMPARE(m_messages->messages().size(), 1);
    QTRY_VERIFY(!m_recorder);
}

// As the test class is declared in this source file, moc's output is included below, after the
// class is complete.
QTEST_MAIN(tst_frmsoundrecorder)
#include "tst_frmsoundrecorder.moc"
