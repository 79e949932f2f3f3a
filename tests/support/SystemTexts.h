#pragma once

#include <QString>

// The system's own text for a file in a folder that does not exist, as Qt reports it: the C
// library's on Linux, Windows' own (ERROR_PATH_NOT_FOUND) there.
inline QString missingFolderText()
{
#ifdef Q_OS_WIN
    return QStringLiteral("Path not found");
#else
    return QStringLiteral("No such file or directory");
#endif
}
