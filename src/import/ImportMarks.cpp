#include "ImportMarks.h"

#include "ledger/StatementRows.h"

#include <QSet>

namespace tarvo {

namespace {

QString key(const QString& date, const QString& description, const QString& charge, const QString& credit)
{
    return QStringList{date, description, charge, credit}.join(QChar(0));
}

} // namespace

void markRows(ImportRows& rows, Node statement)
{
    const Period period = statementPeriod(statement);
    QSet<QString> present;
    for (Node t : statement.children())
        present.insert(key(t.attr("Date"), t.attr("Description"), t.attr("Charge"), t.attr("Credit")));
    for (ImportRow& row : rows) {
        if (!row.converts())
            continue;
        row.outsidePeriod = row.day < period.start || row.day > period.end;
        row.alreadyPresent = !present.isEmpty() && present.contains(key(row.date, row.description, row.charge, row.credit));
    }
}

} // namespace tarvo
