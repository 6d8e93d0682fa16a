/*
 * Manages the windows inside the main window's workspace: it adds them, brings them forward,
 * closes them and sizes the main window around them. Each operation on the main window finds it
 * afresh among the top-level widgets, so no pointer can go stale, and does nothing when there is
 * none. A child is reached through its parent widget, which is its QMdiSubWindow frame while it
 * sits in the workspace.
 */
#include "mainwindowchild.h"

#include "appglobals.h"
#include "twips.h"
#include "twipsgeometry.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>

QMainWindow* mainWindowWithWorkspace()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* main = qobject_cast<QMainWindow*>(w);
        if (main && main->objectName() == QLatin1String("MDIForm1") && main->findChild<QMdiArea*>())
            return main;
    }
    return nullptr;
}

void bringChildForward(QWidget* child)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(child ? child->parentWidget() : nullptr)) {
        sub->showNormal();
        if (sub->mdiArea())
            sub->mdiArea()->setActiveSubWindow(sub);
    }
}

QMdiSubWindow* addChildWindow(QWidget* window, const QString& frameName, int flags)
{
    QMainWindow* main = mainWindowWithWorkspace();
    if (!main)
        return nullptr;
    if (!main->isVisible())
        main->show();
    QMdiSubWindow* sub = main->findChild<QMdiArea*>()->addSubWindow(window, Qt::WindowFlags(flags));
    sub->setObjectName(frameName);
    // Closing the frame deletes it together with the window inside, so callers must not keep plain
    // pointers to either beyond that.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    return sub;
}

QMdiSubWindow* addFixedChildWindow(QWidget* window, const QString& frameName)
{
    QMdiSubWindow* sub = addChildWindow(window, frameName,
                                        Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                            Qt::WindowCloseButtonHint);
    if (!sub)
        return nullptr;
    // 5 twips are a third of a pixel and round to 0, so the frame sits right in the corner.
    sub->move(twipsToPixels(5), twipsToPixels(5));
    sub->show();
    // The size is fixed only after the frame is shown and adjusted to its content; fixing it
    // earlier would freeze a provisional size.
    sub->adjustSize();
    sub->setFixedSize(sub->size());
    return sub;
}

void closeChildWindow(QWidget* child)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(child->parentWidget()))
        sub->close();
    else
        child->close();
}

void fitMainWindowAround(QWidget* frame)
{
    QMainWindow* main = mainWindowWithWorkspace();
    if (!main || !frame)
        return;
    // Without extra frame size this is 14 by 61 pixels (210 / 15, and 910 / 15 rounded).
    const QSize allowance(twipsToPixels(210 + globals().extraFrameWidth), twipsToPixels(910 + globals().extraFrameHeight));
    // The child shrinks and moves in so that the main window around it fits the screen and the
    // child's own frame, close button included, stays in view.
    const QSize room = roomOnScreen(main) - allowance;
    const bool child = qobject_cast<QMdiSubWindow*>(frame) != nullptr;
    // The room is invalid when the allowance alone exceeds the screen; the child then keeps its
    // size and place.
    if (child && room.isValid()) {
        frame->resize(frame->size().boundedTo(room));
        // With 800 pixels of room, a frame 300 wide at x = 600 moves to 500, where its right edge
        // just fits.
        const QPoint place(qBound(0, frame->x(), room.width() - frame->width()),
                           qBound(0, frame->y(), room.height() - frame->height()));
        if (place != frame->pos())
            frame->move(place);
    }
    // A child placed away from the workspace's corner counts with its place, so that all of it is
    // inside (the usual place, 5 twips, is less than a pixel).
    const QPoint offset = child ? frame->pos() : QPoint();
    // The sum is made in twips and rounded once at the end: a frame 400 pixels wide at x = 10
    // gives 6150 + 210 = 6360 twips, or 424 pixels.
    const double width = pixelsToTwips(offset.x() + frame->width()) + 210 + globals().extraFrameWidth;
    const double height = pixelsToTwips(offset.y() + frame->height()) + 910 + globals().extraFrameHeight;
    main->resize(twipsToPixels(width), twipsToPixels(height));
    keepOnScreen(main);
}

void showMainToolbar()
{
    if (QMainWindow* main = mainWindowWithWorkspace()) {
        if (auto* toolbar = main->findChild<QToolBar*>())
            toolbar->show();
    }
}
