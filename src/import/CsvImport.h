#pragma once

#include "CsvLayout.h"
#include "ImportRow.h"
#include "ReadProgress.h"

namespace tarvo {

// The records below the title row (all of them without one) as rows to store, in the file's
// order, each read with the layout on its own. A record whose date or amount does not convert,
// that lacks a column of the layout or has no description becomes a row with the reason; one
// whose quote read as a letter leaves its fields in doubt becomes a row with the doubt. A
// description written with the guard of an exported cell reads as it was before. progress hears
// of the records read.
ImportRows rowsFromCsv(const std::vector<CsvRecord>& records, const CsvLayout& layout,
                       const ReadProgress& progress = {});
// The same row of one record; width is titleWidth's, the number of fields a record has whose
// stray quote leaves no doubt.
ImportRow csvRow(const CsvRecord& record, const CsvLayout& layout, qsizetype width);
// The number of fields of the title row, or without one of the first transaction; 0 without
// transactions.
qsizetype titleWidth(const CsvRecords& records, const CsvLayout& layout);

} // namespace tarvo
