// The speech programs as the user starts them: SPCHAPI's report and an engine's setup program,
// run as real processes in the test's world.
#include "speechtestsupport.h"

#include "paths.h"
#include "registry.h"
#include "settings.h"
#include "speechlanguages.h"

#include <QFile>
#include <QProcess>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

QString binary(const QString& name)
{
    // The tests find the built programs through MORVALA_BIN_DIR, so the variable has to be set
    // before they start.
    return joinPath(qEnvironmentVariable("MORVALA_BIN_DIR"), name);
}

struct Run
{
    // Stays -1 when the program can't be started, runs too long or crashes. None of the tests
    // expects -1, so such a run fails at the exit code.
    int exitCode = -1;
    QString output;
};

// Runs the program with --print and without any display, as from a text console: printing must not
// need one (the tests' own offscreen platform is taken away too).
Run run(const TestEnvironment& env, const QString& program)
{
    QProcess process;
    QStringList environment = env.processEnvironment();
    // The '=' is part of each prefix and ties the match to the whole name: "DISPLAY=" takes out
    // DISPLAY=:0 but leaves an entry such as DISPLAY_SIZE=1 alone.
    for (const char* display : {"QT_QPA_PLATFORM=", "DISPLAY=", "WAYLAND_DISPLAY="})
        environment.erase(std::remove_if(environment.begin(), environment.end(),
                                         [display](const QString& entry) { return entry.startsWith(QLatin1String(display)); }),
                          environment.end());
    process.setEnvironment(environment);
    process.start(program, {QStringLiteral("--print")});
    Run result;
    // waitForFinished() is false after 60 seconds and also when the program never started. The
    // exit status is looked at as well, because an exit code means nothing after a crash.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.exitCode = process.exitCode();
    // Standard output alone is collected, so a text the tests look for must be printed there and
    // not on standard error.
    result.output = QString::fromUtf8(process.readAllStandardOutput());
    return result;
}

// The engine setup program under one of its setup names, in the program folder.
QString installSetupProgram(const TestEnvironment& env, const QString& name)
{
    // The same binary is copied under different names and started with the same --print argument;
    // the file name is what tells it which voice to register.
    const QString target = joinPath(env.programFolder(), name);
    QFile::copy(binary(QStringLiteral("SpeechEngineSetup")), target);
    return target;
}

} // namespace

class TestSpeechPrograms : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The environment comes first because the setting below holds its program folder. A new
        // one for each test keeps engines registered by one test from being found by the next.
        m_env = std::make_unique<TestEnvironment>();
        SaveSetting(kSectionMain, QStringLiteral("TekuciPathPrograma"), m_env->programFolder());
    }
    void cleanup() { m_env.reset(); }

    void setupProgramRegistersItsVoice()
    {
        // Two languages name an engine here. With the Bosnian one registered alone the answer is
        // still no; it turns to yes after the German one has followed.
        writeLanguageRows({QStringLiteral("BIH|eSpeakNG_bs|eSpeak NG Bosnian voice|-"),
                           QStringLiteral("GER|eSpeakNG_de|eSpeak NG German voice|-")});
        QVERIFY(!IsTextToSpeechEngineInstalled());
        const Run bosnian = run(*m_env, installSetupProgram(*m_env, QStringLiteral("eSpeakNG_bs")));
        QCOMPARE(bosnian.exitCode, 0);
        QVERIFY(bosnian.output.contains(QStringLiteral("\"Bosnian\"")));
        // Comparing the optional itself turns a missing registration into a failed comparison,
        // with no read of an empty optional.
        QCOMPARE(registeredEngineName(QStringLiteral("eSpeakNG_bs")), std::optional<QString>("eSpeak NG Bosnian voice"));
        QVERIFY(!IsTextToSpeechEngineInstalled());
        QCOMPARE(run(*m_env, installSetupProgram(*m_env, QStringLiteral("eSpeakNG_de"))).exitCode, 0);
        QVERIFY(IsTextToSpeechEngineInstalled());
    }

    void englishEngineRegistersUnderMstts()
    {
        // The program's file name and the engine's key differ here: msttsm22l is run, but the
        // engine is looked up under MSTTS.
        const QString ms = QStringLiteral("Microsoft Text-to-Speech Engine 4.0 (English)");
        writeLanguageRows({QStringLiteral("USA|MSTTS|") + ms + QStringLiteral("|-")});
        const Run english = run(*m_env, installSetupProgram(*m_env, QStringLiteral("msttsm22l")));
        QCOMPARE(english.exitCode, 0);
        QVERIFY(english.output.contains(QStringLiteral("English (America)")));
        QCOMPARE(registeredEngineName(QStringLiteral("MSTTS")), std::optional<QString>(ms));
    }

    void unknownVoiceIsExplained()
    {
        // A voice that isn't found gives exit code 1, a text that names the espeak-ng-data
        // package, and no registry entry left behind.
        const Run missing = run(*m_env, installSetupProgram(*m_env, QStringLiteral("eSpeakNG_tlh")));
        QCOMPARE(missing.exitCode, 1);
        QVERIFY(missing.output.contains(QStringLiteral("espeak-ng-data")));
        QVERIFY(!registeredEngineName(QStringLiteral("eSpeakNG_tlh")));
    }

    void spchapiReportsWhatIsInstalled()
    {
        // One row for each answer of the report: German has its engine registered, Bosnian names
        // one that isn't registered, and Croatian names none at all.
        writeLanguageRows({QStringLiteral("GER|eSpeakNG_de|eSpeak NG German voice|eSpeak NG German voice"),
                           QStringLiteral("BIH|eSpeakNG_bs|eSpeak NG Bosnian voice|-"), QStringLiteral("CRO|||-")});
        // SPCHAPI is started where it was built, without a copy, as its answer doesn't hang on its
        // file name.
        const Run report = run(*m_env, binary(QStringLiteral("SPCHAPI")));
        QCOMPARE(report.exitCode, 0);
        QVERIFY(report.output.contains(QStringLiteral("eSpeak NG 1.")));
        QVERIFY(report.output.contains(QStringLiteral("GER: voice \"German\" (gmw/de) present, engine eSpeakNG_de registered")));
        QVERIFY(report.output.contains(QStringLiteral("BIH: voice \"Bosnian\" (zls/bs) present, engine eSpeakNG_bs not registered")));
        QVERIFY(report.output.contains(QStringLiteral("CRO: no speech engine is registered")));
        // The installation hint is expected even though both voices are reported as present.
        QVERIFY(report.output.contains(QStringLiteral("sudo apt-get install espeak-ng espeak-ng-data")));
    }

private:
    std::unique_ptr<TestEnvironment> m_env;
};

QTEST_GUILESS_MAIN(TestSpeechPrograms)
#include "tst_speechprograms.moc"
