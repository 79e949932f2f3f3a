#include "InstanceLock.h"

#include <QDir>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace platform {

#ifdef Q_OS_WIN
// A handle the process holds: a mutex of the logon session, or the lock file opened without any
// sharing. Windows closes it with the process, so a copy that was killed never blocks the next
// start, whatever became of its process id (Windows reuses them).
struct InstanceLock::Held {
    enum Kind { Mutex, File };
    Held(Kind k, const QString& n) : kind(k), name(n) {}
    ~Held()
    {
        if (kind == Mutex && owned)
            ReleaseMutex(handle);
        if (handle)
            CloseHandle(handle);
        // The file goes with the lock; while another copy has it open it stays.
        if (kind == File && owned)
            DeleteFileW(wide());
    }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

    LPCWSTR wide() const { return reinterpret_cast<LPCWSTR>(name.utf16()); }

    Kind kind;
    QString name; // the mutex's name, or the file's path with Windows' separators
    HANDLE handle = nullptr;
    DWORD error = ERROR_SUCCESS;
    bool owned = false;
};

InstanceLock::InstanceLock(const QString& lockFile)
    : m_held(std::make_unique<Held>(Held::File, QDir::toNativeSeparators(lockFile))), m_path(lockFile)
{
}
#else
struct InstanceLock::Held {};

InstanceLock::InstanceLock(const QString& lockFile) : m_lock(std::make_unique<QLockFile>(lockFile)), m_path(lockFile) {}
#endif

InstanceLock::InstanceLock(std::unique_ptr<Held> held, const QString& name) : m_held(std::move(held)), m_path(name) {}

InstanceLock::InstanceLock(InstanceLock&& other) noexcept = default;
InstanceLock::~InstanceLock() = default;

InstanceLock InstanceLock::perLogon(const QString& name)
{
#ifdef Q_OS_WIN
    return InstanceLock(std::make_unique<Held>(Held::Mutex, name), name);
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
    Held& held = *m_held;
    if (held.kind == Held::Mutex) {
        held.handle = CreateMutexW(nullptr, FALSE, held.wide());
        // No waiting: a mutex another copy holds means that copy runs. An abandoned one (its
        // holder died) is ours now.
        const DWORD result = held.handle ? WaitForSingleObject(held.handle, 0) : WAIT_FAILED;
        held.owned = result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
        if (held.owned)
            return Taken;
        if (result == WAIT_TIMEOUT)
            return HeldByOther;
    } else {
        held.handle = CreateFileW(held.wide(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (held.handle == INVALID_HANDLE_VALUE) {
            held.handle = nullptr;
            if (GetLastError() == ERROR_SHARING_VIOLATION)
                return HeldByOther;
        } else {
            held.owned = true;
            return Taken;
        }
    }
    held.error = GetLastError();
    return NotPossible;
#else
    if (m_lock->tryLock(0))
        return Taken;
    return m_lock->error() == QLockFile::LockFailedError ? HeldByOther : NotPossible;
#endif
}

QString InstanceLock::failure() const
{
#ifdef Q_OS_WIN
    const bool denied = m_held->error == ERROR_ACCESS_DENIED;
#else
    const bool denied = m_lock->error() == QLockFile::PermissionError;
#endif
    const QString reason = denied ? QStringLiteral("permission denied") : QStringLiteral("the lock file cannot be made");
    return QStringLiteral("%1 ('%2')").arg(reason, QDir::toNativeSeparators(m_path));
}

} // namespace platform
