#pragma once

#include "platform/FileIdentity.h"

#include <QByteArray>
#include <QString>

namespace tarvo {

// The database file as this program last read or wrote it, to tell whether another program (a
// sync client, an editor) has changed it since. A stat is enough where the file system keeps
// times finer than a second; where it keeps whole seconds, a hash of the bytes is kept too, so
// that a change of the same size in the same second is not missed. A change of the file's mode
// or attributes alone is no change.
class FileStamp {
public:
    FileStamp() = default;
    // The file at path as it is now.
    static FileStamp of(const QString& path);

    bool isSet() const { return m_set; }
    // True while the file at path is still the one this stamp was taken of.
    bool matches(const QString& path) const;

private:
    static QByteArray hashOf(const QString& path);

    platform::FileIdentity m_identity;
    QByteArray m_hash;
    bool m_set = false;
};

} // namespace tarvo
