/*
 * Queues a zero timer that fires inside the modal window's own event loop, runs the checks there
 * and then closes the window.
 */
#include "ModalDriver.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>

void whenModal(std::function<void(QWidget* modal)> checks)
{
    QTimer::singleShot(0, [checks = std::move(checks)] {
        // The QPointer turns null if the checks delete the window, so the lines after them do not
        // touch a dead object.
        QPointer<QWidget> modal = QApplication::activeModalWidget();
        checks(modal);
        if (!modal || !modal->isVisible())
            return;
        if (auto* dialog = qobject_cast<QDialog*>(modal.data()))
            dialog->reject();
        else
            modal->close();
    });
}
