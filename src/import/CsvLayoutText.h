#pragma once

#include "CsvLayout.h"
#include "ImportRow.h"

namespace tarvo {

// What the layout of a CSV file says and why, in plain words for the preview, one line each:
// the title row, the columns taken, the sign of a single amount column, the date order and
// number style, and the lines whose quotes were read as letters. titles are the column names
// the preview offers; rows are those read with the layout from records.
QString describeLayout(const CsvLayout& layout, const QStringList& titles, const std::vector<CsvRecord>& records,
                       const ImportRows& rows);

} // namespace tarvo
