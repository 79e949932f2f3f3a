#include "InstanceLock.h"

#include <QDir>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace platform {

#ifdef Q_OS_WIN
// A mutex of the logon session: Windows drops it with the process that holds it, so a copy that
// was killed never blocks the next start.
struct InstanceLock::NamedMutex {
    explicit NamedMutex(const QString& name) : handle(CreateMutexW(nullptr, FALSE, reinterpret_cast<LPCWSTR>(name.utf16())))
    {
        if (!handle)
            error = GetLastError();
    }
    ~NamedMutex()
    {
        if (owned)
            ReleaseMutex(handle);
        if (handle)
            CloseHandle(handle);
    }
    NamedMutex(const NamedMutex&) = delete;
    NamedMutex& operator=(const NamedMutex&) = delete;

    HANDLE handle;
    DWORD error = ERROR_SUCCESS;
    bool owned = false;
};
#else
struct InstanceLock::NamedMutex {};
#endif

InstanceLock::InstanceLock(const QString& lockFile) : m_lock(std::make_unique<QLockFile>(lockFile)), m_path(lockFile) {}

InstanceLock::InstanceLock(std::unique_ptr<NamedMutex> mutex, const QString& name)
    : m_mutex(std::move(mutex)), m_path(name)
{
}

InstanceLock::InstanceLock(InstanceLock&& other) noexcept = default;
InstanceLock::~InstanceLock() = default;

InstanceLock InstanceLock::perLogon(const QString& name)
{
#ifdef Q_OS_WIN
    return InstanceLock(std::make_unique<NamedMutex>(name), name);
#else
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return InstanceLock(QDir(folder).filePath(name + QStringLiteral(".lock")));
#endif
}

QString InstanceLock::beside(const QString& file)
{
    return file + QStringLiteral(".lock");
}

InstanceLock::Outcome InstanceLock::acquire()
{
#ifdef Q_OS_WIN
    if (m_mutex) {
        if (!m_mutex->handle)
            return NotPossible;
        // No waiting: a mutex another copy holds means that copy runs. An abandoned one (its
        // holder died) is ours now.
        const DWORD result = WaitForSingleObject(m_mutex->handle, 0);
        if (result == WAIT_OBJECT_0 || result == WAIT_ABANDONED) {
            m_mutex->owned = true;
            return Taken;
        }
        if (result == WAIT_TIMEOUT)
            return HeldByOther;
        m_mutex->error = GetLastError();
        return NotPossible;
    }
#endif
    if (m_lock->tryLock(0))
        return Taken;
    return m_lock->error() == QLockFile::LockFailedError ? HeldByOther : NotPossible;
}

QString InstanceLock::failure() const
{
#ifdef Q_OS_WIN
    if (m_mutex)
        return QStringLiteral("%1 ('%2')").arg(qt_error_string(int(m_mutex->error)), m_path);
#endif
    const QString reason = m_lock->error() == QLockFile::PermissionError ? QStringLiteral("permission denied")
                                                                          : QStringLiteral("the lock file cannot be made");
    return QStringLiteral("%1 ('%2')").arg(reason, QDir::toNativeSeparators(m_path));
}

} // namespace platform
