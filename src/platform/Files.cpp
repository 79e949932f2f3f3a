#include "Files.h"

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QFileInfo>
#endif

namespace platform {

#ifdef Q_OS_UNIX

namespace {

QString errnoText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

int openRetrying(const QByteArray& path, int flags)
{
    int fd;
    do {
        fd = ::open(path.constData(), flags | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

} // namespace

QString openRegularFile(QFile& file, const QString& path)
{
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer for ever.
    const int fd = openRetrying(QFile::encodeName(path), O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return errnoText(errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int error = errno;
        ::close(fd);
        return S_ISREG(st.st_mode) ? errnoText(error) : QStringLiteral("Not a regular file");
    }
    // Reads of a regular file never block; the flag is cleared all the same.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    file.setFileName(path);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return file.errorString();
    }
    return {};
}

QString syncFolder(const QString& folder)
{
    const int fd = openRetrying(QFile::encodeName(folder), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return errnoText(errno);
    int result;
    do {
        result = ::fsync(fd);
    } while (result != 0 && errno == EINTR);
    const int error = errno;
    ::close(fd);
    // EINVAL: a file system that does not sync folders (some network and FUSE ones).
    return result == 0 || error == EINVAL ? QString() : errnoText(error);
}

#else

QString openRegularFile(QFile& file, const QString& path)
{
    if (!QFileInfo(path).isFile())
        return QFileInfo::exists(path) ? QStringLiteral("Not a regular file") : QStringLiteral("No such file");
    file.setFileName(path);
    return file.open(QIODevice::ReadOnly) ? QString() : file.errorString();
}

// A rename that replaces a file is durable without touching the folder here.
QString syncFolder(const QString&)
{
    return {};
}

#endif

} // namespace platform
