#include "InstanceLock.h"

#include <QDir>
#include <QStandardPaths>

namespace platform {

InstanceLock::InstanceLock(const QString& lockFile) : m_lock(std::make_unique<QLockFile>(lockFile)), m_path(lockFile) {}

QString InstanceLock::perLogon(const QString& name)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return QDir(folder).filePath(name + QStringLiteral(".lock"));
}

QString InstanceLock::beside(const QString& file)
{
    return file + QStringLiteral(".lock");
}

InstanceLock::Outcome InstanceLock::acquire()
{
    if (m_lock->tryLock(0))
        return Taken;
    return m_lock->error() == QLockFile::LockFailedError ? HeldByOther : NotPossible;
}

QString InstanceLock::failure() const
{
    const QString reason = m_lock->error() == QLockFile::PermissionError ? QStringLiteral("permission denied")
                                                                          : QStringLiteral("the lock file cannot be made");
    return QStringLiteral("%1 ('%2')").arg(reason, QDir::toNativeSeparators(m_path));
}

} // namespace platform
