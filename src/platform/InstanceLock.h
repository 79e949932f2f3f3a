#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

namespace platform {

// The lock that lets one copy of the program run per logon. It lives in the per-user runtime
// folder; a lock left by a process that died does not block.
class InstanceLock {
public:
    explicit InstanceLock(const QString& name);
    // False only while another live process holds the lock. Failing to make the lock at all
    // lets the program run.
    bool acquire();

private:
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace platform
