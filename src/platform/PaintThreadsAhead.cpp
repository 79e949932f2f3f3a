#include "PaintThreadsAhead.h"

#include <QImage>
#include <QPainter>

namespace platform {

AheadThread startPaintThreadsAhead()
{
    return AheadThread([] {
        // As long as the widest column title: the engine splits its spans into as many parts as
        // it ever does, and so makes as many threads.
        constexpr int length = 330;
        QImage image(length, 1, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setPen(QColor(255, 255, 255, 30));
        painter.drawLine(0, 0, length - 1, 0);
    });
}

} // namespace platform
