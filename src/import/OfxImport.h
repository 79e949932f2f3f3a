#pragma once

#include "ImportRow.h"

#include <QString>

namespace tarvo {

// The transactions of an OFX 1.x (SGML), OFX 2.x (XML) or QFX file, read through libofx, in the
// file's order: DTPOSTED gives the date (the day the file writes, whatever hour and time zone
// follow it), NAME the description (MEMO where there is no NAME), TRNAMT the amount: negative is
// a charge, positive a credit. A DTPOSTED or TRNAMT that does not read makes its row fail with
// the reason. A file that does not parse is an ImportError naming the file and the line where it
// failed.
ImportRows readOfx(const QString& path);

} // namespace tarvo
