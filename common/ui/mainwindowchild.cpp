#include "mainwindowchild.h"

#include "appglobals.h"
#include "twips.h"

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
    sub->move(twipsToPixels(5), twipsToPixels(5));
    sub->show();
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

void fitMainWindowAround(const QWidget* frame)
{
    QMainWindow* main = mainWindowWithWorkspace();
    if (!main || !frame)
        return;
    const double width = pixelsToTwips(frame->width()) + 210 + globals().extraFrameWidth;
    const double height = pixelsToTwips(frame->height()) + 910 + globals().extraFrameHeight;
    main->resize(twipsToPixels(width), twipsToPixels(height));
}

void showMainToolbar()
{
    if (QMainWindow* main = mainWindowWithWorkspace()) {
        if (auto* toolbar = main->findChild<QToolBar*>())
            toolbar->show();
    }
}
