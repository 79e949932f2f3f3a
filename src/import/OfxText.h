#pragma once

#include <QByteArray>
#include <QDate>
#include <optional>
#include <vector>

namespace tarvo {

// What an OFX file itself writes for its transactions and balances, found in its text, so that
// what libofx hands over can be checked against it one transaction at a time: libofx turns an
// amount it cannot read into what its first characters give, a late hour west of UTC into the
// next day, and loses texts where the file is damaged, all without a word.

// One transaction element of the file (STMTTRN, or an investment one such as BUYSTOCK), from
// its start tag to its end tag.
struct OfxTransactionText {
    int line = 0;           // of its start tag, from the top of the file
    bool finished = false;  // its end tag comes before the next transaction or the end
    // The texts of its elements; nothing for an element it lacks.
    std::optional<QByteArray> fitid, amount, posted, name, memo, payee;
};
std::vector<OfxTransactionText> transactionTexts(const QByteArray& bytes);

// The issuer's balance of one statement element (STMTRS, CCSTMTRS, INVSTMTRS), in file order.
struct OfxBalanceText {
    std::optional<QByteArray> account; // ACCTID
    std::optional<QByteArray> amount;  // BALAMT of LEDGERBAL
    std::optional<QByteArray> asOf;    // DTASOF of LEDGERBAL
};
std::vector<OfxBalanceText> balanceTexts(const QByteArray& bytes);

// An OFX amount: digits with "." or "," before the decimals, a sign at most; nothing else.
bool isOfxAmount(const QByteArray& text);
// The day of an OFX date and time (yyyyMMdd, then maybe HHmmss.XXX and a time zone in
// brackets) as the file writes it, whatever the zone; invalid for any other text or a day that
// does not exist.
QDate ofxDay(const QByteArray& text);

} // namespace tarvo
