/*
 * Splits a style number into buttons, icon and default button, then gets the answer from the
 * interceptor if one is set, otherwise from a modal QMessageBox. One list of button and answer
 * pairs serves both to fill the box and to turn the clicked button back into a number.
 */
#include "messagebox.h"

#include "appglobals.h"
#include "settings.h"

#include <QMessageBox>
#include <QPushButton>

namespace {
// Being local to the function, the interceptor is constructed on first use, even if that comes
// from another static object's initialisation.
MessageInterceptor& interceptor()
{
    static MessageInterceptor instance;
    return instance;
}

struct ButtonSpec
{
    QMessageBox::StandardButton button;
    int answer;
};

// The order of each list counts: the default button is picked by its index, and the last entry is
// the answer when the box is closed without a button.
QVector<ButtonSpec> buttonsFor(int buttons)
{
    switch (buttons) {
    case vbOKCancel:
        return {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}};
    case vbAbortRetryIgnore:
        return {{QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}};
    case vbYesNoCancel:
        return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
    case vbYesNo:
        return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}};
    case vbRetryCancel:
        return {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}};
    // This covers vbOKOnly and also 6 and 7, which the three-bit mask lets through.
    default:
        return {{QMessageBox::Ok, vbOK}};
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
} // namespace

void setMessageInterceptor(MessageInterceptor newInterceptor)
{
    // An empty function takes the interceptor off again, and messages are shown in a box once
    // more.
    interceptor() = std::move(newInterceptor);
}

void showSettingsNoticesInMessageBoxes()
{
    setSettingsNoticeHandler([](const QString& text) { MsgBox(text, vbExclamation); });
}

int MsgBox(const QString& text, int style, const QString& caption, QWidget* parent)
{
    ShownMessage message;
    message.text = text;
    message.caption = caption.isEmpty() ? globals().applicationTitle : caption;
    // The three parts occupy separate bits: vbYesNoCancel + vbQuestion + vbDefaultButton2 is 291,
    // which the masks split into 3, 32 and 256.
    message.buttons = style & 0x7;
    message.icon = style & 0x70;
    message.defaultButton = style & 0x300;
    if (interceptor())
        return interceptor()(message);

    QMessageBox box(iconFor(message.icon), message.caption, message.text, QMessageBox::NoButton, parent);
    const QVector<ButtonSpec> specs = buttonsFor(message.buttons);
    // An index past the last button, such as 2 for vbYesNo, matches nothing in the loop, and the
    // choice of default is left to QMessageBox.
    const int defaultIndex = message.defaultButton == vbDefaultButton3 ? 2 : message.defaultButton == vbDefaultButton2 ? 1 : 0;
    for (int i = 0; i < specs.size(); ++i) {
        QPushButton* button = box.addButton(specs[i].button);
        if (i == defaultIndex)
            box.setDefaultButton(button);
    }
    box.exec();
    const auto clicked = box.standardButton(box.clickedButton());
    for (const ButtonSpec& spec : specs) {
        if (spec.button == clicked)
            return spec.answer;
    }
    // Closed without a button: the cancelling answer where there is one.
    return specs.size() > 1 ? specs.back().answer : vbOK;
}
