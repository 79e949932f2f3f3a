#pragma once

#include "ImportRow.h"
#include "ledger/Record.h"

namespace tarvo {

// The rows as the records of hand-entered transactions, in their order, for the ledger to
// append as one change: each with the attributes a hand-entered transaction gets, in the same
// order (Date, Description, then the side holding the amount first). The rows must convert.
QList<Record> transactionRecords(const ImportRows& rows);
Record transactionRecord(const ImportRow& row);

} // namespace tarvo
