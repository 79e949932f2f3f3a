#pragma once

#include <QString>
#include <QtGlobal>

namespace platform {

// What tells one state of a file from another without reading it: where it lives (a file renamed
// over it is another one), its size and its modification time to the nanosecond. The change time
// is left out: it also moves when only the file's mode or attributes change.
struct FileIdentity {
    bool exists = false;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;

    bool operator==(const FileIdentity&) const = default;
    // A time in whole seconds: a file system (FAT, some network ones) whose times cannot tell two
    // writes of the same second apart.
    bool coarseTime() const { return modifiedNs % 1000000000 == 0; }
};

// The file at path, behind any link.
FileIdentity fileIdentity(const QString& path);

} // namespace platform
