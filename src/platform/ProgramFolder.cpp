#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace platform {

namespace {

QString overridden;

// Qt finds the program file through /proc/self/exe on Linux. Once that file has been replaced
// after the start (an update, or the launcher putting a fresh user copy in place while another
// start runs the previous one), the link names "<file> (deleted)", which Qt cannot resolve: it
// answers with an empty path, which would put the database into the working folder. The folder
// part of the link still names the program's folder.
QString executableFolder()
{
#ifdef Q_OS_LINUX
    if (QCoreApplication::applicationFilePath().isEmpty())
        return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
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
