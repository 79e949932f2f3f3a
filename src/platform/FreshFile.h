#pragma once

#include <QFile>
#include <QString>

namespace platform {

// Opens `file` for writing on a new, empty regular file named `path`. Whatever entry has that
// name (a file, a symbolic link, one name of a hard-linked file) is removed first, and the new
// file is created exclusively, so nothing is ever written through a link or into another file.
// An entry that cannot be removed (a folder, say) or a file that cannot be created gives false
// with the reason.
bool openFreshFile(QFile& file, const QString& path, QString& reason);

} // namespace platform
