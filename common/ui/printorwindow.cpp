#include "printorwindow.h"

#include "messagebox.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

std::unique_ptr<QCoreApplication> createPrintOrWindowApplication(int& argc, char** argv)
{
    // argv itself is read: the choice is made before any application object exists.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--print") == 0)
            return std::make_unique<QCoreApplication>(argc, argv);
    }
    auto app = std::make_unique<QApplication>(argc, argv);
    // A window program shows its messages in message boxes; a printing one writes them to standard
    // error.
    showMessagesInWindows();
    return app;
}

bool printUsageWhenAsked(int argc, char** argv, const char* usage)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(usage, stdout);
            return true;
        }
    return false;
}
