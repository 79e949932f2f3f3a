#pragma once

#include <QObject>
#include <QStringList>
#include <functional>

class QMimeData;
class QWidget;

namespace platform {

// Files dropped on a widget from a file manager. While wanted() says yes, a drag of local files
// (no folders, nothing from the web) is accepted; otherwise it is refused, the cursor says so,
// and a drop does nothing. The dropped files' paths go to dropped() once the drop has ended, so
// the program that started the drag is not held while the command runs (dropped() runs from
// the event loop: it must catch its own errors). For an item view, the target is its viewport.
class FileDrop : public QObject {
public:
    FileDrop(QWidget* target, std::function<bool()> wanted, std::function<void(const QStringList&)> dropped);

    // The local files a drag carries; empty when it carries anything else too.
    static QStringList localFiles(const QMimeData* data);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<bool()> m_wanted;
    std::function<void(const QStringList&)> m_dropped;
};

} // namespace platform
