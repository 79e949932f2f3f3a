/*
 * Writes a whole byte array to a standard stream and flushes it, both public functions sharing one
 * helper.
 */
#include "StandardOutput.h"

#include <cstdio>
#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#endif

namespace platform {

namespace {

bool writeAll(std::FILE* stream, const QByteArray& bytes)
{
#ifdef Q_OS_WIN
    _setmode(_fileno(stream), _O_BINARY);
#endif
    const size_t n = size_t(bytes.size());
    // The flush makes a failure show here that buffering would otherwise hide.
    return std::fwrite(bytes.constData(), 1, n, stream) == n && std::fflush(stream) == 0;
}

} // namespace

bool writeStdout(const QByteArray& bytes)
{
    return writeAll(stdout, bytes);
}

bool writeStderr(const QByteArray& bytes)
{
    return writeAll(stderr, bytes);
}

} // namespace platform
