#pragma once

#include "ImportRow.h"
#include "db/Node.h"
#include "ledger/Record.h"

namespace tarvo {

// The rows as the records of hand-entered transactions (Date, Description, then the side
// holding the amount first), for the ledger to append as one change. The rows must convert.
QList<Record> transactionRecords(const ImportRows& rows);

// Appends the rows as Transactions elements behind the statement's last child, in their order,
// each with the attributes a hand-entered transaction gets, in the same order (Date,
// Description, then the side holding the amount first). The rows must convert.
void appendRows(Node statement, const ImportRows& rows);

} // namespace tarvo
