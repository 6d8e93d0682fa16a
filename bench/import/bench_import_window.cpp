// FreeDict German-English imported as the import window does it: DictionaryFileImport started on
// its own thread, its progress heard in an event loop, then registered through the program's
// connection to an application database in a temporary program folder. Prints the time from the
// start to the end of the registration; bench_import.sh runs it under /usr/bin/time beside the
// builder.
//
//   bench_import_window [FILE.index]      (default /usr/share/dictd/freedict-deu-eng.index)

#include "appglobals.h"
#include "databaseconnection.h"
#include "databasefixture.h"
#include "dictionaryfileimport.h"
#include "settings.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QString index = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                   : QStringLiteral("/usr/share/dictd/freedict-deu-eng.index");
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    qputenv("MORVALA_SOURCE_DIR", MORVALA_SOURCE_TREE);
    const QString folder = home.filePath(QStringLiteral("program"));
    QDir().mkpath(folder);
    setProgramFolder(folder);
    DatabaseFixture::writeCompanionAndConfiguration(folder);
    DatabaseFixture::buildApplicationDatabase(folder, true);
    PrepareDatabaseCredentials();

    try {
        const DictionaryFileImport::Source source = DictionaryFileImport::examine(index);
        DictionaryFileImport import;
        qint64 heard = 0;
        qint64 firstEstimate = -1, firstEstimateAt = 0, readAt = 0, writtenAt = 0;
        QElapsedTimer clock;
        QObject::connect(&import, &DictionaryFileImport::progress, [&](qint64, qint64, int perMille, qint64 left) {
            ++heard;
            if (firstEstimate < 0 && left >= 0) {
                firstEstimate = left;
                firstEstimateAt = clock.elapsed();
            }
            // Where the stages end (the shares the estimate assumes: 31 % and 42 %).
            if (!readAt && perMille >= 310)
                readAt = clock.elapsed();
            if (!writtenAt && perMille > 420)
                writtenAt = clock.elapsed();
        });
        QObject::connect(&import, &DictionaryFileImport::finished, &app, &QCoreApplication::quit);
        clock.start();
        import.start(source, source.mother, source.foreign);
        app.exec();
        const qint64 elapsed = clock.elapsed();
        if (!import.succeeded()) {
            out << "bench_import_window: " << (import.failure() ? import.failure()->description() : QStringLiteral("cancelled"))
                << Qt::endl;
            return 1;
        }
        out << "window path: " << import.result()->description.shortName << ", " << import.result()->report << " in "
            << elapsed << " ms; " << heard << " progress signals, first time-left estimate " << firstEstimate
            << " ms at " << firstEstimateAt << " ms (it predicted the end at " << firstEstimateAt + firstEstimate
            << " ms); reading ended at " << readAt << " ms, writing at " << writtenAt << " ms" << Qt::endl;
    } catch (const Failure& f) {
        out << "bench_import_window: " << f.description() << Qt::endl;
        return 1;
    }
    DisKonekcijaNaBazuPodataka();
    return 0;
}
