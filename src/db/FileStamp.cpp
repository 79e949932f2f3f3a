/*
 * Takes a file's identity, adds a hash of its bytes where times are coarse, and later compares the
 * file at a path with both.
 */
#include "FileStamp.h"

#include "platform/Files.h"

#include <QCryptographicHash>
#include <QFile>

namespace tarvo {

FileStamp FileStamp::of(const QString& path)
{
    FileStamp stamp;
    stamp.m_set = true;
    stamp.m_identity = platform::fileIdentity(path);
    if (stamp.m_identity.exists && stamp.m_identity.coarseTime())
        stamp.m_hash = hashOf(path);
    return stamp;
}

bool FileStamp::matches(const QString& path) const
{
    const platform::FileIdentity now = platform::fileIdentity(path);
    if (!(now == m_identity))
        return false;
    // Reached only with equal identities, so the costly hash is the last resort.
    return !now.exists || !now.coarseTime() || hashOf(path) == m_hash;
}

QByteArray FileStamp::hashOf(const QString& path)
{
    // Empty when the file cannot be opened or read.
    QFile file;
    if (!platform::openRegularFile(file, path).isEmpty())
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha1);
    return hash.addData(&file) ? hash.result() : QByteArray();
}

} // namespace tarvo
