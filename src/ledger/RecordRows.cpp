#include "RecordRows.h"

#include "StatementChecks.h"
#include "StatementRows.h"
#include "records/DateText.h"

namespace tarvo {

namespace {

void readUser(Node user, UserRow& row)
{
    row.name = user.attr("User_Name");
}

void readCard(Node card, CardRow& row)
{
    row.name = card.attr("Ccd_Name");
    row.provider = card.attr("Ccd_Provider");
}

// Reads in the order of the attributes; the date is marked against the period, when one is given,
// before anything else can stop the reading.
void readTransaction(Node transaction, TransactionRow& row, const Period* period = nullptr)
{
    row.date = transaction.attr("Date");
    if (period)
        row.dateMark = transactionDateMark(dateOrInvalid(row.date), period->start, period->end);
    row.description = transaction.attr("Description");
    row.charge = transaction.attr("Charge");
    row.credit = transaction.attr("Credit");
}

} // namespace

UserRow userRow(Node user)
{
    UserRow row;
    readUser(user, row);
    return row;
}

CardRow cardRow(Node card)
{
    CardRow row;
    readCard(card, row);
    return row;
}

TransactionRow transactionRow(Node transaction)
{
    TransactionRow row;
    readTransaction(transaction, row);
    return row;
}

Rows<UserRow> userRows(Node userTable)
{
    return readRows<UserRow>(userTable, readUser);
}

Rows<CardRow> cardRows(Node user)
{
    return readRows<CardRow>(user, readCard);
}

StatementTransactions statementTransactions(Node statement)
{
    StatementTransactions list;
    list.start = statement.attr("Start_Date");
    list.end = statement.attr("End_Date");
    list.count = statement.childCount();
    // Dates that do not read are left unmarked here; the commands that need them report them.
    const Period period{dateOrInvalid(list.start), dateOrInvalid(list.end)};
    list.rows = readRows<TransactionRow>(
        statement, [&](Node transaction, TransactionRow& row) { readTransaction(transaction, row, &period); });
    return list;
}

QList<TransactionRow> transactionRows(Node statement)
{
    QList<TransactionRow> rows;
    for (Node t : statement.children())
        rows << transactionRow(t);
    return rows;
}

QList<TransactionRow> completeTransactions(Node statement)
{
    QList<TransactionRow> rows;
    for (Node t : statement.children())
        if (t.hasAttr("Date") && t.hasAttr("Description") && t.hasAttr("Charge") && t.hasAttr("Credit"))
            rows << transactionRow(t);
    return rows;
}

} // namespace tarvo
