#pragma once

#include "Document.h"
#include "FileStamp.h"

#include <QString>
#include <exception>
#include <thread>

namespace tarvo {

// The database file read and parsed on a thread of its own, so that the parse runs while the
// application object and the main window are being made. Only a file that is there when it starts is read; the start-up
// takes the document (or the error of its open) once it needs it. With rebuildSample, the
// thread then also does what the start-up does next when it may write the file: it rebuilds the
// sample account in the document, compares what a save would write with the file, and makes the
// backup copy of the file (or finds it made).
class ReadAhead {
public:
    explicit ReadAhead(const QString& path, bool rebuildSample = false);
    // Waits for the read when nobody took it.
    ~ReadAhead();
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // When the file at path was read ahead, and not taken before: waits for the read, gives doc
    // its document as Document::open would have left it (open, or closed with the reason) and
    // stamp the file's stamp from just before the read, raises the open's error again if it
    // failed, and returns true. Otherwise false, and doc and stamp are untouched.
    bool takeInto(Document& doc, const QString& path, FileStamp& stamp);
    // After takeInto: whether the read rebuilt the sample account in the document it gave,
    // raising the rebuild's error again if that failed (the document is then rebuilt in part, as
    // a failed rebuild leaves it).
    bool rebuiltSample();
    // After rebuiltSample: whether the file held exactly what a save of that document writes.
    bool fileHeldRebuiltSample() const { return m_fileHeldSample; }
    // After rebuiltSample: whether the read made the backup copy too, with the copy's error (or an
    // empty text) in error.
    bool backedUp(QString& error) const;

private:
    void wait();

    QString m_path;
    Document m_doc;
    FileStamp m_stamp;
    std::exception_ptr m_error;
    bool m_rebuildSample = false;
    bool m_sampleRebuilt = false;
    std::exception_ptr m_rebuildError;
    bool m_fileHeldSample = false;
    bool m_backedUp = false;
    QString m_backupError;
    std::thread m_thread;
    bool m_taken = false;
};

} // namespace tarvo
