// A widget rendered with its children onto an image filled with a ground
// colour no control draws, so that whatever the widget leaves unpainted
// shows as that ground.
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRegion>
#include <QWidget>

namespace widget_render {

inline const QColor kGround(255, 0, 255);

inline QImage rendered(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_RGB32);
    image.fill(kGround);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

}  // namespace widget_render
