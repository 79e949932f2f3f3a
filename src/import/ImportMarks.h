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

// Lines to mark however they are held: a large file's lines are rows made only when asked for.
class MarkedLines {
public:
    virtual ~MarkedLines() = default;
    virtual size_t size() const = 0;
    // What the marks read of each line; the row only of a line that may be in the statement.
    virtual bool converts(size_t line) const = 0;
    virtual QDate day(size_t line) const = 0;
    virtual bool ofOtherAccount(size_t line) const = 0;
    virtual ImportRow row(size_t line) const = 0;
    // A line that converts is outside the period or not, and not present until setPresent.
    virtual void setOutsidePeriod(size_t line, bool outside) = 0;
    virtual void setPresent(size_t line, const QString& presentAs) = 0;
};
// The marks of markRows on such lines.
void markLines(MarkedLines& lines, const Period& period, const QList<TransactionRow>& statement);

} // namespace tarvo
