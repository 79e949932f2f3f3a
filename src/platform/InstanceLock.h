#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

namespace platform {

// A lock that one process holds until it ends. A lock left by a process that died does not block:
// Qt removes it, and one it cannot remove is NotPossible, never HeldByOther.
class InstanceLock {
public:
    explicit InstanceLock(const QString& lockFile);
    InstanceLock(InstanceLock&& other) noexcept;
    ~InstanceLock();
    // The per-logon lock called name: on Windows the named mutex of the session, elsewhere a lock
    // file in the per-user runtime folder.
    static InstanceLock perLogon(const QString& name);
    // Whether the per-logon lock may be taken on a thread other than the one that lives longest:
    // not on Windows, where a mutex belongs to the thread that took it and is let go when that
    // thread ends.
#ifdef Q_OS_WIN
    static constexpr bool perLogonOnAnyThread = false;
#else
    static constexpr bool perLogonOnAnyThread = true;
#endif
    // A file of this logon's: fileName in the per-user runtime folder.
    static QString perLogonFile(const QString& fileName);

    // HeldByOther only while a running copy of the program on this computer holds the lock.
    enum Outcome { Taken, HeldByOther, NotPossible };
    Outcome acquire();
    // Why the lock could not be made, after NotPossible.
    QString failure() const;

private:
    // On Windows the lock is a handle the process holds (Held); elsewhere a QLockFile.
    struct Held;
    InstanceLock(std::unique_ptr<Held> held, const QString& name);

    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<Held> m_held;
    QString m_path;
    QString m_failure;
};

} // namespace platform
