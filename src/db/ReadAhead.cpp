#include "ReadAhead.h"

#include "Backup.h"
#include "Database.h"
#include "SampleAccount.h"

#include <QFileInfo>
#include <QThread>
#include <utility>

namespace tarvo {

ReadAhead::ReadAhead(const QString& path, bool rebuildSample) : m_path(path), m_rebuildSample(rebuildSample)
{
    if (!QFileInfo::exists(path)) {
        m_taken = true;
        return;
    }
    // Qt takes the first thread that uses it as its main thread, for as long as that thread
    // lives: the caller's (unless the thread that makes the application claimed it already)
    // claims it before the read does.
    QThread::currentThread();
    try {
        m_thread = std::thread([this] {
            try {
                m_stamp = FileStamp::of(m_path);
                m_doc.open(m_path);
            } catch (...) {
                m_error = std::current_exception();
                return;
            }
            if (!m_rebuildSample)
                return;
            try {
                m_sampleRebuilt = true;
                rebuildSampleAccount(Database::userTableOf(m_doc));
                m_fileHeldSample = m_doc.writesSameAs(m_path);
            } catch (...) {
                m_rebuildError = std::current_exception();
                return; // the start-up ends at the rebuild's error, before any backup
            }
            m_backupError = backUpReportingError(m_path);
            m_backedUp = true;
        });
    } catch (const std::system_error&) {
        m_taken = true; // no thread to be had: the start-up opens the file itself
    }
}

ReadAhead::~ReadAhead()
{
    wait();
}

void ReadAhead::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

bool ReadAhead::takeInto(Document& doc, const QString& path, FileStamp& stamp)
{
    if (m_taken || path != m_path)
        return false;
    m_taken = true;
    wait();
    doc.swap(m_doc);
    stamp = m_stamp;
    if (m_error)
        std::rethrow_exception(m_error);
    return true;
}

bool ReadAhead::backedUp(QString& error) const
{
    if (m_backedUp)
        error = m_backupError;
    return m_backedUp;
}

bool ReadAhead::rebuiltSample()
{
    if (m_rebuildError)
        std::rethrow_exception(std::exchange(m_rebuildError, nullptr));
    return m_sampleRebuilt;
}

} // namespace tarvo
