// From a copy in another program to the Quick Dictionary showing its translation, on a real X
// display: xclip puts a word on the clipboard (or into the primary selection), and the time runs
// until the window's copiedTextShown signal for that word. 50 copies each; median, 95th percentile
// and the slowest, with the poll at its default interval (MyTime 20, 2 s), so that only the change
// signals can answer in time. Run it under Xvfb:
//     xvfb-run -a build/bin/bench_copylatency [copies]
#include "appglobals.h"
#include "databaseconnection.h"
#include "databasefixture.h"
#include "frmMiniDictionary.h"
#include "lookupsettings.h"
#include "messagebox.h"
#include "settings.h"
#include "testsupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

const QStringList kWords = {"Haus", "Hund", "Wald", "Liebe", "Mädchen", "Hausaufgabe"};

struct Figures
{
    int copies = 0;
    int missed = 0;
    double median = 0, p95 = 0, slowest = 0;
    double xclipMedian = 0; // xclip's own part: until it holds the selection and its parent ends
};

double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    const std::size_t at = std::min(values.size() - 1, std::size_t(p * double(values.size() - 1) + 0.5));
    return values.at(at);
}

// One copy into the selection named ("clipboard" or "primary") per word, each waited for.
Figures measure(frmMiniDictionary* window, const QString& selection, int copies)
{
    Figures f;
    std::vector<double> times;
    std::vector<double> xclipTimes;
    for (int i = 0; i < copies; ++i) {
        // The words take turns, so that every copy is a text other than the one taken last.
        const QString word = kWords.at(i % kWords.size());
        QEventLoop wait;
        bool shown = false;
        const auto connection = QObject::connect(window, &frmMiniDictionary::copiedTextShown, &wait,
                                                 [&](const QString& text) {
                                                     if (text == word) {
                                                         shown = true;
                                                         wait.quit();
                                                     }
                                                 });
        QTimer::singleShot(5000, &wait, &QEventLoop::quit);
        QProcess xclip;
        QElapsedTimer clock;
        clock.start();
        QObject::connect(&xclip, &QProcess::finished, &xclip,
                         [&] { xclipTimes.push_back(double(clock.nsecsElapsed()) / 1e6); });
        xclip.start(QStringLiteral("xclip"), {QStringLiteral("-selection"), selection});
        xclip.write(word.toUtf8());
        xclip.closeWriteChannel();
        if (!shown)
            wait.exec();
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        QObject::disconnect(connection);
        xclip.waitForFinished(2000);
        if (shown)
            times.push_back(ms);
        else
            ++f.missed;
        ++f.copies;
        QTest::qWait(30);
    }
    if (!times.empty()) {
        f.median = percentile(times, 0.5);
        f.p95 = percentile(times, 0.95);
        f.slowest = *std::max_element(times.begin(), times.end());
    }
    if (!xclipTimes.empty())
        f.xclipMedian = percentile(xclipTimes, 0.5);
    return f;
}

void report(const char* what, const Figures& f)
{
    std::printf("%-46s copies %3d  missed %2d  median %7.1f ms  p95 %7.1f ms  slowest %7.1f ms  (xclip itself: "
                "median %5.1f ms)\n",
                what, f.copies, f.missed, f.median, f.p95, f.slowest, f.xclipMedian);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "bench_copylatency needs an X display: xvfb-run -a %s\n", argv[0]);
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    if (qEnvironmentVariableIsEmpty("MORVALA_SOURCE_DIR"))
        qputenv("MORVALA_SOURCE_DIR", MORVALA_SOURCE_TREE);
    if (qEnvironmentVariableIsEmpty("MORVALA_BIN_DIR"))
        qputenv("MORVALA_BIN_DIR", MORVALA_BIN_TREE);
    QApplication app(argc, argv);
    const int copies = argc > 1 ? std::max(1, atoi(argv[1])) : 50;
    setMessageInterceptor([](const ShownMessage& message) {
        std::fprintf(stderr, "message: %s\n", qPrintable(message.text));
        return int(vbOK);
    });

    TestEnvironment world;
    const QString folder = world.programFolder();
    DatabaseFixture::writeCompanionAndConfiguration(folder);
    const DictionaryDescription d = DatabaseFixture::buildDictionary(
        folder, {{"kuća", "Haus"}, {"pas", "Hund"}, {"šuma", "Wald"}, {"ljubav", "Liebe"}, {"djevojčica", "Mädchen"},
                 {"zadaća", "Hausaufgabe"}});
    DatabaseFixture::buildApplicationDatabase(folder, true, {d});
    setProgramFolder(folder);
    PrepareDatabaseCredentials();
    DictionaryBuilder::saveCurrentDictionarySettings(d);
    SaveSetting(kSectionMain, QStringLiteral("JezikZaPrikaz"), QStringLiteral("Foreign language"));
    globals().clipboardPollTenths = 20; // MyTime's default: the poll comes every 2 s

    auto* window = new frmMiniDictionary;
    window->show();
    if (!QTest::qWaitFor([&] { return window->wordSetReady() && window->findChild<QTimer*>("Timer1")->isActive(); },
                         10000)) {
        std::fprintf(stderr, "the Quick Dictionary did not get ready\n");
        return 1;
    }
    std::printf("Poll interval %d ms; %d copies each.\n", window->findChild<QTimer*>("Timer1")->interval(), copies);
    report("clipboard (xclip -selection clipboard)", measure(window, QStringLiteral("clipboard"), copies));
    SaveSetting(kSectionMain, kTranslateSelectionKey, QStringLiteral("Yes"));
    report("primary selection (xclip -selection primary)", measure(window, QStringLiteral("primary"), copies));
    window->close();
    QCoreApplication::processEvents();
    DisKonekcijaNaExternuBazuPodataka();
    DisKonekcijaNaBazuPodataka();
    return 0;
}
