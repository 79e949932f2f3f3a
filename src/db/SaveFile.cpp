/*
 * Writes a file piece by piece and turns failures to open, write or finish it into exceptions. The
 * constructor opens the device that write() and commit() then use, so commit() comes last and
 * once. Until the atomic rename succeeds, errors go through fail().
 */
#include "SaveFile.h"

#include "Error.h"
#include "platform/Files.h"
#include "platform/FreshFile.h"
#include "platform/ReplacingFile.h"

#include <QFile>
#include <QFileInfo>

namespace tarvo {

CheckedFile::CheckedFile(const QString& path, Kind kind, const QString& failure)
    : m_path(path), m_failure(failure), m_kind(kind)
{
    // Unbuffered: every write reaches the file at once and reports its own error.
    if (kind == Atomic) {
        m_file = platform::openReplacingFile(path, QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered);
        if (!m_file->isOpen())
            fail(m_file->errorString());
        return;
    }
    auto file = std::make_unique<QFile>();
    QString reason;
    const bool opened = platform::openFreshFile(*file, path, reason);
    m_file = std::move(file);
    if (!opened)
        fail(reason);
}

CheckedFile::~CheckedFile() = default;

void CheckedFile::fail(const QString& reason)
{
    // Dropped before throwing, so a partial file cannot replace the old one; m_file is already
    // set, even when the constructor fails.
    if (m_kind == Atomic)
        platform::cancelReplacingFile(*m_file);
    // One arg() call fills all three places at once, so a "%3" within the path stays as it is.
    throw DbError(QStringLiteral("%1 '%2': %3").arg(m_failure, m_path, reason));
}

void CheckedFile::write(const char* data, qint64 size)
{
    // A short write is retried: the retry reports the real reason (a full disk, say).
    for (qint64 done = 0; done < size;) {
        // With size 10 and 6 bytes taken, the next round offers 4 from data + 6. Zero counts as
        // failure, or the loop might never end.
        const qint64 n = m_file->write(data + done, size - done);
        if (n <= 0)
            fail(m_file->error() != QFileDevice::NoError ? m_file->errorString() : QStringLiteral("Write failed"));
        done += n;
    }
}

void CheckedFile::commit()
{
    if (m_kind == Atomic) {
        if (!platform::commitReplacingFile(*m_file))
            fail(m_file->errorString());
        // The rename is only durable once the folder holding the file (behind any link) is synced.
        const QFileInfo saved(m_path);
        const QString folder = saved.canonicalPath().isEmpty() ? saved.absolutePath() : saved.canonicalPath();
        const QString reason = platform::syncFolder(folder);
        // Not fail(), which would cancel a replacement that has already happened.
        if (!reason.isEmpty())
            throw NotDurable(QStringLiteral("'%1' was saved, but its folder could not be synced (%2), so a power cut "
                                            "might still bring back the file as it was before")
                                 .arg(m_path, reason));
        return;
    }
    // Closing can itself fail, so the error is read afterwards.
    m_file->close();
    if (m_file->error() != QFileDevice::NoError)
        fail(m_file->errorString());
}

void writeScratchFile(const QString& path, const QByteArray& bytes, const QString& failure)
{
    CheckedFile file(path, CheckedFile::Scratch, failure);
    file.write(bytes.constData(), bytes.size());
    file.commit();
}

} // namespace tarvo
