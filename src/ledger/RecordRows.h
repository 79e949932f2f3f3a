#pragma once

#include "Rows.h"
#include "db/Node.h"

#include <QDate>
#include <QString>

namespace tarvo {

// The records of the users, cards and transactions as the windows show them, read from their
// elements. Every value is the stored text; a missing attribute is DbError, so a reading stops
// there (Rows keeps what was read before it, the row being read filled as far as it got).
struct UserRow {
    QString name;
};

struct CardRow {
    QString name;
    QString provider;
};

struct TransactionRow {
    QString date;
    QString description;
    QString charge; // as stored; empty for none
    QString credit;
    // The mark of a date outside the statement's period; empty within it, when a date does not
    // read, and on a row read on its own.
    QString dateMark;
};

UserRow userRow(Node user);
CardRow cardRow(Node card);
TransactionRow transactionRow(Node transaction);

Rows<UserRow> userRows(Node userTable);
Rows<CardRow> cardRows(Node user);

// A statement's transactions as the transactions list shows them: the period heading the list,
// how many records the statement holds (every child node counts, as in the list's row count),
// and the rows marked against the period. Start_Date and End_Date must be present.
struct StatementTransactions {
    QString start;
    QString end;
    int count = 0;
    Rows<TransactionRow> rows;
};
StatementTransactions statementTransactions(Node statement);

// Every transaction of a statement; the first that lacks a value stops the reading with DbError.
QList<TransactionRow> transactionRows(Node statement);

// The transactions that carry all four values, for comparing with the lines of a file; the
// others are left out rather than stopping the reading.
QList<TransactionRow> completeTransactions(Node statement);

} // namespace tarvo
