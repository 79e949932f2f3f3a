#pragma once

#include "Edit.h"

#include <QString>

namespace tarvo {

// The attributes one record gets, in the order they are set: a new element gets them in this
// order, an edited one keeps the place of those it has and gets the others behind them.
struct Record {
    const char* element;
    QList<Edit::Attribute> attributes;
};

Record userRecord(const QString& name);
Record cardRecord(const QString& name, const QString& provider);
// Dates and the year as the dialog shows them, the opening balance as amount text.
Record statementRecord(const QString& start, const QString& end, const QString& year, const QString& opening);
// charge and credit are amount texts or empty. Both are always set: the one holding an amount
// first and the other empty; with neither, Charge "0.00" and Credit empty.
Record transactionRecord(const QString& date, const QString& description, const QString& charge,
                         const QString& credit);

} // namespace tarvo
