#pragma once

#include "ledger/Ledger.h"

namespace cli {

// Records named on the command line: by name (a statement by its start date or its period
// "start to end"), or by number from 1 in the list's order when no record has that name. One
// that is not there is tarvo::Error saying so.
tarvo::Place chooseUser(const tarvo::Ledger& ledger, const QString& name);
tarvo::Place chooseCard(const tarvo::Ledger& ledger, const tarvo::Place& user, const QString& name);
tarvo::Place chooseStatement(const tarvo::Ledger& ledger, const tarvo::Place& card, const QString& name);

} // namespace cli
