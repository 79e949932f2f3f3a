#pragma once

#include <QtGlobal>
#include <functional>

namespace tarvo {

// Told now and then how far the reading of a file has got (done of total, in any unit). It may
// raise an exception to stop the reading, which then leaves nothing behind.
using ReadProgress = std::function<void(qint64 done, qint64 total)>;

// How many records or rows a reader takes between two reports.
inline constexpr int recordsPerReport = 4096;

} // namespace tarvo
