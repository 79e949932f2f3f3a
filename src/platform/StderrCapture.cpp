/*
 * Points the standard error descriptor at a temporary file and later back at a saved duplicate of
 * the original. A saved descriptor of 0 or more means the capture is running; restore() ends it,
 * from text() or from the destructor.
 */
#include "StderrCapture.h"

#include <cstdio>
#include <sys/stat.h>
#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace platform {

namespace {

// The C runtime's descriptor calls; Qt's file handle is such a descriptor on Windows too.
#ifdef Q_OS_WIN
int stderrDescriptor() { return _fileno(stderr); }
int duplicate(int fd) { return _dup(fd); }
void redirect(int from, int to) { _dup2(from, to); }
void closeDescriptor(int fd) { _close(fd); }
qint64 bytesIn(int fd)
{
    struct _stat64 s {};
    return _fstat64(fd, &s) == 0 ? qint64(s.st_size) : 0;
}
#else
int stderrDescriptor() { return STDERR_FILENO; }
int duplicate(int fd) { return dup(fd); }
void redirect(int from, int to) { dup2(from, to); }
void closeDescriptor(int fd) { close(fd); }
qint64 bytesIn(int fd)
{
    struct stat s {};
    return fstat(fd, &s) == 0 ? qint64(s.st_size) : 0;
}
#endif

} // namespace

StderrCapture::StderrCapture()
{
    if (!m_file.open()) {
        m_error = m_file.errorString();
        return;
    }
    // Text still buffered from before belongs to the old target, so it goes out first.
    std::fflush(stderr);
    m_saved = duplicate(stderrDescriptor());
    redirect(m_file.handle(), stderrDescriptor());
}

StderrCapture::~StderrCapture()
{
    restore();
}

qint64 StderrCapture::size() const
{
    return m_error.isEmpty() ? bytesIn(m_file.handle()) : 0;
}

QString StderrCapture::text()
{
    // The duplicated descriptors share one file position, so the seek must wait until nothing
    // writes there.
    restore();
    m_file.seek(0);
    return QString::fromUtf8(m_file.readAll());
}

void StderrCapture::restore()
{
    // Makes the destructor's call do nothing after text().
    if (m_saved < 0)
        return;
    std::fflush(stderr);
    redirect(m_saved, stderrDescriptor());
    closeDescriptor(m_saved);
    m_saved = -1;
}

} // namespace platform
