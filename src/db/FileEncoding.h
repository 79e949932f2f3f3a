#pragma once

#include "Refusal.h"

#include <QByteArray>
#include <optional>

namespace tarvo {

// Sets encoding to that of a file's bytes when it is not UTF-8, from a byte order mark, the
// pattern of "<?" in UTF-16 or UTF-32, or the declaration's encoding; empty for UTF-8 (with or
// without its byte order mark) and for a file that declares none. Refused: a declaration that
// its own bytes contradict (a UTF-8 byte order mark before another encoding's name, a wide
// encoding named in single bytes).
std::optional<Refusal> foreignEncoding(const char* data, size_t size, QByteArray& encoding);

// Decodes bytes in encoding into UTF-8. Refused: an encoding Qt does not know, and bytes that are
// not valid in it.
std::optional<Refusal> decodeToUtf8(const char* data, size_t size, const QByteArray& encoding, QByteArray& utf8);

} // namespace tarvo
