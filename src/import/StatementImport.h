#pragma once

#include "ImportRow.h"
#include "ledger/Record.h"

#include <vector>

namespace tarvo {

// The rows as the records of hand-entered transactions, in their order, for the ledger to
// append as one change: each with the attributes a hand-entered transaction gets, in the same
// order (Date, Description, then the side holding the amount first). The rows must convert.
QList<Record> transactionRecords(const ImportRows& rows);
Record transactionRecord(const ImportRow& row);

// The same records for the ticked lines of a large file, held as tightly as their texts allow
// until they are appended: the lines' four texts one after the other in one string. The rows
// (and the file's records) can then all go before the document grows by the lines.
class ImportedTransactions {
public:
    explicit ImportedTransactions(const ImportRows& rows);
    qsizetype size() const { return qsizetype(m_ends.size() / fields); }
    // The record of line i, as transactionRecord makes it from the line's row.
    Record record(qsizetype i) const;

private:
    static constexpr size_t fields = 4; // date, description, charge, credit
    QString m_text;
    std::vector<qsizetype> m_ends; // where each text ends in m_text
};

} // namespace tarvo
