#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace platform {

// A second start's request to the copy that runs to bring its window to the front. The running
// copy keeps a file of its own beside its per-logon lock and watches it; a second start only
// touches that file and ends. The file system's change notice carries the request: no socket,
// no library beyond Qt Core.
class FrontRequests : public QObject {
    Q_OBJECT
public:
    // The requests' file called name, in the per-user runtime folder beside the per-logon lock.
    static QString perLogon(const QString& name);

    // In the running copy: makes the file afresh (never through a link left in its place) and
    // brings window to the front at every request, restored when it was minimised, with a
    // modal dialog shown over it kept on top.
    FrontRequests(const QString& file, QWidget* window);
    bool listening() const { return m_listening; }

    // In a second start: asks the running copy. Quick, and silent when there is nobody to ask.
    static void ask(const QString& file);

signals:
    void requested();

private:
    void bringToFront();

    QString m_file;
    QPointer<QWidget> m_window;
    QFileSystemWatcher m_watcher;
    bool m_listening = false;
};

} // namespace platform
