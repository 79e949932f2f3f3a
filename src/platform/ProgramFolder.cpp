#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <vector>
#include <windows.h>
#endif

namespace platform {

namespace {

QString overridden;

// Qt finds the program file through /proc/self/exe on Linux, and only once the application
// object exists; the start reads it earlier, to read the database while that object is made.
// Once the program file has been replaced after the start (an update, or the launcher putting a
// fresh user copy in place while another start runs the previous one), the link names
// "<file> (deleted)", which Qt cannot resolve: it answers with an empty path, which would put the
// database into the working folder. The folder part of the link still names the program's folder.
QString executableFolder()
{
#if defined(Q_OS_LINUX)
    if (!QCoreApplication::instance() || QCoreApplication::applicationFilePath().isEmpty())
        return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
#elif defined(Q_OS_WIN)
    if (!QCoreApplication::instance()) {
        std::vector<wchar_t> path(32768);
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        return QFileInfo(QString::fromWCharArray(path.data(), int(length))).absolutePath();
    }
#endif
    return QCoreApplication::applicationDirPath();
}

} // namespace

QString programFolder()
{
    return overridden.isEmpty() ? executableFolder() : overridden;
}

void setProgramFolder(const QString& folder)
{
    overridden = folder;
}

} // namespace platform
