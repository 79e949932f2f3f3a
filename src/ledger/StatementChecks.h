#pragma once

#include <QDate>
#include <QString>

namespace tarvo {

// What the checks look at of one statement, gathered by the same walk that lists it.
struct StatementFacts {
    QDate start;         // Start_Date and End_Date; a date that does not read stays invalid
    QDate end;
    QString opening;     // Opening_Balance as stored
    QString closing;     // the closing balance as listed; empty when it could not be worked out
    int transactions = 0;
    int outside = 0;     // transactions dated outside the period
};

// Whether a transaction's date lies outside its statement's period; false when either does not
// read, since there is nothing to compare.
bool datedOutside(const QDate& date, const QDate& start, const QDate& end);

// The outcome of checking one statement against the one before it on its card: one sentence
// for each failed check, on the cell it concerns; an empty text is a check passed or one that
// could not be made (an amount or a date that does not read).
struct StatementMarks {
    QString openingBalance; // differs from the previous closing balance, to the cent
    QString startDate;      // not the day after the previous end: a gap or an overlap
    QString endDate;        // before the statement's own start
    QString transactions;   // some are dated outside the period
};

// previous is the statement before this one in document order, or null for a card's first.
StatementMarks checkStatement(const StatementFacts& statement, const StatementFacts* previous);

// The mark on the Date cell of a transaction dated outside its statement's period; empty when
// it lies within it or when the dates do not read.
QString transactionDateMark(const QDate& date, const QDate& start, const QDate& end);

} // namespace tarvo
