#pragma once

#include "ledger/Ledger.h"

#include <QStringList>
#include <QTextStream>

namespace cli {

// What a command ends with: the process's exit status.
enum Status { Clean = 0, Problems = 1, Failed = 2 };

// Each command reads the open ledger and writes what it finds to out, its problems to err.
// `args` are the command's own arguments, after the file.

// Every user, card, statement and transaction as the lists read them: each record that does not
// read and each mark of a statement's chain, with its user, card and statement. Clean only when
// there is none.
Status check(const tarvo::Ledger& ledger, QTextStream& out);
// The users; with a user, its cards; with a card too, its statements with their totals.
Status list(const tarvo::Ledger& ledger, const QStringList& args, QTextStream& out, QTextStream& err);
// The chosen statement's transactions as the CSV of the window's export, written to `csv`.
Status exportCsv(const tarvo::Ledger& ledger, const QStringList& args, QByteArray& csv);

} // namespace cli
