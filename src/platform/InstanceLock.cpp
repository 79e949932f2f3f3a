#include "InstanceLock.h"

#include "LockHolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace platform {

namespace {

QString cannotBeMade(bool denied, const QString& path)
{
    const QString reason = denied ? QStringLiteral("permission denied") : QStringLiteral("the lock file cannot be made");
    return QStringLiteral("%1 ('%2')").arg(reason, QDir::toNativeSeparators(path));
}

} // namespace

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

QString InstanceLock::perLogonFile(const QString& fileName)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return QDir(folder).filePath(fileName);
}

InstanceLock InstanceLock::perLogon(const QString& name)
{
#ifdef Q_OS_WIN
    return InstanceLock(std::make_unique<Held>(Held::Mutex, name), name);
#else
    return InstanceLock(perLogonFile(name + QStringLiteral(".lock")));
#endif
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
        if (held.handle != INVALID_HANDLE_VALUE) {
            held.owned = true;
            return Taken;
        }
        held.handle = nullptr;
        // Only a live holder keeps the file open: Windows closes it with the process.
        if (GetLastError() == ERROR_SHARING_VIOLATION)
            return HeldByOther;
    }
    m_failure = cannotBeMade(GetLastError() == ERROR_ACCESS_DENIED, m_path);
    return NotPossible;
#else
    // A second try covers a holder that let go between the first and the look at its lock.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (m_lock->tryLock(0))
            return Taken;
        if (m_lock->error() != QLockFile::LockFailedError) {
            m_failure = cannotBeMade(m_lock->error() == QLockFile::PermissionError, m_path);
            return NotPossible;
        }
        if (!QFileInfo::exists(m_path))
            continue;
        const QString path = QDir::toNativeSeparators(m_path);
        QString who;
        switch (lockHolder(m_path, who)) {
        case LockHolder::Running:
            return HeldByOther;
        case LockHolder::Ended:
            m_failure = QStringLiteral("the lock '%1' left by a copy that has ended cannot be removed; remove it "
                                       "once no copy of Tarvo runs")
                            .arg(path);
            return NotPossible;
        case LockHolder::Unknown:
            m_failure = QStringLiteral("the lock '%1' is held by %2, and whether it still runs cannot be told; "
                                       "remove the lock once no copy of Tarvo runs")
                            .arg(path, who);
            return NotPossible;
        }
    }
    m_failure = cannotBeMade(false, m_path);
    return NotPossible;
#endif
}

QString InstanceLock::failure() const
{
    return m_failure;
}

} // namespace platform
