#include "frmHELP.h"

#include "messagebox.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Help"));
    showMessagesInWindows();
    return runHelpChooser(QCoreApplication::applicationDirPath());
}
