#pragma once

#include "CsvLayout.h"
#include "ImportRow.h"

namespace tarvo {

// The records below the title row (all of them without one) as rows to store, in the file's
// order, each read with the layout on its own. A record whose date or amount does not convert,
// that lacks a column of the layout or has no description becomes a row with the reason; one
// whose quote read as a letter leaves its fields in doubt becomes a row with the doubt. A
// description written with the guard of an exported cell reads as it was before.
ImportRows rowsFromCsv(const std::vector<CsvRecord>& records, const CsvLayout& layout);

// The same for one record at a time: the layout, and the number of fields of the title row (or,
// without titles, of the first transaction) that a line whose quote was read as a letter is
// measured against.
class CsvRowReader {
public:
    CsvRowReader(const CsvLayout& layout, qsizetype width) : m_layout(layout), m_width(width) {}
    // The width from the records, for the layout; 0 when there are no transactions.
    static qsizetype widthOf(const std::vector<CsvRecord>& records, const CsvLayout& layout);
    ImportRow row(const CsvRecord& record) const;

private:
    const CsvLayout& m_layout;
    const qsizetype m_width;
};

// The charge and credit texts of a signed amount, the way a hand-entered transaction stores
// them: a charge as a positive amount text with an empty credit, a credit the other way round.
void storeAmount(ImportRow& row, long double amount, bool negativeIsCharge);

} // namespace tarvo
