#pragma once

#include "Document.h"
#include "FileStamp.h"

#include <QString>
#include <exception>
#include <thread>

namespace tarvo {

// The database file read and parsed on a thread of its own, so that the parse runs while the
// application object and the main window are being made. Only a file that is there when it starts is read; the start-up
// takes the document (or the error of its open) once it needs it.
class ReadAhead {
public:
    explicit ReadAhead(const QString& path);
    // Waits for the read when nobody took it.
    ~ReadAhead();
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // When the file at path was read ahead, and not taken before: waits for the read, gives doc
    // its document as Document::open would have left it (open, or closed with the reason) and
    // stamp the file's stamp from just before the read, raises the open's error again if it
    // failed, and returns true. Otherwise false, and doc and stamp are untouched.
    bool takeInto(Document& doc, const QString& path, FileStamp& stamp);

private:
    void wait();

    QString m_path;
    Document m_doc;
    FileStamp m_stamp;
    std::exception_ptr m_error;
    std::thread m_thread;
    bool m_taken = false;
};

} // namespace tarvo
