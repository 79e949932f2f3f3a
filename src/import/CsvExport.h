#pragma once

#include "ledger/RecordRows.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace tarvo {

// The transactions as CSV in UTF-8: the header Date,Description,Charge,Credit, then one record
// per transaction with the texts as stored, each field quoted when it holds a comma, a quote or a
// line break (RFC 4180), records ended by CR LF. A text cell that a spreadsheet would run as a
// formula gets the apostrophe of guardedCell; amounts are written as they are.
QByteArray statementCsv(const QList<TransactionRow>& transactions);

// Writes statementCsv to path through a temporary file, so a failed write leaves an older file
// whole; errors throw DbError. The database file dbFile and its lock are refused (Error): an
// export over either would leave the file apart from what the program holds.
void exportStatement(const QList<TransactionRow>& transactions, const QString& path, const QString& dbFile);

} // namespace tarvo
