// Speaks a German text into a wave file in a process of its own, so that a test can limit what
// the process may write and still see it end normally. Then speaks a short text on the sound
// device with the same engine. Prints one line per text: the failure number of the wave file (0
// when written) or the number of words spoken, followed by the engine's other events in order.
#include "appglobals.h"
#include "speechlanguages.h"
#include "texttospeech.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QStringList>
#include <QTextStream>

namespace {

QStringList speak(TextToSpeech& engine, const QString& text, int* words)
{
    QStringList events;
    QEventLoop loop;
    QObject::connect(&engine, &TextToSpeech::AudioStart, &loop, [&] { events << QStringLiteral("AudioStart"); });
    QObject::connect(&engine, &TextToSpeech::AudioStop, &loop, [&] { events << QStringLiteral("AudioStop"); });
    QObject::connect(&engine, &TextToSpeech::WordPosition, &loop, [&] { ++*words; });
    QObject::connect(&engine, &TextToSpeech::TextDataDone, &loop, [&] {
        events << QStringLiteral("TextDataDone");
        loop.quit();
    });
    engine.Speak(text);
    loop.exec();
    return events;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) // program folder, wave file
        return 2;
    setProgramFolder(args.at(1));
    auto engine = createEngineForLanguage(1031);
    if (!engine)
        return 3;
    QTextStream out(stdout);
    int words = 0;
    engine->setOutputWaveFile(args.at(2));
    QStringList events = speak(*engine, QStringLiteral("Ein Wort nach dem anderen, ").repeated(20), &words);
    const auto failure = engine->lastSpeakFailure();
    out << (failure ? failure->number() : 0L) << ' ' << events.join(QLatin1Char(' ')) << Qt::endl;
    words = 0;
    events = speak(*engine, QStringLiteral("Hallo Welt"), &words);
    out << words << ' ' << events.join(QLatin1Char(' ')) << Qt::endl;
    return 0;
}
