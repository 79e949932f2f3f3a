#pragma once

#include <QSaveFile>
#include <QString>

namespace tarvo {

// Replaces the file at path with what is written to it, or leaves it as it was: the bytes go to
// a temporary file in the same folder, commit() syncs it and renames it over the old one, and a
// writer dropped before commit() leaves the old file alone. Every write is checked, since a
// short write on a full disk is not an error by itself. Errors throw DbError naming the file and
// the reason.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(const QString& path);
    void write(const char* data, qint64 size);
    void commit();

private:
    [[noreturn]] void fail(const QString& reason);

    QString m_path;
    QSaveFile m_file;
};

} // namespace tarvo
