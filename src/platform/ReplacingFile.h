#pragma once

#include <QFileDevice>
#include <QString>
#include <memory>

namespace platform {

// A file whose bytes replace the file at path in one step when committed, and not before: they
// go to a temporary file in the same folder, which commit() flushes to the disk and renames over
// the old file. On Windows the rename is written through, so it is on the disk once commit()
// returns; elsewhere the folder is synced after it (syncFolder). Opened with the flags given.
std::unique_ptr<QFileDevice> openReplacingFile(const QString& path, QIODevice::OpenMode mode);
// Replaces the file; false with the device's errorString() when it could not.
bool commitReplacingFile(QFileDevice& file);
// Leaves the old file as it was and removes the temporary one.
void cancelReplacingFile(QFileDevice& file);

} // namespace platform
