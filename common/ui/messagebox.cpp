/*
 * Shows the program's messages as modal Qt boxes and returns the answer as one of the vb codes.
 * showMessagesInWindows() installs this as the message presenter and also routes settings notices
 * through MsgBox(). buttonFor() is used in both directions, to create the buttons and to find
 * which answer the clicked one stands for, so answers offered together need different buttons.
 */
#include "messagebox.h"

#include "appglobals.h"
#include "settings.h"

#include <QMessageBox>
#include <QPushButton>

namespace {
QMessageBox::StandardButton buttonFor(int answer)
{
    switch (answer) {
    case vbCancel:
        return QMessageBox::Cancel;
    case vbAbort:
        return QMessageBox::Abort;
    case vbRetry:
        return QMessageBox::Retry;
    case vbIgnore:
        return QMessageBox::Ignore;
    case vbYes:
        return QMessageBox::Yes;
    case vbNo:
        return QMessageBox::No;
    default:
        return QMessageBox::Ok;
    }
}

QMessageBox::Icon iconFor(int icon)
{
    switch (icon) {
    case vbCritical:
        return QMessageBox::Critical;
    case vbQuestion:
        return QMessageBox::Question;
    case vbExclamation:
        return QMessageBox::Warning;
    case vbInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

int showInMessageBox(const ShownMessage& message, QWidget* parent)
{
    // The box starts without buttons, so it shows just those added for the answers.
    QMessageBox box(iconFor(message.icon), message.caption, message.text, QMessageBox::NoButton, parent);
    const QList<int> answers = answersOf(message.buttons);
    const int defaultAnswer = defaultAnswerOf(message);
    for (int answer : answers) {
        QPushButton* button = box.addButton(buttonFor(answer));
        if (answer == defaultAnswer)
            box.setDefaultButton(button);
    }
    box.exec();
    // If no button was clicked this yields NoButton, which buttonFor() never returns, so the loop
    // below finds no match and the closing rule applies.
    const auto clicked = box.standardButton(box.clickedButton());
    for (int answer : answers) {
        if (buttonFor(answer) == clicked)
            return answer;
    }
    // Closed without a button: the cancelling answer where there is one.
    return answers.size() > 1 ? answers.back() : int(vbOK);
}

} // namespace

void showMessagesInWindows()
{
    setMessagePresenter(showInMessageBox);
    // The notice's answer is dropped, as it only informs the user.
    setSettingsNoticeHandler([](const QString& text) { MsgBox(text, vbExclamation); });
}
