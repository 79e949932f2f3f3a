/*
 * Turns statement elements into rows holding the stored texts, the totals and, on request, the
 * running balance of each transaction. readRow does the work in one walk, adding every amount
 * through StatementSums. statementRow lets an error pass to its caller, while statementRows keeps
 * the partly filled row, stores the error and stops. Each row read in full is also checked against
 * the facts of the one before it.
 */
#include "StatementRows.h"

#include "RecordTexts.h"
#include "db/Error.h"
#include "records/AmountText.h"
#include "records/DateText.h"
#include "records/ExtendedSum.h"

#include <optional>

namespace tarvo {

Period statementPeriod(Node statement)
{
    return {dateFromText(statement.attr("Start_Date")), dateFromText(statement.attr("End_Date"))};
}

double StatementSums::addCharge(const QString& text)
{
    const double value = text.isEmpty() ? 0 : prosess_uang(text);
    charges += value;
    return value;
}

// The total grows by the positive amount but the result is negated, so the caller can add both
// kinds alike: from 100, a charge of 30 and a credit of 20 give 130, then 110.
double StatementSums::addCredit(const QString& text)
{
    const double value = text.isEmpty() ? 0 : prosess_uang(text);
    credits += value;
    return -value;
}

QString StatementSums::closing(const QString& opening) const
{
    return extendedSumText(prosess_uang(opening), charges, credits);
}

namespace {

// Fills the caller's row in place, so what was read before an exception survives it.
void readRow(Node statement, StatementDetail detail, StatementRow& row)
{
    const bool lines = detail == StatementDetail::Lines;
    row.start = statement.attr("Start_Date");
    row.end = statement.attr("End_Date");
    if (!lines || statement.hasAttr("Year"))
        row.year = statement.attr("Year");
    row.opening = statement.attr("Opening_Balance");
    const QDate start = dateOrInvalid(row.start);
    const QDate end = dateOrInvalid(row.end);
    // With Totals this starts from 0, so closingBalance then holds just charges less credits; the
    // listed figure is the closing text.
    double balance = 0;
    if (lines) {
        row.openingBalance = prosess_uang(row.opening);
        balance = row.openingBalance;
    }
    StatementSums& sums = row.sums;
    for (Node transaction : statement.children()) {
        // Counted before its attributes are read, so a transaction that stops the reading is
        // included.
        ++row.transactions;
        // Read from the document's own bytes: no text is made for a date that is only compared.
        const pugi::xml_attribute date = transaction.raw().attribute("Date");
        if (date && datedOutside(dateOrInvalid(QUtf8StringView(date.value())), start, end))
            ++row.outside;
        TransactionLine line;
        if (lines) {
            line.date = transaction.attr("Date");
            line.description = transaction.attr("Description");
        }
        line.charge = transaction.attr("Charge");
        balance += sums.addCharge(line.charge);
        line.credit = transaction.attr("Credit");
        balance += sums.addCredit(line.credit);
        if (lines) {
            line.balance = balance;
            row.lines << line;
        }
    }
    row.closingBalance = balance;
    row.charges = format_uang(sums.charges);
    row.credits = format_uang(sums.credits);
    // Worked out from the opening text and the two sums, not from the running balance. With Totals
    // this is where the opening balance is first read as a number, so a bad one stops the row
    // after its transactions.
    row.closing = sums.closing(row.opening);
    // Must stay last: an exception anywhere above leaves it false.
    row.complete = true;
}

StatementFacts factsOf(const StatementRow& row)
{
    return {dateOrInvalid(row.start), dateOrInvalid(row.end), row.opening, row.closing, row.transactions, row.outside};
}

} // namespace

StatementRow statementRow(Node statement, StatementDetail detail)
{
    StatementRow row;
    readRow(statement, detail, row);
    return row;
}

StatementRows statementRows(Node card)
{
    StatementRows result;
    // A copy of the facts rather than a pointer into result.rows, whose elements may move when a
    // row is appended.
    std::optional<StatementFacts> previous;
    for (Node statement : card.children()) {
        StatementRow row;
        try {
            readRow(statement, StatementDetail::Totals, row);
        } catch (const Error&) {
            // The stopped row gets no marks, since its figures are not all there to compare.
            result.rows << row;
            result.stop = std::current_exception();
            break;
        }
        const StatementFacts facts = factsOf(row);
        row.marks = checkStatement(facts, previous ? &*previous : nullptr);
        previous = facts;
        result.rows << row;
    }
    return result;
}

QString statementCaption(const QString& start, const QString& end, int transactions)
{
    return QStringLiteral("%1 (%2 transactions)").arg(periodText(start, end), QString::number(transactions));
}

QString statementCaption(const StatementRow& row)
{
    return statementCaption(row.start, row.end, row.transactions);
}

} // namespace tarvo
