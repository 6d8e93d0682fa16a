#pragma once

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

// Every message of the system passes through here: shows it modally and gives the answer.
// The caption defaults to the application title.
int MsgBox(const QString& text, int style = vbOKOnly, const QString& caption = QString(), QWidget* parent = nullptr);

// Windowed programs call this first: the settings store's notices (a settings file that could not
// be read and was kept aside) are shown in a message box instead of going to standard error.
void showSettingsNoticesInMessageBoxes();

// Tests answer messages without a dialog: while an interceptor is set, it receives each message
// and its result is the answer.
using MessageInterceptor = std::function<int(const ShownMessage&)>;
void setMessageInterceptor(MessageInterceptor interceptor);
