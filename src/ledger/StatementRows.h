#pragma once

#include "Rows.h"
#include "StatementChecks.h"
#include "db/Node.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace tarvo {

// The billing period of a statement element, read from Start_Date and End_Date.
struct Period {
    QDate start;
    QDate end;
};
Period statementPeriod(Node statement);

// One transaction as the report lists it, with the balance after it.
struct TransactionLine {
    QString date;
    QString description;
    QString charge; // as stored; empty for none
    QString credit;
    double balance = 0; // opening + charges - credits so far, one transaction at a time
};

// The sums of a statement's charges and credits, one transaction at a time in the statement's
// order: what every reading of a statement adds up, and what an import shows the closing balance
// becomes with the transactions it would append.
struct StatementSums {
    double charges = 0;
    double credits = 0;
    // An amount text added (nothing for an empty one); what it does to the balance: a charge
    // raises it, a credit lowers it. A text that is no amount is ConversionError.
    double addCharge(const QString& text);
    double addCredit(const QString& text);
    // (opening + charges) - credits in extended precision, formatted once.
    QString closing(const QString& opening) const;
};

// One statement with the figures computed from its transactions: what the statements list,
// the chooser of the transactions view, the proposal of the next statement, the report pages
// and the checks of a statement all read. One walk over the transactions gives all of it.
struct StatementRow {
    QString start; // Start_Date, End_Date, Year, Opening_Balance as stored
    QString end;
    QString year;
    QString opening;
    QString charges; // sum of the non-empty Charge texts, formatted
    QString credits; // sum of the non-empty Credit texts, formatted
    QString closing; // sums.closing(opening)
    StatementSums sums;
    int transactions = 0; // child nodes of the statement
    int outside = 0;      // of them, dated outside the period (a date that does not read is not)
    // What the checks against the statement before it on the card found; statementRows() fills
    // it, since a single statement has nothing to follow on from.
    StatementMarks marks;

    // Filled only when asked for (the report): the opening balance read, the transactions and
    // the running balance after the last of them.
    double openingBalance = 0;
    QList<TransactionLine> lines;
    double closingBalance = 0;

    // False for the row that stopped a reading: it holds the stored values read before the
    // error (start, end, year, opening in that order) and nothing else.
    bool complete = false;
};

enum class StatementDetail { Totals, Lines };

// Reads one statement. Totals: Start_Date, End_Date, Year and Opening_Balance must be present,
// and Charge and Credit on every transaction. Lines: the report's reading; Year is not needed,
// and every transaction must carry Date, Description, Charge and Credit. A missing attribute is
// DbError, an amount that is no number ConversionError.
StatementRow statementRow(Node statement, StatementDetail detail = StatementDetail::Totals);

// The rows of a card's statements in document order, read as Rows reads them.
using StatementRows = Rows<StatementRow>;
StatementRows statementRows(Node card);

// "<start> to <end> (<n> transactions)", the statement's line in the statement chooser and in
// the question before a delete.
QString statementCaption(const StatementRow& row);
QString statementCaption(const QString& start, const QString& end, int transactions);

} // namespace tarvo
