/*
 * Checks the answer to a slider value that raised a failure: the message to show, whether the
 * failure is logged, and where the slider goes. Each row gives sliderFailureResponse a failure
 * number and whether speed was being changed; no window or engine is needed.
 */
#include "failure.h"
#include "texttospeech.h"
#include "voicesettings.h"

#include <QtTest>

// What the speech output settings window does when the engine refuses a slider's value.
class tst_voicesettings : public QObject
{
    Q_OBJECT
private slots:
    void sliderFailures_data();
    void sliderFailures();
};

void tst_voicesettings::sliderFailures_data()
{
    QTest::addColumn<qlonglong>("number");
    QTest::addColumn<bool>("speed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("logged");
    QTest::addColumn<int>("sliderValue"); // -1: the slider is left alone

    // The engine's two range failures have messages of their own and aren't logged.
    QTest::newRow("engine's speed range") << qlonglong(SpeechFailure::SpeedOutOfRange) << true
                                          << "513\nTextToSpeech\nout of range" << false << -1;
    QTest::newRow("engine's pitch range") << qlonglong(SpeechFailure::PitchOutOfRange) << false
                                          << "514\nTextToSpeech\nout of range" << false << -1;
    // An unexpected failure shows no message but is logged. After a speed change the slider goes
    // to 160, otherwise to the 42 the test passes in.
    QTest::newRow("unexpected after a speed change") << qlonglong(0x8000FFFFL) << true << "" << true << 160;
    QTest::newRow("unexpected after a tension change") << qlonglong(0x8000FFFFL) << false << "" << true << 42;
    QTest::newRow("any other") << qlonglong(91) << true
                               << "TextToSpeech\nout of range\nError number: 91\nError description: out of range"
                               << true << -1;
}

void tst_voicesettings::sliderFailures()
{
    QFETCH(qlonglong, number);
    QFETCH(bool, speed);
    QFETCH(QString, message);
    QFETCH(bool, logged);
    QFETCH(int, sliderValue);
    const auto response =
        VoiceSettings::sliderFailureResponse(Failure(long(number), QStringLiteral("out of range")), speed, 42);
    QCOMPARE(response.message, message);
    QCOMPARE(response.logged, logged);
    // An empty sliderValue becomes -1, the table's mark for a slider left alone.
    QCOMPARE(response.sliderValue.value_or(-1), sliderValue);
}

QTEST_GUILESS_MAIN(tst_voicesettings)
#include "tst_voicesettings.moc"
