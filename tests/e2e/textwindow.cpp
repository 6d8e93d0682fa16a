// A plain text window for the end-to-end runs: another program whose text the user reads, with one
// word selected. Usage: textwindow TITLE TEXT WORD X Y WIDTH HEIGHT
#include <QApplication>
#include <QPlainTextEdit>
#include <QTextCursor>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 8)
        return 2;
    QPlainTextEdit editor;
    editor.setWindowTitle(args[1]);
    editor.setPlainText(args[2]);
    QFont font = editor.font();
    font.setPointSize(16);
    editor.setFont(font);
    const int at = args[2].indexOf(args[3]);
    if (at >= 0) {
        QTextCursor cursor = editor.textCursor();
        cursor.setPosition(at);
        cursor.setPosition(at + args[3].size(), QTextCursor::KeepAnchor);
        editor.setTextCursor(cursor);
    }
    editor.setGeometry(args[4].toInt(), args[5].toInt(), args[6].toInt(), args[7].toInt());
    editor.show();
    return app.exec();
}
