#pragma once

#include <QFile>
#include <QString>

namespace platform {

// Opens path for reading only when it is a regular file (or a link to one). A FIFO, a device or a
// folder is refused without waiting for a writer at its other end. On failure the reason is
// returned and file stays closed; an empty text means file is open.
QString openRegularFile(QFile& file, const QString& path);

// Makes a rename into folder survive a power cut, as the file's own sync does for its bytes.
// Returns the reason when the folder could not be synced; file systems that cannot sync a folder
// at all count as done. Nothing to do where renames need no folder sync.
QString syncFolder(const QString& folder);

} // namespace platform
