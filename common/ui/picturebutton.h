#pragma once

#include <QString>
#include <QStyle>

class QPushButton;
class QWidget;

// A button that shows a picture (one of the style's standard ones) instead of a caption; its tip,
// also its accessible name, says what it does.
QPushButton* pictureButton(QWidget* parent, const char* name, QStyle::StandardPixmap picture, const QString& tip);
