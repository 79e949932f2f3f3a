#pragma once

#include <QByteArray>
#include <QString>

namespace tarvo {

// Replaces the file at path with bytes, or leaves it as it was: the bytes go to a temporary file
// in the same folder, are synced, and the temporary file is renamed over the old one.
// failure starts the error's message ("Cannot save the database file"), which goes on with
// the path and the reason.
void writeFileAtomically(const QString& path, const QByteArray& bytes, const QString& failure);

// Writes a file that lives only while the program shows it: replaced in place, not synced.
void writeScratchFile(const QString& path, const QByteArray& bytes, const QString& failure);

} // namespace tarvo
