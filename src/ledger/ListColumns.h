#pragma once

#include "StatementRows.h"

#include <QStringList>

namespace tarvo {

// The columns of the lists, with a row's cells in their order: what the main window's lists and
// the command line's listings both show.
inline QStringList cardColumns()
{
    return {QStringLiteral("Credit Card Account Name"), QStringLiteral("Credit Card Provider Name")};
}

inline QStringList statementColumns()
{
    return {QStringLiteral("Start Date"),      QStringLiteral("End Date"),         QStringLiteral("Year"),
            QStringLiteral("Opening Balance"), QStringLiteral("New Charges"),      QStringLiteral("Payments/Refunds"),
            QStringLiteral("Closing Balance"), QStringLiteral("Transactions")};
}

inline QStringList statementCells(const StatementRow& row)
{
    return {row.start,   row.end,     row.year,    row.opening,
            row.charges, row.credits, row.closing, QString::number(row.transactions)};
}

} // namespace tarvo
