/*
 * Checks a window with two volume sliders from its opening to what it leaves behind in the
 * settings, the shared voice values and the speech engine. A test seeds settings or the ALSA
 * configuration first, then calls open(), moves a slider and closes the window with OK or Cancel.
 * Volumes are stored in steps a hundred times finer than the slider's, so position 300 stands for
 * 30000. The voice values outlive a single test, which is why init() resets them.
 */
#include "frmLoudVolume.h"
#include "messages.h"
#include "settings.h"
#include "speechtestsupport.h"
#include "texttospeech.h"
#include "voicesetup.h"
#include "volumeslider.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QtTest>

// The loudspeaker volume window on the offscreen platform, with real engines on ALSA devices of the
// test's own world.
class tst_frmloudvolume : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void sliderValues_data();
    void sliderValues();
    void storedVolumesAreCorrected();
    void monoDeviceDisablesTheRightSide();
    void cancelKeepsTheMovedVolumeForTheRun();
    void okStoresTheVolumes();
    void movedSlidersSetTheVolume_data();
    void movedSlidersSetTheVolume();
    void monoDeviceStoresTheLeftVolumeForBoth();

private:
    void open();
    QString text(const char* name) const { return m_window->findChild<QLabel*>(name)->text(); }
    QSlider* slider(const char* name) const { return m_window->findChild<QSlider*>(name); }

    // Declared in the order of creation. The test object lives through the whole run, so cleanup()
    // has to empty these after each test.
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<MessageCapture> m_messages;
    std::unique_ptr<frmLoudVolume> m_window;
};

void tst_frmloudvolume::init()
{
    m_env = std::make_unique<TestEnvironment>();
    m_messages = std::make_unique<MessageCapture>();
    // The voice values are shared by the whole process. Without this reset the 10000 left by the
    // Cancel test would reach the tests that run after it.
    voiceValues() = SharedVoiceValues();
}

void tst_frmloudvolume::cleanup()
{
    // The window goes first, while the message capture and the test's own world that it was opened
    // in still exist.
    m_window.reset();
    m_messages.reset();
    m_env.reset();
}

// Shows a new window and waits until Timer1 has stopped, after which the speech engine must exist.
// Tests use speechEngine() without a check of their own, relying on the one here. Settings and the
// ALSA configuration have to be written before this call.
void tst_frmloudvolume::open()
{
    m_window = std::make_unique<frmLoudVolume>();
    m_window->show();
    QTRY_VERIFY(!m_window->findChild<QTimer*>("Timer1")->isActive());
    QVERIFY(m_window->speechEngine());
}

void tst_frmloudvolume::sliderValues_data()
{
    // The value and the expected result are in slider steps, the two limits in volume units: a
    // minimum of 100 is step 1, and a maximum of 50000 is step 500.
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("shown");
    QTest::newRow("within") << 300 << 0 << 65535 << 300;
    QTest::newRow("0 against a minimum of 100") << 0 << 100 << 65535 << 1;
    QTest::newRow("above the maximum") << 655 << 0 << 50000 << 500;
}

void tst_frmloudvolume::sliderValues()
{
    QFETCH(int, value);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, shown);
    QCOMPARE(VolumeSlider::clamped(value, minimum, maximum), shown);
    // 30050 / 100 is 300.5 and rounds up to 301, while the upper limit 65535 / 100 = 655.35 is
    // labelled 655.
    QCOMPARE(VolumeSlider::sliderValue(30050), 301);
    QCOMPARE(VolumeSlider::limitLabel(65535), 655);
}

void tst_frmloudvolume::storedVolumesAreCorrected()
{
    // 70000 lies above the highest volume of 65535. It has to be cut to the limit both in the
    // settings and on the slider.
    SaveSetting(kSectionMain, "VolumeLeft", "70000");
    SaveSetting(kSectionMain, "VolumeRight", "not a number");
    open();
    QCOMPARE(m_env->storedSettings().value("VolumeLeft"), QString("65535"));
    QCOMPARE(slider("Slider1")->value(), 655);
    QCOMPARE(text("lblCurrentLeft"), QString("655"));
    QCOMPARE(text("lblMinLeft"), QString("0"));
    QCOMPARE(text("lblMaxLeft"), QString("655"));
    // The engine gets the full 65535 and not 65500, so the volume is not recomputed from slider
    // position 655.
    QCOMPARE(m_window->speechEngine()->LeftVolume(), 65535);
    // No number: the lowest volume, stored.
    QCOMPARE(m_env->storedSettings().value("VolumeRight"), QString("0"));
    QCOMPARE(slider("Slider2")->value(), 0);
    QCOMPARE(m_env->storedSettings().value("KompatibilnostMuzKartice"), QString("Yes"));
    QVERIFY(m_messages->messages().isEmpty());
}

void tst_frmloudvolume::monoDeviceDisablesTheRightSide()
{
    // Written before the window opens, because the number of channels is found out during opening.
    writeAlsaConfig(*m_env, AlsaConfig::kMono);
    for (int opening = 1; opening <= 2; ++opening) {
        open();
        QVERIFY(!m_window->findChild<QGroupBox*>("FrameRight")->isEnabled());
        QCOMPARE(text("lblCurrentRight"), QString("0"));
        QCOMPARE(slider("Slider2")->value(), 0);
        // Told every time the window opens.
        QCOMPARE(m_messages->messages().size(), opening);
        QCOMPARE(m_messages->messages().last().text,
                 QString("Because your music card isn't stereo you don't need custom volume right !!"));
        // The window is destroyed so that the second pass builds a new one. The captured messages
        // are kept, hence the count equal to the number of openings.
        m_window.reset();
    }
}

void tst_frmloudvolume::cancelKeepsTheMovedVolumeForTheRun()
{
    open();
    slider("Slider1")->setValue(100);
    // setValue() only places the slider, and this call then applies the position. True means the
    // left channel: 100 becomes volume 10000 in the voice values and in the engine.
    m_window->Slider_Click(true);
    QCOMPARE(text("lblCurrentLeft"), QString("100"));
    QCOMPARE(voiceValues().leftVolume, 10000);
    QCOMPARE(m_window->speechEngine()->LeftVolume(), 10000);
    QTest::mouseClick(m_window->findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
    // Cancel skips only the storing. The settings keep the 30000 they had at opening, while the
    // voice values stay at 10000 for the rest of the run.
    QCOMPARE(m_env->storedSettings().value("VolumeLeft"), QString("30000"));
    QCOMPARE(voiceValues().leftVolume, 10000);
    QVERIFY(!m_window->speechEngine()); // released on closing
}

void tst_frmloudvolume::okStoresTheVolumes()
{
    open();
    slider("Slider2")->setValue(200);
    // False selects the right channel, so position 200 is applied as 20000 there and the left side
    // keeps 30000.
    m_window->Slider_Click(false);
    QTest::mouseClick(m_window->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    QCOMPARE(m_env->storedSettings().value("VolumeRight"), QString("20000"));
    QCOMPARE(m_env->storedSettings().value("VolumeLeft"), QString("30000"));
}

void tst_frmloudvolume::movedSlidersSetTheVolume_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("byMouse");
    QTest::newRow("left, keyboard") << "Slider1" << false;
    QTest::newRow("right, keyboard") << "Slider2" << false;
    QTest::newRow("left, mouse") << "Slider1" << true;
    QTest::newRow("right, mouse") << "Slider2" << true;
}

// Moved as a user moves it, each slider sets its channel's volume, shown and stored by OK.
void tst_frmloudvolume::movedSlidersSetTheVolume()
{
    QFETCH(QString, name);
    QFETCH(bool, byMouse);
    open();
    const bool left = name == "Slider1";
    QSlider* moved = slider(qPrintable(name));
    // The starting point for both channels, from the unseeded volume of 30000. The later check for
    // a rise depends on it.
    QCOMPARE(moved->value(), 300);
    if (byMouse) {
        // A click near the right end pages the slider up.
        QTest::mouseClick(moved, Qt::LeftButton, {}, QPoint(moved->width() - 3, moved->height() / 2));
    } else {
        moved->setFocus();
        QTest::keyClick(moved, Qt::Key_PageUp);
    }
    QVERIFY(moved->value() > 300);
    // Taken from where the slider really landed, so the test does not depend on how far a page
    // step goes.
    const int volume = moved->value() * 100;
    QTRY_COMPARE(left ? m_window->speechEngine()->LeftVolume() : m_window->speechEngine()->RightVolume(), volume);
    QCOMPARE(text(left ? "lblCurrentLeft" : "lblCurrentRight"), QString::number(moved->value()));
    QTest::mouseClick(m_window->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    QCOMPARE(m_env->storedSettings().value(left ? "VolumeLeft" : "VolumeRight"), QString::number(volume));
    // The untouched channel must keep its volume, which would show a slider wired to the wrong
    // side.
    QCOMPARE(m_env->storedSettings().value(left ? "VolumeRight" : "VolumeLeft"), QString("30000"));
}

// On a mono device OK stores the left volume for the right channel too: a later stereo device
// plays both sides at the volume chosen.
void tst_frmloudvolume::monoDeviceStoresTheLeftVolumeForBoth()
{
    writeAlsaConfig(*m_env, AlsaConfig::kMono);
    SaveSetting(kSectionMain, "VolumeLeft", "20000");
    open();
    QSlider* leftSlider = slider("Slider1");
    leftSlider->setFocus();
    QTest::keyClick(leftSlider, Qt::Key_PageUp);
    // One page step is ten slider positions: 20000 is position 200, and PageUp leads to 210, which
    // is 21000.
    QTRY_COMPARE(m_window->speechEngine()->LeftVolume(), 21000);
    QTest::mouseClick(m_window->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    QCOMPARE(m_env->storedSettings().value("VolumeLeft"), QString("21000"));
    QCOMPARE(m_env->storedSettings().value("VolumeRight"), QString("21000"));
    QCOMPARE(voiceValues().rightVolume, 21000);
}

// The class with Q_OBJECT is defined in this source file, so the output of moc has to be included
// after it.
QTEST_MAIN(tst_frmloudvolume)
#include "tst_frmloudvolume.moc"
