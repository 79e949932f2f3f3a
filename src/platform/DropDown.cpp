/*
 * Lets the style paint the drop-down first, then draws the focus frame on top.
 */
#include "DropDown.h"

#include "FocusMark.h"

#include <QPainter>

namespace platform {

void DropDown::paintEvent(QPaintEvent* event)
{
    QComboBox::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    drawFocusFrame(painter, rect(), palette());
}

} // namespace platform
