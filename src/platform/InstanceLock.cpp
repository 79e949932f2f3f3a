#include "InstanceLock.h"

#include "LockHolder.h"

#include <QDir>
#include <QFileInfo>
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
    // One real file has one lock, whichever link leads to it.
    const QString real = QFileInfo(file).canonicalFilePath();
    return (real.isEmpty() ? file : real) + QStringLiteral(".lock");
}

InstanceLock::Outcome InstanceLock::acquire()
{
    // A second try covers a holder that let go between the first and the look at its lock.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (m_lock->tryLock(0))
            return Taken;
        const QString path = QDir::toNativeSeparators(m_path);
        if (m_lock->error() != QLockFile::LockFailedError) {
            const QString reason = m_lock->error() == QLockFile::PermissionError ? QStringLiteral("permission denied")
                                                                                  : QStringLiteral("the lock file cannot be made");
            m_failure = QStringLiteral("%1 ('%2')").arg(reason, path);
            return NotPossible;
        }
        if (!QFileInfo::exists(m_path))
            continue;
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
    m_failure = QStringLiteral("the lock file cannot be made ('%1')").arg(QDir::toNativeSeparators(m_path));
    return NotPossible;
}

QString InstanceLock::failure() const
{
    return m_failure;
}

} // namespace platform
