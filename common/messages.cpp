/*
 * Answers a message without needing widgets. The style is split into its parts, then the first
 * taker decides: the interceptor, the presenter, or standard error with the default answer. Both
 * hooks start empty, and setting an empty function removes one again.
 */
#include "messages.h"

#include "appglobals.h"

#include <QTextStream>

namespace {
MessageInterceptor& interceptor()
{
    static MessageInterceptor instance;
    return instance;
}

MessagePresenter& presenter()
{
    static MessagePresenter instance;
    return instance;
}
} // namespace

// The position in the list is what the default button's number refers to, so the order must match
// the buttons as shown.
QList<int> answersOf(int buttons)
{
    switch (buttons) {
    case vbOKCancel:
        return {vbOK, vbCancel};
    case vbAbortRetryIgnore:
        return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel:
        return {vbYes, vbNo, vbCancel};
    case vbYesNo:
        return {vbYes, vbNo};
    case vbRetryCancel:
        return {vbRetry, vbCancel};
    default:
        return {vbOK};
    }
}

int defaultAnswerOf(const ShownMessage& message)
{
    const QList<int> answers = answersOf(message.buttons);
    const int index = message.defaultButton == vbDefaultButton3 ? 2 : message.defaultButton == vbDefaultButton2 ? 1 : 0;
    // For vbYesNoCancel with vbDefaultButton2 the index is 1 and the answer vbNo. An index past
    // the end, such as 2 for vbYesNo, falls back to the first answer.
    return answers.value(index, answers.first());
}

void setMessageInterceptor(MessageInterceptor newInterceptor)
{
    interceptor() = std::move(newInterceptor);
}

void setMessagePresenter(MessagePresenter newPresenter)
{
    presenter() = std::move(newPresenter);
}

int MsgBox(const QString& text, int style, const QString& caption, QWidget* parent)
{
    ShownMessage message;
    message.text = text;
    message.caption = caption.isEmpty() ? globals().applicationTitle : caption;
    message.buttons = style & 0x7;
    message.icon = style & 0x70;
    message.defaultButton = style & 0x300;
    // The interceptor is asked first, so it also takes the messages of a program that has
    // installed a presenter.
    if (interceptor())
        return interceptor()(message);
    if (presenter())
        return presenter()(message, parent);
    // replace() changes its string in place, so it works on a copy. Qt::endl also flushes, so the
    // text is out before the answer is given.
    QTextStream(stderr) << message.caption << ": " << QString(message.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                        << Qt::endl;
    return defaultAnswerOf(message);
}
