/*
 * Checks how spoken-text wave files are counted, named, numbered and cleared, and how the
 * recorder's file names and times are handled. Tests that need files make them in a
 * TestEnvironment of their own and compare what the functions report or leave in the folder.
 * QtTest runs a function once per row of the _data function that bears its name.
 */
#include "audiotextfolder.h"
#include "soundrecorderfiles.h"
#include "paths.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QtTest>

// The wave files of the AudioText folder: count, numbering and clear-out, without a window.
class tst_audiotextfolder : public QObject
{
    Q_OBJECT
private slots:
    void countAndHighest_data();
    void countAndHighest();
    void fileNames_data();
    void fileNames();
    void nextFileNeverOverwrites();
    void clearOutRemovesTheBoxsOwnFilesOnly();
    void recorderCountsNewFiles_data();
    void recorderCountsNewFiles();
    void secondsText();
};

namespace {
// A failed QVERIFY in here leaves only this helper; the calling test is marked as failed but runs
// on.
void touch(const QString& folder, const QString& name)
{
    QFile file(joinPath(folder, name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("RIFF");
}
} // namespace

void tst_audiotextfolder::countAndHighest_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("highest");
    QTest::newRow("empty") << QStringList{} << 0 << 0;
    // The part before the number plays no role: x03.Wav counts, and its 03 is the highest.
    QTest::newRow("any letter case") << QStringList{"BosnianGerman01.WAV", "BosnianGerman02.wav", "x03.Wav"} << 3 << 3;
    // The ending decides, so the 07 before .WAV.bak raises neither number.
    QTest::newRow("not wave files") << QStringList{"notes.txt", "BosnianGerman07.WAV.bak", "wav"} << 0 << 0;
    QTest::newRow("no number") << QStringList{"recording.wav", "New.WAV"} << 2 << 0;
    // Taking only the last two digits would read 100 as 00 and leave 99 as the highest.
    QTest::newRow("three digits count whole") << QStringList{"BosnianGerman99.WAV", "BosnianGerman100.WAV"} << 2 << 100;
    QTest::newRow("recorder's files") << QStringList{"New001.wav", "new012.wav"} << 2 << 12;
}

void tst_audiotextfolder::countAndHighest()
{
    QFETCH(QStringList, files);
    QFETCH(int, count);
    QFETCH(int, highest);
    TestEnvironment env;
    const QString folder = joinPath(env.programFolder(), "AudioText");
    QDir().mkpath(folder);
    for (const QString& name : files)
        touch(folder, name);
    // A file the user made read-only is counted and made removable.
    if (!files.isEmpty())
        QFile::setPermissions(joinPath(folder, files.first()), QFileDevice::ReadOwner);
    // Counting also changes permissions: where files are counted, the first one, read-only until
    // here, must be writable by its owner afterwards.
    const AudioTextFolder::WaveFiles found = AudioTextFolder::CountWaveFiles(folder);
    QCOMPARE(found.count, count);
    QCOMPARE(found.highest, highest);
    if (count > 0)
        QVERIFY(QFile::permissions(joinPath(folder, files.first())) & QFileDevice::WriteOwner);
}

void tst_audiotextfolder::fileNames_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("name");
    QTest::newRow("two digits at least") << 1 << "BosnianGerman01.WAV";
    QTest::newRow("09 then 10") << 10 << "BosnianGerman10.WAV";
    QTest::newRow("99 then 100") << 100 << "BosnianGerman100.WAV";
}

// Slashes and backslashes become underscores while dots stay, so the last case remains a single
// file name.
void tst_audiotextfolder::fileNames()
{
    QFETCH(int, number);
    QFETCH(QString, name);
    QCOMPARE(AudioTextFolder::spokenTextFileName("Bosnian", "German", number), name);
    // A language name from the settings cannot lead the file out of the folder.
    QCOMPARE(AudioTextFolder::spokenTextFileName("../../x", "a\\b", 1), QString(".._.._xa_b01.WAV"));
}

void tst_audiotextfolder::nextFileNeverOverwrites()
{
    TestEnvironment env;
    const QString folder = env.programFolder();
    // The last argument is the highest number in use: 9 leads to 10.
    QCOMPARE(AudioTextFolder::nextSpokenTextFile(folder, "Bosnian", "German", 9),
             joinPath(folder, "BosnianGerman10.WAV"));
    // A file of the next number exists (in another letter case): the number after it is taken.
    touch(folder, "bosniangerman10.wav");
    touch(folder, "BosnianGerman11.WAV");
    // 10 is taken in spite of its lower case, which a plain existence check on a case-sensitive
    // file system would miss; 11 is taken too, so 12 is the answer.
    QCOMPARE(AudioTextFolder::nextSpokenTextFile(folder, "Bosnian", "German", 9),
             joinPath(folder, "BosnianGerman12.WAV"));
}

void tst_audiotextfolder::clearOutRemovesTheBoxsOwnFilesOnly()
{
    TestEnvironment env;
    const QString folder = joinPath(env.programFolder(), "AudioText");
    QDir().mkpath(folder);
    for (int i = 1; i <= 11; ++i)
        touch(folder, QStringLiteral("BosnianGerman%1.WAV").arg(i, 2, 10, QLatin1Char('0')));
    // Lower case and a third digit still make this one of the pair's own files.
    touch(folder, "bosniangerman100.wav");
    // The recorder's files, the user's own and another pair's stay.
    const QStringList kept{"BosnianGerman.wav", "BosnianGerman1.WAV", "BosnianGermanx01.WAV", "EnglishGerman03.WAV",
                           "Mine.wav", "New001.wav", "keep.txt"};
    // None of these has the pair's name directly followed by two or more digits: one has no
    // number, one a single digit, one an x in between, and the rest begin differently.
    for (const QString& name : kept)
        touch(folder, name);
    QCOMPARE(AudioTextFolder::clearSpokenTextFiles(folder, "Bosnian", "German"), 6);
    // The entries come sorted by name, so kept has to be written in that order.
    QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name), kept);
}

void tst_audiotextfolder::recorderCountsNewFiles_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("count");
    QTest::newRow("any letter case") << QStringList{"New001.wav", "new002.WAV", "NEW010.wav"} << 3;
    // renew001.wav contains new001 but does not begin with it, so the match has to start at the
    // first character.
    QTest::newRow("not three characters of a number")
        << QStringList{"News.wav", "New1.wav", "Newabc.wav", "renew001.wav", "BosnianGerman01.WAV"} << 0;
}

void tst_audiotextfolder::recorderCountsNewFiles()
{
    QFETCH(QStringList, names);
    QFETCH(int, count);
    QCOMPARE(SoundRecorderFiles::countNewFiles(names), count);
}

void tst_audiotextfolder::secondsText()
{
    QCOMPARE(SoundRecorderFiles::secondsText(0), QString("0.00"));
    // The argument is in milliseconds: 1234 is 1.234 seconds, shown with two decimals.
    QCOMPARE(SoundRecorderFiles::secondsText(1234), QString("1.23"));
    QCOMPARE(SoundRecorderFiles::secondsText(150000), QString("150.00"));
}

// No GUI application is created, so the tests need no display.
QTEST_GUILESS_MAIN(tst_audiotextfolder)
#include "tst_audiotextfolder.moc"
