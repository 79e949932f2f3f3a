/*
 * Defines open, open64 and write with C linkage, so that calls bound to these names arrive here
 * and are then passed on to the next definition in the library search order. One shared Faults
 * object holds the folder and the switches; it starts from the environment and the iofaults
 * functions change it later. The open wrappers decide by path and flags before the real call,
 * while write has only a descriptor and must find its path first.
 */
#include "IoFaults.h"

#include <QByteArray>
#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Faults {
    std::mutex mutex;
    QByteArray folder;
    bool noTmpfile = false;
    bool noFolderSync = false;
    long shortWriteBytes = -1; // the next write stores this much, when not negative
    bool failAfterShortWrite = false;
    bool failNext = false;

    Faults()
    {
        folder = qgetenv("TARVO_FAULT_FOLDER");
        const QByteArray list = qgetenv("TARVO_FAULTS");
        noTmpfile = list.contains("no-tmpfile");
        noFolderSync = list.contains("no-folder-sync");
    }
};

Faults& faults()
{
    // Built on first use, so an open made during static initialisation already finds the
    // environment's settings in place.
    static Faults f;
    return f;
}

// Resolves links so that the folder and the paths compare in the same form. realpath fails for a
// file not yet created, and the path then stays as given.
QByteArray resolved(const char* path)
{
    char real[PATH_MAX];
    return ::realpath(path, real) ? QByteArray(real) : QByteArray(path);
}

// The folder itself, or a path inside it.
bool under(const char* path, bool folderOnly)
{
    Faults& f = faults();
    if (f.folder.isEmpty() || !path)
        return false;
    const QByteArray p = resolved(path);
    // The added slash keeps "/tmp/ab" from counting as inside "/tmp/a".
    return p == f.folder || (!folderOnly && p.startsWith(f.folder + '/'));
}

bool fdUnder(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    char path[PATH_MAX];
    // readlink adds no terminating zero, hence the explicit length below. An unnamed temporary
    // file matches too, as its link still begins with the folder.
    const ssize_t n = ::readlink(QByteArray("/proc/self/fd/" + QByteArray::number(fd)).constData(), path, sizeof path - 1);
    if (n <= 0)
        return false;
    const QByteArray p(path, int(n));
    Faults& f = faults();
    return !f.folder.isEmpty() && p.startsWith(f.folder + '/');
}

// -1 with errno set when the open is refused, 0 when it goes on.
int refusal(const char* path, int flags)
{
    Faults& f = faults();
    // O_TMPFILE includes the O_DIRECTORY bit, so the whole mask must be compared; a plain non-zero
    // test would also catch ordinary folder opens.
    if (f.noTmpfile && (flags & O_TMPFILE) == O_TMPFILE && under(path, false)) {
        errno = EOPNOTSUPP;
        return -1;
    }
    if (f.noFolderSync && (flags & O_TMPFILE) != O_TMPFILE && (flags & O_DIRECTORY) && under(path, true)) {
        errno = EACCES;
        return -1;
    }
    return 0;
}

template <typename Fn>
Fn next(const char* name)
{
    return reinterpret_cast<Fn>(::dlsym(RTLD_NEXT, name));
}

mode_t modeOf(int flags, va_list args)
{
    // The caller passes a mode only with these flags; reading the argument without them would be
    // undefined.
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? mode_t(va_arg(args, int)) : 0;
}

} // namespace

namespace iofaults {

void setFolder(const QString& folder)
{
    Faults& f = faults();
    std::lock_guard lock(f.mutex);
    f.folder = folder.isEmpty() ? QByteArray() : resolved(folder.toLocal8Bit().constData());
    if (folder.isEmpty()) {
        // Also clears faults that came from the environment.
        f.noTmpfile = f.noFolderSync = f.failAfterShortWrite = f.failNext = false;
        f.shortWriteBytes = -1;
    }
}

void refuseUnnamedTemporaries(bool on)
{
    faults().noTmpfile = on;
}

void refuseFolderOpens(bool on)
{
    faults().noFolderSync = on;
}

void shortWrite(long stored, bool failOnce)
{
    Faults& f = faults();
    std::lock_guard lock(f.mutex);
    f.shortWriteBytes = stored;
    f.failAfterShortWrite = failOnce;
}

} // namespace iofaults

extern "C" {

int open(const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    static const auto real = next<int (*)(const char*, int, ...)>("open");
    return refusal(path, flags) != 0 ? -1 : real(path, flags, mode);
}

int open64(const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    static const auto real = next<int (*)(const char*, int, ...)>("open64");
    return refusal(path, flags) != 0 ? -1 : real(path, flags, mode);
}

ssize_t write(int fd, const void* data, size_t size)
{
    static const auto real = next<ssize_t (*)(int, const void*, size_t)>("write");
    Faults& f = faults();
    // The cheap tests come first, so standard streams and writes with no fault pending skip the
    // system calls in fdUnder.
    if (fd > 2 && (f.shortWriteBytes >= 0 || f.failNext) && fdUnder(fd)) {
        std::unique_lock lock(f.mutex);
        if (f.failNext) {
            f.failNext = false;
            errno = ENOSPC;
            return -1;
        }
        // After shortWrite(10, true), a write of 100 bytes stores 10 and returns 10, the next
        // fails with ENOSPC, and later ones pass. A write of 10 bytes or fewer goes through whole
        // and leaves the fault pending.
        if (f.shortWriteBytes >= 0 && size > size_t(f.shortWriteBytes)) {
            const size_t stored = size_t(f.shortWriteBytes);
            f.shortWriteBytes = -1;
            f.failNext = f.failAfterShortWrite;
            lock.unlock();
            return real(fd, data, stored);
        }
    }
    return real(fd, data, size);
}

} // extern "C"
