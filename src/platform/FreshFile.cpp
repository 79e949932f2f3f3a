#include "FreshFile.h"

#ifdef Q_OS_WIN
#include <QFileInfo>
#else
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace platform {

bool openFreshFile(QFile& file, const QString& path, QString& reason)
{
#ifdef Q_OS_WIN
    QFile old(path);
    const QFileInfo entry(path);
    if ((entry.exists() || entry.isSymLink()) && !old.remove()) {
        reason = old.errorString();
        return false;
    }
    // NewOnly (CREATE_NEW) refuses any entry that came back meanwhile, a link included.
    file.setFileName(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
        reason = file.errorString();
        return false;
    }
    return true;
#else
    const QByteArray name = QFile::encodeName(path);
    // unlink removes the name itself: a link goes, its target stays as it was.
    if (::unlink(name.constData()) != 0 && errno != ENOENT) {
        reason = qt_error_string(errno);
        return false;
    }
    // O_EXCL refuses any entry that came back meanwhile, and with it a link at that name.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        reason = qt_error_string(errno);
        return false;
    }
    if (!file.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        reason = file.errorString();
        ::close(fd);
        return false;
    }
    return true;
#endif
}

} // namespace platform
