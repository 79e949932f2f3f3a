#include "FileIdentity.h"

#include <QFile>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#else
#include <QDateTime>
#include <QFileInfo>
#endif

namespace platform {

#ifdef Q_OS_UNIX

FileIdentity fileIdentity(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    const auto ns = [](const timespec& t) { return qint64(t.tv_sec) * 1000000000 + t.tv_nsec; };
    return {true, quint64(st.st_dev), quint64(st.st_ino), qint64(st.st_size), ns(st.st_mtim)};
}

#else

// The time to the millisecond, and no file number: enough where nothing finer is offered.
FileIdentity fileIdentity(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    const auto ns = [](const QDateTime& t) { return t.toMSecsSinceEpoch() * 1000000; };
    return {true, 0, 0, info.size(), ns(info.lastModified())};
}

#endif

} // namespace platform
