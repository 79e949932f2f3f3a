// The start-up save: most starts rebuild the sample account exactly as the file already holds
// it, and writing and syncing the same bytes again would be the largest part of the start.
#include "Document.h"

#include "Error.h"
#include "SaveFile.h"
#include "platform/Files.h"

#include <QFile>
#include <cstring>
#include <exception>
#include <memory>

namespace tarvo {

namespace {

constexpr qint64 chunkSize = 1 << 20;

const QString saveFailure = QStringLiteral("Cannot save the database file");

// Compares the serialiser's output with the file as it comes, in one pass. At the first byte
// that differs it starts the save (unless it only compares): the bytes that matched are copied
// from the file, the rest of the output follows. pugixml cannot pass an error on, so the first
// one is kept and finish() raises it.
class ComparingWriter : public pugi::xml_writer {
public:
    enum Difference { Save, Note };
    // A file that cannot be opened holds nothing the output could match.
    explicit ComparingWriter(const QString& path, Difference onDifference = Save)
        : m_path(path), m_onDifference(onDifference)
    {
        platform::openRegularFile(m_old, path);
    }

    void write(const void* data, size_t size) override
    {
        if (m_error || m_differs)
            return;
        try {
            const char* bytes = static_cast<const char*>(data);
            const qint64 matched = m_target ? 0 : compare(bytes, qint64(size));
            if (matched < qint64(size)) {
                if (m_onDifference == Note) {
                    m_differs = true;
                    return;
                }
                if (!m_target)
                    startSave();
                append(bytes + matched, qint64(size) - matched);
            }
        } catch (const DbError&) {
            m_error = std::current_exception();
        }
    }

    // True when the file was written, false when it already held the output.
    bool finish(const std::function<void()>& beforeReplacing)
    {
        if (!m_error && !m_target) {
            if (fileEnded())
                return false;
            // The file goes on beyond the output, or could not be read to its end.
            startSaveGuarded();
        }
        if (m_error)
            std::rethrow_exception(m_error);
        flush();
        if (beforeReplacing)
            beforeReplacing();
        m_target->commit();
        return true;
    }

    // When only comparing: whether the file held the output and nothing more.
    bool matched() { return !m_differs && fileEnded(); }

private:
    // How many leading bytes of the output equal the file's next bytes.
    qint64 compare(const char* bytes, qint64 size)
    {
        qint64 done = 0;
        while (done < size) {
            if (m_at == m_chunk.size() && !refill())
                break;
            const qint64 n = std::min(size - done, qint64(m_chunk.size()) - m_at);
            const char* theirs = m_chunk.constData() + m_at;
            const char* ours = bytes + done;
            if (std::memcmp(theirs, ours, size_t(n)) != 0) {
                qint64 i = 0;
                while (theirs[i] == ours[i])
                    ++i;
                m_at += i;
                m_offset += i;
                return done + i;
            }
            m_at += n;
            m_offset += n;
            done += n;
        }
        return done;
    }

    // The next chunk of the file; false at its end or on a read error (which counts as different).
    bool refill()
    {
        if (!m_old.isOpen()) {
            m_readFailed = true;
            return false;
        }
        m_chunk.resize(chunkSize);
        const qint64 n = m_old.read(m_chunk.data(), chunkSize);
        m_chunk.resize(std::max<qint64>(n, 0));
        m_at = 0;
        if (n < 0)
            m_readFailed = true;
        return n > 0;
    }

    bool fileEnded() { return m_at == m_chunk.size() && !refill() && !m_readFailed; }

    void startSaveGuarded()
    {
        try {
            startSave();
        } catch (const DbError&) {
            m_error = std::current_exception();
        }
    }

    // Opens the new file and copies into it the bytes of the output that matched the file.
    void startSave()
    {
        m_old.close();
        m_target = std::make_unique<CheckedFile>(m_path, CheckedFile::Atomic, saveFailure);
        m_chunk.resize(chunkSize);
        QFile old;
        const QString unopened = m_offset > 0 ? platform::openRegularFile(old, m_path) : QString();
        if (!unopened.isEmpty())
            throw databaseUnreadable(m_path, unopened);
        for (qint64 left = m_offset; left > 0;) {
            const qint64 n = old.read(m_chunk.data(), std::min(left, chunkSize));
            if (n <= 0)
                throw databaseUnreadable(m_path, old.errorString());
            m_target->write(m_chunk.constData(), n);
            left -= n;
        }
        m_chunk.resize(0); // from here on the buffer gathers the output
    }

    void append(const char* bytes, qint64 size)
    {
        m_chunk.append(bytes, size);
        if (m_chunk.size() >= chunkSize)
            flush();
    }

    void flush()
    {
        m_target->write(m_chunk.constData(), m_chunk.size());
        m_chunk.resize(0);
    }

    QString m_path;
    Difference m_onDifference;
    bool m_differs = false;
    QFile m_old;
    bool m_readFailed = false;
    QByteArray m_chunk;
    qint64 m_at = 0; // position in m_chunk while comparing
    qint64 m_offset = 0; // bytes of the output that matched the file
    std::unique_ptr<CheckedFile> m_target; // the save, once the output differs
    std::exception_ptr m_error;
};

} // namespace

bool Document::saveIfChanged(const QString& path, const std::function<void()>& beforeReplacing)
{
    checkOpen();
    ComparingWriter writer(path);
    write(writer);
    return writer.finish(beforeReplacing);
}

bool Document::writesSameAs(const QString& path)
{
    checkOpen();
    ComparingWriter writer(path, ComparingWriter::Note);
    write(writer);
    return writer.matched();
}

} // namespace tarvo
