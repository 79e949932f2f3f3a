#pragma once

#include "CsvLayout.h"
#include "ImportRow.h"

namespace tarvo {

// What the records of a CSV file below the titles show beside their rows, gathered one record
// at a time (index counts from the first record of the file): how many hold a quote read as a
// letter, and the first date as the file writes it.
struct CsvFacts {
    int strayQuotes = 0;
    QString firstDate;
    void note(const CsvRecord& record, size_t index, const CsvLayout& layout);
};

// What the layout of a CSV file says and why, in plain words for the preview, one line each:
// the title row, the columns taken, the sign of a single amount column, the date order and
// number style, and the lines whose quotes were read as letters. titles are the column names
// the preview offers; head are the file's first records (at least up to the title row); rows
// are those read with the layout, and facts what their records showed.
QString describeLayout(const CsvLayout& layout, const QStringList& titles, const std::vector<CsvRecord>& head,
                       const CsvFacts& facts, const ImportRows& rows);

} // namespace tarvo
