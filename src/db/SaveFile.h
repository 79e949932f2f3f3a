#pragma once

#include <QByteArray>
#include <QString>

namespace tarvo {

// Replaces the file at path with bytes, or leaves it as it was: the bytes go to a temporary file
// in the same folder, are synced, and the temporary file is renamed over the old one. Every
// write is checked, since a short write on a full disk is not an error by itself.
// Throws DbError naming the file and the reason.
void writeFileAtomically(const QString& path, const QByteArray& bytes);

} // namespace tarvo
