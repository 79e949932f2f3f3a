#include "InfoWindow.h"

#include <QShowEvent>
#include <QWidget>

namespace info {

void showOrRaise(QWidget& window)
{
    if (window.isMinimized())
        window.showNormal();
    window.show();
    window.raise();
    window.activateWindow();
}

bool goesFromHiddenToShown(const QShowEvent& event)
{
    return !event.spontaneous();
}

void centreOnParent(QWidget& window)
{
    const QWidget* parent = window.parentWidget();
    if (!parent)
        return;
    // Client areas: the frame is not known yet when a window is first shown.
    QRect area = window.geometry();
    area.moveCenter(parent->geometry().center());
    window.setGeometry(area);
}

} // namespace info
