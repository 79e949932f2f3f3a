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
    // The per-logon lock called name, in the per-user runtime folder.
    static QString perLogon(const QString& name);
    // The lock of one file: "<file>.lock" beside it (beside the file a link leads to), whoever
    // starts the program and from where.
    static QString beside(const QString& file);

    // HeldByOther only while a running copy of the program on this computer holds the lock.
    enum Outcome { Taken, HeldByOther, NotPossible };
    Outcome acquire();
    // Why the lock could not be made, after NotPossible.
    QString failure() const;

private:
    std::unique_ptr<QLockFile> m_lock;
    QString m_path;
    QString m_failure;
};

} // namespace platform
