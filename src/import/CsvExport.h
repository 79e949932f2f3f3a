#pragma once

#include "db/Node.h"

#include <QByteArray>
#include <QString>

namespace tarvo {

// The statement's transactions as CSV in UTF-8: the header Date,Description,Charge,Credit,
// then one record per transaction with the texts as stored, each field quoted when it holds a
// comma, a quote or a line break (RFC 4180), records ended by CR LF. A text cell that a
// spreadsheet would run as a formula gets the apostrophe of guardedCell; amounts are written as
// they are.
QByteArray statementCsv(Node statement);

// Writes statementCsv to path through a temporary file, so a failed write leaves an older file
// whole; errors throw DbError.
void exportStatement(Node statement, const QString& path);

} // namespace tarvo
