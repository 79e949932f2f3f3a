#pragma once

#include <QString>
#include <QTemporaryFile>

namespace platform {

// Sends the process's standard error into a scratch file while it lives (or until text()), for
// a library that reports its problems only there.
class StderrCapture {
public:
    StderrCapture();
    ~StderrCapture();
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // Why the scratch file could not be made; empty when standard error is being captured.
    QString error() const { return m_error; }
    // How much has been written so far.
    qint64 size() const;
    // Ends the capture and returns everything written.
    QString text();

private:
    void restore();

    QTemporaryFile m_file;
    int m_saved = -1;
    QString m_error;
};

} // namespace platform
