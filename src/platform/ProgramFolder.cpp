#include "ProgramFolder.h"

#include <QCoreApplication>

namespace platform {

namespace {
QString overridden;
}

QString programFolder()
{
    return overridden.isEmpty() ? QCoreApplication::applicationDirPath() : overridden;
}

void setProgramFolder(const QString& folder)
{
    overridden = folder;
}

} // namespace platform
