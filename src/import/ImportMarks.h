#pragma once

#include "ImportRow.h"
#include "ledger/RecordRows.h"
#include "ledger/StatementRows.h"

namespace tarvo {

// How many days apart a line and a transaction of the statement may be dated and still be the
// same purchase: an issuer's file may post it a day or more after the day a person wrote down.
inline constexpr int sameTransactionDays = 3;

// Marks the rows dated outside the statement's period, and the rows the statement already holds:
// each of its transactions matches at most one line, one of the same amount on the same side,
// dated at most sameTransactionDays apart, whose description is the same but for case and runs
// of blanks; the nearest in date, then the first in the file. The mark names the transaction.
void markRows(ImportRows& rows, const Period& period, const QList<TransactionRow>& statement);

} // namespace tarvo
