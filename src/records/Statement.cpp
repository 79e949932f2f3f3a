/*
 * Reads a statement's period and works out its listed figures in one pass over its transactions.
 * The closing balance comes from the running sums, not from the formatted charges and credits. An
 * amount that cannot be converted ends the whole calculation, because the error is not caught
 * here.
 */
#include "Statement.h"

#include "AmountText.h"
#include "DateText.h"
#include "StatementChecks.h"

namespace tarvo {

Period statementPeriod(Node statement)
{
    return {dateFromText(statement.attr("Start_Date")), dateFromText(statement.attr("End_Date"))};
}

StatementTotals statementTotals(Node statement, const QString& openingText, const QDate& start, const QDate& end)
{
    StatementTotals totals;
    double charges = 0;
    double credits = 0;
    for (Node transaction : statement.children()) {
        ++totals.transactions;
        const pugi::xml_attribute date = transaction.raw().attribute("Date");
        // A transaction without a Date attribute is counted, but not as outside.
        if (date && datedOutside(readDate(QUtf8StringView(date.value())), start, end))
            ++totals.outside;
        const QString charge = transaction.attr("Charge");
        // An empty text is skipped instead of being converted, and adds nothing.
        if (!charge.isEmpty())
            charges += prosess_uang(charge);
        const QString credit = transaction.attr("Credit");
        if (!credit.isEmpty())
            credits += prosess_uang(credit);
    }
    totals.charges = format_uang(charges);
    totals.credits = format_uang(credits);
    const long double opening = prosess_uang(openingText);
    totals.closing = format_uang((opening + charges) - credits);
    return totals;
}

QString statementCaption(const QString& start, const QString& end, const QString& transactions)
{
    return QStringLiteral("%1 to %2 (%3 transactions)").arg(start, end, transactions);
}

} // namespace tarvo
