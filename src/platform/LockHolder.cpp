#include "LockHolder.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#endif

namespace platform {

namespace {

#ifdef Q_OS_UNIX

// True while a process of that number runs, and it is the program named (where the system shows
// its name: a reused number belongs to another program).
bool processRuns(qint64 pid, const QString& appName)
{
    if (pid <= 0 || (::kill(pid_t(pid), 0) != 0 && errno == ESRCH))
        return false;
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    if (appName.isEmpty() || !comm.open(QIODevice::ReadOnly))
        return true;
    // The kernel keeps the first 15 bytes of the name.
    const QByteArray name = comm.readAll().trimmed();
    return name.isEmpty() || QFileInfo(appName).fileName().toLocal8Bit().left(15) == name;
}

// The process holding a file lock (flock or fcntl) on the file, from the kernel's table of locks,
// which also shows the locks of files this user cannot read; 0 when there is none, -1 when the
// table cannot be read.
qint64 kernelLockHolder(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    // "1: FLOCK  ADVISORY  WRITE 4711 fd:01:123456 0 EOF": pid, then major:minor:inode.
    const QByteArray device =
        QByteArray::number(major(st.st_dev), 16).rightJustified(2, '0') + ':'
        + QByteArray::number(minor(st.st_dev), 16).rightJustified(2, '0') + ':' + QByteArray::number(quint64(st.st_ino));
    for (const QByteArray& line : locks.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        // Waiting requests ("1: -> FLOCK ...") hold nothing.
        if (fields.size() >= 6 && fields[1] != "->" && fields[5] == device)
            return fields[4].toLongLong();
    }
    return 0;
}

#endif

} // namespace

LockHolder lockHolder(const QString& lockFile, QString& who)
{
    qint64 pid = 0;
    QString host;
    QString app;
    QLockFile lock(lockFile);
    if (lock.getLockInfo(&pid, &host, &app)) {
        if (!host.isEmpty() && host != QSysInfo::machineHostName()) {
            who = QStringLiteral("a copy on the computer '%1'").arg(host);
            return LockHolder::Unknown;
        }
#ifdef Q_OS_UNIX
        return processRuns(pid, app) ? LockHolder::Running : LockHolder::Ended;
#else
        who = QStringLiteral("process %1, which cannot be checked here").arg(pid);
        return LockHolder::Unknown;
#endif
    }
    who = QStringLiteral("a copy whose lock cannot be read");
#ifdef Q_OS_UNIX
    // A lock file that cannot be read (another user's): its holder keeps a kernel lock on it.
    const qint64 holder = kernelLockHolder(lockFile);
    if (holder > 0 && processRuns(holder, {}))
        return LockHolder::Running;
    return holder == 0 ? LockHolder::Ended : LockHolder::Unknown;
#else
    return LockHolder::Unknown;
#endif
}

} // namespace platform
