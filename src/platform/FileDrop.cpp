/*
 * Sits as an event filter on the target, which also owns it. Enter, move and drop all go through
 * the same test, so a change in m_wanted() during a drag takes effect at the next event.
 */
#include "FileDrop.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace platform {

FileDrop::FileDrop(QWidget* target, std::function<bool()> wanted, std::function<void(const QStringList&)> dropped)
    : QObject(target), m_wanted(std::move(wanted)), m_dropped(std::move(dropped))
{
    target->setAcceptDrops(true);
    target->installEventFilter(this);
}

QStringList FileDrop::localFiles(const QMimeData* data)
{
    QStringList paths;
    if (!data || !data->hasUrls())
        return paths;
    for (const QUrl& url : data->urls()) {
        // One unfit entry voids the whole drag: two files and a folder give an empty list, not two
        // paths.
        if (!url.isLocalFile() || !QFileInfo(url.toLocalFile()).isFile())
            return {};
        paths << url.toLocalFile();
    }
    return paths;
}

bool FileDrop::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QStringList paths = localFiles(drop->mimeData());
        if (paths.isEmpty() || !m_wanted()) {
            drop->ignore();
            return true;
        }
        drop->acceptProposedAction();
        // Queued with this as context, so the call is dropped if the filter is destroyed before it
        // runs.
        if (event->type() == QEvent::Drop)
            QMetaObject::invokeMethod(this, [this, paths] { m_dropped(paths); }, Qt::QueuedConnection);
        return true;
    }
    case QEvent::DragLeave:
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}

} // namespace platform
