/*
 * Finds user, card and statement in that order, each inside the one before, and writes the
 * statement's transactions as CSV bytes.
 */
#include "Commands.h"

#include "Choice.h"
#include "import/CsvExport.h"

namespace cli {

Status exportCsv(const tarvo::Ledger& ledger, const QStringList& args, QByteArray& csv)
{
    // Three entries must be there; fitsACommand has counted them.
    const tarvo::Place user = chooseUser(ledger, args[0]);
    const tarvo::Place card = chooseCard(ledger, user, args[1]);
    csv = tarvo::statementCsv(ledger.transactionList(chooseStatement(ledger, card, args[2])));
    return Clean;
}

} // namespace cli
