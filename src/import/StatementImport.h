#pragma once

#include "ImportRow.h"
#include "ImportSource.h"
#include "ledger/Record.h"

#include <vector>

namespace tarvo {

// The rows as the records of hand-entered transactions, in their order, for the ledger to
// append as one change: each with the attributes a hand-entered transaction gets, in the same
// order (Date, Description, then the side holding the amount first). The rows must convert.
QList<Record> transactionRecords(const ImportRows& rows);
Record transactionRecord(const ImportRow& row);

// The same records for the ticked lines of a large file, held as tightly as their texts allow
// until they are appended: each line's four texts one after the other in UTF-8 (what the readers
// make is always valid UTF-16, so nothing is lost), each behind its length. The rows (and the
// file's records) can then all go before the document grows by the lines.
class ImportedTransactions {
public:
    explicit ImportedTransactions(const ImportRows& rows);
    // The ticked lines of a source, each line's row made once.
    ImportedTransactions(const ImportSource& source, const std::vector<bool>& ticked);
    qsizetype size() const { return qsizetype(m_starts.size()); }
    // The record of line i, as transactionRecord makes it from the line's row.
    Record record(qsizetype i) const;

private:
    void append(const ImportRow& row);

    QByteArray m_texts;
    std::vector<qsizetype> m_starts; // where each line's texts start in m_texts
};

} // namespace tarvo
