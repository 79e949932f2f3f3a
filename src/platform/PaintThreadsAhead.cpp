#include "PaintThreadsAhead.h"

#include <QImage>
#include <QPainter>
#include <system_error>

namespace platform {

PaintThreadsAhead::PaintThreadsAhead()
{
    try {
        m_thread = std::thread([] {
            // As long as the widest column title: the engine splits its spans into as many parts
            // as it ever does, and so makes as many threads.
            constexpr int length = 330;
            QImage image(length, 1, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setPen(QColor(255, 255, 255, 30));
            painter.drawLine(0, 0, length - 1, 0);
        });
    } catch (const std::system_error&) {
        // No thread to be had: the first paint makes the pool's threads as it always did.
    }
}

PaintThreadsAhead::~PaintThreadsAhead()
{
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace platform
