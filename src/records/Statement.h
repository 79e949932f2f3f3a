#pragma once

#include "db/Node.h"

#include <QDate>
#include <QString>

namespace tarvo {

// The billing period of a statement element, read from Start_Date and End_Date.
struct Period {
    QDate start;
    QDate end;
};
Period statementPeriod(Node statement);

// The figures the statements list shows for one statement, computed from its transactions.
struct StatementTotals {
    QString charges;  // sum of the non-empty Charge texts
    QString credits;  // sum of the non-empty Credit texts
    QString closing;  // (opening + charges) - credits, in extended precision, formatted once
    int transactions = 0;
    int outside = 0;  // transactions dated outside the period
};
// openingText is the opening balance as listed; every transaction must carry Charge and Credit.
StatementTotals statementTotals(Node statement, const QString& openingText, const QDate& start = {},
                                const QDate& end = {});

// "<start> to <end> (<n> transactions)", the statement's line in the statement chooser.
QString statementCaption(const QString& start, const QString& end, const QString& transactions);

} // namespace tarvo
