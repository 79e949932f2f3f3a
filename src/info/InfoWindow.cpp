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
    if (const QWidget* parent = window.parentWidget())
        window.move(parent->geometry().center() - window.rect().center());
}

} // namespace info
