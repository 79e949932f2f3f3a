#pragma once

#include <QColor>

class QPainter;
class QPalette;
class QRect;

namespace platform {

// The mark of the control that has the keyboard focus, clearer than the style's faint outline:
// a frame two pixels wide drawn inside a control's own rectangle, so no place or size changes.
QColor focusColour(const QPalette& palette);
inline constexpr int focusFrameWidth = 2;
// Draws the sides of the frame that are asked for inside rect.
void drawFocusFrame(QPainter& painter, const QRect& rect, const QPalette& palette, bool left = true,
                    bool right = true);

} // namespace platform
