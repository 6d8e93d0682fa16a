/*
 * Builds the About child window, shows it in the main window's workspace and opens the web page
 * when its address label is clicked. showInMainWindow creates the widget, wraps it in a sub-window
 * and hides the main toolbar; closeEvent brings the toolbar back, so the two must stay paired. A
 * one-shot timer started in the constructor waits until the widget sits in its frame, then places
 * that frame and fits the main window around it.
 */
#include "frmAbout.h"

#include "MDIForm1.h"
#include "mainwindowchild.h"
#include "menuitems.h"
#include "PozivInterneta.h"
#include "appglobals.h"
#include "twips.h"
#include "webconfig.h"

#include <QAction>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLinearGradient>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// A twip is 1/1440 inch, so at 96 dots per inch 15 twips make a pixel and the design size of 6435
// x 5715 is 429 x 381 pixels.
constexpr int kDesignWidthTwips = 6435;
constexpr int kDesignHeightTwips = 5715;

// The banner across the top: the program's icon and name on a calm gradient.
QPixmap banner(const QSize& size)
{
    QPixmap picture(size);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, QColor(0x1f, 0x3a, 0x6b));
    gradient.setColorAt(1, QColor(0x4a, 0x86, 0xc5));
    painter.fillRect(picture.rect(), gradient);
    const QIcon icon(globals().currentIcon);
    // The icon is a square with 8 pixels free above and below: for a height of 72 the side is 56,
    // and the text starts at 56 + 24 = 80, which is 14 pixels past the icon's right edge at 66.
    const int side = size.height() - 16;
    if (!icon.isNull())
        icon.paint(&painter, QRect(10, 8, side, side));
    QFont font = painter.font();
    font.setPointSizeF(22);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(picture.rect().adjusted(side + 24, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, kProductName);
    return picture;
}
} // namespace

frmAbout::frmAbout(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(tr("About application: Morvala."));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* menu = new QMenuBar(this);
    QMenu* file = menu->addMenu(withMnemonic(tr("File"), menu));
    file->setObjectName(QStringLiteral("mnuFile"));
    QAction* exit = file->addAction(tr("Exit"));
    exit->setObjectName(QStringLiteral("mnuFileExit"));
    connect(exit, &QAction::triggered, this, &frmAbout::closeWindow);

    auto* image = new QLabel;
    image->setObjectName(QStringLiteral("Image1"));
    // The banner is drawn once at 420 x 72; scaling stretches it to the label's width, while the
    // height stays fixed at 72.
    image->setScaledContents(true);
    image->setPixmap(banner(QSize(420, 72)));
    image->setFixedHeight(72);

    auto* frame = new QGroupBox;
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* frameLayout = new QVBoxLayout(frame);
    auto* number = new QLabel(tr("Application number: 14.28.1757"));
    number->setObjectName(QStringLiteral("Label1"));
    auto* platforms = new QLabel(tr("Application working at all 32-bit and 64-bit Windows platforms."));
    platforms->setObjectName(QStringLiteral("Label2"));
    platforms->setWordWrap(true);
    frameLayout->addWidget(number);
    frameLayout->addWidget(platforms);

    m_webLabel = new QLabel(readWebConfiguration().productAddress);
    m_webLabel->setObjectName(QStringLiteral("Label4"));
    m_webLabel->setAlignment(Qt::AlignCenter);
    m_webLabel->setFrameShape(QFrame::Box);
    m_webLabel->setCursor(Qt::PointingHandCursor);
    QFont webFont = m_webLabel->font();
    webFont.setPointSizeF(16.5);
    webFont.setBold(true);
    m_webLabel->setFont(webFont);
    QPalette blue = m_webLabel->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    m_webLabel->setPalette(blue);
    // QLabel has no clicked signal, so the window watches the label's mouse events in eventFilter.
    m_webLabel->installEventFilter(this);

    auto* ok = new QPushButton(tr("Exit"));
    ok->setObjectName(QStringLiteral("cmdOK"));
    connect(ok, &QPushButton::clicked, this, &frmAbout::closeWindow);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menu);
    layout->addWidget(image);
    layout->addWidget(frame);
    layout->addWidget(m_webLabel);
    layout->addStretch();
    layout->addWidget(ok, 0, Qt::AlignHCenter);

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setSingleShot(true);
    m_timer1->setInterval(500);
    connect(m_timer1, &QTimer::timeout, this, &frmAbout::Timer1_Timer);
    m_timer1->start();
}

frmAbout* frmAbout::showInMainWindow()
{
    MDIForm1* main = mainWindow();
    if (!main)
        return nullptr;
    auto* about = new frmAbout;
    QMdiSubWindow* sub = main->mdiArea()->addSubWindow(about, Qt::SubWindow | Qt::CustomizeWindowHint
                                                                  | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    sub->setObjectName(QStringLiteral("frmAboutWindow"));
    // Both the widget and its sub-window delete themselves on close, so the pointer this method
    // returns must not be used after that.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // A fixed dialog border: the design size, not resizable.
    sub->setFixedSize(twipsToPixels(kDesignWidthTwips), twipsToPixels(kDesignHeightTwips));
    main->toolbar()->hide();
    sub->show();
    return about;
}

void frmAbout::Timer1_Timer()
{
    m_timer1->stop();
    MDIForm1* main = mainWindow();
    // Once addSubWindow has wrapped the widget, its parent is the sub-window, and that is what
    // must move; moving the widget itself would only shift it inside its frame.
    QWidget* frame = parentWidget() ? parentWidget() : this;
    if (!main)
        return;
    frame->move(twipsToPixels(5), twipsToPixels(5));
    fitMainWindowAround(frame);
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_webLabel && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        PozivInterneta();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmAbout::closeEvent(QCloseEvent* event)
{
    // Closing can also happen when there is no main window, and then there is no toolbar to bring
    // back.
    if (MDIForm1* main = mainWindow())
        main->toolbar()->show();
    QWidget::closeEvent(event);
}

void frmAbout::closeWindow()
{
    closeChildWindow(this);
}
