/*
 * Tests MsgBox along three routes: with no presenter, with a MessageCapture that records each
 * call, and with a real QMessageBox on screen. In the first two the answer comes back without a
 * dialog; in the third MsgBox blocks in the dialog until a button is clicked, so a timer set
 * beforehand does the clicking. The presenter is shared program state, which is why each test
 * installs the one it needs before its first call.
 */
#include "appglobals.h"
#include "messagebox.h"
#include "testsupport.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

class tst_messagebox : public QObject
{
    Q_OBJECT
private slots:
    void withoutWindowsTheDefaultButtonAnswers();
    void captureSeesStyleAndAnswers();
    void realDialogGivesAnswerOfClickedButton_data();
    void realDialogGivesAnswerOfClickedButton();
};

// A program without windows (no presenter) answers every message with its default button and
// writes it to standard error instead of waiting for a dialog nobody can see.
void tst_messagebox::withoutWindowsTheDefaultButtonAnswers()
{
    setMessagePresenter(nullptr);
    QCOMPARE(MsgBox("Delete?", vbYesNo + vbQuestion + vbDefaultButton2), int(vbNo));
    QCOMPARE(MsgBox("Retry?", vbRetryCancel), int(vbRetry));
    QCOMPARE(MsgBox("Note", vbInformation), int(vbOK));
    // The style sum carries the buttons and the default together: the third button of Yes, No,
    // Cancel is Cancel, so vbCancel comes back.
    QCOMPARE(MsgBox("Which?", vbYesNoCancel + vbDefaultButton3), int(vbCancel));
}

void tst_messagebox::captureSeesStyleAndAnswers()
{
    MessageCapture capture;
    capture.answerNext(vbNo);
    QCOMPARE(MsgBox("Delete?", vbYesNo + vbQuestion + vbDefaultButton2), int(vbNo));
    // Nothing is queued for this second call, so it gets the answer of its single button, OK.
    QCOMPARE(MsgBox("Done", vbInformation, "Caption"), int(vbOK));
    QCOMPARE(capture.messages().size(), 2);
    const ShownMessage& first = capture.messages()[0];
    QCOMPARE(first.text, QString("Delete?"));
    QCOMPARE(first.caption, QString("Morvala - version: 14.28.1757."));
    QCOMPARE(first.buttons, int(vbYesNo));
    QCOMPARE(first.icon, int(vbQuestion));
    QCOMPARE(first.defaultButton, int(vbDefaultButton2));
    QCOMPARE(capture.messages()[1].caption, QString("Caption"));
}

void tst_messagebox::realDialogGivesAnswerOfClickedButton_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("click");
    QTest::addColumn<int>("answer");
    QTest::newRow("yes") << int(vbYesNo) << int(QMessageBox::Yes) << int(vbYes);
    QTest::newRow("no") << int(vbYesNo) << int(QMessageBox::No) << int(vbNo);
    QTest::newRow("retry") << int(vbRetryCancel) << int(QMessageBox::Retry) << int(vbRetry);
    QTest::newRow("ok") << int(vbOKOnly) << int(QMessageBox::Ok) << int(vbOK);
}

void tst_messagebox::realDialogGivesAnswerOfClickedButton()
{
    QFETCH(int, style);
    QFETCH(int, click);
    QFETCH(int, answer);
    showMessagesInWindows();
    QString seenCaption;
    // The timer has to be queued before MsgBox is called, because MsgBox returns only after the
    // click; it fires inside the dialog's own event loop, when the box is the active modal widget.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        seenCaption = box->windowTitle();
        box->button(QMessageBox::StandardButton(click))->click();
    });
    QCOMPARE(MsgBox("Question", style | vbExclamation), answer);
    QCOMPARE(seenCaption, globals().applicationTitle);
}

QTEST_MAIN(tst_messagebox)
#include "tst_messagebox.moc"
