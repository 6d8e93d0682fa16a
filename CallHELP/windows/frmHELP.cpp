/*
 * Lets the user pick one of the program folder's help files, stores the choice as LastUsedHelp and
 * opens it in the viewer. The list is filled when a one-shot timer fires, and that same step
 * already opens the stored or first file. List1_Click turns the current row into m_helpName and
 * m_helpPath, which saving and opening read instead of the list, so it must run before them.
 * runHelpChooser sets the program folder before the window is made.
 */
#include "frmHELP.h"

#include "appglobals.h"
#include "helplist.h"
#include "helpviewer.h"
#include "messages.h"
#include "paths.h"
#include "settings.h"
#include "singleinstance.h"
#include "startup.h"

#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

frmHELP::frmHELP(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmHELP"));
    setWindowTitle(tr("Help"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    List1 = new QListWidget;
    List1->setObjectName(QStringLiteral("List1"));
    cmdOK = new QPushButton(tr("OK"));
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(tr("Cancel"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Chois language of help.")));
    layout->addWidget(List1);
    layout->addLayout(buttons);
    setFixedSize(280, 260);

    connect(List1, &QListWidget::itemClicked, this, &frmHELP::List1_Click);
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] {
        // Taking the row over first matters: cmdOK_Click saves and opens what the fields hold, not
        // the row itself.
        List1_Click();
        cmdOK_Click();
    });
    connect(cmdOK, &QPushButton::clicked, this, &frmHELP::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &frmHELP::Timer1_Timer);
    // The list stays empty for the first 0.8 s, so OK pressed before then finds no row.
    Timer1->start(800);
}

void frmHELP::Timer1_Timer()
{
    List1->clear();
    const QStringList rows = HelpList::rows(programFolder());
    List1->addItems(rows);
    const QString stored = GetSetting(kSectionMain, QStringLiteral("LastUsedHelp"), kAbsent);
    const int row = HelpList::rowToSelect(rows, stored, stored != kAbsent);
    // No row and nothing stored means an empty list. A stored name whose file is gone goes on to
    // openHelp with an empty path.
    if (row < 0 && stored == kAbsent)
        return;
    if (row >= 0) {
        List1->setCurrentRow(row);
        // setCurrentRow does not emit itemClicked, so the handler is called by hand to fill the
        // name and path.
        List1_Click();
    }
    openHelp();
}

void frmHELP::List1_Click()
{
    QListWidgetItem* item = List1->currentItem();
    if (!item)
        return;
    m_helpName = HelpList::fileName(programFolder(), item->text());
    m_helpPath = inProgramFolder(m_helpName);
}

void frmHELP::cmdOK_Click()
{
    // Without a row an empty name is stored, and openHelp shows no message.
    if (!List1->currentItem()) {
        m_helpName.clear();
        m_helpPath.clear();
    }
    // The choice is stored first, so that the main program finds it even if the viewer fails.
    SaveSetting(kSectionMain, QStringLiteral("LastUsedHelp"), m_helpName);
    openHelp();
}

void frmHELP::openHelp()
{
    // An empty path ends quietly whatever the viewer answered; the message is for a chosen file
    // that did not open.
    if (ShowHelpContents(this, m_helpPath) == QLatin1String("OK") || m_helpPath.isEmpty())
        return;
    // The window stays usable for another choice.
    MsgBox(tr("The file \"%1\" is not a help file that Morvala can read. Please choose another one.")
               .arg(QFileInfo(m_helpPath).fileName()),
           vbOKOnly | vbExclamation, windowTitle(), this);
}

int runHelpChooser(const QString& ownFolder)
{
    SingleInstanceLock lock(QStringLiteral("Help"));
    // A second copy ends here with exit code 0. The lock is a local variable, so it lives until
    // the window has closed.
    if (!lock.tryLock())
        return 0;
    fixProgramFolder(ownFolder);
    frmHELP window;
    window.exec();
    return 0;
}
