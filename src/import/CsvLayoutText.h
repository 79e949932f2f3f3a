#pragma once

#include "CsvLayout.h"

namespace tarvo {

// What the layout of a CSV file says and why, in plain words for the preview, one line each:
// the title row, the columns taken, the sign of a single amount column, the date order and
// number style, and the lines whose quotes were read as letters. titles are the column names
// the preview offers; doubtful is how many of the lines read with the layout are in doubt.
QString describeLayout(const CsvLayout& layout, const QStringList& titles, const CsvText& records,
                       qsizetype doubtful);

} // namespace tarvo
