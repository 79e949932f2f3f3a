#include "FrontRequests.h"

#include "FreshFile.h"
#include "InstanceLock.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QWidget>

namespace platform {

QString FrontRequests::perLogon(const QString& name)
{
    return InstanceLock::perLogonFile(name + QStringLiteral(".front"));
}

FrontRequests::FrontRequests(const QString& file, QWidget* window) : m_file(file), m_window(window)
{
    QFile fresh;
    QString reason;
    // A copy without the file still runs; it only cannot be called to the front.
    if (!openFreshFile(fresh, file, reason))
        return;
    fresh.close();
    m_listening = m_watcher.addPath(file);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, [this] {
        // A file replaced under its name is watched again.
        if (!m_watcher.files().contains(m_file) && QFile::exists(m_file))
            m_watcher.addPath(m_file);
        bringToFront();
        emit requested();
    });
}

void FrontRequests::ask(const QString& file)
{
    QFile request(file);
    if (!request.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::ExistingOnly))
        return;
    request.setFileTime(QDateTime::currentDateTimeUtc(), QFileDevice::FileModificationTime);
}

void FrontRequests::bringToFront()
{
    if (!m_window)
        return;
    m_window->setWindowState((m_window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    // A dialog open over the window stays the one that takes the keys.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->raise();
        modal->activateWindow();
    }
}

} // namespace platform
