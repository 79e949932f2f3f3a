#pragma once

#include <QString>

namespace tarvo {

// The kinds of column titles an issuer's CSV file writes, in English, German and Dutch.
enum class TitleWords {
    Date,        // "Posted Date", "Datum", "Buchungstag"
    Description, // "Description", "Payee", "Verwendungszweck", "Naam / Omschrijving"
    Amount,      // "Gross", "Amount", "Betrag", "Bedrag (EUR)", "Net": the transaction's amount
    AmountPart,  // "Fee", "Shipping", "Tax", "Balance": a part of it, or no transaction at all
    Charge,      // "Debit Amount", "Withdrawal", "Paid out", "Soll", "Af"
    Credit,      // "Credit Amount", "Deposit", "Paid in", "Haben", "Bij"
    Direction,   // "Transaction Type", "Indicator": a column that may say which side
};

// Where the first of the words of that kind in the title stands among them (0: the likeliest
// for the column), or -1 when it holds none. Titles are compared without case, word by word
// for short words ("Af", "DR", "Net"), as parts of words for longer ones ("Buchungsdatum").
int titleRank(const QString& title, TitleWords kind);

// The side a direction column's value names: 1 for a charge ("Debit", "DR", "D", "Soll",
// "S", "Af"), -1 for a credit ("Credit", "CR", "C", "Haben", "H", "Bij"), 0 for anything else.
int directionOf(const QString& value);

// Whether a description reads as a payment to the card or a refund ("PAYMENT - THANK YOU",
// "AUTOPAY", "Zahlung", "Betaling"): on a card statement the other side from the charges.
bool readsAsPayment(const QString& description);

} // namespace tarvo
