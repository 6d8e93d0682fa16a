#pragma once

#include <QList>
#include <QString>

#include <functional>

class QWidget;

// Buttons and icons of a message, and its answers, with the numbers the system has always used.
enum MsgBoxStyle {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

enum MsgBoxResult { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

struct ShownMessage
{
    QString text;
    QString caption;
    int buttons = vbOKOnly; // the button part of the style
    int icon = 0;           // the icon part of the style
    int defaultButton = 0;  // 0, 256 or 512
};

// Every message of the system passes through here and gives the user's answer. The logic that
// raises messages needs no widgets: a windowed program installs the presenter that shows them
// (showMessagesInWindows() in messagebox.h); without one, a message goes to standard error and is
// answered with its default button. The caption defaults to the application title.
int MsgBox(const QString& text, int style = vbOKOnly, const QString& caption = QString(), QWidget* parent = nullptr);

// The answers of a message's buttons, in the order they stand, and the one its default names.
QList<int> answersOf(int buttons);
int defaultAnswerOf(const ShownMessage& message);

using MessagePresenter = std::function<int(const ShownMessage&, QWidget* parent)>;
void setMessagePresenter(MessagePresenter presenter);

// Tests and command-line programs take messages without a dialog: while an interceptor is set, it
// receives each message and its result is the answer.
using MessageInterceptor = std::function<int(const ShownMessage&)>;
void setMessageInterceptor(MessageInterceptor interceptor);
