#include "SaveFile.h"

#include "Error.h"

namespace tarvo {

AtomicFileWriter::AtomicFileWriter(const QString& path) : m_path(path), m_file(path)
{
    // Unbuffered: every write reaches the file at once and reports its own error.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        fail(m_file.errorString());
}

void AtomicFileWriter::fail(const QString& reason)
{
    m_file.cancelWriting();
    throw DbError(QStringLiteral("Cannot save the database file '%1': %2").arg(m_path, reason));
}

void AtomicFileWriter::write(const char* data, qint64 size)
{
    // A short write is retried: the retry reports the real reason (a full disk, say).
    for (qint64 done = 0; done < size;) {
        const qint64 n = m_file.write(data + done, size - done);
        if (n <= 0)
            fail(m_file.error() != QFileDevice::NoError ? m_file.errorString() : QStringLiteral("Write failed"));
        done += n;
    }
}

void AtomicFileWriter::commit()
{
    if (!m_file.commit())
        fail(m_file.errorString());
}

} // namespace tarvo
