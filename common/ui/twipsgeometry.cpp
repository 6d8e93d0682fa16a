#include "twipsgeometry.h"

#include "twips.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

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

void centerOnScreen(QWidget* window)
{
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect area = window->frameGeometry();
        area.moveCenter(screen->availableGeometry().center());
        window->move(area.topLeft());
    }
}
