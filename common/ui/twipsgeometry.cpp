/*
 * Places widgets by measures given in twips and keeps top-level windows, frame included, inside a
 * screen's free area. screenOf() picks the screen and frameMargins() tells how much the frame
 * adds; roomOnScreen() and keepOnScreen() build on both, while centerOnScreen() takes the primary
 * screen. Sizes are settled before places, because a move is computed from the final size.
 */
#include "twipsgeometry.h"

#include "twips.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QStyle>

void placeInTwips(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

QLabel* labelInTwips(QWidget* parent, const char* name, const QString& text, int left, int top, int width)
{
    auto* label = new QLabel(text, parent);
    if (name)
        label->setObjectName(QLatin1String(name));
    placeInTwips(label, left, top, width, 285);
    return label;
}

namespace {

QScreen* screenOf(const QWidget* window, const QWidget* owner)
{
    if (QScreen* screen = QGuiApplication::screenAt(window->frameGeometry().center()))
        return screen;
    if (owner && owner->screen())
        return owner->screen();
    return QGuiApplication::primaryScreen();
}

// The room the window's frame takes beyond its client area: the real frame once the window
// manager has drawn one, otherwise a title bar and borders of the style's measures.
QSize frameMargins(const QWidget* window)
{
    const QSize known = window->frameGeometry().size() - window->size();
    if (!known.isEmpty() || window->windowFlags().testFlag(Qt::FramelessWindowHint))
        return known;
    // A border of 4 and a title bar of 24 pixels give 8 by 32 here.
    const int border = window->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, window);
    const int title = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
    return QSize(2 * border, title + 2 * border);
}

} // namespace

QSize roomOnScreen(const QWidget* window)
{
    QScreen* screen = screenOf(window, nullptr);
    if (!screen)
        return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    return screen->availableGeometry().size() - frameMargins(window);
}

void keepOnScreen(QWidget* window, const QWidget* owner)
{
    QScreen* screen = screenOf(window, owner);
    if (!screen || window->isMaximized() || window->isFullScreen())
        return;
    const QRect area = screen->availableGeometry();
    const QSize margins = frameMargins(window);
    const QSize size = window->size().boundedTo(area.size() - margins);
    if (size != window->size())
        window->resize(size);
    // pos() of a top-level window is its frame's corner, while size() leaves the frame out, so the
    // margins are added.
    QRect frame(window->pos(), window->size() + margins);
    if (frame.right() > area.right())
        frame.moveRight(area.right());
    if (frame.bottom() > area.bottom())
        frame.moveBottom(area.bottom());
    // Left and top are corrected last, so they win when a minimum size keeps the window larger
    // than the area: a frame 1100 pixels wide at 50 on an area 1024 wide first moves to -76, then
    // to 0.
    if (frame.left() < area.left())
        frame.moveLeft(area.left());
    if (frame.top() < area.top())
        frame.moveTop(area.top());
    if (frame.topLeft() != window->pos())
        window->move(frame.topLeft());
}

void centerOnScreen(QWidget* window)
{
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        window->resize(window->size().boundedTo(screen->availableGeometry().size() - frameMargins(window)));
        QRect area = window->frameGeometry();
        area.moveCenter(screen->availableGeometry().center());
        window->move(area.topLeft());
    }
}
