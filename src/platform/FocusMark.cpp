#include "FocusMark.h"

#include <QPainter>
#include <QPalette>
#include <QRect>

namespace platform {

QColor focusColour(const QPalette& palette)
{
    // Dark enough to stand out on the selection colour and on the base colour alike.
    return palette.color(QPalette::Active, QPalette::Highlight).darker(220);
}

void drawFocusFrame(QPainter& painter, const QRect& rect, const QPalette& palette, bool left, bool right)
{
    const QColor colour = focusColour(palette);
    const int w = focusFrameWidth;
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), w), colour);
    painter.fillRect(QRect(rect.left(), rect.bottom() - w + 1, rect.width(), w), colour);
    if (left)
        painter.fillRect(QRect(rect.left(), rect.top(), w, rect.height()), colour);
    if (right)
        painter.fillRect(QRect(rect.right() - w + 1, rect.top(), w, rect.height()), colour);
}

} // namespace platform
