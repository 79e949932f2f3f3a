#pragma once

#include <QByteArray>
#include <QString>

namespace tarvo {

// The text of a downloaded file: UTF-8 (with or without a byte order mark) when the bytes are
// valid UTF-8, windows-1252 otherwise (what card issuers' Windows exports use).
QString decodeStatementText(const QByteArray& bytes);

} // namespace tarvo
