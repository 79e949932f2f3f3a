#pragma once

#include "ledger/StatementRows.h"

#include <QDate>
#include <QString>

namespace tarvo {

// The balance a card issuer's file states for the statement's account (OFX: BALAMT and DTASOF
// of LEDGERBAL).
struct IssuerBalance {
    long double amount = 0; // as the file writes it, with the sign of its transactions' amounts
    QDate asOf;             // invalid when the file gives no day that reads
    QString problem;        // why it cannot be compared (its text is no amount); empty otherwise
};

// What the preview says of the statement's closing balance with the ticked lines appended
// (sums: the statement's, continued over them) against the issuer's, in the statement's terms:
// with negative amounts as charges, a balance the issuer writes negative is owed, so it is the
// statement's positive closing balance.
QString balanceCheck(const IssuerBalance& issuer, bool negativeIsCharge, const StatementSums& sums,
                     const QString& opening);

} // namespace tarvo
