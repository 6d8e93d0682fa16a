#include "soundsystem.h"
#include "testsupport.h"

#include <QFile>
#include <QTemporaryFile>
#include <QtTest>

#include <cstdio>
#include <unistd.h>

// Starting the sound library leaves the terminal quiet: PortAudio's probes of JACK (no server runs
// here) print nothing, and what the program itself writes to stderr still arrives.
class tst_soundsystem : public QObject
{
    Q_OBJECT
private slots:
    void startsQuietly();
};

void tst_soundsystem::startsQuietly()
{
    TestEnvironment env;
    QTemporaryFile captured;
    QVERIFY(captured.open());
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    QVERIFY(saved >= 0);
    QVERIFY(::dup2(captured.handle(), STDERR_FILENO) >= 0);
    bool started = false;
    {
        std::shared_ptr<SoundSystem> sound = SoundSystem::acquire();
        started = sound != nullptr;
        std::fprintf(stderr, "the program's own line\n");
        std::fflush(stderr);
    }
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);

    QFile read(captured.fileName());
    QVERIFY(read.open(QIODevice::ReadOnly));
    const QByteArray text = read.readAll();
    QVERIFY(started);
    QVERIFY2(!text.contains("Cannot connect to server"), text.constData());
    QVERIFY2(!text.contains("jack server"), text.constData());
    QVERIFY2(!text.contains("JackShm"), text.constData());
    QCOMPARE(text, QByteArray("the program's own line\n"));
}

QTEST_GUILESS_MAIN(tst_soundsystem)
#include "tst_soundsystem.moc"
