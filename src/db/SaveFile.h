#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>
#include <memory>

namespace tarvo {

// A file written with every write checked, since a short write on a full disk is not an error
// by itself. Errors throw DbError: the failure text given ("Cannot save the database file"),
// the path and the reason.
//
// Atomic: the bytes go to a temporary file in the same folder; commit() syncs it, renames it over
// the old one and syncs the folder, and a writer dropped before commit() leaves the old file alone.
// A folder that cannot be synced raises NotDurable: the file is in place by then.
// Scratch: a file that lives only while the program shows it, not synced. It is always a new
// file: whatever had its name is removed first (a link, not its target), and an entry that
// cannot be removed is the error.
class CheckedFile {
public:
    enum Kind { Atomic, Scratch };

    CheckedFile(const QString& path, Kind kind, const QString& failure);
    ~CheckedFile();
    void write(const char* data, qint64 size);
    void commit();

private:
    [[noreturn]] void fail(const QString& reason);

    QString m_path;
    QString m_failure;
    Kind m_kind;
    std::unique_ptr<QFileDevice> m_file;
};

// Writes a scratch file in one go.
void writeScratchFile(const QString& path, const QByteArray& bytes, const QString& failure);

} // namespace tarvo
