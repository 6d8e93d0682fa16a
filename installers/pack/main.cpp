#include "Form1.h"

#include "messagebox.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("MorvalaINT"));
    showMessagesInWindows();
    return runPackInstaller(app.arguments().mid(1), QCoreApplication::applicationDirPath());
}
