#include "InfoWindow.h"

#include "platform/Guard.h"

#include <QShowEvent>

namespace info {

namespace {

// Places the window over the centre of its parent window.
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

} // namespace

void InfoWindow::showOrRaise()
{
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

void InfoWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The show event the window system sends when a minimised window comes back is spontaneous:
    // the window is not filled again then.
    if (event->spontaneous())
        return;
    centreOnParent(*this);
    platform::guarded(this, [this] { FormShow(); });
}

} // namespace info
