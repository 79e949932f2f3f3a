#pragma once

#include <QByteArray>

namespace platform {

// Writes bytes to the standard output (or error) as they are: on Windows the stream is switched
// to binary first, so that a CR LF written stays CR LF. False when not all could be written.
bool writeStdout(const QByteArray& bytes);
bool writeStderr(const QByteArray& bytes);

} // namespace platform
